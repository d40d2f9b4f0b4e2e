#!/usr/bin/env bash
# The host's commands checked as one tree, walked through their help: each
# group and command answers its own help (exit 0) with its summary and one
# usage line; every option and positional has a help text; a project or
# scenario is named only by the shared options --project NAME and --scenario
# NAME, never by a positional or another option; the other shared options
# take the same value everywhere; --home follows any command; a group without
# command and an unknown option are usage errors (exit 2), which name the
# unknown option and show the words no command takes in their order. The README's table
# of the tree lists exactly these groups and commands. Every command that
# takes a file or a directory (a value or positional FILE, DIR or DIRECTORY)
# takes a relative one against the directory it was started in, whatever
# directory the command then works in: run from a directory of its own, each
# names that directory's path, or its work lands there.
set -uo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
readme=$2
failures=0

problem() {
  printf '%s\n' "$*" >&2
  failures=$((failures + 1))
}

# The value each shared option takes wherever it stands.
declare -A shared=([--project]=NAME [--scenario]=NAME [--class]=ID [--item]=NAME [--deck]=FILE)

# listed <help> <section>: the names listed in a section ("Commands:") of a help.
listed() {
  awk -v section="$2" '$0 == section { on = 1; next } /^$/ { on = 0 } on && /^  [^ ]/ { print $1 }' <<<"$1"
}

# entries <help>: "kind<TAB>spec<TAB>help" for each positional and option of a
# command's help but --help; a help too long for the line stands on the next.
entries() {
  awk '
    function flush() { if (spec != "" && spec != "-h,--help") printf "%s\t%s\t%s\n", kind, spec, text; spec = "" }
    /^Positionals:$/ { flush(); kind = "positional"; next }
    /^Options:$/ { flush(); kind = "option"; next }
    /^$/ { flush(); kind = ""; next }
    kind != "" && /^  [^ ]/ {
      flush()
      line = substr($0, 3)
      gap = index(line, "  ")
      if (gap > 0) { spec = substr(line, 1, gap - 1); text = substr(line, gap); sub(/^ +/, "", text) }
      else { spec = line; text = "" }
      next
    }
    kind != "" && spec != "" && text == "" { text = $0; sub(/^ +/, "", text); next }
    END { flush() }
  ' <<<"$1"
}

# usage_lines <help> <start>: sets `usages` to the number of usage lines of a
# help and `named` to yes when one starts with <start>; in bash itself, with
# no process started, as the walk runs it for every command.
usage_lines() {
  local line
  usages=0
  named=no
  while IFS= read -r line; do
    [[ $line == "Usage: "* ]] || continue
    usages=$((usages + 1))
    [[ $line == "$2"* ]] && named=yes
  done <<<"$1"
}

# The commands that take a path, as "group command" ("plhost command" for the
# program's own), filled in by the walk.
declare -A takes_path=()

# is_path <word>: a value type or positional name of a file or directory.
is_path() { [[ $1 == FILE || $1 == DIR || $1 == DIRECTORY ]]; }

