#!/usr/bin/env bash
# The simulator import of F-R-B over a scenario that holds F-A, stopped at
# its steps that change the disk for good (commits and renames: the host's
# PLHOST_*_AT_* variables, platform/objstore/test_hooks.h):
#   - killed before each step, it leaves the scenario wholly the old one or
#     wholly what one clean run leaves, and a run again (after every third
#     kill) gives the clean run's and leaves no work of the killed run;
#   - with each of its commits failing as on a full disk, it answers 1 with
#     "could not be saved" and leaves the old scenario whole, or, for a
#     commit after the scenario is saved, answers 1 with the failure and
#     leaves the new scenario whole;
#   - held before every third step while an import of F-A runs whole, the
#     two end as one import after the other, a refused one saying why.
# The scenario is compared object file by object file, the other files byte
# by byte. The clean run keeps the mirrors of its streams in the project's
# stream file, and only those.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run import make-share F-A "$home/F-A.vds" >/dev/null
run import make-share F-R-B "$home/F-R-B.vds" >/dev/null
run import simulation --project P1 --scenario BaseCase --file "$home/F-A.vds" --simulator A >/dev/null 2>&1

python3 - "$plhost" "$home" <<'PY'
import hashlib, itertools, os, pathlib, shutil, signal, sqlite3, subprocess, sys, time

plhost, home = sys.argv[1], pathlib.Path(sys.argv[2])
project_dir = home / "cache" / "projects" / "P1"
scenario = project_dir / "BaseCase"
saved = home / "saved"
shutil.copytree(scenario, saved, symlinks=True)
F_A, F_R_B = ("F-A", "A"), ("F-R-B", "B")

def fail(*lines):
    sys.exit("\n".join(str(line) for line in lines))

def objects_of(path):
    # Opened as the next process would: a journal left by a kill plays back.
    db = sqlite3.connect(str(path))
    try:
        names, lines = {}, []
        for oid, name, parents in db.execute("SELECT id, name, parents FROM objects ORDER BY id"):
            names[oid] = name
            lines.append(f"  object {name!r} parents {parents!r}")
        for table, columns in (("slots", "name, kind, value, number, units"),
                               ("facets", "slot, name, type, kind, value, number, units")):
            for row in db.execute(f"SELECT object_id, {columns} FROM {table} ORDER BY id"):
                lines.append(f"  {table} {names.get(row[0])!r} {row[1:]!r}")
        return lines
    finally:
        db.close()

def dump():
    lines = []
    for path in sorted(scenario.iterdir(), key=lambda p: p.name.lower()):
        if path.name.endswith(("-wal", "-shm", "-journal")):
            continue
        if path.suffix == ".aee":
            lines += [f"object file {path.name}"] + objects_of(path)
        else:
            lines.append(f"file {path.name} {hashlib.sha256(path.read_bytes()).hexdigest()}")
    return "\n".join(lines)

def restore(state=saved):
    shutil.rmtree(project_dir)
    shutil.copytree(state, scenario, symlinks=True)

def start(load, **env):
    share, simulator = load
    return subprocess.Popen(
        [plhost, "--home", str(home), "import", "simulation", "--project", "P1", "--scenario", "BaseCase",
         "--file", str(home / f"{share}.vds"), "--simulator", simulator],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
        env={**os.environ, **{name: str(value) for name, value in env.items()}})

def load(which, **env):
    host = start(which, **env)
    output = host.communicate(timeout=300)[0]
    return host.returncode, output

def loaded_over(state, which):
    restore(state)
    status, output = load(which)
    if status != 0:
        fail(f"a clean load of {which[0]} failed", output)
    made = dump()
    kept = home / f"over-{len(list(home.glob('over-*')))}"
    shutil.copytree(scenario, kept, symlinks=True)
    return made, kept

def left_work():
    return sorted(entry.name for entry in project_dir.iterdir() if entry.name != "BaseCase")

old = dump()
new, new_state = loaded_over(saved, F_R_B)
if new == old:
    fail("the load changed nothing")

def slot_names(file, object):
    db = sqlite3.connect(str(scenario / file))
    try:
        return sorted(name for (name,) in db.execute(
            "SELECT slots.name FROM slots JOIN objects ON objects.id = slots.object_id WHERE objects.name = ?",
            (object,)))
    finally:
        db.close()

restore(new_state)
streams = slot_names("proc.aee", "stream_list")
mirrors = slot_names("ovrproj.aee", "sim_list")
if not streams or mirrors != sorted("__SIMDAT_STREAM__" + stream for stream in streams):
    fail("the mirrors are not those of the case's streams", streams, mirrors)

# Killed at each step in turn, until a run ends before the step comes.
for step in itertools.count(1):
    restore()
    status, output = load(F_R_B, PLHOST_STOP_AT_STEP=step)
    now = dump()
    if status == 0:
        if now != new:
            fail(f"a run not killed by step {step} differs from the clean run")
        break
    if status != -signal.SIGKILL:
        fail(f"step {step}: exit {status}", output)
    if now not in (old, new):
        fail(f"killed at step {step}, the scenario is neither the old one nor the new")
    if step % 3 != 1:
        continue
    status, output = load(F_R_B)
    if status != 0 or dump() != new:
        fail(f"the run after the kill at step {step} differs from a clean run: exit {status}", output)
    if left_work():
        fail(f"the run after the kill at step {step} left {left_work()}")
if step < 5:
    fail(f"only {step - 1} steps were killed")

# Each commit failing in turn, as on a full disk.
refused = 0
for commit in itertools.count(1):
    restore()
    status, output = load(F_R_B, PLHOST_FAIL_AT_COMMIT=commit)
    if status == 0:
        if dump() != new:
            fail(f"a run answered 0 with commit {commit} failing, and differs from the clean run", output)
        break
    state = dump()
    reason = "No space left on device" if state == new else "could not be saved"
    if status != 1 or state not in (old, new) or reason not in output:
        fail(f"with commit {commit} failing: exit {status}, the scenario not whole or no reason given", output)
    if left_work():
        fail(f"the failed run left {left_work()}")
    refused += 1
if refused < 3:
    fail(f"only {refused} commits failed the load")

# The import held at every third step while another runs whole: the
# scenario is what one import after the other leaves.
only_second, only_second_state = loaded_over(saved, F_A)
first_then_second, _ = loaded_over(new_state, F_A)
second_then_first, _ = loaded_over(only_second_state, F_R_B)

def stopped(host):
    deadline = time.monotonic() + 300
    while time.monotonic() < deadline:
        if host.poll() is not None:
            return False
        state = pathlib.Path(f"/proc/{host.pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
        if state == "T":
            return True
        time.sleep(0.01)
    fail("the held import neither stopped nor ended")

for step in itertools.count(1, 3):
    restore()
    first = start(F_R_B, PLHOST_HOLD_AT_STEP=step)
    held = stopped(first)
    second_status, second_output = load(F_A)
    if held:
        first.send_signal(signal.SIGCONT)
    first_output = first.communicate(timeout=300)[0]
    # Both refused: the second by the first's hold, the first by the second's
    # sweep of a work directory it found without its owner yet.
    ended = {(0, 0): (first_then_second, second_then_first), (0, 1): (new,), (1, 0): (only_second,),
             (1, 1): (old,)}
    outcome = (first.returncode, second_status)
    if outcome not in ended or dump() not in ended[outcome]:
        fail(f"held at step {step}: exits {outcome}, the scenario is no one import after the other",
             first_output, second_output)
    if second_status == 1 and "being changed by another process" not in second_output:
        fail(f"held at step {step}, the refused import does not say why", second_output)
    if not held:
        break
PY
