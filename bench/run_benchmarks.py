#!/usr/bin/env python3
"""Runs every benchmark of a build at its sizes and prints one table.

Each benchmark program of BUILD/bench runs once, its report kept as JSON.
The table has a row for every figure a benchmark states against a bound
(its ratios to a baseline of the same run and its growths from one size to
the size ten times larger), with the bound and whether it was kept, and a
row for each benchmark that states no bound (its time per iteration).

  bench/run_benchmarks.py [--build DIR] [--cpu N] [--smallest | --check] [--repeat N] [--only REGEX]
                          [--time-limit SECONDS]

--cpu N pins every run to that core (taskset), as figures from a busy
machine should be taken. --smallest runs each benchmark at its smallest
size only (PL_BENCH_SMALLEST=1; the micro-benchmarks for a moment each):
the check, in CI, that every benchmark still runs. Then growths are not
measured and bounds are reported but not held to, and the programs run side
by side, one for each core the run may use (unless --cpu pins them).
--check is the check that every bound holds: every benchmark at its full
sizes, the programs one at a time pinned to one core (--cpu, else the last
core the run may use), and a program that missed a bound runs again, up to
--repeat times in all (3 unless given), since a busy machine slows a run
now and then; a program passes when one of its runs kept every bound, and
the table shows that run (else the last). A program's runs end before the
next program starts. A run still going after --time-limit seconds (an hour
unless given) is killed, with every process it started, and fails. The exit
status is 1 when a program is missing from the build, fails, reports an
error, runs past its time, runs no benchmark, writes a report that is no
benchmark report (said why) or reports only summary rows
(BENCHMARK_REPORT_AGGREGATES_ONLY), when a run again leaves out a benchmark
an earlier run of the program reported, when a label names a bound whose
figure the report lacks, when --only picks no program, or, in a full run,
when a bound is missed. It is 1 too, before
anything runs, when a benchmark's source reports an error that is a bound
(its own message of "at most" or "MISSED"): every bound goes through
bench/verdict.h, which holds bounds in full runs only.
"""

import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import re
import signal
import subprocess
import sys
import tempfile
import time

# A figure's bound in a label: "... bounds: name<=bound; name<=bound".
BOUND = re.compile(r"^(.+)<=([-+0-9.eE]+)$")
# A figure as a verdict's error reports it: "name value MISSED (at most bound)".
REPORTED = re.compile(r"^(.+) ([-+0-9.eEna]+)( MISSED)? \(at most ([-+0-9.eE]+)\)$")
# A figure a verdict notes without a bound: "name value".
NOTED = re.compile(r"^(.+) ([-+0-9.eEnaif]+)$")
# Words of a bound in an error's text.
BOUND_WORDS = re.compile(r"at most|MISSED")
# A benchmark's error call, and a string literal.
SKIP_WITH_ERROR = re.compile(r"\bSkipWithError\s*\(")
LITERAL = re.compile(r'"(?:[^"\\]|\\.)*"')
# How long a run may take, in seconds, unless --time-limit says otherwise:
# the longest full run takes minutes on a loaded machine.
DEFAULT_TIME_LIMIT = 3600
# The aggregates Google Benchmark adds for a complexity fit over sizes.
COMPLEXITY_FITS = ("BigO", "RMS")


def bounds_in(label):
    if "bounds:" not in label:
        return {}
    found = {}
    for piece in label.split("bounds:", 1)[1].split(";"):
        matched = BOUND.match(piece.strip())
        if matched:
            found[matched.group(1)] = float(matched.group(2))
    return found


def reported_in(message):
    return [matched.groups() for matched in (REPORTED.match(piece.strip()) for piece in message.split("; ")) if matched]


def is_verdict(message):
    """Whether an error's text is a verdict's: its figures, one bound or more
    missed."""
    pieces = [piece.strip() for piece in message.split("; ")]
    return (all(REPORTED.match(piece) or NOTED.match(piece) for piece in pieces)
            and any(figure[2] for figure in reported_in(message)))


def call_argument(text, start):
    """The text of a call's argument from `start` (just past its "(") to its
    closing parenthesis, string literals skipped over."""
    depth = 1
    at = start
    while at < len(text):
        if text[at] == '"':
            literal = LITERAL.match(text, at)
            at = literal.end() if literal else at + 1
            continue
        depth += {"(": 1, ")": -1}.get(text[at], 0)
        if depth == 0:
            return text[start:at]
        at += 1
    return text[start:]


