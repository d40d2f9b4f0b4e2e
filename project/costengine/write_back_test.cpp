// The cost write-back on the real data-share engine: the components' slots,
// their economic item records and the top record's totals.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/com/com.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/test_hooks.h"
#include "platform/vdb/new_share.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/cost_write_back.h"
#include "project/costengine/costed_project_test.h"
#include "records/RecordSchema.h"
#include "records/econ/VcpProjectEquipment.h"
#include "records/process/VcpTopRecord.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/scoped_share_top.h"

namespace pl::costengine {
namespace {

using testing::kPump1;
using testing::kPump2;

// The key under which the creator is registered in the static creator map. SetUp does not add it;
// OpenDataShare does, and TearDown erases it again.
constexpr const char* kModel = "DCP CENTRIF   ";
constexpr const char* kItemClass = "E3E5C036-7437-477C-AB0E-00D06FF2E37C";

// Matches the creator signature of the map. A null or empty guid falls back to the item class, so
// a call without a guid still names something to build the item from.
VcpProjectEquipment* CreateItem(IVdbTop* top, char* guid) {
  return new VcpProjectEquipment(top, guid != nullptr && *guid != '\0' ? guid : kItemClass);
}

// The assertion needs a function that returns void. When it fails it leaves only this helper, and
// the calling test goes on.
void Write(const char* name, const std::string& text) { ASSERT_TRUE(fs::AtomicWriteFile(name, text).ok()); }

// Puts a pair of engine result files in place for each test and, on request, a data share with one
// equipment item per pump. The guids of the items are kept in pump order, so index 0 is P-1 and
// index 1 is P-2 wherever a record is read back.
class WriteBackTest : public testing::CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    // PUMP 1 has three cost lines and PUMP 2 a single one, which gives the tests both shapes:
    // first and last line apart, and one line that has to serve alone.
    Write(
        "eqp_cost.tmp",
        "Object : Equipment Costs\nPUMP 1 : 1200\n800\n1500\nPUMP 2 : 700\nPUMP 99 : 5\nEnd Object : Equipment Costs");
    // The empty line after 300 belongs to PUMP 2, whose weight text therefore ends in a line
    // break. That is the case in which no total weight is expected.
    Write(
        "eqp_wt.tmp",
        "Object : Equipment Weights\nPUMP 1 : 5000\n6000\nPUMP 2 : 300\n\nUNITS : KG\nEnd Object : Equipment Weights");
    currency_ = CurrencySymbol();
  }
  void TearDown() override {
    // The scoped top was built from the raw pointer of top_, so it goes before top_ releases the
    // share. The creator is erased because the map is static and would carry it into later tests.
    share_top_.reset();
    CplSimulationCase::m_VdbUXQObjectcreatormap.erase(kModel);
    top_ = nullptr;
    CostedProjectTest::TearDown();
  }

  // A data share whose items for P-1 and P-2 are named in their "EQUIPMENT GUID".
  void OpenDataShare(bool guid_for_pump2) {
    records::RegisterProcessSchema();
    records::RegisterEconSchema();
    ASSERT_EQ(vdb::testing::OpenNewShare(dir_ / "case.vds", top_), S_OK);
    share_top_.emplace(top_.Get());
    CplSimulationCase::m_VdbUXQObjectcreatormap[kModel] = CreateItem;
    for (const char* pump : {kPump1, kPump2}) {
      VcpProjectEquipment item(top_.Get(), kItemClass);
      ASSERT_NE(item.Record(), nullptr);
      guids_.push_back(item.Guid());
      // The item and its guid exist even when the slot is left out, so guids_[1] stays valid. What
      // is missing then is only the link from the component P-2 to its item.
      if (pump == kPump2 && !guid_for_pump2) continue;
      CplProjectObject object(pump, classes::kComponentClass, *project_, 0);
      object.SetValue("EQUIPMENT GUID", item.Guid(), 0);
    }
  }
  // Builds a new record object from the guid for each reading, so the value comes by way of the
  // data share and not from an object the test still holds. The member pointer picks the accessor
  // to call.
  double Real(int item, VcpReal& (VcpProjectEquipment::*member)()) {
    VcpProjectEquipment record(top_.Get(), guids_[item].data());
    return static_cast<double>((record.*member)());
  }
  // The expected unit text is read from the standard basis instead of being written into the
  // tests. An object that is not valid or has no such value gives the empty text.
  static std::string CurrencySymbol() {
    CplGenericObject standard(0, "STD", "Standard Basis Input File");
    char symbol[256] = {};
    return standard.IsValid() != 0 && standard.GetValue("Currency Symbol", symbol, sizeof symbol) != 0 ? symbol : "";
  }

