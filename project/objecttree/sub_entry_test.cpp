/*
 * Checks the table against a pump whose slot values name their own slots, so a cell read back
 * shows which slot it came from. The fixture writes the templates first, then makes the pump and
 * fills its slots, because a sub-entry takes its map from the templates when it is constructed.
 * Tests then build sub-entries over the pump, pass lists through GetData or SaveData, and check
 * the outcome by list entry or by reading the pump's slots directly. Each test gets a fresh
 * fixture, so what one writes or deletes does not reach the next.
 */
#include "project/objecttree/sub_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
#include "project/core/class_ids.h"
#include "project/core/cpl_gui_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/template_source.h"

namespace {

using pl::objecttree::testing::kSampleComponent;

using pl::classes::kInternalsClass;
using pl::classes::kLayersClass;

// The pump's template lists its internals slots out of row order; the
// internals' template lists the columns.
class SubEntryTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // The templates must be on disk before any sub-entry is constructed. The pump's slots are listed
  // with mark 2 ahead of mark 1 on purpose: template order and byte order then give different
  // rows, and a test can tell which one was used.
  void SetUp() override {
    ObjectTreeTest::SetUp();
    const std::filesystem::path templates = MakeInstallDir("TemplatesDir", "test-templates");
    pl::testing::WriteMainTemplate(
        templates, true, "DCP CENTRIF",
        pl::testing::SlotsNamed({"TITLE", "Diameter 2", "Diameter 1", "Diameter 3", "Tray Type 2", "Tray Type 1",
                                 "Tray Type 3", "Layer 2", "Layer 10", "Layer 1", "Other"}));
    pl::testing::WriteMainTemplate(templates, true, "Tower Internals",
                                   pl::testing::SlotsNamed({"TITLE", "Diameter", "Tray Type"}));
    pl::testing::WriteMainTemplate(templates, true, "Plate Fin Layer Data", pl::testing::SlotsNamed({"Layer"}));
    pump_ = std::make_unique<CplProjectObject>(kSampleComponent, 1705, *project_, 0);
    ASSERT_EQ(pump_->IsValid(), 1);
    // The value is the slot name behind "v ", so "Diameter 2" holds "v Diameter 2". "Other" and
    // "TITLE" are filled too, to show that slots outside the table are left alone.
    for (const char* slot : {"Diameter 1", "Diameter 2", "Diameter 3", "Tray Type 1", "Tray Type 2", "Tray Type 3",
                             "Layer 1", "Layer 2", "Layer 10", "Other", "TITLE"}) {
      ASSERT_EQ(pump_->SetValue(slot, (std::string("v ") + slot).c_str(), 0), 1) << slot;
    }
  }
  // The pump was made from the fixture's project, so it goes before the base class takes its own
  // state down.
  void TearDown() override {
    pump_.reset();
    ObjectTreeTest::TearDown();
  }

  std::string Value(const char* slot) {
    char text[kSlotTextBufferSize] = {};
    return pump_->GetValue(slot, text) != 0 ? text : "<none>";
  }

  // Bundles the row count with the three parallel lists that GetData fills and SaveData takes.
  // Each list row is a column, and an entry is one table row across those columns.
  struct Table {
    unsigned long count = 0;
    CStrList names;
    CStrList values;
    CStrList facets;
    // The values of one entry, by list row.
    std::vector<std::string> Entry(int entry) {
      CStrList entry_values;
      CStrList entry_facets;
      CplGUILib::GetEntryFromGUILists(entry, names, values, facets, entry_values, entry_facets);
      return entry_values.Texts();
    }
  };

  // Lists of `entries` rows of the two internals columns: "<column> <entry>".
  static Table EditedInternals(int entries) {
    // Entries count from 0 while slot marks count from 1: entry 0 carries "Diameter 0" and "Tray
    // Type 0". An empty facet is appended for each name so that the three lists stay the same
    // length.
    Table table;
    for (int entry = 0; entry < entries; ++entry) {
      CStrList names;
      CStrList values;
      CStrList facets;
      for (const char* column : {"Diameter", "Tray Type"}) {
        names.Append(column);
        values.Append((std::string(column) + " " + std::to_string(entry)).c_str());
        facets.Append("");
      }
      CplGUILib::AddEntryToGUILists(entry, names, values, facets, table.names, table.values, table.facets);
    }
    return table;
  }