def bounds_outside_verdict(source_dir):
    """Each "file:line: call" of a benchmark's source whose error may be a
    bound held outside bench/verdict.h: a text of its own with "at most" or
    "MISSED" in it, or a message the benchmark builds (a failure status's
    text, `.status().message()`, is a failure's)."""
    found = []
    for path in sorted(source_dir.glob("*.cpp")) + sorted(source_dir.glob("*.h")):
        if path.name == "verdict.h":
            continue
        text = path.read_text()
        for call in SKIP_WITH_ERROR.finditer(text):
            argument = " ".join(call_argument(text, call.end()).split())
            literals = LITERAL.findall(argument)
            words = "".join(literals)
            built = LITERAL.sub("", argument).strip()
            if BOUND_WORDS.search(words) or (built and ".status().message()" not in built):
                line = text.count("\n", 0, call.start()) + 1
                found.append(f"{path.name}:{line}: SkipWithError({argument})")
    return found


def running_in_session(session):
    """The processes of `session` that have not ended, read from /proc."""
    members = []
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            with open(f"/proc/{entry.name}/stat") as stat:
                # After the command's name: state, parent, process group, session.
                fields = stat.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if fields[0] != "Z" and int(fields[3]) == session:
            members.append(int(entry.name))
    return members


def kill_session(session):
    """Kills every process of `session` until none runs: its process group
    and those a process put in groups of their own (a program's child run
    under a time-out is), which a kill of the group would miss."""
    while members := running_in_session(session):
        for pid in members:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        time.sleep(0.01)


def is_number(value):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return False
    try:
        float(value)
    except OverflowError:
        return False
    return True


def malformed(report):
    """Why a report is no benchmark report the runner can read, or None."""
    if not isinstance(report, dict):
        return "it is no JSON object"
    entries = report.get("benchmarks")
    if not isinstance(entries, list):
        return 'it has no list "benchmarks"'
    for at, entry in enumerate(entries, 1):
        if not isinstance(entry, dict):
            return f"benchmark {at} is no JSON object"
        name = entry.get("name")
        if not isinstance(name, str):
            return f'benchmark {at} has no text "name"'
        for key in ("run_name", "run_type", "aggregate_name", "label", "error_message", "time_unit"):
            if key in entry and not isinstance(entry[key], str):
                return f'{name}: its "{key}" is no text'
        if "real_time" in entry and not is_number(entry["real_time"]):
            return f'{name}: its "real_time" is no number'
        for figure in bounds_in(entry.get("label", "")):
            if figure in entry and not is_number(entry[figure]):
                return f'{name}: its figure "{figure}" is no number'
    return None


def read_report(out):
    """The report a run wrote to `out` ({} when it wrote none) and why it is
    no report the runner can read (None when it is one)."""
    if not out.exists():
        return {}, None
    try:
        report = json.loads(out.read_text())
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
        return {}, f"it is no JSON text ({error})"
    problem = malformed(report)
    return ({}, problem) if problem else (report, None)


# A benchmark program as bench/CMakeLists.txt makes it.
PROGRAM = re.compile(r"^\s*add_executable\(\s*([A-Za-z0-9_]+)", re.MULTILINE)


def known_programs(source_dir):
    """The names of the benchmark programs the build makes, in order."""
    names = PROGRAM.findall((source_dir / "CMakeLists.txt").read_text())
    return [name for name in names if name != "pl_bench_headers"]


def run(program, args, work, attempt=1):
    """Runs one program in a scratch folder of its own under `work`: its exit
    status (None when it ran past the time limit and was killed), seconds,
    report, log and rows."""
    stem = program.name if attempt == 1 else f"{program.name}.{attempt}"
    out = work / (stem + ".json")
    command = []
    if args.cpu is not None:
        command += ["taskset", "-c", str(args.cpu)]
    command += [str(program), "--benchmark_out=" + str(out), "--benchmark_out_format=json"]
    if args.smallest:
        command.append("--benchmark_min_time=0.01")
    env = dict(os.environ)
    if args.smallest:
        env["PL_BENCH_SMALLEST"] = "1"
    else:
        env.pop("PL_BENCH_SMALLEST", None)
    log = work / (stem + ".log")
    scratch = work / stem
    scratch.mkdir()
    start = time.monotonic()
    with open(log, "w") as sink:
        # A session of its own, so that a run past its time is killed with
        # every process it started.
        process = subprocess.Popen(command, stdout=sink, stderr=subprocess.STDOUT, env=env, cwd=scratch,
                                   start_new_session=True)
        try:
            code = process.wait(timeout=args.time_limit)
        except subprocess.TimeoutExpired:
            kill_session(process.pid)
            process.wait()
            code = None
    seconds = time.monotonic() - start
    report, problem = read_report(out)
    rows = rows_of(program.name, report, args.smallest)
    if problem:
        rows.append((program.name, program.name, "error", None, None, False,
                     f"the report {out.name} is no benchmark report: {problem}"))
    return code, seconds, report, log, rows


