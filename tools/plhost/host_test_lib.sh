# Sourced first by the host's shell tests, with the host program's path:
#   source "$(dirname "$0")/host_test_lib.sh" "$1"
# Sets `plhost` and a fresh `home`, removed on exit, and the checks the tests
# share. A test may define its own `run` or trap after sourcing this.
plhost=$1
# The home's name ends in a fixed word: the library commands read a unit
# system off the end of a directory's name ("...ip", "...met"), which a
# random ending could spell.
home=$(mktemp -d --suffix=.home)
[[ -d ${home:?} ]] || exit 1
trap 'rm -rf "$home"' EXIT

run() { "$plhost" --home "$home" "$@"; }

# The directories of the system, and where each leads (many systems make
# /bin, /lib and /sbin links into /usr), read once.
system_dirs=(/bin /boot /dev /etc /home /lib /lib32 /lib64 /libx32 /media /mnt /opt /proc /root /run /sbin /srv /sys
  /tmp /usr /var)
mapfile -t system_dirs_resolved < <(realpath -m -- "${system_dirs[@]}")

# copy_tree <-r|-a> <source...> <target>: cp with that option, links copied
# as links (never followed out of a source), after refusing an empty name,
# the file system's root, a directory of the system, and a source that is the
# target or holds it. Every copy of a tree in the tests goes through here, so
# that an empty variable or a stray link cannot pour the machine into a home.
copy_tree() {
  local option=$1
  shift
  (($# >= 2)) || fail "copy_tree: a source and a target are needed"
  local target=${!#} source real_source real_target system
  [[ -n $target ]] || fail "copy_tree: the target is empty"
  real_target=$(realpath -m -- "$target")
  for source in "${@:1:$#-1}"; do
    [[ -n $source ]] || fail "copy_tree: a source is empty"
    real_source=$(realpath -e -- "$source") || fail "copy_tree: no source $source"
    case $real_source in
      / | /proc/* | /sys/*) fail "copy_tree: $source is the system's $real_source" ;;
    esac
    for system in "${system_dirs[@]}" "${system_dirs_resolved[@]}"; do
      [[ $real_source != "$system" ]] || fail "copy_tree: $source is the system's $real_source"
    done
    if [[ $real_target == "$real_source" || $real_target == "$real_source"/* ]]; then
      fail "copy_tree: $source is or holds the target $target"
    fi
  done
  cp "$option" -P -- "$@"
}

# The interpreter the build found, when ctest gives it: a version manager's
# shim in front of python3 costs a few tenths of a second at every start.
python3() { "${PL_PYTHON:-$(type -P python3)}" "$@"; }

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

# refused <what> <command...>: the command fails as a refusal does (exit 1):
# not accepted, and not ended by a usage error (2, which "exits 2" checks)
# or by a crash (a signal, an abort), which no refusal is.
refused() {
  local what=$1 status=0
  shift
  "$@" >/dev/null 2>&1 || status=$?
  [[ $status -ne 0 ]] || fail "$what was accepted"
  [[ $status -eq 1 ]] || fail "$what ended with $status, not with the refusal's 1"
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

# held_at <n> <host arguments...>: starts the host, which holds itself just
# before its n-th step (PLHOST_HOLD_AT_STEP), its output in "$home/held.out";
# 0 with the held host's pid in `pid`, or 1 when the host ended before.
held_at() {
  local n=$1 state
  shift
  PLHOST_HOLD_AT_STEP=$n "$plhost" --home "$home" "$@" >"$home/held.out" 2>&1 &
  pid=$!
  # Polled with bash's own reads: a process per poll would cost more than
  # the host it waits for.
  [[ -p $home/.held-pause ]] || mkfifo "$home/.held-pause"
  [[ -n ${held_pause:-} ]] || exec {held_pause}<>"$home/.held-pause"
  local polls stat
  for ((polls = 0; polls < 6000; ++polls)); do
    stat=
    IFS= read -r stat 2>/dev/null <"/proc/$pid/stat" || true
    state=${stat##*) }
    state=${state%% *}
    case $state in
      T) return 0 ;;
      '' | Z)
        wait "$pid" || true
        pid=
        return 1
        ;;
    esac
    read -rt 0.01 -u "$held_pause" || true
  done
  fail "the host neither held at step $n nor ended within a minute: $*"
}

# share_archive: a second installation in `second`, removed on exit with the
# home, installed beside the first and set to keep its scenarios in the
# first's archive, as two homes of one user on one computer may; `first` and
# `other` run the host in each. A test that sets a trap of its own after
# this removes `second` in it too.
share_archive() {
  second=$(mktemp -d --suffix=.home)
  trap 'rm -rf "$home" "$second"' EXIT
  first() { "$plhost" --home "$home" "$@"; }
  other() { "$plhost" --home "$second" "$@"; }
  first install >/dev/null
  other install >/dev/null
  local shared="\"ProjectArchiveDir\"=\"$home/archive\""
  sed -i "s|^\"ProjectArchiveDir\"=.*|$shared|" "$second/settings.txt"
  grep -qxF -- "$shared" "$second/settings.txt" || fail "share_archive: the second home keeps its own archive"
}

# The reader of dump_scenario and scenario_digests.
scenario_dump_py=$(
  cat <<'PY'
import hashlib, pathlib, sqlite3, sys

def dump(directory):
    lines = []
    for path in sorted(pathlib.Path(directory).iterdir()):
        if path.name in ("PROJECT.LCK", "calls.log") or path.name.endswith(("-wal", "-shm", "-journal")):
            continue
        lines.append(f"== {path.name}")
        if path.suffix.lower() != ".aee":
            lines.append(hashlib.sha1(path.read_bytes()).hexdigest())
            continue
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        rows = db.execute("SELECT o.name, o.parents, s.name, s.kind, hex(s.value), s.number, s.units FROM objects o "
                          "LEFT JOIN slots s ON s.object_id = o.id").fetchall()
        rows += db.execute("SELECT o.name, f.slot, f.name, f.type, f.kind, hex(f.value), f.number, f.units "
                           "FROM facets f JOIN objects o ON o.id = f.object_id").fetchall()
        db.close()
        lines += sorted(map(repr, rows))
    return lines

if sys.argv[1] == "--digests":
    for directory in sys.argv[2:]:
        print(directory, hashlib.sha1("\n".join(dump(directory)).encode()).hexdigest())
else:
    for line in dump(sys.argv[1]):
        print(line)
PY
)

# dump_scenario <directory>: a scenario as the next process reads it: each
# object file's objects, slots and facets in name order, every other file's
# bytes; the lock, the stand-in engine's call log and an object file's
# journal or log beside it left out.
dump_scenario() { python3 - "$1" <<<"$scenario_dump_py"; }

# scenario_digests <directory...>: each directory and a digest of its
# dump_scenario, a line each, read in one go for a test that compares many.
scenario_digests() { python3 - --digests "$@" <<<"$scenario_dump_py"; }

# scenario_bytes <directory...>: every file under the directories with a
# digest of its bytes, a line each: what a refusal that writes nothing
# leaves as it found (an object file's log or journal beside it is left
# out: none stays at rest).
scenario_bytes() {
  python3 - "$@" <<'PY'
import hashlib, os, sys
for top in sys.argv[1:]:
    for folder, _, names in sorted(os.walk(top)):
        for name in sorted(names):
            if name.endswith(("-wal", "-shm", "-journal")):
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                print(path, hashlib.sha1(f.read()).hexdigest())
PY
}
