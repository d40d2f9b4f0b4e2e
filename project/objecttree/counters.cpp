// The numbering counters of a project: number slots of its project object,
// each holding the next number to hand out. A missing counter, one that
// holds no number, or one at 0 or below, counts as 1 and is set to 1. Text
// that spells a number whole (older builds kept some counters so) is that
// number. A counter that cannot be written back fails: handing out a number
// that was not recorded would give two items the same number. So does one
// whose project file cannot be read, which is not written over.
#include "project/objecttree/counters.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/loader.h"
#include "project/core/scenario_dirs.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::objecttree::CounterNumber;
using pl::objecttree::IsEmpty;

// Both taking and resetting a counter go through these names, and UsedUpCounter checks the same
// ones, so each slot name has to stay a single constant. A different spelling in one place would
// start a second counter at 1.
constexpr const char* kComponentCounter = "NextNewComponentNumber";
constexpr const char* kComponentOrderCounter = "NextNewOrderNumber";
constexpr const char* kComponentInternalCounter = "NextNewInternalComponentNumber";
constexpr const char* kAreaInternalCounter = "NextNewAreaInternalNumber";
constexpr const char* kReportGroupCounter = "NextNewReportGroupNumber";

// A counter at the largest int or beyond hands out no number (0).
bool IsUsedUp(double number) { return !std::isnan(number) && number >= static_cast<double>(INT_MAX); }

// The next number of one counter of an open accessor, as GetNextSlotBasedNumber
// answers it.
int TakeNextNumber(CplProject& accessor, const char* slot, int increment) {
  // An empty slot name answers 0 before anything is read or written.
  if (IsEmpty(slot)) return 0;
  CplSlot value;
  // Only a missing slot goes on from a failed read, and it then counts as a counter without a
  // number. Any other load error ends here, before a SetValue could write to a file that was not
  // read. LastError tells of the latest load, so it has to be asked right after GetValue.
  if (accessor.GetValue(slot, value) == 0 && pl::objstore::LastError() != pl::objstore::LoadError::kNoSlot) return 0;
  double number = CounterNumber(value).value_or(0);
  // NaN fails every comparison, so it would slip past both tests below and reach the cast to int,
  // which is undefined for it. As 0 it is set to 1 like any other counter without a usable number.
  if (std::isnan(number)) number = 0;
  // Tested before the cast, since a double beyond int cannot be converted. The last number handed
  // out is 2147483646: that call stores 2147483647, and the next one stops here with 0.
  if (IsUsedUp(number)) return 0;
  // The 1 is written even when `increment` is 0, so merely looking at a missing counter creates
  // it.
  if (number <= 0) {
    if (accessor.SetValue(slot, 1.0, "", 0) == 0) return 0;
    number = 1;
  }
  const int whole = static_cast<int>(number);
  // Any nonzero `increment` steps the counter by exactly one; its size does not matter. A counter
  // at 7 stores 8 and hands out 7, and the store comes first so that a failed write hands out
  // nothing.
  if (increment != 0 && accessor.SetValue(slot, static_cast<double>(whole) + 1.0, "", 0) == 0) return 0;
  return whole;
}

}  // namespace

