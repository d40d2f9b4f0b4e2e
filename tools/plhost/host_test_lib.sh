# Sourced first by the host's shell tests, with the host program's path:
#   source "$(dirname "$0")/host_test_lib.sh" "$1"
# Sets `plhost` and a fresh `home`, removed on exit, and the checks the tests
# share. A test may define its own `run` or trap after sourcing this.
plhost=$1
# The home's name ends in a fixed word: the library commands read a unit
# system off the end of a directory's name ("...ip", "...met"), which a
# random ending could spell.
home=$(mktemp -d --suffix=.home)
trap 'rm -rf "$home"' EXIT

run() { "$plhost" --home "$home" "$@"; }

fail() {  # fail <what went wrong> [<output that shows it>...]: each on a line of its own
  printf '%s\n' "$@" >&2
  exit 1
}

expect() {  # expect <text> <output>; a text of several lines must stand whole
  if [[ $2 != *"$1"* ]]; then
    printf 'missing: %s\nin:\n%s\n' "$1" "$2" >&2
    exit 1
  fi
}

refused() {  # refused <what> <command...>
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    echo "$what was accepted" >&2
    exit 1
  fi
}

exits() {  # exits <expected exit status> <command...>
  local expected=$1 actual=0
  shift
  "$@" >/dev/null 2>&1 || actual=$?
  [[ $actual -eq $expected ]] || fail "$*: exit $actual, expected $expected"
}

# drop_templates <name...>: the home's installed templates of both unit
# systems lose the objects of these names.
drop_templates() {
  python3 - "$home/templates" "$@" <<'PY'
import sqlite3, sys
for units in ("ip", "met"):
    with sqlite3.connect(f"{sys.argv[1]}/{units}/TPLMAIN.aee") as db:
        db.executemany("DELETE FROM objects WHERE name = ?", [(name,) for name in sys.argv[2:]])
PY
}
