#!/usr/bin/env python3
"""Runs every benchmark of a build at its sizes and prints one table.

Each benchmark program of BUILD/bench runs once, its report kept as JSON.
The table has a row for every figure a benchmark states against a bound
(its ratios to a baseline of the same run and its growths from one size to
the size ten times larger), with the bound and whether it was kept, and a
row for each benchmark that states no bound (its time per iteration).

  bench/run_benchmarks.py [--build DIR] [--cpu N] [--smallest] [--only REGEX]

--cpu N pins every run to that core (taskset), as figures from a busy
machine should be taken. --smallest runs each benchmark at its smallest
size only (PL_BENCH_SMALLEST=1; the micro-benchmarks for a moment each):
the check, in CI, that every benchmark still runs. Then growths are not
measured and bounds are reported but not held to, and the programs run side
by side, one for each core the run may use (unless --cpu pins them). The
exit status is 1 when
a program fails or reports an error, or, in a full run, a bound is missed.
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


def programs(bench_dir):
    found = []
    for path in sorted(bench_dir.iterdir()):
        if path.is_file() and os.access(path, os.X_OK) and "bench" in path.name and path.name != "pl_bench_headers":
            found.append(path)
    return found


def run(program, args, work):
    """Runs one program in a scratch folder of its own under `work`."""
    out = work / (program.name + ".json")
    command = []
    if args.cpu is not None:
        command += ["taskset", "-c", str(args.cpu)]
    command += [str(program), "--benchmark_out=" + str(out), "--benchmark_out_format=json"]
    if args.smallest:
        command.append("--benchmark_min_time=0.01")
    env = dict(os.environ)
    if args.smallest:
        env["PL_BENCH_SMALLEST"] = "1"
    log = work / (program.name + ".log")
    scratch = work / program.name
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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--build", default=str(root / "build"), help="the build folder (default: build)")
    parser.add_argument("--cpu", type=int, help="pin every run to this core")
    parser.add_argument("--smallest", action="store_true", help="the smallest sizes only, bounds not held to")
    parser.add_argument("--only", default="", help="only the programs whose names match this expression")
    args = parser.parse_args()

    # Absolute: each program runs in a scratch folder of its own.
    bench_dir = pathlib.Path(args.build).resolve() / "bench"
    if not bench_dir.is_dir():
        print(f"no benchmarks in {bench_dir}: build first", file=sys.stderr)
        return 1
    failed = []
    rows = []
    chosen = [program for program in programs(bench_dir) if not args.only or re.search(args.only, program.name)]
    # Full runs one at a time, so that no program's times share the machine
    # with another's.
    side_by_side = len(os.sched_getaffinity(0)) if args.smallest and args.cpu is None else 1
    with tempfile.TemporaryDirectory(prefix="pl_benchmarks_") as folder, \
            concurrent.futures.ThreadPoolExecutor(max_workers=side_by_side) as pool:
        work = pathlib.Path(folder)
        runs = [pool.submit(run, program, args, work) for program in chosen]
        for program, running in zip(chosen, runs):
            print(f"{program.name} ...", end="", flush=True)
            code, seconds, report, log = running.result()
            print(f" {seconds:.1f} s" + ("" if code == 0 else f", exit status {code}"), flush=True)
            if code != 0:
                failed.append(program.name)
                sys.stdout.write(log.read_text()[-4000:])
            rows += rows_of(program.name, report)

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
