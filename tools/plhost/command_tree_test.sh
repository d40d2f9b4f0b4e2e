#!/usr/bin/env bash
# The host's commands checked as one tree, walked through their help: each
# group and command answers its own help (exit 0) with its summary and one
# usage line; every option and positional has a help text; a project or
# scenario is named only by the shared options --project NAME and --scenario
# NAME, never by a positional or another option; the other shared options
# take the same value everywhere; --home follows any command; a group without
# command and an unknown option are usage errors (exit 2). The README's table
# of the tree lists exactly these groups and commands.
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

# check_command <words...>: one command of the tree, named by its words.
check_command() {
  local words="$*" help status first usages named kind spec text name value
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
    if [[ $kind == positional ]]; then
      [[ ${name,,} != *proj* && ${name,,} != *scen* ]] || problem "plhost $words: positional $name names a project or scenario"
      continue
    fi
    value=${spec#"$name"}
    value=${value# }
    value=${value%% *}
    [[ $value == *: ]] && value=""  # a flag, followed by "Excludes:" or "Needs:"
    value=${value%%=*}
    if [[ -n $value && ($name == *proj* || $name == *scen*) && $name != --project && $name != --scenario ]]; then
      problem "plhost $words: $name names a project or scenario; the shared options are --project and --scenario"
    fi
    if [[ -n ${shared[$name]:-} && $value != "${shared[$name]}" ]]; then
      problem "plhost $words: $name takes $value, elsewhere ${shared[$name]}"
    fi
  done < <(entries "$help")
  "$plhost" "$@" --no-such-option >/dev/null 2>&1
  status=$?
  [[ $status -eq 2 ]] || problem "plhost $words --no-such-option: exit $status (expected 2)"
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

if ((failures > 0)); then
  echo "$failures command tree check(s) failed" >&2
  exit 1
fi
echo "command tree checks done: $(wc -l <<<"${tree%$'\n'}") commands"
