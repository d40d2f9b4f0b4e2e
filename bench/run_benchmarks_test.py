#!/usr/bin/env python3
"""Tests of run_benchmarks.py against fake benchmark programs: small Python
scripts that write the report each run is given, hang, or hold until another
program starts. The runner is copied beside a CMakeLists.txt naming the
fakes, as bench/ names the real programs."""

import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import textwrap
import unittest

RUNNER = pathlib.Path(__file__).resolve().parent / "run_benchmarks.py"

# A fake program: its run count kept in STATE, the report of that run (the
# last one given for any later run) written where --benchmark_out says.
# While it runs, STATE holds NAME.running with its process id; it notes in
# STATE/overlaps any other program running when it starts. "hang" waits for
# ever, having first started, with "child", a process of its own that waits
# for ever in a process group of its own (as a program's child run under a
# time-out does), its id in STATE/NAME.child; the runs listed in "hold" wait,
# up to HOLD_SECONDS, for another program to start beside them (each of two
# programs started side by side then sees the other). "texts", when given,
# are written in place of the reports, byte for byte (Latin-1).
FAKE = textwrap.dedent("""\
    #!{python}
    import json, os, pathlib, signal, subprocess, sys, time
    spec = json.loads({spec!r})
    state = pathlib.Path({state!r})
    name = {name!r}
    count = state / (name + ".runs")
    run = int(count.read_text()) + 1 if count.exists() else 1
    count.write_text(str(run))
    running = state / (name + ".running")
    def others():
        alive = []
        for marker in state.glob("*.running"):
            try:
                os.kill(int(marker.read_text() or 0), 0)
            except (OSError, ValueError):
                continue
            if marker != running:
                alive.append(marker.name)
        return alive
    def note_others():
        if others():
            with (state / "overlaps").open("a") as notes:
                notes.write(name + " beside " + " ".join(others()) + "\\n")
    note_others()
    running.write_text(str(os.getpid()))
    if spec.get("hang"):
        if spec.get("child"):
            child = subprocess.Popen([sys.executable, "-c", "import signal; signal.pause()"], process_group=0)
            (state / (name + ".child")).write_text(str(child.pid))
        signal.pause()
    if run in spec.get("hold", []):
        end = time.monotonic() + {hold}
        while time.monotonic() < end and not others():
            time.sleep(0.01)
        note_others()
    out = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out="))
    if "texts" in spec:
        texts = spec["texts"]
        pathlib.Path(out).write_bytes(texts[min(run, len(texts)) - 1].encode("latin-1"))
    else:
        reports = spec["reports"]
        pathlib.Path(out).write_text(json.dumps({{"benchmarks": reports[min(run, len(reports)) - 1]}}))
    running.unlink()
    """)

# Seconds a holding program waits for another to start beside it: a program
# started beside it does so at once.
HOLD_SECONDS = 2


def running(pid):
    """Whether the process `pid` runs (an ended one not yet waited for does not)."""
    try:
        stat = pathlib.Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return stat.rsplit(")", 1)[1].split()[0] != "Z"


def bounded(name, label, **figures):
    return dict({"name": name, "run_name": name, "run_type": "iteration", "label": label,
                 "real_time": 1.0, "time_unit": "ms"}, **figures)


def verdict_error(name, message):
    return {"name": name, "run_name": name, "run_type": "iteration", "error_occurred": True,
            "error_message": message}


def aggregate(name, kind, **figures):
    return dict({"name": f"{name}_{kind}", "run_name": name, "run_type": "aggregate", "aggregate_name": kind,
                 "label": "bounds: ratio<=3", "real_time": 1.0, "time_unit": "ms"}, **figures)


KEPT = [bounded("BM_Kept", "bounds: ratio<=3", ratio=1.0)]
# Two bounds in one label; a run that misses one reports both through the
# verdict's error.
TWO_KEPT = [bounded("BM_Two", "bounds: a<=3; b<=3", a=1.5, b=2.0)]
MISSED_A = [verdict_error("BM_Two", "a 4.000000 MISSED (at most 3.000000); b 2.000000 (at most 3.000000)")]
MISSED_B = [verdict_error("BM_Two", "a 1.000000 (at most 3.000000); b 5.000000 MISSED (at most 3.000000)")]


