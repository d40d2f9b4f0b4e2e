#!/usr/bin/env bash
# The slots of a configuration object with their template attributes: the
# pipe sizes of "Pipe Specs" show in inches in a project made from the
# inch-pound template project and in millimetres in one made from the metric
# one. An unknown template project, object or scenario is refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
show() { run config show --scenario BaseCase "$@"; }

run install >/dev/null
run project create-demo --project Inch >/dev/null
run project create-demo --project Metric --template us_metric >/dev/null
refused "a template project the installation lacks" run project create-demo --project Other --template Nowhere
refused "a template name climbing out of its directory" \
  run project create-demo --project Other --template ../template_projects/US_IP

inch=$(show --project Inch --class 2211)
expect 'slots of "Pipe Specs" (2211):' "$inch"
expect 'PsPipeDiameterMinimum value "-" unit "IN DIAM" min "0.5" max "72" default "2" required 1 hidden 0' "$inch"
expect 'PsPipeDiameterMaximum value "-" unit "IN DIAM"' "$inch"
if grep -q '^Title ' <<<"$inch"; then
  echo "the template's title was listed as a slot" >&2
  exit 1
fi
metric=$(show --project Metric --class 2211)
expect 'PsPipeDiameterMinimum value "-" unit "MM DIAM"' "$metric"
expect 'PsPipeDiameterMaximum value "-" unit "MM DIAM"' "$metric"
if grep -q 'IN DIAM' <<<"$metric"; then
  echo "a metric project showed pipe sizes in inches" >&2
  exit 1
fi
# The class's own object, made by the first look, is found by its name too.
expect 'unit "MM DIAM"' "$(show --project Metric --class 2211 --object "Pipe Specs")"

refused "an object the scenario lacks" show --project Inch --class 2211 --object "No Such Specs"
refused "a scenario the project lacks" run config show --project Inch --scenario Nowhere --class 2211
echo "config show done"