  com::ComPtr<IVdbTop> top_;
  std::optional<simimport::testing::ScopedShareTop> share_top_;
  std::vector<std::string> guids_;
  std::string currency_;
};

// Of the three cost lines of P-1 the first, 1200, becomes the equipment cost and the last, 1500,
// the direct cost. Weights work alike: 5000 is the equipment weight and 6000 the total.
TEST_F(WriteBackTest, CostAndWeightTextsBecomeSlotsWithUnits) {
  // The pass without a data share has to come first, since a share once opened stays open until
  // TearDown. Clearing the costs in between keeps the second pass from succeeding on slots that
  // the first one wrote.
  for (const bool data_share : {false, true}) {
    ClearCosts();
    if (data_share) OpenDataShare(true);
    CplAppTasks::UpdateProjCostsFromEqpObj("ITEM");
    const std::string which = data_share ? "with a data share" : "without one";
    EXPECT_EQ(Slot(kPump1, "SUMMARY COSTS"), "1200\n800\n1500") << which;
    EXPECT_EQ(Slot(kPump1, "DIRECT COSTS"), "1500\n" + currency_) << which;
    EXPECT_EQ(Slot(kPump1, "EQUIPMENT COSTS"), "1200\n" + currency_) << which;
    EXPECT_EQ(Slot(kPump1, "EQUIPMENT WEIGHT"), "5000\nKG") << which;
    EXPECT_EQ(Slot(kPump1, "TOTAL WEIGHT"), "6000\nKG") << which;
    // One cost line is the direct cost alone; weights ending in a line break
    // have no total.
    EXPECT_EQ(Slot(kPump2, "DIRECT COSTS"), "700\n" + currency_) << which;
    EXPECT_EQ(Slot(kPump2, "EQUIPMENT COSTS"), "") << which;
    EXPECT_EQ(Slot(kPump2, "TOTAL WEIGHT"), "") << which;
    EXPECT_EQ(Slot(kPump2, "EQUIPMENT WEIGHT"), "300\nKG") << which;
  }
  // The records can be checked only after the loop's second pass, which opened the share and
  // filled guids_. The 0 values of P-2 match the slots that stayed empty above.
  EXPECT_EQ(Real(0, &VcpProjectEquipment::EquipmentCost), 1200);
  EXPECT_EQ(Real(0, &VcpProjectEquipment::DirectCost), 1500);
  EXPECT_EQ(Real(0, &VcpProjectEquipment::EquipmentWeight), 5000);
  EXPECT_EQ(Real(0, &VcpProjectEquipment::TotalWeight), 6000);
  EXPECT_EQ(Real(1, &VcpProjectEquipment::EquipmentCost), 0);
  EXPECT_EQ(Real(1, &VcpProjectEquipment::DirectCost), 700);
  EXPECT_EQ(Real(1, &VcpProjectEquipment::TotalWeight), 0);
}