# check_command <words...>: one command of the tree, named by its words.
check_command() {
  local words="$*" help status first usages named kind spec text name value output
  help=$("$plhost" "$@" --home "$home" --help 2>&1)
  status=$?
  [[ $status -eq 0 ]] || problem "plhost $words --home DIR --help: exit $status"
  first=${help%%$'\n'*}
  [[ -n $first && $first != Usage:* ]] || problem "plhost $words: its help does not start with its summary"
  usage_lines "$help" "Usage: plhost $words [OPTIONS]"
  [[ $usages -eq 1 ]] || problem "plhost $words: not one usage line"
  [[ $named == yes ]] || problem "plhost $words: its usage does not name it"
  while IFS=$'\t' read -r kind spec text; do
    name=${spec%% *}
    [[ -n $text ]] || problem "plhost $words: $kind $name has no help text"
    value=${spec#"$name"}
    value=${value# }
    value=${value%% *}
    if is_path "$name" || is_path "$value"; then
      takes_path[$([[ $# -eq 1 ]] && echo "plhost $1" || echo "$words")]=1
    fi
    if [[ $kind == positional ]]; then
      [[ ${name,,} != *proj* && ${name,,} != *scen* ]] || problem "plhost $words: positional $name names a project or scenario"
      continue
    fi
    [[ $value == *: ]] && value=""  # a flag, followed by "Excludes:" or "Needs:"
    value=${value%%=*}
    if [[ -n $value && ($name == *proj* || $name == *scen*) && $name != --project && $name != --scenario ]]; then
      problem "plhost $words: $name names a project or scenario; the shared options are --project and --scenario"
    fi
    if [[ -n ${shared[$name]:-} && $value != "${shared[$name]}" ]]; then
      problem "plhost $words: $name takes $value, elsewhere ${shared[$name]}"
    fi
  done < <(entries "$help")
  # An unknown option is named as such, before any option the command
  # requires; words no positional takes are shown in their order.
  output=$("$plhost" "$@" --no-such-option first second third 2>&1)
  status=$?
  [[ $status -eq 2 ]] || problem "plhost $words --no-such-option: exit $status (expected 2)"
  [[ $output == *": unknown option --no-such-option"* ]] ||
    problem "plhost $words --no-such-option: not named as an unknown option: $output"
  [[ $output != *"not expected:"* || $output =~ not\ expected:\ ((first\ )?second\ )?third$'\n' ]] ||
    problem "plhost $words: the words not expected are not shown in their order: $output"
}

# The tree as "group<TAB>command" lines, the program's own commands under "plhost".
tree=""
top=$("$plhost" --help) || problem "plhost --help failed"
for command in $(listed "$top" "Commands:"); do
  tree+="plhost"$'\t'"$command"$'\n'
  check_command "$command"
done
for group in $(listed "$top" "Command groups:"); do
  help=$("$plhost" "$group" --help) || problem "plhost $group --help failed"
  grep -q "^Usage: plhost $group \[OPTIONS\] \[COMMAND\]" <<<"$help" || problem "plhost $group: its usage does not name it"
  "$plhost" "$group" >/dev/null 2>&1
  status=$?
  [[ $status -eq 2 ]] || problem "plhost $group without a command: exit $status (expected 2)"
  commands=$(listed "$help" "Commands:")
  [[ -n $commands ]] || problem "plhost $group lists no command"
  for command in $commands; do
    tree+="plhost $group"$'\t'"$command"$'\n'
    check_command "$group" "$command"
  done
done

# The README's table: "| `plhost GROUP` | `command`, `command`, ... | what it does | example |".
documented=$(sed -n 's/^| `\(plhost[a-z -]*\)` | \([^|]*\) | .*$/\1\t\2/p' "$readme" |
  awk -F'\t' '{ n = split($2, commands, /, /); for (i = 1; i <= n; i++) { gsub(/`/, "", commands[i]); print $1 "\t" commands[i] } }')
if ! diff -u <(sort <<<"$documented") <(sort <<<"${tree%$'\n'}") >&2; then
  problem "the README's table of the host's commands differs from the tree (- README, + plhost)"
fi

# Each command that takes a path, run from the directory "caller" with its
# paths under "in-caller/" (made empty), in an installed home, with these
# arguments ("Area_1" stands for the area "Area 1"). It shows the paths were
# the caller's when its output names them under the caller's directory or it
# writes there, or, for a command that does neither, by its sign below.
declare -A relative_runs=(
  ["plhost install"]="--from in-caller/none"
  ["plhost vds-demo"]="in-caller/demo.vds"
  ["config compare-units"]="in-caller/a in-caller/b"
  ["cost run"]="--project P1 --scenario BaseCase --deck in-caller/none"
  ["deck info"]="in-caller/none"
  ["deck convert"]="zp in-caller/none in-caller/out"
  ["deck export-item"]="--project P1 --scenario BaseCase --item Area_1 --file in-caller/out"
  ["deck export-specs"]="--project P1 --scenario BaseCase --deck in-caller/out"
  ["import legacy"]="--project P1 --scenario BaseCase --type 1 --source in-caller/none"
  ["import std"]="--project P1 --scenario BaseCase --deck in-caller/none"
  ["import specs"]="--project P1 --scenario BaseCase --deck in-caller/none"
  ["import make-share"]="F-A in-caller/share.vds"
  ["import simulation"]="--project P1 --scenario BaseCase --file in-caller/none.vds --simulator A"
  ["library import"]="--eml in-caller/none in-caller/LIB"
  ["library list"]="in-caller/none"
  ["library escalate"]="in-caller/none 2027-01-01 110"
  ["library place"]="--project P1 --scenario BaseCase --area Area_1 --name Y --library in-caller/none --ref-id A"
  ["library open"]="in-caller/none"
  ["upgrade std"]="in-caller/none"
  ["archive pack"]="in-caller/none --project P1 --scenario BaseCase"
  ["archive unpack"]="in-caller/none"
)
declare -A relative_sign=(["config compare-units"]="compatible 1")
run install >/dev/null || problem "plhost install failed"
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1 || problem "the checkout of P1/BaseCase failed"
caller="$home/caller"
for command in "${!takes_path[@]}"; do
  label="plhost ${command#plhost }"
  if [[ -z ${relative_runs[$command]:-} ]]; then
    problem "$label takes a path, which this test does not try relative"
    continue
  fi
  rm -rf "$caller"
  mkdir -p "$caller/in-caller"
  if [[ $command == "config compare-units" ]]; then
    copy_tree -r "$home/cache/projects/P1/BaseCase" "$caller/in-caller/a"
    copy_tree -r "$home/cache/projects/P1/BaseCase" "$caller/in-caller/b"
  fi
  read -ra words <<<"${command#plhost }"
  read -ra args <<<"${relative_runs[$command]}"
  args=("${args[@]//Area_1/Area 1}")
  output=$(cd "$caller" && "$plhost" --home "$home" "${words[@]}" "${args[@]}" 2>&1)
  if [[ -n ${relative_sign[$command]:-} ]]; then
    [[ $output == *"${relative_sign[$command]}"* ]] ||
      problem "$label ${args[*]}, run from $caller, did not find its paths there:"$'\n'"$output"
  elif [[ $output != *"$caller/in-caller/"* && -z $(ls -A "$caller/in-caller") ]]; then
    problem "$label ${args[*]}, run from $caller, neither names $caller/in-caller/ nor writes there:"$'\n'"$output"
  fi
done
# The program's own --home, given relative.
(cd "$caller" && "$plhost" --home relative-home install >/dev/null 2>&1)
[[ -f $caller/relative-home/settings.txt ]] || problem "plhost --home relative-home install laid out no home in $caller"

if ((failures > 0)); then
  echo "$failures command tree check(s) failed" >&2
  exit 1
fi
echo "command tree checks done: $(wc -l <<<"${tree%$'\n'}") commands"
