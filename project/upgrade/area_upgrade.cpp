/*
 * Brings the stored values of one area up to date in a fixed order of steps, which share nothing
 * but the area object. The index moves run for any build, while the insulation, piping and wind
 * steps are chosen by build number. Index entries are reached through an area item set, insulation
 * and piping through area items, and the wind flag on the area itself. Each step commits what it
 * changed, and one whose set or item is not valid is passed over without affecting the result.
 */
#include "project/upgrade/area_upgrade.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/config/area_config_item.h"
#include "project/config/area_item_set.h"
#include "project/config/config_item.h"
#include "project/core/slot_move.h"
#include "project/objecttree/project_object.h"
#include "project/units/cost_slots.h"

namespace pl::upgrade {
namespace {

constexpr unsigned long kManHourIndexSet = 2362;
constexpr unsigned long kMaterialIndexSet = 2363;
constexpr unsigned long kAreaPiping = 2291;
constexpr unsigned long kAreaInsulation = 2296;

// One row per index set: the set's class, then the old and current slot names of the lower and of
// the upper position.
struct IndexSlots {
  unsigned long set_class;
  const char* from_old;
  const char* from;
  const char* to_old;
  const char* to;
};
constexpr IndexSlots kIndexSlots[] = {
    {kMaterialIndexSet, "IxMaterialFromCodeOfAccountOldPos", "IxMaterialFromCodeOfAccount",
     "IxMaterialToCodeOfAccountOldPos", "IxMaterialToCodeOfAccount"},
    {kManHourIndexSet, "IxLaborFromCodeOfAccountOldPos", "IxLaborFromCodeOfAccount", "IxLaborToCodeOfAccountOldPos",
     "IxLaborToCodeOfAccount"},
};

bool IsBlank(const char* text) { return text == nullptr || CplString(text).IsBlank() != 0; }

// Each entry is committed after its two moves and the set once at the end. Entries without old
// slots are committed too, with their current values unchanged.
void MoveIndexPositions(CplProjectObject& area, const IndexSlots& slots) {
  CplAreaConfigItemSet set(slots.set_class, &area, 0);
  if (set.IsValid() == 0) return;
  CStrList names;
  set.GetEntries(names);
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    if (IsBlank(names.GetTextAt(i))) continue;
    const std::unique_ptr<CplProjectConfigItem> entry(set.InstantiateEntry(names.GetTextAt(i)));
    if (!entry || entry->IsValid() == 0 || entry->SlotObject() == nullptr) continue;
    // The entry's values live in its slot holder, facets and all.
    pl::core::MoveSlot(*entry->SlotObject(), slots.from_old, slots.from);
    pl::core::MoveSlot(*entry->SlotObject(), slots.to_old, slots.to);
    entry->Commit();
  }
  set.Commit();
}

// The single insulation schedule of older builds becomes a cold or a hot
// one by its first letter: with the old combined insulation file present,
// the older table of that letter; without it, the old value as it is.
void SplitInsulationSchedule(CplProjectObject& area) {
  CplAreaConfigItem insulation(area, kAreaInsulation, 0);
  if (insulation.IsValid() == 0) return;
  CplSlot schedule;
  const bool has_schedule = insulation.GetValue("ArInsulationSchedule", schedule) != 0;
  CplString text;
  if (has_schedule) schedule.GetValue(text);
  // Only a capital C selects the cold schedule; any other first letter, such as the X of "X", goes
  // to the hot one.
  const char letter = text.GetAt(0);
  const char* target = letter == 'C' ? "ArColdInsulationSchedule" : "ArHotInsulationSchedule";
  // The name is relative, so the current directory decides which branch is taken.
  if (has_schedule && pl::fs::Exists("INSSPC.DAT")) {
    CplString table;  // empty for a letter without an older table
    pl::project_units::GetOldInsTable(letter, table);
    insulation.SetValue(target, table.Text(), 0);
  } else if (has_schedule && schedule.IsText() != 0) {
    insulation.SetValue(target, schedule, 0);
  }
  insulation.Commit();
}

void ReplaceVesselWindFlag(CplProjectObject& area) {
  char flag[256] = {};
  // A failed read leaves the flag empty, so it cannot match "NONE" and only the deletion below
  // takes effect.
  if (area.GetValue("ArVesselWindDesignRequired", flag, sizeof flag) == 0) flag[0] = '\0';
  if (pl::fs::EqualsIgnoreCase(flag, "NONE")) area.SetValue("ArWindSeismicDesign", "SEIS", 0);
  area.DeleteAttribute("ArVesselWindDesignRequired");
  area.Commit();
}

}  // namespace

int DoAreaUpdate(CplProjectObject* area, unsigned long build, CplODB* /*update_info*/) {
  if (area == nullptr) return 1;
  // An unstamped build of -1 becomes 4294967295 here, whatever the width of unsigned long, and so
  // falls outside the three build ranges below.
  const std::uint32_t project_build = static_cast<std::uint32_t>(build);
  for (const IndexSlots& slots : kIndexSlots) MoveIndexPositions(*area, slots);
  if (project_build < 2300) SplitInsulationSchedule(*area);
  if (project_build >= 2014 && project_build <= 2017) {
    CplAreaConfigItem piping(*area, kAreaPiping, 0);
    if (piping.IsValid() != 0) piping.Commit();
  }
  if (project_build < 3000) ReplaceVesselWindFlag(*area);
  return 1;
}

}  // namespace pl::upgrade