// Both pumps have costs in the file, 1500 and 700, but P-2 has no guid in its slot. The sum must
// be 1500 and not 2200.
TEST_F(WriteBackTest, TheTopSumCountsOnlyTheRecordsWritten) {
  OpenDataShare(false);
  CplAppTasks::UpdateProjCostsFromEqpObj("PROJ");
  IVdbRecord* record = nullptr;
  ASSERT_EQ(top_->GetTopRecord(&record), S_OK);
  VcpTopRecord top(record, false);
  EXPECT_EQ(static_cast<double>(top.VcpTopRecord_9), 1500) << "P-2 has no equipment item";
  EXPECT_EQ(std::string(static_cast<VString>(top.VcpTopRecord_18).CValue()), "KG");
  EXPECT_EQ(std::string(static_cast<VString>(top.VcpTopRecord_19).CValue()), currency_ + "/HR");
}

// The second pair of files no longer names PUMP 2. An item run must leave the earlier costs of P-2
// alone, while a project run over the same files takes them away.
TEST_F(WriteBackTest, AProjectRunClearsTheUncostedAndAnItemRunDoesNot) {
  CplAppTasks::UpdateProjCostsFromEqpObj("PROJ");
  Write("eqp_cost.tmp", "Object : Equipment Costs\nPUMP 1 : 10\nEnd Object : Equipment Costs");
  Write("eqp_wt.tmp", "Object : Equipment Weights\nPUMP 1 : 1\nUNITS : KG\nEnd Object : Equipment Weights");
  CplAppTasks::UpdateProjCostsFromEqpObj("ITEM");
  EXPECT_EQ(Slot(kPump2, "DIRECT COSTS"), "700\n" + currency_);
  CplAppTasks::UpdateProjCostsFromEqpObj("PROJ");
  EXPECT_EQ(Slot(kPump1, "DIRECT COSTS"), "10\n" + currency_);
  for (const char* slot : {"SUMMARY COSTS", "DIRECT COSTS", "EQUIPMENT COSTS", "TOTAL WEIGHT", "EQUIPMENT WEIGHT"}) {
    EXPECT_EQ(Slot(kPump2, slot), "<none>") << slot;
  }
  // The weight text as the engine gave it is not among the cleared slots and survives the project
  // run.
  EXPECT_EQ(Slot(kPump2, "WEIGHTS"), "300\n\n");
}

