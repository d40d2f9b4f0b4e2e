// Streams configurations in a streams file outside any project: entry
// objects and their parent object, the simulator's view of the utilities,
// and the editors' save that loses nothing when it cannot be made whole.
#include "project/config/streams_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/open_files.h"

namespace {

using NameList = std::vector<std::string>;

// Works on a RAW file prepared with only the parent object, so a test starts without entries. Slot
// reads the file through an object of its own, which checks what was stored and not what the
// configuration under test answers.
class StreamsConfigTest : public pl::fs::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    file_ = (dir_ / "RAW").string();
    // The parent object has to exist first: AddEntry refuses when its slots cannot be read.
    CplGenericObject parent(0, file_.c_str(), CplProjectStreamsConfig::kParentObject, 1);
    ASSERT_EQ(parent.IsValid(), 1);
  }
  void TearDown() override {
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    TempDirTest::TearDown();
  }
  NameList Entries(CplProjectStreamsConfig& config, const char* attribute = nullptr, const char* value = nullptr) {
    CStrList names;
    EXPECT_EQ(config.GetEntries(names, attribute, value), 1);
    return names.Texts();
  }
  std::string Slot(const char* object, const char* slot) {
    CplValueObject entry(0, file_.c_str(), object);
    char text[256] = {};
    return entry.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
  }
  // Adds an entry with a "Simulator Source" (none for null).
  void AddWithSource(CplProjectStreamsConfig& config, const char* name, const char* source) {
    ASSERT_EQ(config.AddEntry(name), 1);
    if (source == nullptr) return;
    std::unique_ptr<CplProjectConfig> entry(config.InstantiateEntry(name));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->SetValue("Simulator Source", source, 0), 1);
  }

  std::string file_;
};

// Reaches the entry lookup by name.
class OpenStreamsConfig : public CplProjectStreamsConfig {
 public:
  using CplProjectStreamsConfig::CplProjectStreamsConfig;
  using CplProjectStreamsConfig::getEntryObject;
};

// A grid whose columns are the given entries, each with its "Description"
// and one value.
struct StreamsGrid {
  CStrList names;
  CStrList values;
  CStrList units;
};
// Each slot is one row, and the columns within a row are joined by the separator, with none before
// the first. Feed A and Feed B give the Description row "Feed A__$_LIST_$___Feed B", the RmFlow
// row "v0__$_LIST_$___v1" and units of one bare separator, meaning two empty units.
StreamsGrid Columns(const NameList& descriptions) {
  StreamsGrid grid;
  std::string names;
  std::string values;
  std::string units;
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    const char* join = i > 0 ? "__$_LIST_$___" : "";
    names += join + descriptions[i];
    values += join + std::string("v") + std::to_string(i);
    units += join;
  }
  grid.names.Append("Description");
  grid.values.Append(names.c_str());
  grid.units.Append(units.c_str());
  grid.names.Append("RmFlow");
  grid.values.Append(values.c_str());
  grid.units.Append(units.c_str());
  return grid;
}

TEST_F(StreamsConfigTest, EntriesAreObjectsNumberedByTheLowestFreeNumber) {
  OpenStreamsConfig raw(0, file_.c_str(), 1805, 0, nullptr);
  ASSERT_EQ(raw.IsValid(), 1);
  EXPECT_STREQ(raw.ObjectName(), "Parent Object");
  ASSERT_EQ(raw.AddEntry("Feed A"), 1);
  ASSERT_EQ(raw.AddEntry("Feed B"), 1);
  EXPECT_EQ(Slot("1", "Description"), "Feed A");
  EXPECT_EQ(Slot("2", "Description"), "Feed B");
  EXPECT_EQ(Slot("Parent Object", "1"), "");
  EXPECT_EQ(Slot("Parent Object", "2"), "");
  for (const char* refused : {"Feed A", "FEED A", "", "Feed\nC", "Feed\tC"}) {
    EXPECT_EQ(raw.AddEntry(refused), 0) << refused;
  }

  // Frees number 1 while 2 stays taken, so Feed C below gets object 1. Its slot is added after
  // slot 2, which is why it is listed second.
  ASSERT_EQ(raw.DeleteEntry("Feed A"), 1);
  EXPECT_EQ(Slot("Parent Object", "1"), "<none>");
  ASSERT_EQ(raw.AddEntry("Feed C"), 1);
  EXPECT_EQ(Slot("1", "Description"), "Feed C");
  EXPECT_EQ(Entries(raw), (NameList{"Feed B", "Feed C"}));  // in the order of the parent object

  char object[512] = {};
  ASSERT_EQ(raw.getEntryObject("FEED B", object), 1);  // no regard to case
  EXPECT_STREQ(object, "2");
  EXPECT_EQ(raw.IsEntry("FEED B"), 0);  // the list's own comparison
  EXPECT_EQ(raw.IsEntry("Feed B"), 1);
  EXPECT_EQ(raw.DeleteEntry("missing"), 0);
  EXPECT_EQ(raw.Commit(), 1);  // outside a project the file is only saved
}

