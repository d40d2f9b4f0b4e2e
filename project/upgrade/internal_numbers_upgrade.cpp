/*
 * Makes the internal numbers of the checked components distinct, with seen_ as the shared record
 * of those already met. Check tries to enter a component's stored number there; a missing number,
 * or one already present, sends the component on to Renumber, which draws from the project's
 * counter until a number is new to the set. The first holder keeps its number, so the order of the
 * Check calls decides which component changes. RaiseCounterAboveNumbers reads the finished set and
 * therefore belongs after the last Check.
 */
#include "project/upgrade/internal_numbers_upgrade.h"

#include <limits>
#include <optional>

#include "platform/relations/class_text.h"
#include "platform/ui/message_box.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/objecttree/attachments.h"
#include "project/objecttree/counters.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace pl::upgrade {
namespace {

constexpr const char* kInternalNumber = "__pl__INTERNAL_NUMBER";
constexpr const char* kPidAttached = "__pl_PID_Is_Attached";
constexpr const char* kInternalCounter = "NextNewInternalComponentNumber";
constexpr unsigned long kPidBulkSets[] = {7335, 7315};
constexpr std::size_t kTextSize = 512;

void RemoveAttachedPid(CplProjectObject& component) {
  char description[kTextSize] = {};
  const bool described = component.GetValue("CpItemDescription", description, sizeof description) != 0;
  m_printf("Item %s has an internal error!  The attached P&ID will be removed in order to fix the error.",
           described ? description : component.ObjectName());
  for (const unsigned long set_class : kPidBulkSets) {
    // A class without a valid set is passed over, so the other class is still removed.
    CplInstallationBulkSet set(set_class, component, 0);
    if (set.IsValid() == 0) continue;
    set.DeleteAllEntries();
    set.Delete();
  }
  component.DeleteAttribute(kPidAttached);
}

}  // namespace

void InternalNumberCheck::Check(CplProjectObject& component) {
  char number[kTextSize] = {};
  if (component.GetValue(kInternalNumber, number, sizeof number) == 0) {
    Renumber(component);
    return;
  }
  // The insert both tests and records: of two components holding "7", the first enters it and the
  // second is renumbered. Numbers are compared as text, so "07" and "7" count as different.
  if (!seen_.insert(number).second) {
    if (pl::objecttree::IsPIDAttached(&component) != 0) RemoveAttachedPid(component);
    Renumber(component);
  }
}

void InternalNumberCheck::Renumber(CplProjectObject& component) {
  // The counter may lag behind numbers that components already hold: those
  // it hands out are passed over. Among seen_.size() + 1 of its numbers one
  // is new.
  for (std::size_t tries = 0; tries <= seen_.size(); ++tries) {
    // With 1, 2 and 3 seen and a counter handing out 2, 3, 4, the third try succeeds.
    const int next = pl::objecttree::GetNextComponentInternalNumber(project_.UserInstance(), project_.ProjectName(),
                                                                    project_.ScenarioName(), 1);
    // A counter that cannot be read or written hands out nothing to record.
    if (next <= 0) return;
    const std::string number = std::to_string(next);
    // The number is recorded before it is stored, so it is not given out again in this run even if
    // SetValue fails.
    if (!seen_.insert(number).second) continue;
    if (component.SetValue(kInternalNumber, number.c_str(), 0) != 0) component.Commit();
    return;
  }
}

void InternalNumberCheck::RaiseCounterAboveNumbers() {
  long highest = 0;
  for (const std::string& number : seen_) {
    // Text that is no decimal number is ignored. Staying below the largest int keeps highest + 1
    // within an int.
    const std::optional<long> held = pl::relations::ParseDecimal(number);
    if (held && *held > highest && *held < std::numeric_limits<int>::max()) highest = *held;
  }
  if (highest == 0) return;
  const int next = pl::objecttree::GetNextComponentInternalNumber(project_.UserInstance(), project_.ProjectName(),
                                                                  project_.ScenarioName(), 0);
  // With 12 as the highest number, a counter at 9 becomes 13 and one at 13 is left alone. An
  // answer of 0 or less changes nothing.
  if (next > 0 && next <= highest) project_.SetValue(kInternalCounter, static_cast<double>(highest + 1), "", 0);
}

}  // namespace pl::upgrade
