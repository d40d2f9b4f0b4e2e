/*
 * Tests the import database from Init to ReleaseObjects, and the references that tie blocks,
 * flowsheets and cases together. What was written is read back through a separate CplODB on
 * "proc", so the checks look at the file and not at the database's own members. Message boxes are
 * captured by a recorder, which lets the tests count them and compare their text.
 */
#include "simimport/open/CplSimulationDB.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"
#include "platform/ui/box_recorder.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/open/CplSimulationOp.h"

namespace {

class SimulationDBTest : public pl::objstore::testing::StoreTest {
 protected:
  std::vector<std::string> Objects() {
    // Opened without the flag that makes a missing file, so it reads only what the database under
    // test has produced.
    CplODB file(0, "proc");
    CStrList names;
    file.GetObjects(names);
    return names.Texts();
  }
  std::vector<std::string> Slots(const char* object) {
    CplODB file(0, "proc");
    CStrList names;
    file.GetSlots(object, names);
    return names.Texts();
  }
};

TEST_F(SimulationDBTest, InitMakesTheStandardObjectsAndUtilitySlotsInOrder) {
  CplSimulationDB db(0, "proc", 1);
  ASSERT_EQ(db.IsValid(), 1);
  // A name put in beforehand shows that Init empties the list.
  db.m_UnsupportedList.Append("left from before");
  db.Init();
  // The comparison covers the order as well, which is that of the arrays Init loops over.
  EXPECT_EQ(Objects(), (std::vector<std::string>{"_parent_object_", "_substitute_parent_object_", "_utility_slots_",
                                                 "_other_object_", "stream_list", "_units_object_",
                                                 "_utility_list_"}));
  EXPECT_EQ(Slots("_utility_slots_"),
            (std::vector<std::string>{"PURCHASE PRICE", "Inlet Temperature", "Exit Temperature", "TOTAL USAGE RATE",
                                      "TOTAL COST", "UTILITY USAGE", "UTILITY COMPONENT", "Utility Type", "Pressure",
                                      "Inlet Pressure", "Exit Pressure", "Energy Transfer per Unit Mass", "Unit Cost",
                                      "Unit Cost Units", "Design Temperature", "Design Pressure", "Simulator Source",
                                      "Fluid"}));
  EXPECT_EQ(db.m_UnsupportedList.GetLength(), 0u);
  db.ReleaseObjects();
}

TEST_F(SimulationDBTest, ConnectorsCountFromOne) {
  CplSimulationDB db(0, "proc", 1);
  EXPECT_EQ(db.GetConnector(), 1);
  EXPECT_EQ(db.GetConnector(), 2);
  EXPECT_EQ(db.GetConnector(), 3);
  db.ReleaseObjects();
}

// A block object of the database in `flowsheet` (none for null), with `model`.
void AddBlock(CplSimulationDB& db, const char* guid, CplFlowsheet* flowsheet, const char* model) {
  auto block = std::make_unique<CplSimulationOp>(0, db.DB(), guid, 1);
  block->SetParentFS(flowsheet);
  block->SetModel(model);
  // Adopt takes the ownership and answers the plain pointer, which is what the map stores.
  db.m_pBlockMap->emplace(guid, db.Adopt(std::move(block)));
}

TEST_F(SimulationDBTest, ListObjectsNameStreamsAndOnlyMainFlowsheetBlocksWithAModel) {
  pl::ui::ScopedBoxRecorder boxes;
  CplSimulationDB db(0, "proc", 1);
  db.Init();
  // Both flowsheets are made with new because their last Release deletes them.
  auto* main = new CplFlowsheet(0, db.DB(), "Main", 1);
  auto* hierarchy = new CplFlowsheet(0, db.DB(), "Sub", 1);
  {
    CplSimulationOp holder(0, db.DB(), "H", 1);
    // The flowsheet copies the holder's name, so the holder may end with this scope.
    hierarchy->SetParentBlock(&holder);
  }
  // Of the four blocks only "B1-main" meets both conditions for the list; the others lack a model,
  // lie under a parent block or have no flowsheet.
  AddBlock(db, "B2-no-model", main, nullptr);
  AddBlock(db, "B1-main", main, "DHE TEMA");
  AddBlock(db, "B3-in-hierarchy", hierarchy, "DHE TEMA");
  AddBlock(db, "B4-no-flowsheet", nullptr, "DHE TEMA");
  // Added in reverse, to show that the list follows the map's key order.
  for (const char* guid : {"S2", "S1"}) {
    auto stream = std::make_unique<CplSimStream>(0, db.DB(), guid, 1);
    stream->SetParentFS(main);
    db.m_pStreamMap->emplace(guid, db.Adopt(std::move(stream)));
  }
  main->Release();  // the objects hold the flowsheets from here on
  hierarchy->Release();
  db.m_UnitsList.Append("K");
  db.m_UnitsList.Append("kg/s");
  db.m_UtilityList.Append("Steam");

  // The order matters: the names are read from the objects, which the next call deletes, and the
  // flowsheets go with the last object that holds them.
  db.SetGenericData();
  db.ReleaseObjects();

  EXPECT_EQ(Slots("stream_list"), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(Slots("_other_object_"), std::vector<std::string>{"B1-main"});
  EXPECT_EQ(Slots("_units_object_"), (std::vector<std::string>{"K", "kg/s"}));
  EXPECT_EQ(Slots("_utility_list_"), std::vector<std::string>{"Steam"});
  // With no unsupported block there is no notice at all.
  EXPECT_TRUE(boxes.boxes().empty());
  // Null maps mark a database whose objects have been released.
  EXPECT_EQ(db.m_pBlockMap, nullptr);
  EXPECT_EQ(db.m_pStreamMap, nullptr);
  EXPECT_EQ(db.m_UnitsList.GetLength(), 2u);  // kept for the caller
}

TEST_F(SimulationDBTest, TheNoticeNamesEveryUnsupportedBlockInOneBox) {
  pl::ui::ScopedBoxRecorder boxes;
  CplSimulationDB db(0, "proc", 1);
  db.Init();
  std::vector<std::string> names;
  // 300 names of 40 characters, each with its newline, add 12300 characters to the notice, enough
  // to show up a fixed-size buffer or a limit on the number of names.
  for (int i = 0; i < 300; ++i) {
    std::string name = "Block " + std::to_string(i);
    // Pads with "x" to 40 characters; the number in front keeps the names distinct.
    name.resize(40, 'x');
    names.push_back(name);
    db.m_UnsupportedList.Append(name.c_str());
  }
  db.SetGenericData();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  const pl::ui::MessageBoxRecord& box = boxes.boxes()[0];
  EXPECT_EQ(box.caption, "INFO");
  EXPECT_FALSE(box.has_owner);
  EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
  std::string expected =
      "The following blocks are not supported and will not be included in the estimation. Vendor quotes should be "
      "obtained where necessary.";
  // Each name follows a newline, so the text ends with the last name and no line break.
  for (const std::string& name : names) expected += "\n" + name;
  EXPECT_EQ(box.text, expected);

  db.ReleaseObjects();
  // Showing the notice leaves the list as it is; it is ReleaseObjects that empties it.
  EXPECT_EQ(db.m_UnsupportedList.GetLength(), 0u);
}

TEST_F(SimulationDBTest, AFlowsheetHoldsItsCaseUntilItsLastReferenceGoes) {
  auto* sim_case = new CplSimulationCase(0, "P1", "BaseCase", nullptr, PL_SIMULATOR_A);
  // The count starts at zero, so the test's own reference answers 1.
  ASSERT_EQ(sim_case->AddRef(), 1);
  auto* flowsheet = new CplFlowsheet(0, "proc", "Main", 1);
  // Brings the case to two references, the test's and the flowsheet's.
  flowsheet->SetOwnerCase(sim_case);
  {
    CplSimulationOp block(0, "proc", "B1", 1);
    block.SetParentFS(flowsheet);
    // One reference is the maker's, the other was taken by the block in SetParentFS.
    EXPECT_EQ(flowsheet->RefCount(), 2);
    flowsheet->Release();  // the maker's reference
  }
  // With the flowsheet gone only the test's reference is left, so one more makes 2; it would make
  // 3 if the flowsheet still held the case.
  EXPECT_EQ(sim_case->AddRef(), 2) << "the flowsheet gave its reference back when the block went";
  EXPECT_EQ(sim_case->Release(), 1);
  // The second Release matches the AddRef at the start and brings the count to zero.
  EXPECT_EQ(sim_case->Release(), 0);
}

}  // namespace