TEST_F(StreamsConfigTest, TheSimulatorSourceFilterLeavesOutItsSourceAndEntriesWithoutOne) {
  CplProjectStreamsConfig raw(0, file_.c_str(), 1805, 0, nullptr);
  AddWithSource(raw, "Plant", nullptr);
  AddWithSource(raw, "Sim", "FLOWMAR");
  AddWithSource(raw, "Other", "Trelix");
  EXPECT_EQ(Entries(raw, ""), (NameList{"Plant", "Sim", "Other"}));
  // Sim drops out although it is stored as FLOWMAR, since the comparison ignores case, and Plant
  // because it has no such slot.
  EXPECT_EQ(Entries(raw, "Simulator Source", "Flowmar"), (NameList{"Other"}));
  EXPECT_EQ(Entries(raw, "Simulator Source"), (NameList{"Sim", "Other"}));
}

TEST_F(StreamsConfigTest, SavingReplacesTheEntriesAndCommitsOnce) {
  CplProjectStreamsConfig raw(0, file_.c_str(), 1805, 0, nullptr);
  ASSERT_EQ(raw.AddEntry("Old"), 1);
  StreamsGrid grid = Columns({"Feed A", "Feed B"});
  ASSERT_EQ(raw.SaveData(2, grid.names, grid.values, grid.units, nullptr), 1);
  EXPECT_EQ(Entries(raw), (NameList{"Feed A", "Feed B"}));
  // Old is deleted before the adding starts, so Feed A takes object 1 and Feed B object 2, which
  // holds the second column's value v1.
  EXPECT_EQ(Slot("2", "RmFlow"), "v1");

  StreamsGrid back;
  unsigned long count = 0;
  CStrList names;
  ASSERT_EQ(raw.GetData(count, back.names, back.values, back.units, &names), 1);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(names.Texts(), (NameList{"Feed A", "Feed B"}));

  StreamsGrid empty;
  // A count of 0 empties the configuration but returns 0, so the result alone does not tell it
  // from a refusal.
  EXPECT_EQ(raw.SaveData(0, empty.names, empty.values, empty.units, nullptr), 0);
  EXPECT_EQ(Entries(raw), NameList{});
}

TEST_F(StreamsConfigTest, ASaveThatCannotBeMadeWholeDeletesNothing) {
  CplProjectStreamsConfig raw(0, file_.c_str(), 1805, 0, nullptr);
  ASSERT_EQ(raw.AddEntry("Kept"), 1);
  // The second Feed is found among the names already collected, before the stored entries are
  // looked at.
  StreamsGrid twice = Columns({"Feed", "Feed"});
  EXPECT_EQ(raw.SaveData(2, twice.names, twice.values, twice.units, nullptr), 0);
  EXPECT_EQ(Entries(raw), (NameList{"Kept"}));
  StreamsGrid one = Columns({"Feed"});
  // The grid has one column, and the count is compared with that before the loop over the columns
  // starts.
  EXPECT_EQ(raw.SaveData(4294967295UL, one.names, one.values, one.units, nullptr), 0);
  EXPECT_EQ(Entries(raw), (NameList{"Kept"}));

  NameList many;
  // Runs from 0 to 1000 inclusive, which makes 1001 names, one over the limit. Kept would be
  // replaced and does not add to the sum.
  for (int i = 0; i <= 1000; ++i) many.push_back("Feed " + std::to_string(i));
  StreamsGrid too_many = Columns(many);
  EXPECT_EQ(raw.SaveData(1001, too_many.names, too_many.values, too_many.units, nullptr), 0);
  EXPECT_EQ(Entries(raw), (NameList{"Kept"}));
}

TEST_F(StreamsConfigTest, TheSimulatorViewReplacesOnlyTheSimulatorsUtilities) {
  // SetUp prepared RAW; both configurations here share a UTILITY file, which needs a parent object
  // of its own.
  file_ = (dir_ / "UTILITY").string();
  CplGenericObject parent(0, file_.c_str(), CplProjectStreamsConfig::kParentObject, 1);
  CplProjectStreamsConfig utilities(0, file_.c_str(), 2005, 0, nullptr);
  AddWithSource(utilities, "Plant Steam", nullptr);
  AddWithSource(utilities, "Sim Water", "Flowmar");

  CplProjectStreamsConfig view(0, file_.c_str(), 2006, 0, nullptr);
  ASSERT_EQ(view.IsValid(), 1);
  StreamsGrid grid = Columns({"Sim Air"});
  ASSERT_EQ(view.SaveData(1, grid.names, grid.values, grid.units, nullptr), 1);
  // Plant Steam has no source and keeps object 1; Sim Water is deleted and Sim Air takes its
  // number 2.
  EXPECT_EQ(Entries(utilities), (NameList{"Plant Steam", "Sim Air"}));

  // Outside a project the view reads nothing.
  StreamsGrid back;
  // GetData returns for this class before it sets the count, so the 7 is not reset.
  unsigned long count = 7;
  EXPECT_EQ(view.GetData(count, back.names, back.values, back.units, nullptr), 0);
}

}  // namespace