  CplTemplateList templates_;
  std::unique_ptr<CplProjectObject> pump_;
};

TEST_F(SubEntryTest, RowsComeInByteOrderOfTheSlotNames) {
  // The internals' template also lists TITLE and the pump has a TITLE slot, yet the names expected
  // below hold only the two real columns.
  CplSubEntry internals("Tower Internals", kInternalsClass, pump_.get());
  Table table;
  ASSERT_EQ(internals.GetData(table.count, table.names, table.values, table.facets, nullptr), 1);
  EXPECT_EQ(table.count, 3u);
  EXPECT_EQ(table.names.Texts(), (std::vector<std::string>{"Diameter", "Tray Type"})) << "no TITLE column";
  EXPECT_EQ(table.Entry(0), (std::vector<std::string>{"v Diameter 1", "v Tray Type 1"}));
  EXPECT_EQ(table.Entry(1), (std::vector<std::string>{"v Diameter 2", "v Tray Type 2"}));
  EXPECT_EQ(table.Entry(2), (std::vector<std::string>{"v Diameter 3", "v Tray Type 3"}));

  // Six rows over three slots: "10" sorts before "2", and rows past the
  // column's slots are left out.
  CplSubEntry layers("Plate Fin Layer Data", kLayersClass, pump_.get());
  Table layer_table;
  ASSERT_EQ(layers.GetData(layer_table.count, layer_table.names, layer_table.values, layer_table.facets, nullptr), 1);
  // The count is the fixed row count of the name, not the number of slots found: 6 here, although
  // only three slots match "Layer".
  EXPECT_EQ(layer_table.count, 6u);
  EXPECT_EQ(layer_table.names.Texts(), std::vector<std::string>{"Layer"});
  EXPECT_EQ(layer_table.Entry(0), std::vector<std::string>{"v Layer 1"});
  EXPECT_EQ(layer_table.Entry(1), std::vector<std::string>{"v Layer 10"});
  EXPECT_EQ(layer_table.Entry(2), std::vector<std::string>{"v Layer 2"});
  // A cell without a slot comes back as a single space, not as empty text.
  EXPECT_EQ(layer_table.Entry(3), std::vector<std::string>{" "});
}

TEST_F(SubEntryTest, SavesIntoTheSlotsInTheOrderHeldThen) {
  // Nothing has been read through this sub-entry, so its slots are still in template order: marks
  // 2, 1, 3.
  CplSubEntry fresh("Tower Internals", kInternalsClass, pump_.get());
  Table edited = EditedInternals(3);
  ASSERT_EQ(fresh.SaveData(3, edited.names, edited.values, edited.facets, nullptr), 1);
  // Before any read the rows follow the pump's template: entry 0 is mark 2.
  EXPECT_EQ(Value("Diameter 2"), "Diameter 0");
  // Entry 1 goes to the second slot listed, "Diameter 1". In sorted order this slot would have
  // received "Diameter 0" instead. Mark 3 is last in both orders, so the next check holds either
  // way.
  EXPECT_EQ(Value("Diameter 1"), "Diameter 1");
  EXPECT_EQ(Value("Tray Type 3"), "Tray Type 2");

  CplSubEntry read("Tower Internals", kInternalsClass, pump_.get());
  Table table;
  // This read is made for its side effect: it sorts the column's slots, so later saves go to marks
  // 1, 2, 3.
  read.GetData(table.count, table.names, table.values, table.facets, nullptr);
  // A copy carries the sorted order.
  CplSubEntry copy(read);
  Table again = EditedInternals(3);
  ASSERT_EQ(copy.SaveData(3, again.names, again.values, again.facets, nullptr), 1);
  // The same lists as before now land one for one: entry 0 in mark 1, entry 1 in mark 2. The copy
  // was never read itself, so the order can only have come from its source.
  EXPECT_EQ(Value("Diameter 1"), "Diameter 0");
  EXPECT_EQ(Value("Diameter 2"), "Diameter 1");
  EXPECT_EQ(Value("Tray Type 3"), "Tray Type 2");

  // More entries than a column has slots: the rest is not written.
  CplSubEntry layers("Plate Fin Layer Data", kLayersClass, pump_.get());
  // Six entries meet a column of three slots, again unread and so in template order: 2, 10, 1.
  // Entry 0 goes to "Layer 2" and entry 2 to "Layer 1"; entries 3 to 5 have no slot, and the save
  // still answers 1.
  Table many;
  for (int entry = 0; entry < 6; ++entry) {
    CStrList names;
    CStrList values;
    CStrList facets;
    names.Append("Layer");
    values.Append(std::to_string(entry).c_str());
    facets.Append("");
    CplGUILib::AddEntryToGUILists(entry, names, values, facets, many.names, many.values, many.facets);
  }
  ASSERT_EQ(layers.SaveData(6, many.names, many.values, many.facets, nullptr), 1);
  EXPECT_EQ(Value("Layer 2"), "0");
  EXPECT_EQ(Value("Layer 1"), "2");
}