class RunnerTest(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="run_benchmarks_test_"))
        self.source = self.root / "src" / "bench"
        self.bench = self.root / "build" / "bench"
        self.state = self.root / "state"
        for folder in (self.source, self.bench, self.state):
            folder.mkdir(parents=True)
        shutil.copy(RUNNER, self.source / "run_benchmarks.py")

    def tearDown(self):
        for child in self.state.glob("*.child"):
            try:
                os.kill(int(child.read_text()), signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.root)

    def programs(self, specs, sources=None):
        """Makes the fake programs of `specs` (name: spec) and the sources
        beside the runner (file name: text)."""
        (self.source / "CMakeLists.txt").write_text(
            "".join(f"add_executable({name} {name}.cpp)\n" for name in specs))
        for name, text in (sources or {}).items():
            (self.source / name).write_text(text)
        for name, spec in specs.items():
            program = self.bench / name
            program.write_text(FAKE.format(python=sys.executable, spec=json.dumps(spec), state=str(self.state),
                                           name=name, hold=HOLD_SECONDS))
            program.chmod(0o755)

    def run_runner(self, *arguments, limit=60):
        """The runner's exit status and output; a runner still going after
        `limit` seconds is killed with what it started, and fails the test."""
        process = subprocess.Popen([sys.executable, str(self.source / "run_benchmarks.py"),
                                    "--build", str(self.root / "build"), *arguments],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                   start_new_session=True)
        try:
            output, _ = process.communicate(timeout=limit)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            self.fail(f"the runner still ran after {limit} s: {arguments}")
        return process.returncode, output

    def runs_of(self, name):
        count = self.state / (name + ".runs")
        return int(count.read_text()) if count.exists() else 0

    def test_reports_the_runner_refuses(self):
        # Each report passes nothing a full run or a smallest run can judge
        # as kept; the runner must say what is wrong and exit 1.
        cases = [
            ("summary rows only", ["--check"],
             [aggregate("BM_Agg", "mean", ratio=1.0), aggregate("BM_Agg", "median", ratio=1.0)],
             "only summary rows"),
            ("summary rows only, smallest", ["--smallest"],
             [aggregate("BM_Agg", "mean", ratio=1.0)], "only summary rows"),
            ("a bounded figure missing", ["--check"],
             [bounded("BM_Gone", "bounds: ratio<=3; growth<=12", ratio=1.0)], "growth"),
            ("a bounded figure missing, smallest", ["--smallest"],
             [bounded("BM_Gone", "bounds: ratio<=3")], "ratio"),
            ("a verdict's miss in a smallest run", ["--smallest"],
             [verdict_error("BM_Own", "ratio 3.018620 MISSED (at most 3.000000)")], "outside bench/verdict.h"),
            ("a bound of the benchmark's own words", ["--check", "--repeat", "1"],
             [verdict_error("BM_Own", "matching takes 3.018620 times cutting (at most 3)")],
             "outside bench/verdict.h"),
        ]
        for title, arguments, report, said in cases:
            with self.subTest(title):
                self.programs({"fake_bench": {"reports": [report]}})
                code, output = self.run_runner(*arguments)
                self.assertEqual(code, 1, output)
                self.assertIn(said, output)
                (self.state / "fake_bench.runs").unlink(missing_ok=True)

    def test_summary_rows_beside_each_runs_own_rows_pass(self):
        # A fit of the time to the sizes comes as aggregates named after the
        # family, beside the row of each size; repetitions come with their
        # mean, median and spread beside the row of each repetition, on which
        # the bound is judged.
        sizes = [dict(bounded(f"BM_Fit/{size}", ""), run_name=f"BM_Fit/{size}") for size in (1000, 10000)]
        fit = [dict(aggregate("BM_Fit", kind), label="") for kind in ("BigO", "RMS")]
        repetitions = [dict(bounded("BM_Rep", "bounds: ratio<=3", ratio=ratio), repetitions=2, repetition_index=index)
                       for index, ratio in enumerate((1.0, 2.0))]
        summaries = [aggregate("BM_Rep", kind, ratio=ratio) for kind, ratio in (("mean", 1.5), ("median", 1.5),
                                                                                 ("stddev", 0.7))]
        cases = [("a complexity fit over sizes", "fit_bench", sizes + fit, 0),
                 ("repetitions with their mean, median and spread", "rep_bench", repetitions + summaries, 2)]
        for title, name, report, judged in cases:
            for mode in ("--check", "--smallest"):
                with self.subTest(title, mode=mode):
                    self.programs({name: {"reports": [report]}})
                    code, output = self.run_runner(mode)
                    self.assertEqual(code, 0, output)
                    self.assertNotIn("summary rows", output)
                    if mode == "--check":
                        kept = [line for line in output.splitlines() if line.endswith(" kept")]
                        self.assertEqual(len(kept), judged, output)
                    (self.state / f"{name}.runs").unlink()

    def test_a_program_passes_only_when_one_run_keeps_every_bound(self):
        # (runs given, exit status, runs made, a figure the table shows, a
        # text the output holds)
        cases = [
            ("each run misses another bound", [MISSED_A, MISSED_B, MISSED_A], 1, 3, None, None),
            ("the second run keeps both", [MISSED_A, TWO_KEPT], 0, 2, "1.5", None),
            ("the first run keeps both", [TWO_KEPT, MISSED_B], 0, 1, "1.5", None),
            ("the second run leaves out a benchmark the first reported", [MISSED_A + KEPT, TWO_KEPT], 1, 2, None,
             "run 2 of two_bench reports no BM_Kept"),
        ]
        for title, reports, code_wanted, runs_wanted, shown, said in cases:
            with self.subTest(title):
                self.programs({"two_bench": {"reports": reports}})
                code, output = self.run_runner("--check", "--repeat", "3")
                self.assertEqual(code, code_wanted, output)
                self.assertEqual(self.runs_of("two_bench"), runs_wanted, output)
                if shown is not None:
                    row = next(line for line in output.splitlines() if line.startswith("BM_Two") and " a " in line)
                    self.assertIn(shown, row)
                if said is not None:
                    self.assertIn(said, output)
                (self.state / "two_bench.runs").unlink()

    def test_a_program_run_again_has_the_core_to_itself(self):
        # The first program misses a bound; its second run, and the second
        # program's run, each hold until another program starts beside
        # them. None may.
        self.programs({"first_bench": {"reports": [MISSED_A, TWO_KEPT], "hold": [2]},
                       "second_bench": {"reports": [KEPT], "hold": [1]}})
        code, output = self.run_runner("--check", "--repeat", "3")
        self.assertEqual(code, 0, output)
        self.assertEqual(self.runs_of("first_bench"), 2, output)
        self.assertEqual(self.runs_of("second_bench"), 1, output)
        overlaps = self.state / "overlaps"
        self.assertFalse(overlaps.exists(), overlaps.read_text() if overlaps.exists() else "")

    def test_a_program_past_its_time_is_killed_and_fails(self):
        # A full run kills it, with the process it started, and runs the next
        # program alone; a smallest run, the programs side by side, kills
        # them too.
        self.programs({"hung_bench": {"hang": True, "child": True, "reports": [KEPT]},
                       "after_bench": {"reports": [KEPT]}})
        for mode in ("--check", "--smallest"):
            with self.subTest(mode):
                for made in self.state.iterdir():
                    made.unlink()
                code, output = self.run_runner(mode, "--time-limit", "3", limit=60)
                child = int((self.state / "hung_bench.child").read_text())
                left = running(child)
                if left:
                    os.kill(child, signal.SIGKILL)
                self.assertFalse(left, "the process the killed program started still ran")
                self.assertEqual(code, 1, output)
                self.assertIn("hung_bench (ran past the time limit)", output)
                self.assertNotIn("failed: after_bench", output)
                self.assertEqual(self.runs_of("after_bench"), 1, output)
                if mode == "--check":
                    self.assertFalse((self.state / "overlaps").exists())

    def test_bad_arguments_are_usage_errors(self):
        self.programs({"fake_bench": {"reports": [KEPT]}})
        for arguments in (["--only", "("], ["--only", "[a-"], ["--time-limit", "0"], ["--time-limit", "nan"],
                          ["--time-limit", "inf"]):
            with self.subTest(arguments):
                code, output = self.run_runner(*arguments)
                self.assertEqual(code, 2, output)
                self.assertIn("usage:", output)
                self.assertNotIn("Traceback", output)
        self.assertEqual(self.runs_of("fake_bench"), 0)

    def test_a_source_that_bounds_outside_the_verdict_stops_the_run(self):
        # title: (file, text)
        refused = {
            "a ratio's own message": ("fake_bench.cpp", textwrap.dedent("""\
                if (ratio > 3.0) {
                  static std::string message;
                  message = "matching takes " + std::to_string(ratio) + " times cutting (at most 3)";
                  state.SkipWithError(message.c_str());
                }""")),
            "a growth in the verdict's words": ("fake_bench.cpp", textwrap.dedent("""\
                message = "growth " + std::to_string(growth) + " MISSED (at most 12)";
                state.SkipWithError(
                    message.c_str());""")),
            "a literal naming a bound": ("fake_bench.cpp",
                                         'if (ratio > 3) state.SkipWithError("the ratio is over, at most 3");'),
            "a literal in the verdict's words": ("fake_bench.cpp", 'state.SkipWithError("growth MISSED");'),
            "a bound in a header the benchmarks share": ("sizes.h",
                                                         'inline void Over(benchmark::State& state) { '
                                                         'state.SkipWithError("growth over, at most 12"); }'),
        }
        allowed = {
            "failures of the work": textwrap.dedent("""\
                if (!ok) return state.SkipWithError("the file (a copy) could not be written");
                if (!opened.ok()) state.SkipWithError(opened.status().message().c_str());"""),
            "the verdict itself": 'state_.SkipWithError(message.c_str());  // "MISSED (at most ...)"',
        }
        for title, (name, text) in refused.items():
            with self.subTest(title):
                self.programs({"fake_bench": {"reports": [KEPT]}}, {name: text})
                code, output = self.run_runner("--smallest")
                self.assertEqual(code, 1, output)
                self.assertIn(name + ":", output)
                self.assertEqual(self.runs_of("fake_bench"), 0)
                (self.source / name).unlink()
        for title, text in allowed.items():
            with self.subTest(title):
                name = "verdict.h" if title == "the verdict itself" else "fake_bench.cpp"
                self.programs({"fake_bench": {"reports": [KEPT]}}, {name: text})
                code, output = self.run_runner("--smallest")
                self.assertEqual(code, 0, output)
                (self.source / name).unlink()


    def test_a_report_that_is_no_benchmark_report_fails_with_the_reason(self):
        # (what, the report's bytes, the reason said)
        cases = [
            ("cut short", '{"benchmarks": [', "is no JSON text"),
            ("no UTF-8", '{"benchmarks": []}\xff', "is no JSON text"),
            ("a list", "[]", "it is no JSON object"),
            ("benchmarks that are no list", '{"benchmarks": {"BM_A": 1}}', 'it has no list "benchmarks"'),
            ("a benchmark that is no object", '{"benchmarks": [1]}', "benchmark 1 is no JSON object"),
            ("a benchmark without a name", '{"benchmarks": [{"real_time": 1}]}', 'benchmark 1 has no text "name"'),
            ("a label that is no text", '{"benchmarks": [{"name": "BM_A", "label": 3}]}', 'BM_A: its "label" is no text'),
            ("a time that is no number", '{"benchmarks": [{"name": "BM_A", "real_time": "fast"}]}',
             'BM_A: its "real_time" is no number'),
            ("a bounded figure that is no number",
             '{"benchmarks": [{"name": "BM_A", "label": "bounds: ratio<=3", "ratio": "low"}]}',
             'BM_A: its figure "ratio" is no number'),
            ("an error message that is no text",
             '{"benchmarks": [{"name": "BM_A", "error_occurred": true, "error_message": 5}]}',
             'BM_A: its "error_message" is no text'),
        ]
        for title, text, said in cases:
            for mode in ("--check", "--smallest"):
                with self.subTest(title, mode=mode):
                    self.programs({"fake_bench": {"texts": [text]}})
                    code, output = self.run_runner(mode)
                    self.assertEqual(code, 1, output)
                    self.assertIn("fake_bench.json is no benchmark report: ", output)
                    self.assertIn(said, output)
                    self.assertNotIn("Traceback", output)
                    (self.state / "fake_bench.runs").unlink()

if __name__ == "__main__":
    unittest.main()