def rows_of(program, report, smallest=False):
    """(program, benchmark, figure, value, bound, kept or None, error text or
    None) for each figure of a report. A verdict's error is a row for each
    of its bounds; in a smallest run, where verdicts hold no bound, it is an
    error. Summary rows alone are an error: a figure is judged by a run's
    own row."""
    rows = []
    entries = report.get("benchmarks", [])
    measured = {entry.get("run_name", entry.get("name")) for entry in entries if entry.get("run_type") != "aggregate"}
    summarised_only = []
    for entry in entries:
        name = entry.get("name", "?")
        if entry.get("run_type") == "aggregate":
            # A fit of the time to the sizes (BigO, RMS) stands beside the
            # rows of each size, which carry their own run names.
            if entry.get("aggregate_name") in COMPLEXITY_FITS:
                continue
            run_name = entry.get("run_name", name)
            if run_name not in measured and run_name not in summarised_only:
                summarised_only.append(run_name)
            continue
        if entry.get("error_occurred"):
            message = entry.get("error_message", "")
            if is_verdict(message) and not smallest:
                for figure, value, missed, bound in reported_in(message):
                    rows.append((program, name, figure, float(value), float(bound), not missed, None))
            elif is_verdict(message) or BOUND_WORDS.search(message):
                rows.append((program, name, "error", None, None, False,
                             "a bound held outside bench/verdict.h (only a full run holds bounds): " + message))
            else:
                rows.append((program, name, "error", None, None, False, message))
            continue
        bounds = bounds_in(entry.get("label", ""))
        for figure, bound in bounds.items():
            value = entry.get(figure)
            if value is None:
                rows.append((program, name, figure, None, None, False,
                             f"the label bounds {figure} at {bound:g}, but the report has no such figure"))
            else:
                rows.append((program, name, figure, float(value), bound, float(value) <= bound, None))
        if not bounds:
            time_unit = entry.get("time_unit", "ns")
            rows.append((program, name, "time/" + time_unit, float(entry.get("real_time", 0)), None, None, None))
    for run_name in summarised_only:
        rows.append((program, run_name, "error", None, None, False,
                     "the report holds only summary rows (BENCHMARK_REPORT_AGGREGATES_ONLY): "
                     "the figures are judged by each run's own row"))
    return rows


def missed(rows):
    return any(bound is not None and not kept for _, _, _, _, bound, kept, _ in rows)


def benchmarks_in(report):
    return [entry["name"] for entry in report.get("benchmarks", [])]


def run_program(program, args, work, attempts, say):
    """Runs `program` until a run keeps every bound, up to `attempts` runs in
    all, one after the other; says what it does through `say`. The outcome
    judged is the first run that kept every bound, else the last run. A run
    whose report leaves out a benchmark an earlier run reported fails: what
    it left out was not judged."""
    outcomes = []
    reported = []
    while True:
        if outcomes:
            say(f"{program.name} missed a bound; run {len(outcomes) + 1} of {attempts} ...")
        else:
            say(f"{program.name} ...")
        outcome = run(program, args, work, len(outcomes) + 1)
        names = benchmarks_in(outcome[2])
        left_out = [name for name in reported if name not in names]
        if left_out:
            outcome = outcome[:4] + (outcome[4] + [
                (program.name, name, "error", None, None, False,
                 f"run {len(outcomes) + 1} of {program.name} reports no {name}, which an earlier run reported")
                for name in left_out],)
        reported += [name for name in names if name not in reported]
        outcomes.append(outcome)
        code, seconds = outcome[0], outcome[1]
        say(f" {seconds:.1f} s" + ("" if code == 0 else
                                   f", killed after the time limit of {args.time_limit:g} s" if code is None else
                                   f", exit status {code}") + "\n")
        if code != 0 or args.smallest or not missed(outcome[4]) or len(outcomes) == attempts:
            return outcome


def outcomes_of(chosen, args, work, attempts, side_by_side):
    """Each program of `chosen` with the outcome of its runs, in order: the
    programs one at a time when `side_by_side` is 1, else that many at once,
    each program's runs one after the other and what it says printed when it
    ends."""
    if side_by_side == 1:
        for program in chosen:
            yield program, run_program(program, args, work, attempts, lambda text: print(text, end="", flush=True))
        return
    said = {program: [] for program in chosen}
    with concurrent.futures.ThreadPoolExecutor(max_workers=side_by_side) as pool:
        runs = [pool.submit(run_program, program, args, work, attempts, said[program].append) for program in chosen]
        for program, running in zip(chosen, runs):
            outcome = running.result()
            print("".join(said[program]), end="", flush=True)
            yield program, outcome