TEST_F(SubEntryTest, MissingSlotsAndClearing) {
  // The slots go from the pump but stay in its template, from which the map is built. The rows
  // therefore do not close up: "Diameter 2" remains in row 1 although "Diameter 1" is gone.
  ASSERT_EQ(pump_->DeleteSlots("Diameter 1"), 1);
  ASSERT_EQ(pump_->DeleteSlots("Tray Type 2"), 1);
  CplSubEntry internals("Tower Internals", kInternalsClass, pump_.get());
  Table table;
  ASSERT_EQ(internals.GetData(table.count, table.names, table.values, table.facets, nullptr), 1);
  // Row 0 still names the first column; other missing cells stay out.
  EXPECT_EQ(table.Entry(0), (std::vector<std::string>{" ", "v Tray Type 1"}));
  EXPECT_EQ(table.Entry(1), (std::vector<std::string>{"v Diameter 2", " "}));

  // Two of the six mapped slots are already missing, and clearing still succeeds.
  EXPECT_EQ(internals.ClearInternalValues(), 1);
  for (const char* gone : {"Diameter 2", "Diameter 3", "Tray Type 1", "Tray Type 3"}) {
    EXPECT_EQ(Value(gone), "<none>") << gone;
  }
  for (const char* kept : {"Other", "TITLE", "Layer 1"}) EXPECT_EQ(Value(kept), std::string("v ") + kept);
}

TEST_F(SubEntryTest, WithoutATemplateThereIsNoTable) {
  CplProjectObject area(pl::objecttree::testing::kSampleArea, 155, *project_, 0);
  ASSERT_EQ(area.IsValid(), 1);
  CplSubEntry none("Tower Internals", kInternalsClass, &area);
  EXPECT_EQ(none.IsValid(), 1);
  Table table;
  // An arbitrary mark that shows the failed read leaves the caller's count alone.
  table.count = 42;
  EXPECT_EQ(none.GetData(table.count, table.names, table.values, table.facets, nullptr), 0);
  EXPECT_EQ(table.count, 42u);
  EXPECT_EQ(none.SaveData(0, table.names, table.values, table.facets, nullptr), 0);
  EXPECT_EQ(none.ClearInternalValues(), 1);
  // Create, Exists and Delete each answer 1, so a sum of 4 means Edit does too. The cast selects
  // the window overload, as the base class's Edit overloads are also in scope.
  EXPECT_EQ(none.Create() + none.Exists() + none.Delete() + none.Edit(static_cast<HWND>(nullptr)), 4);

  struct Case {
    const char* name;
    unsigned long rows;
  };
  // The class id is the same in each case, so the name alone decides the count. The last case
  // shows that the comparison heeds letter case.
  for (const Case& c : {Case{"Tower Internals", 3}, Case{"Plate Fin Layer Data", 6}, Case{"Plate Fin Stream Data", 6},
                        Case{"tower internals", 0}}) {
    EXPECT_EQ(CplSubEntry(c.name, kInternalsClass, pump_.get()).RowCount(), c.rows) << c.name;
  }
}

}  // namespace