namespace pl::objecttree {

// Having no number is kept apart from holding 0: TakeNextNumber turns it into 0 and so into 1,
// while UsedUpCounter passes over it.
std::optional<double> CounterNumber(const CplSlot& value) {
  if (value.IsNumber() != 0) return value.Number();
  if (value.IsText() != 0) return pl::lists::ParseNumber(value.Text());
  return std::nullopt;
}

// Reads the counters without stepping any. An absent project or an accessor that is not valid also
// gives nothing, so an empty answer does not promise that a number can be taken.
std::optional<std::string> UsedUpCounter(unsigned long user_instance, const char* project, const char* scenario,
                                         NumberedItem kind) {
  if (IsEmpty(project) || pl::facade::ProjectExists(project, 0, scenario, 0) == 0) return std::nullopt;
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (!accessor.IsValid()) return std::nullopt;
  // The lists are named variables because a braced list cannot stand in a conditional expression,
  // and their elements live as long as they do, which covers the loop. A pipeline area leaves out
  // the report group counter, so a used up one does not refuse it.
  const std::initializer_list<const char*> area_counters = {kAreaInternalCounter, kReportGroupCounter};
  const std::initializer_list<const char*> pipeline_area_counters = {kAreaInternalCounter};
  const std::initializer_list<const char*> component_counters = {kComponentCounter, kComponentOrderCounter,
                                                                 kComponentInternalCounter};
  const bool area = kind != NumberedItem::kComponent;
  for (const char* slot : kind == NumberedItem::kArea           ? area_counters
                          : kind == NumberedItem::kPipelineArea ? pipeline_area_counters
                                                                : component_counters) {
    CplSlot value;
    // A missing counter has all its numbers left, since it counts as 1, and so does not refuse the
    // item.
    if (accessor.GetValue(slot, value) == 0) continue;
    const std::optional<double> number = CounterNumber(value);
    if (!number || !IsUsedUp(*number)) continue;
    // The message quotes the value as stored, because a used up counter may be too large for an
    // int.
    CplString text;
    value.GetValue(text);
    return "The counter \"" + std::string(slot) + "\" of " + project + "/" + (scenario != nullptr ? scenario : "") +
           " holds " + text.str() + " and hands out no more numbers: no new " + (area ? "area" : "component") +
           " is made.";
  }
  return std::nullopt;
}

// The three counters are stepped one by one and nothing is rolled back: when one answers 0, the
// others have still moved on.
ComponentNumbers TakeNewComponentNumbers(unsigned long user_instance, const char* project, const char* scenario) {
  if (IsEmpty(project) || pl::facade::ProjectExists(project, 0, scenario, 0) == 0) return {};
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (!accessor.IsValid()) return {};
  ComponentNumbers numbers;
  numbers.reference = TakeNextNumber(accessor, kComponentCounter, 1);
  numbers.order = TakeNextNumber(accessor, kComponentOrderCounter, 1);
  numbers.internal = TakeNextNumber(accessor, kComponentInternalCounter, 1);
  return numbers;
}

int GetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario, const char* slot,
                           int increment) {
  // Tested before the accessor is made, because its constructor changes the current directory even
  // for a project that is not there.
  if (IsEmpty(project) || pl::facade::ProjectExists(project, 0, scenario, 0) == 0) return 0;
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (!accessor.IsValid()) return 0;
  return TakeNextNumber(accessor, slot, increment);
}

// Writes 1 without reading the old value, so a used up counter hands out numbers again. The next
// number taken is 1, whatever items already carry it.
int ResetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario, const char* slot) {
  if (IsEmpty(project) || IsEmpty(slot) || pl::facade::ProjectExists(project, 0, scenario, 0) == 0) return 0;
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (!accessor.IsValid()) return 0;
  return accessor.SetValue(slot, 1.0, "", 0);
}

// With `increment` 0 this and the members below only look: the same number comes back at the next
// call.
int GetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario, int increment) {
  return GetNextSlotBasedNumber(user_instance, project, scenario, kComponentCounter, increment);
}

int GetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario, int increment) {
  return GetNextSlotBasedNumber(user_instance, project, scenario, kReportGroupCounter, increment);
}

int GetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario, int increment) {
  return GetNextSlotBasedNumber(user_instance, project, scenario, kAreaInternalCounter, increment);
}

int GetNextComponentInternalNumber(unsigned long user_instance, const char* project, const char* scenario,
                                   int increment) {
  return GetNextSlotBasedNumber(user_instance, project, scenario, kComponentInternalCounter, increment);
}

int GetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario, int increment) {
  return GetNextSlotBasedNumber(user_instance, project, scenario, kComponentOrderCounter, increment);
}

// This slot name is spelled out again in ResetNextAreaOrderNumber and the two must match.
// UsedUpCounter does not look at this counter.
int GetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario, int increment) {
  return GetNextSlotBasedNumber(user_instance, project, scenario, "NextNewAreaOrderNumber", increment);
}

int ResetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return ResetNextSlotBasedNumber(user_instance, project, scenario, kComponentCounter);
}

int ResetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return ResetNextSlotBasedNumber(user_instance, project, scenario, kReportGroupCounter);
}

int ResetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return ResetNextSlotBasedNumber(user_instance, project, scenario, kAreaInternalCounter);
}

int ResetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return ResetNextSlotBasedNumber(user_instance, project, scenario, kComponentOrderCounter);
}

int ResetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return ResetNextSlotBasedNumber(user_instance, project, scenario, "NextNewAreaOrderNumber");
}

// A fixed limit that depends on no project, so the call cannot fail.
int GetUCLMaxEntries(int& count) {
  count = 300;
  return 1;
}

}  // namespace pl::objecttree
