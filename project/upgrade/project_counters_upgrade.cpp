#include "project/upgrade/project_counters_upgrade.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/ui/text_output.h"
#include "platform/util/float_text.h"
#include "platform/util/whole_number.h"
#include "project/core/build_stamps.h"
#include "project/objecttree/counters.h"
#include "project/objecttree/cpl_project.h"

namespace pl::upgrade {
namespace {

constexpr std::size_t kCounterSize = 256;

// Counters are numbers, as the numbering functions read and write them.
void SetCounter(CplProject& project, const char* slot, int value) {
  project.SetValue(slot, static_cast<double>(value), "", 0);
}

// A counter as stored: its number, or what it holds when that leaves the
// counter too few numbers to hand out.
struct StoredCounter {
  std::optional<int> number;  // nothing when missing or too near the end
  std::string beyond_range;   // the value held then, as the message shows it
};

// A counter hands out numbers below the largest int and refuses to count
// from there on. One that could not number `room` items anew and still hand
// out one more leaves the upgrade no number to give: it counts as used up.
bool LeavesRoom(long long value, int room) {
  return value < static_cast<long long>(std::numeric_limits<int>::max()) - std::max(room, 0);
}

// The counter's number, read as the numbering functions read it: older
// builds kept it as a number or as text ("12", "3e9", "2147483646.5"); one
// kept as text is stored again as its number, so that the numbering
// functions go on from it. 0 for a value that is no counter.
StoredCounter Counter(CplProject& project, const char* slot, int room) {
  CplSlot value;
  if (project.GetValue(slot, value) == 0) return {};
  const std::optional<double> number = pl::objecttree::CounterNumber(value);
  const bool text = value.IsText() != 0;
  if (!number) return text ? StoredCounter{0, {}} : StoredCounter{};
  if (*number < 0) return {0, {}};
  const std::optional<int> whole = pl::util::WholePart<int>(*number);
  if (!whole || !LeavesRoom(*whole, room)) {
    return {std::nullopt, text ? "\"" + std::string(value.Text()) + "\"" : compiler_float_to_string(*number)};
  }
  if (text) SetCounter(project, slot, *whole);
  return {*whole, {}};
}

// `slot` set from the project's `source` counter, else to `fallback`, when
// the project lacks it, or holds a number that leaves it too few to hand
// out for `room` items (which is said).
void FillCounter(CplProject& project, const char* slot, const char* source, int room, int fallback) {
  const StoredCounter stored = Counter(project, slot, room);
  if (stored.number) return;
  if (!stored.beyond_range.empty()) {
    pl::ui::WriteText("The counter \"" + std::string(slot) + "\" holds " + stored.beyond_range +
                      ", beyond the numbers it hands out; it is set anew.\n");
  }
  const std::optional<int> from = source != nullptr ? Counter(project, source, room).number : std::nullopt;
  SetCounter(project, slot, from.value_or(fallback));
}

// Removes the old copies of counters from "Project File Information".
void DropOldCopies(CplProject& project, std::initializer_list<const char*> slots) {
  const std::string file = project.FnWithPath();
  CplGenericObject information(project.UserInstance(), file.c_str(), pl::core::kProjectFileInformation);
  if (information.IsValid() == 0) return;
  for (const char* slot : slots) {
    char text[kCounterSize] = {};
    if (information.GetValue(slot, text, sizeof text) != 0) information.DeleteAttribute(slot);
  }
}

}  // namespace

void RenewAreaInternalCounter(CplProject& project, int areas) {
  FillCounter(project, "NextNewAreaInternalNumber", nullptr, areas, areas + 1);
  DropOldCopies(project, {"NextNewAreaInternalNumber"});
}

void ResetReportGroupCounter(CplProject& project) { SetCounter(project, "NextNewReportGroupNumber", 1); }

void RenewComponentAndOrderCounters(CplProject& project, int areas, int components) {
  FillCounter(project, "NextNewInternalComponentNumber", "NextNewComponentNumber", components, components + 1);
  DropOldCopies(project, {"NextNewInternalComponentNumber", "NextNewComponentNumber"});
  FillCounter(project, "NextNewOrderNumber", "NextNewComponentNumber", components, components + 1);
  DropOldCopies(project, {"NextNewOrderNumber"});
  FillCounter(project, "NextNewAreaOrderNumber", "NextNewAreaInternalNumber", areas, areas + 1);
  DropOldCopies(project, {"NextNewAreaOrderNumber"});
}

}  // namespace pl::upgrade