// One good write-back first sets known costs. After each refused run those same costs must still
// be there, which shows that the files are checked before any slot is changed.
TEST_F(WriteBackTest, EngineFilesThatDoNotParseChangeNoCostAndFailNamingTheFile) {
  ASSERT_TRUE(WriteCostsBack("PROJ").ok());
  const std::string costs =
      "Object : Equipment Costs\nPUMP 1 : 10\n20\nPUMP 2 : 30\nEnd Object : Equipment Costs";
  const std::string weights = "Object : Equipment Weights\nPUMP 1 : 1\nUNITS : KG\nEnd Object : Equipment Weights";
  std::string noise(600, '\0');
  // The bytes follow from a formula, so a failure can be repeated exactly. They run through the
  // values 0 to 250, zero bytes and line breaks included; the first two are 13 and 151.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
  struct Case {
    const char* what;
    std::string cost_file;
    std::string weight_file;
    const char* named;
  };
  const Case cases[] = {
      {"random bytes", noise, weights, "eqp_cost.tmp"},
      {"an extra line break", costs + "\n", weights, "line 6"},
      {"cut short", costs.substr(0, costs.size() / 2), weights, "line 4"},
      // 2^32 + 1 would be taken for reference number 1.
      {"an overflowing reference number",
       "Object : Equipment Costs\nPUMP 4294967297 : 10\nEnd Object : Equipment Costs", weights, "4294967297"},
      {"weights with an extra line break", costs, weights + "\n", "eqp_wt.tmp"},
      {"no cost file", "", weights, "eqp_cost.tmp"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Every number the texts give, on either file, refused with the file, the
  // item, its line and the value, never read as 0 or as its leading digits.
  for (const char* bad : {"inf", "-inf", "nan", "1e999", "abc", "12 USD", "0x10"}) {
    const std::string value = bad;
    const std::string cost_file = "Object : Equipment Costs\nPUMP 1 : ";
    const std::string weight_file = "Object : Equipment Weights\nPUMP 1 : ";
    const std::string cost_end = "\nEnd Object : Equipment Costs";
    const std::string weight_end = "\nUNITS : KG\nEnd Object : Equipment Weights";
    all.push_back({"a first cost line", cost_file + value + "\n20" + cost_end, weights, "eqp_cost.tmp"});
    all.push_back({"a direct cost", cost_file + "10\n" + value + cost_end, weights, "eqp_cost.tmp"});
    all.push_back({"a lone direct cost", cost_file + value + cost_end, weights, "line 1"});
    all.push_back({"an equipment weight", costs, weight_file + value + "\n2" + weight_end, "eqp_wt.tmp"});
    all.push_back({"a total weight", costs, weight_file + "1\n" + value + weight_end, "line 2"});
    all.push_back({"a named value", costs, weight_file + "1\n" + value + weight_end, bad});
  }
  for (const Case& c : all) {
    // An empty cost text stands for no file at all. The removal may find nothing to remove, so its
    // failure is passed over.
    if (c.cost_file.empty()) {
      IgnoreFailure(fs::RemoveFile("eqp_cost.tmp"), "a file left by another case only");
    } else {
      Write("eqp_cost.tmp", c.cost_file);
    }
    Write("eqp_wt.tmp", c.weight_file);
    // Both modes are tried because a project run also clears components without costs. A file
    // refused too late would show up there as a lost slot.
    for (const char* mode : {"PROJ", "ITEM"}) {
      const Status written = WriteCostsBack(mode);
      EXPECT_FALSE(written.ok()) << c.what << ", " << mode << ": " << c.cost_file << " / " << c.weight_file;
      EXPECT_NE(written.message().find(c.named), std::string::npos) << c.what << ": " << written.message();
      EXPECT_EQ(Slot(kPump1, "SUMMARY COSTS"), "1200\n800\n1500") << c.what << ", " << mode;
      EXPECT_EQ(Slot(kPump2, "DIRECT COSTS"), "700\n" + currency_) << c.what << ", " << mode;
    }
  }
}

// Every commit the write-back makes, failed in turn as a full disk fails
// it, fails the write-back: costs that were not stored are no success. The
// project file's own commit is among them.
TEST_F(WriteBackTest, AFailedCommitFailsTheWriteBack) {
  std::vector<std::string> failed_files;
  // Each round lets one later commit fail. When the failure count does not move, the write-back
  // made fewer commits than the round's number, so it must have succeeded and the loop ends. The
  // limit of 20 keeps a count that always moves from looping forever.
  for (int commit = 1; commit <= 20; ++commit) {
    const std::uint64_t failures = objstore::StorageFailureCount();
    objstore::FailCommit(commit);
    const Status written = WriteCostsBack("PROJ");
    // The hook is taken off before the results are checked, so that a failure still waiting for
    // its commit cannot hit the next round or another test.
    objstore::EndTestHooks();
    if (objstore::StorageFailureCount() == failures) {
      EXPECT_TRUE(written.ok()) << "commit " << commit << ": " << written.message();
      break;
    }
    EXPECT_FALSE(written.ok()) << "commit " << commit << " failed and the write-back succeeded";
    failed_files.push_back(objstore::LastStorageFailure());
  }
  bool project_file = false;
  for (const std::string& failure : failed_files) project_file |= failure.find("proj.aee") != std::string::npos;
  EXPECT_TRUE(project_file) << "no commit of the project file was made by the write-back";
}

TEST_F(WriteBackTest, OldPlainTextFileGivesBlocksOfTwentyFiveLines) {
  // This first run stores the direct costs with their currency line. The old format brings a
  // number alone, and the test checks that the second line outlives the update.
  CplAppTasks::UpdateProjCostsFromEqpObj("ITEM");
  std::string text = "HEADER 99: 1\n";
  for (const int reference : {1, 2}) {
    // For reference 1 the line reads "ITEM 1 PUMP: 110.5". With the 23 value lines, 3 to 25, and
    // the direct cost line it makes a block of 25 lines, and of each value line only the number is
    // kept.
    text += "ITEM " + std::to_string(reference) + " PUMP: 1" + std::to_string(reference) + "0.5\n";
    for (int line = 3; line <= 25; ++line) text += "VALUE " + std::to_string(line) + "\n";
    text += "DIRECT 4" + std::to_string(reference) + "00\n";
  }
  Write("eqp_cost.tmp", text);
  CplAppTasks::UpdateProjCostsFromEqpTmp();
  const std::string summary = Slot(kPump1, "SUMMARY COSTS");
  EXPECT_EQ(summary.substr(0, 12), "110.5\n3\n4\n5\n") << summary;
  EXPECT_EQ(Slot(kPump1, "DIRECT COSTS"), "4100\n" + currency_) << "the unit line stays";
  EXPECT_EQ(Slot(kPump2, "DIRECT COSTS"), "4200\n" + currency_);
}

TEST_F(WriteBackTest, DirectCostsOfListedObjectsComeFromTheReportFile) {
  Write("REPORT.TXT", "1|1500\n2|700\n");
  ASSERT_TRUE(core::CreateObjectFile("COSTS").ok());
  for (const char* object : {"Pump A", "Pump B", "Pump C"}) ASSERT_TRUE(core::CreateObject("COSTS", object).ok());
  ASSERT_TRUE(core::SaveAndCloseFile("COSTS").ok());
  CStrList items;
  items.Append("Pump A", 2);
  items.Append("Pump B", 1);
  items.Append("Pump C", 3);
  EXPECT_EQ(CplAppTasks::UpdateCosts("COSTS", "REPORT.TXT", items, 0), 1);
  CStrList names;
  CStrList values;
  names.Append("Pump A");
  // An empty name in the middle, and fewer values than names, must not stop the saving: Pump C
  // behind them is still written, with the empty text.
  names.Append("");
  names.Append("Pump C");
  values.Append("9");
  // Without a file name nothing may be saved. Pump A is read back below as 700, not as the 9 in
  // the list.
  EXPECT_EQ(CplAppTasks::SaveCosts("", names, values), 0);
  ASSERT_TRUE(core::OpenFileForReading("COSTS").ok());
  EXPECT_EQ(core::ReadTextOr("COSTS", "Pump A", "DIRECT COSTS", "<none>"), "700");
  EXPECT_EQ(core::ReadTextOr("COSTS", "Pump B", "DIRECT COSTS", "<none>"), "1500");
  EXPECT_EQ(core::ReadTextOr("COSTS", "Pump C", "DIRECT COSTS", "<none>"), "");
  ASSERT_TRUE(core::CloseFile("COSTS").ok());
  EXPECT_EQ(CplAppTasks::SaveCosts("COSTS", names, values), 1);
  ASSERT_TRUE(core::OpenFileForReading("COSTS").ok());
  EXPECT_EQ(core::ReadTextOr("COSTS", "Pump A", "DIRECT COSTS", "<none>"), "9");
  EXPECT_EQ(core::ReadTextOr("COSTS", "Pump C", "DIRECT COSTS", "<none>"), "") << "no value: the empty text";
  ASSERT_TRUE(core::CloseFile("COSTS").ok());
  EXPECT_EQ(CplAppTasks::UpdateCosts("COSTS", "MISSING.TXT", items, 0), 0);
}

TEST(NextLineToken, CopiesUpToTheDelimiterAndStepsPastIt) {
  const char* cursor = "PUMP 1\nPUMP 2";
  char token[16];
  next_line_token(&cursor, token, '\n');
  EXPECT_STREQ(token, "PUMP 1");
  next_line_token(&cursor, token, '\n');
  EXPECT_STREQ(token, "PUMP 2");
  EXPECT_EQ(*cursor, '\0');
  // At the end of the text a further call must give an empty token, and not leave the last one
  // standing in the buffer.
  next_line_token(&cursor, token, '\n');
  EXPECT_STREQ(token, "");
}

}  // namespace
}  // namespace pl::costengine
