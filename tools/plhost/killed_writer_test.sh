#!/usr/bin/env bash
# A host killed (SIGKILL) at random moments while it adds components leaves
# every object file of the scenario whole, at one of its commits: each file
# opens and passes SQLite's integrity check, and the project lists the pumps
# P-1 .. P-k with no gap, whatever k the kill left; the host commits a hundred
# pumps at a time, so k is a whole number of hundreds, never a part of one.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
pid=
trap '[[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$home"' EXIT

check_files() {  # check_files <scenario directory>
  python3 - "$1" <<'PY'
import pathlib, sqlite3, sys
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.aee")):
    db = sqlite3.connect(str(path))  # plays back a journal left by the kill
    result = db.execute("PRAGMA integrity_check").fetchone()[0]
    app = db.execute("PRAGMA application_id").fetchone()[0]
    db.close()
    if result != "ok" or app != 1347178310:
        sys.exit(f"{path}: integrity {result}, application id {app}")
PY
}

# await_commits <pid> <scenario directory> <count>: polls the project file
# until another connection sees <count> pumps committed (exit 0), the host
# ends first (3), or five minutes pass (4), a cap for a hung host only. One
# poller for the whole wait, not a new interpreter per poll.
await_commits() {
  python3 - "$@" <<'PY'
import pathlib, sqlite3, sys, time
pid, path, target = int(sys.argv[1]), f"{sys.argv[2]}/proj.aee", int(sys.argv[3])
def committed():
    if not pathlib.Path(path).is_file():
        return 0
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
        try:
            return db.execute("SELECT count(*) FROM objects WHERE name GLOB '*P-[0-9]*'").fetchone()[0]
        finally:
            db.close()
    except sqlite3.Error:
        return 0
def running():  # an ended host not yet waited for is a zombie
    try:
        return pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False
deadline = time.monotonic() + 300
while time.monotonic() < deadline:
    if committed() >= target:
        sys.exit(0)
    if not running():
        sys.exit(0 if committed() >= target else 3)
    time.sleep(0.02)
sys.exit(0 if committed() >= target else 4)
PY
}

run install >/dev/null
for round in 1 2 3; do
  project=Killed$round
  # Started directly, not through a shell function: $! must be the host
  # itself, not a subshell whose death would leave the host writing on.
  "$plhost" --home "$home" project create-demo --project "$project" --components 5000 >/dev/null 2>&1 &
  pid=$!
  # The kill falls after a random number of committed batches, well before
  # the last, however fast the machine writes: a kill timed by the clock
  # alone can miss a host that has already finished.
  dir="$home/cache/projects/$project/BaseCase"
  target=$((100 * (1 + RANDOM % 20)))
  waited=0
  await_commits "$pid" "$dir" "$target" || waited=$?
  case $waited in
    0) ;;
    3) fail "round $round: the host ended before $target components were committed" ;;
    4) fail "round $round: $target components were not committed within five minutes" ;;
    *) fail "round $round: the wait for $target committed components failed" ;;
  esac
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  pid=

  check_files "$dir" || fail "round $round: an object file is not whole"
  listing=$(run project list-objects --project "$project") || fail "round $round: the project does not open"
  numbers=$(grep -o '^    component "DCP CENTRIF *P-[0-9]*"' <<<"$listing" | grep -o '[0-9]*"$' | tr -d '"' | sort -n)
  count=$(grep -c . <<<"$numbers" || true)
  [[ $count -ge 1 ]] || fail "round $round: no pump survived: $listing"
  [[ "$numbers" == "$(seq "$count")" ]] || fail "round $round: the pumps are not P-1 .. P-$count: $numbers"
  (( count % 100 == 0 )) || fail "round $round: $count pumps: a batch was committed in part"
  echo "round $round: killed after $count component(s), every file whole"
done