def default_core():
    return max(os.sched_getaffinity(0))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    source = pathlib.Path(__file__).resolve().parent
    parser.add_argument("--build", default=str(source.parent / "build"), help="the build folder (default: build)")
    parser.add_argument("--cpu", type=int, help="pin every run to this core")
    sizes = parser.add_mutually_exclusive_group()
    sizes.add_argument("--smallest", action="store_true", help="the smallest sizes only, bounds not held to")
    sizes.add_argument("--check", action="store_true",
                       help="full sizes on one core; a bound missed in every run fails")
    parser.add_argument("--repeat", type=int, help="runs of a program that missed a bound, in all (--check: 3)")
    parser.add_argument("--only", default="", help="only the programs whose names match this expression")
    parser.add_argument("--time-limit", type=float, default=DEFAULT_TIME_LIMIT,
                        help=f"seconds a run may take before it is killed and fails (default: {DEFAULT_TIME_LIMIT})")
    args = parser.parse_args()
    try:
        only = re.compile(args.only)
    except re.error as error:
        parser.error(f"--only {args.only!r} is not a regular expression: {error}")
    if not math.isfinite(args.time_limit) or args.time_limit <= 0:
        parser.error("--time-limit takes a finite number of seconds above 0")
    if args.check and args.cpu is None:
        args.cpu = default_core()
    attempts = args.repeat if args.repeat is not None else (3 if args.check else 1)
    if attempts < 1 or (args.smallest and args.repeat is not None):
        parser.error("--repeat takes a number of at least 1, and not with --smallest")

    # Absolute: each program runs in a scratch folder of its own.
    build = pathlib.Path(args.build).resolve()
    bench_dir = build / "bench"
    outside = bounds_outside_verdict(source)
    if outside:
        print("a benchmark reports a bound as its own error, which a smallest run would hold to;\n"
              "bound it through bench/verdict.h (Verdict::Bound):\n  " + "\n  ".join(outside), file=sys.stderr)
        return 1
    names = [name for name in known_programs(source) if only.search(name)]
    if not names:
        print(f"no benchmark program matches --only {args.only!r}; the programs are: "
              + ", ".join(known_programs(source)), file=sys.stderr)
        return 1
    missing = [name for name in names if not os.access(bench_dir / name, os.X_OK)]
    if missing:
        print(f"not built in {bench_dir}: {', '.join(missing)}\n"
              f"build them with: cmake --build {args.build} --target {' '.join(missing)}\n"
              "(a build configured with -DPL_BUILD_BENCHMARKS=OFF has none)", file=sys.stderr)
        return 1
    chosen = [bench_dir / name for name in names]

    failed = []
    rows = []
    # Full runs one at a time, so that no program's times share the machine
    # with another's.
    side_by_side = len(os.sched_getaffinity(0)) if args.smallest and args.cpu is None else 1
    if args.cpu is not None:
        print(f"pinned to core {args.cpu}", flush=True)
    with tempfile.TemporaryDirectory(prefix="pl_benchmarks_") as folder:
        work = pathlib.Path(folder)
        for program, (code, _, report, log, program_rows) in outcomes_of(chosen, args, work, attempts, side_by_side):
            if code != 0:
                failed.append(program.name if code is not None else f"{program.name} (ran past the time limit)")
                sys.stdout.write(log.read_text()[-4000:])
            elif not report.get("benchmarks") and not program_rows:
                failed.append(f"{program.name} (ran no benchmark)")
            rows += program_rows

    print()
    print(f"{'benchmark':<56} {'figure':<28} {'value':>12} {'bound':>8}  verdict")
    for program, name, figure, value, bound, kept, error in rows:
        if error is not None:
            print(f"{name:<56} {'error':<28} {'':>12} {'':>8}  {error}")
            failed.append(name)
            continue
        shown = f"{value:12.4g}" if value is not None else f"{'':>12}"
        if bound is None:
            print(f"{name:<56} {figure:<28} {shown} {'':>8}")
            continue
        verdict = "kept" if kept else ("over (not held to)" if args.smallest else "MISSED")
        print(f"{name:<56} {figure:<28} {shown} {bound:8.4g}  {verdict}")
        if not kept and not args.smallest:
            failed.append(f"{name} {figure}")
    if failed:
        print("\nfailed: " + ", ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
