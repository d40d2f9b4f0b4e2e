#!/usr/bin/env python3
"""Runs every benchmark of a build at its sizes and prints one table.

Each benchmark program of BUILD/bench runs once, its report kept as JSON.
The table has a row for every figure a benchmark states against a bound
(its ratios to a baseline of the same run and its growths from one size to
the size ten times larger), with the bound and whether it was kept, and a
row for each benchmark that states no bound (its time per iteration).

  bench/run_benchmarks.py [--build DIR] [--cpu N] [--smallest | --check] [--repeat N] [--only REGEX]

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
now and then; a bound missed in every run fails. The exit status is 1 when
a program is missing from the build, fails, reports an error or runs no
benchmark, when --only picks no program, or, in a full run, when a bound is
missed.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

# A figure's bound in a label: "... bounds: name<=bound; name<=bound".
BOUND = re.compile(r"^(.+)<=([-+0-9.eE]+)$")
# A figure as a verdict's error reports it: "name value MISSED (at most bound)".
REPORTED = re.compile(r"^(.+) ([-+0-9.eEna]+)( MISSED)? \(at most ([-+0-9.eE]+)\)$")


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


# A benchmark program as bench/CMakeLists.txt makes it.
PROGRAM = re.compile(r"^\s*add_executable\(\s*([A-Za-z0-9_]+)", re.MULTILINE)


def known_programs(source_dir):
    """The names of the benchmark programs the build makes, in order."""
    names = PROGRAM.findall((source_dir / "CMakeLists.txt").read_text())
    return [name for name in names if name != "pl_bench_headers"]


def run(program, args, work, attempt=1):
    """Runs one program in a scratch folder of its own under `work`."""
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
        code = subprocess.call(command, stdout=sink, stderr=subprocess.STDOUT, env=env, cwd=scratch)
    seconds = time.monotonic() - start
    report = {}
    if out.exists():
        try:
            report = json.loads(out.read_text())
        except json.JSONDecodeError:
            report = {}
    return code, seconds, report, log


def rows_of(program, report):
    """(benchmark, figure, value, bound, kept or None, error text or None)."""
    rows = []
    for entry in report.get("benchmarks", []):
        name = entry.get("name", "?")
        if entry.get("run_type") == "aggregate":
            continue
        if entry.get("error_occurred"):
            message = entry.get("error_message", "")
            found = reported_in(message)
            for figure, value, missed, bound in found:
                rows.append((program, name, figure, float(value), float(bound), not missed, None))
            if not any(missed for _, _, missed, _ in found):
                rows.append((program, name, "error", None, None, False, message))
            continue
        bounds = bounds_in(entry.get("label", ""))
        for figure, bound in bounds.items():
            value = entry.get(figure)
            if value is not None:
                rows.append((program, name, figure, float(value), bound, float(value) <= bound, None))
        if not bounds:
            time_unit = entry.get("time_unit", "ns")
            rows.append((program, name, "time/" + time_unit, float(entry.get("real_time", 0)), None, None, None))
    return rows


def missed(rows):
    return any(bound is not None and not kept for _, _, _, _, bound, kept, _ in rows)


def best_of(runs):
    """The rows of repeated runs of one program: each figure as the first run
    that kept its bound gave it, else as the last run gave it."""
    chosen = {}
    for rows in runs:
        for row in rows:
            key = (row[1], row[2])
            if key not in chosen or not chosen[key][5]:
                chosen[key] = row
    return list(chosen.values())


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
    args = parser.parse_args()
    if args.check and args.cpu is None:
        args.cpu = default_core()
    attempts = args.repeat if args.repeat is not None else (3 if args.check else 1)
    if attempts < 1 or (args.smallest and args.repeat is not None):
        parser.error("--repeat takes a number of at least 1, and not with --smallest")

    # Absolute: each program runs in a scratch folder of its own.
    build = pathlib.Path(args.build).resolve()
    bench_dir = build / "bench"
    names = [name for name in known_programs(source) if not args.only or re.search(args.only, name)]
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
    with tempfile.TemporaryDirectory(prefix="pl_benchmarks_") as folder, \
            concurrent.futures.ThreadPoolExecutor(max_workers=side_by_side) as pool:
        work = pathlib.Path(folder)
        runs = [pool.submit(run, program, args, work) for program in chosen]
        for program, running in zip(chosen, runs):
            print(f"{program.name} ...", end="", flush=True)
            code, seconds, report, log = running.result()
            print(f" {seconds:.1f} s" + ("" if code == 0 else f", exit status {code}"), flush=True)
            program_rows = [rows_of(program.name, report)]
            attempt = 1
            while code == 0 and not args.smallest and missed(program_rows[-1]) and attempt < attempts:
                attempt += 1
                print(f"{program.name} missed a bound; run {attempt} of {attempts} ...", end="", flush=True)
                code, seconds, report, log = run(program, args, work, attempt)
                print(f" {seconds:.1f} s" + ("" if code == 0 else f", exit status {code}"), flush=True)
                program_rows.append(rows_of(program.name, report))
            if code != 0:
                failed.append(program.name)
                sys.stdout.write(log.read_text()[-4000:])
            elif not report.get("benchmarks"):
                failed.append(f"{program.name} (ran no benchmark)")
            rows += best_of(program_rows)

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
