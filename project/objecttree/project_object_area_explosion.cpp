// CplProjectObject: an area's or pipeline area's slots derived from its
// stored deck. The deck is sorted into card groups inside the area's own
// object file; the area's group writes the area's slots, and the X groups
// (escalation and index cards) fill the area's material and man-hour index
// sets. Every group object is deleted again before the call returns.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/lists/cpl_string.h"
#include "project/core/class_ids.h"
#include "project/decks/project_card_groups.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stored_decks.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;

constexpr const char* kAreaGroup = "U Cards [1]";
constexpr const char* kPipelineAreaGroup = "GP Cards [1]";
constexpr const char* kCardSummary = "Card Summary";
constexpr const char* kXGroupCount = "X Cards";

std::string XGroupName(int number) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%d%s", "X Cards [", number, "]");
  return name;
}

}  // namespace

int CplProjectObject::explodeAC() { return ClassId() == kAreaClass ? ExplodeGroupedCards(kAreaGroup, true) : 0; }

int CplProjectObject::explodePC() {
  return ClassId() == kPipelineAreaClass ? ExplodeGroupedCards(kPipelineAreaGroup, false) : 0;
}

int CplProjectObject::ExplodeGroupedCards(const char* group_object, bool x_groups) {
  const int units = IsUnitMetric() != 0 ? 0 : 1;
  const auto deck = pl::objecttree::StoredDeck(*this, "cards");
  if (!deck) return 0;
  CStrList lines;
  lines.AddTextList(deck->c_str());
  CplODB file(UserInstance(), FnWithPath().c_str(), 1);
  // A file its caller holds open stays open.
  const bool was_open = file.IsOpen() != 0;
  if (!was_open && file.Open() == 0) return 0;
  ProcessProjectCardUsingGroups(&lines, &file, units);

  CStrList entries;
  const bool loaded = file.GetSlots(group_object, entries, 0) != 0;
  if (loaded) {
    for (unsigned long i = 0; i < entries.GetLength(); ++i) {
      // Each entry of the group (one per area card) holds the card's
      // values as its named values, as the grouping step wrote them.
      CplGenericSlot entry(UserInstance(), file.DB(), group_object, entries.GetTextAt(i), 0, 0);
      if (entry.IsValid() == 0) continue;
      CStrList names;
      CStrList values;
      entry.LoadAllSlots(names, values, 0, 0);
      UnLoadAllSlots(names, values, 0);
    }
    if (x_groups) {
      char count[64] = {};
      file.GetValue(kCardSummary, kXGroupCount, count, sizeof count);
      CplString trimmed(count);
      trimmed.Trim();
      const int groups = std::atoi(trimmed.Text());
      EmptiedIndexSets emptied;
      for (int j = 1; j <= groups; ++j) {
        const std::string name = XGroupName(j);
        if (file.ObjectExists(name.c_str()) != 0) MoveXGroupCards(name.c_str(), &file, emptied);
      }
    }
  }
  CStrList done;
  done.Append(group_object);
  done.Append(kCardSummary);
  file.DeleteObjects(done);
  if (!was_open) file.Close();
  return loaded ? 1 : 0;
}

int CplProjectObject::ProcessXGroup(const char* group, CplODB* file) {
  EmptiedIndexSets emptied;
  return MoveXGroupCards(group, file, emptied);
}

int CplProjectObject::MoveXGroupCards(const char* group, CplODB* file, EmptiedIndexSets& emptied) {
  return pl::objecttree::MoveXGroupCards(*this, group, file, emptied.material, emptied.manhour);
}
