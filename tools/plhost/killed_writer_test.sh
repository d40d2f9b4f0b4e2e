#!/usr/bin/env bash
# A host killed (SIGKILL) at random moments while it adds components leaves
# every object file of the scenario whole, at one of its commits: each file
# opens and passes SQLite's integrity check, and the project lists the pumps
# P-1 .. P-k with no gap, whatever k the kill left.
set -euo pipefail
plhost=$1
home=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$home"' EXIT
run() { "$plhost" --home "$home" "$@"; }
fail() { printf '%s\n' "$*" >&2; exit 1; }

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

run install >/dev/null
for round in 1 2 3; do
  project=Killed$round
  # Started directly, not through a shell function: $! must be the host
  # itself, not a subshell whose death would leave the host writing on.
  "$plhost" --home "$home" project create-demo --project "$project" --components 5000 >/dev/null 2>&1 &
  pid=$!
  # The connection file appears with the first pump's connectors: from then
  # on the host is adding components.
  dir="$home/cache/projects/$project/BaseCase"
  for _ in $(seq 600); do
    [[ -f "$dir/PROJNCN.aee" ]] && break
    sleep 0.05
  done
  [[ -f "$dir/PROJNCN.aee" ]] || fail "round $round: no component was added within 30 s"
  sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  pid=

  check_files "$dir" || fail "round $round: an object file is not whole"
  listing=$(run project list-objects --project "$project") || fail "round $round: the project does not open"
  numbers=$(grep -o '^    component "DCP CENTRIF *P-[0-9]*"' <<<"$listing" | grep -o '[0-9]*"$' | tr -d '"' | sort -n)
  count=$(grep -c . <<<"$numbers" || true)
  [[ $count -ge 1 ]] || fail "round $round: no pump survived: $listing"
  [[ "$numbers" == "$(seq "$count")" ]] || fail "round $round: the pumps are not P-1 .. P-$count: $numbers"
  echo "round $round: killed after $count component(s), every file whole"
done
