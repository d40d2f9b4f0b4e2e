/*
 * Checks the facade's lookups for installation-bulk classes against two hand-written tables. The
 * first test gives each lookup an output variable already holding a marker value, so it sees both
 * the answer and what a failed lookup leaves behind. The second runs sample class numbers through
 * the group predicates and expects each to fall into its own group and no other. Rows are
 * independent, and a failed check prints its class number and lets the loop go on.
 */
#include <gtest/gtest.h>

#include "project/facade/cpl_ovr_lib.h"

namespace pl::facade {
namespace {

// One row of the bulk table as the lookups give it; "" and 0 where a lookup
// answers 0.
struct BulkRow {
  unsigned long id;
  const char* file;
  const char* slot;
  const char* card_slot;
  int type;  // -1: left unchanged
  // This and the next column are inverse: row 7115 has 7305 here, and row 7305 has 7115 in set_of.
  // The paired rows share file, slot, type and maximum.
  unsigned long entry;
  unsigned long set_of;
  int max_entries;
};

TEST(InstallBulkClasses, LookupsFollowTheTable) {
  // Where a card slot is given, it is the slot name followed by __$$__NB_CARDS_. The last two rows
  // cover the failures: 7215 has a file but nothing else, and 7300 has nothing at all.
  const BulkRow rows[] = {
      {7105, "PROJNBG", "__$$__NB_ADJUSTMENT_", "__$$__NB_ADJUSTMENT___$$__NB_CARDS_", 1, 0, 0, 0},
      {7115, "PROJNBM", "__$$__NB_ENTRIES_SLOTS_", "", 2, 7305, 0, 20},
      {7225, "PROJNBL", "__$$__NB_ENTRIES_SLOTS_", "", 12, 7345, 0, 40},
      {7305, "PROJNBM", "__$$__NB_ENTRIES_SLOTS_", "", 2, 0, 7115, 20},
      {7345, "PROJNBL", "__$$__NB_ENTRIES_SLOTS_", "", 12, 0, 7225, 40},
      {24003, "PROJNBG", "__$$__NB_PIPE_GENERAL_", "__$$__NB_PIPE_GENERAL___$$__NB_CARDS_", 3, 0, 0, 0},
      {24008, "PROJNBI", "__$$__NB_ENTRIES_SLOTS_", "", 8, 24023, 0, 99},
      {24023, "PROJNBI", "__$$__NB_ENTRIES_SLOTS_", "", 8, 0, 24008, 99},
      {7215, "proj", "", "", -1, 0, 0, 0},
      {7300, "", "", "", -1, 0, 0, 0},
  };
  for (const BulkRow& row : rows) {
    // The markers show what a failed lookup does to its output: texts must change from "x" to
    // empty and numbers from 77 to 0, while the type must keep its -1.
    CplString file("x");
    CplString slot("x");
    CplString card_slot("x");
    int type = -1;
    unsigned long entry = 77;
    unsigned long set_of = 77;
    int max_entries = 77;
    // The expected answer comes from the row itself: a non-empty text or a non-zero number means
    // 1.
    EXPECT_EQ(CplOVRLib::GetInstallBulkFile(row.id, file), *row.file ? 1 : 0) << row.id;
    EXPECT_STREQ(file, row.file) << row.id;
    EXPECT_EQ(CplOVRLib::GetInstallBulkSlot(row.id, slot), *row.slot ? 1 : 0) << row.id;
    EXPECT_STREQ(slot, row.slot) << row.id;
    EXPECT_EQ(CplOVRLib::GetInstallBulkCardSlot(row.id, card_slot), *row.card_slot ? 1 : 0) << row.id;
    EXPECT_STREQ(card_slot, row.card_slot) << row.id;
    // Tested with > 0 because -1, the mark for an unchanged type, would otherwise count as found.
    EXPECT_EQ(CplOVRLib::GetInstallBulkType(row.id, type), row.type > 0 ? 1 : 0) << row.id;
    EXPECT_EQ(type, row.type) << row.id;
    EXPECT_EQ(CplOVRLib::GetInstallBulkEntryClass(row.id, entry), row.entry ? 1 : 0) << row.id;
    EXPECT_EQ(entry, row.entry) << row.id;
    EXPECT_EQ(CplOVRLib::GetInstallBulkSetEntryClass(row.id, set_of), row.set_of ? 1 : 0) << row.id;
    EXPECT_EQ(set_of, row.set_of) << row.id;
    EXPECT_EQ(CplOVRLib::GetInstallBulkMaxEntries(row.id, max_entries), row.max_entries ? 1 : 0) << row.id;
    EXPECT_EQ(max_entries, row.max_entries) << row.id;
  }
}

TEST(InstallBulkClasses, GroupsAreDisjoint) {
  // Two of the ten flags are unions: bulk is single or multiple, and flat is flat_single or
  // flat_multiple. So 7105 sets both single and bulk, and the groups are disjoint only apart from
  // these two.
  struct Case {
    unsigned long id;
    int single, multiple, bulk, set, flat_single, flat_multiple, flat, flat_set, index, index_set;
  };
  // The last row, 7215, belongs to no group, although the first test finds a file for it: having a
  // file does not make a class a bulk class.
  const Case cases[] = {
      {7105, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},  {7175, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
      {7335, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  {24011, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0},
      {24005, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}, {24022, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {24029, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {24033, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {7215, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CplOVRLib::IsSingleInstallBulkClass(c.id), c.single) << c.id;
    EXPECT_EQ(CplOVRLib::IsMultipleInstallBulkClass(c.id), c.multiple) << c.id;
    EXPECT_EQ(CplOVRLib::IsInstallBulkClass(c.id), c.bulk) << c.id;
    EXPECT_EQ(CplOVRLib::IsInstallBulkSetClass(c.id), c.set) << c.id;
    EXPECT_EQ(CplOVRLib::IsSingleInstallBulkFlatFileClass(c.id), c.flat_single) << c.id;
    EXPECT_EQ(CplOVRLib::IsMultipleInstallBulkFlatFileClass(c.id), c.flat_multiple) << c.id;
    EXPECT_EQ(CplOVRLib::IsInstallBulkFlatFileClass(c.id), c.flat) << c.id;
    EXPECT_EQ(CplOVRLib::IsInstallBulkSetFlatFileClass(c.id), c.flat_set) << c.id;
    EXPECT_EQ(CplOVRLib::IsIndexFlatFileClass(c.id), c.index) << c.id;
    EXPECT_EQ(CplOVRLib::IsIndexSetFlatFileClass(c.id), c.index_set) << c.id;
  }
}

}  // namespace
}  // namespace pl::facade
