// The economic item records of components in a real data share: a temporary
// data share of the engine, one simulator flowsheet with two unit-operation
// blocks, and a test economic class whose variables name component slots.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/objstore/loader.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/new_share.h"
#include "platform/vdb/schema.h"
#include "project/core/units_startup.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/data_share_test_support.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/template_source.h"
#include "records/RecordSchema.h"
#include "simimport/testing/scoped_share_top.h"

namespace pl::objecttree::testing {
namespace {

namespace ds = pl::objecttree::datashare;
using pl::com::ComPtr;

// The three trailing blanks belong to the key: the registry is searched for the exact text, and
// component names in these tests start with it, as in "DCP CENTRIF   P-101".
constexpr const char* kModel = "DCP CENTRIF   ";
constexpr const char* kTestItemClass = "7d3f0a52-1c4e-4b8a-9f61-2a5c8e0b9d17";
// Ties the "temp" variable to the unit that DataShareValuesTest enters under this code in
// m_siunitmap.
constexpr int kCelsiusCode = 5;

// Variables of the test class, each named after the component slot it stands for.
constexpr pl::vdb::VariableSpec kTestItemVariables[] = {
    {"temp", "a1000000-0000-0000-0000-000000000001", "r", kCelsiusCode, "Design Temp"},
    {"count", "a1000000-0000-0000-0000-000000000002", "i", 0, "Count"},
    {"neg", "a1000000-0000-0000-0000-000000000003", "i", 0, "Neg"},
    {"notes", "a1000000-0000-0000-0000-000000000004", "c", 0, "Notes"},
    {"orphan", "a1000000-0000-0000-0000-000000000005", "r", 0, "Orphan"},
    {"sizing", "a1000000-0000-0000-0000-000000000006", "c", 0, "Sizing Error(s)"},
    {"evaluation", "a1000000-0000-0000-0000-000000000007", "c", 0, "Evaluation Error(s)"},
    {"remarks", "a1000000-0000-0000-0000-000000000008", "c", 0, "CpRemarks1"},
};
// Variables are addressed by GUID, so these constants must stay equal to the GUIDs in the table
// above.
constexpr const char* kTemp = "a1000000-0000-0000-0000-000000000001";
constexpr const char* kCount = "a1000000-0000-0000-0000-000000000002";
constexpr const char* kNeg = "a1000000-0000-0000-0000-000000000003";
constexpr const char* kNotes = "a1000000-0000-0000-0000-000000000004";
constexpr const char* kOrphan = "a1000000-0000-0000-0000-000000000005";
constexpr const char* kEvaluation = "a1000000-0000-0000-0000-000000000007";
constexpr const char* kRemarks = "a1000000-0000-0000-0000-000000000008";

// Serves both uses of a creator: with a GUID it opens that record, and with null or "" it passes
// the class id to make a new one.
VcpProjectEquipment* CreateTestItem(IVdbTop* top, char* guid) {
  return new VcpProjectEquipment(top, guid != nullptr && *guid != '\0' ? guid : kTestItemClass);
}

// Renders a variable with a letter for its stored type, so one string comparison checks type and
// value together: an integer 2 reads "i2", a real 100 reads "r100.000000". Text has no prefix, and
// an unset variable reads "<empty>", which sets it apart from an empty text.
std::string Text(VcpBaseRecord& record, const char* property) {
  wchar_t* text = nullptr;
  pl::com::ScopedVariant value;
  *value.Receive() = record.GetValue(property, &text);
  // The call may hand out a string besides the variant; it is freed here unread, and SysFreeString
  // accepts null.
  SysFreeString(text);
  if (value->vt == VT_EMPTY || value->vt == VT_NULL) return "<empty>";
  if (value->vt == VT_BSTR) return pl::com::WideToNarrow(pl::com::BstrView(value->bstrVal));
  if (value->vt == VT_I4) return "i" + std::to_string(value->lVal);
  if (value->vt == VT_R8) return "r" + std::to_string(value->dblVal);
  return "<other>";
}

// Writes a variable directly into the record, past the component, so that a test can set the state
// a transfer starts from.
template <typename V>
void PutVariable(VcpBaseRecord& record, const char* property, V value) {
  pl::com::ScopedVariant variant;
  VcpVariableBase::ValueToVariant(value, *variant.Get());
  record.SetValue(property, *variant.Get());
}

// Opens a fresh data share for each test with one flowsheet holding the blocks PUMP1 and PARENT,
// and makes it the share the component code sees. PUMP1 also gets a process block object in the
// simulation case, which is how a component finds its unit operation.
class DataShareTest : public ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    pl::records::RegisterProcessSchema();
    pl::records::RegisterEconSchema();
    // One static spec serves each SetUp of the process, so registering it a second time must still
    // report ok.
    static const pl::vdb::RecordClassSpec test_class{"VcpTestEconItem", kTestItemClass,
                                                     "E3E5C036-7437-477C-AB0E-00D06FF2E37C", kTestItemVariables};
    ASSERT_TRUE(pl::vdb::Schema::Register(test_class).ok());
    ASSERT_EQ(pl::vdb::testing::OpenNewShare(dir_ / "case.vds", top_), S_OK);
    share_top_.emplace(top_.Get());
    // The registry is shared by the whole process, so TearDown has to take this entry out again.
    CplSimulationCase::m_VdbUXQObjectcreatormap[kModel] = CreateTestItem;

    flowsheet_.emplace(VcpFlowsheet::Create(top_.Get()));
    // The loop runs over pointers to the optionals, so emplace fills the fixture's members and the
    // address tells which name belongs to which block.
    for (auto* block : {&pump_block_, &parent_block_}) {
      block->emplace(VcpUoBlock::Create(top_.Get()));
      (*block)->BlockName() = block == &pump_block_ ? "PUMP1" : "PARENT";
      flowsheet_->AddBlock(**block, block == &pump_block_ ? "PUMP1" : "PARENT");
    }
    // Needs the flowsheet and the pump block, whose GUIDs it stores, so it comes after both are
    // made.
    PutBlockObject("PUMP1", pump_block_->Guid(), "");
  }
  void TearDown() override {
    // The share is withdrawn from the component code first, then the wrappers let go of their
    // records, and the top itself goes last, so no wrapper outlives it.
    share_top_.reset();
    CplSimulationCase::m_VdbUXQObjectcreatormap.erase(kModel);
    // Empties the whole map, including the unit that DataShareValuesTest adds.
    CplSimulationCase::m_siunitmap.clear();
    flowsheet_.reset();
    pump_block_.reset();
    parent_block_.reset();
    top_ = nullptr;
    ObjectTreeTest::TearDown();
  }

  // The process block object of the simulation case named `name`.
  void PutBlockObject(const char* name, const char* unitop, const char* parent) {
    // The two GUID slots are the fallbacks AddRecordToVeloraDataShare tries when its argument is
    // blank; the flowsheet GUID is what it copies into the component.
    Put("proc", name,
        {{"__CLASS_ID__", "405"},
         {"__UNITOP_GUID", unitop},
         {"__PARENT_UNITOP_GUID", parent},
         {"__FLOWSHEET_GUID", flowsheet_->Guid()}});
  }

  // The unit operation set here must name an object made by PutBlockObject, otherwise adding a
  // record ends before anything is written.
  std::unique_ptr<CplProjectObject> Component(const char* name, const char* unit_op = "PUMP1") {
    CplProjectObject area("Area 1", 155, *project_, 0);
    auto component = std::make_unique<CplProjectObject>(name, 1705, area, 1);
    component->SetUnitOp(unit_op);
    return component;
  }

  // The result has no record when the block has no "Economics", which is how tests see that it was
  // removed.
  static VcpFlowsheet Economics(VcpUoBlock& block) { return block.SubFlowsheets().ValueAt("Economics"); }

  std::string RecordGuid(CplProjectObject& component) {
    CplSlot value;
    CplString text;
    if (component.GetValue("EQUIPMENT GUID", value) == 0) return "<none>";
    value.GetValue(text);
    return text.str();
  }

  // Opens the record by the GUID the component holds at this moment. After an operation that makes
  // the record again, an earlier wrapper still points to the old one, so it must be fetched anew.
  VcpProjectEquipment RecordOf(CplProjectObject& component) {
    return VcpProjectEquipment(top_.Get(), RecordGuid(component).c_str());
  }

  double Utility(VcpArray<VString, double>& list, const char* name) { return list.ValueAt(name); }

  ComPtr<IVdbTop> top_;
  std::optional<pl::simimport::testing::ScopedShareTop> share_top_;
  std::optional<VcpFlowsheet> flowsheet_;
  std::optional<VcpUoBlock> pump_block_;
  std::optional<VcpUoBlock> parent_block_;
};

// The cases walk the order of the GUID sources: an argument beats a filled unit-operation slot,
// that slot beats the parent, blanks are passed over in both, and with nothing but blanks no
// record is made.
TEST_F(DataShareTest, BlockGuidComesFromTheArgumentThenUnitOpThenParent) {
  const std::string pump = pump_block_->Guid();
  const std::string parent = parent_block_->Guid();
  const struct {
    const char* argument;
    std::string unitop;
    std::string parent;
    VcpUoBlock* expected;  // null: nothing is added
  } cases[] = {
      {parent.c_str(), pump, "", &*parent_block_},
      {nullptr, pump, parent, &*pump_block_},
      {"  ", " ", parent, &*parent_block_},
      {"", "", " ", nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets its own process block object and component, OP1 with P-201 up to OP4 with
    // P-204, so no record of an earlier case can be found and reused.
    const std::string op = "OP" + std::to_string(++n);
    const std::string name = std::string(kModel) + "P-" + std::to_string(200 + n);
    PutBlockObject(op.c_str(), c.unitop.c_str(), c.parent.c_str());
    const auto component = Component(name.c_str(), op.c_str());
    // The method takes a writable char pointer, hence the copy; a null argument is still passed on
    // as null, since that is a case of its own.
    std::string argument = c.argument != nullptr ? c.argument : "";
    component->AddRecordToVeloraDataShare(c.argument != nullptr ? argument.data() : nullptr);
    if (c.expected == nullptr) {
      EXPECT_EQ(RecordGuid(*component), "<none>") << op;
      continue;
    }
    VcpFlowsheet economics = Economics(*c.expected);
    VcpBlock filed = economics.Blocks().ValueAt(name.c_str());
    ASSERT_NE(filed.Record(), nullptr) << op;
    // The GUID slot must match the block filed under the component's name, which proves that the
    // record went to the expected block and not merely that one was made.
    EXPECT_EQ(RecordGuid(*component), filed.Guid()) << op;
  }
}

// Follows two components through one block: a repeated add keeps the GUID and refreshes the texts,
// the first delete leaves "Economics" standing for the second record, and the second delete
// removes it and clears the map flag.
TEST_F(DataShareTest, AddingAgainReusesTheRecordAndTheLastDeleteRemovesEconomics) {
  const auto pump = Component("DCP CENTRIF   P-101");
  pump->SetValue("CpUserTag", "TAG-1", 0);
  pump->SetValue("CpRemarks1", "first remarks", 0);
  pump->AddRecordToVeloraDataShare(nullptr);
  const std::string first = RecordGuid(*pump);
  ASSERT_NE(first, "<none>");
  VcpFlowsheet economics = Economics(*pump_block_);
  ASSERT_NE(economics.Record(), nullptr);
  const std::string economics_guid = economics.Guid();

  // Just the tag changes before the second add, so the checks below can tell a refreshed text from
  // one that stayed the same.
  pump->SetValue("CpUserTag", "TAG-2", 0);
  pump->AddRecordToVeloraDataShare(nullptr);
  EXPECT_EQ(RecordGuid(*pump), first) << "the block named after the component is reused";
  EXPECT_EQ(std::string(Economics(*pump_block_).Guid()), economics_guid) << "\"Economics\" is made once";
  EXPECT_EQ(economics.Blocks().Length(), 1);
  VcpProjectEquipment record = RecordOf(*pump);
  EXPECT_EQ(ds::Narrow(record.ItemKey()), kModel);
  EXPECT_EQ(ds::Narrow(record.UserTag()), "TAG-2");
  EXPECT_EQ(ds::Narrow(record.Remarks()), "first remarks");
  EXPECT_TRUE(pump_block_->MapFlag());
  EXPECT_FALSE(pump_block_->SizedFlag());
  EXPECT_FALSE(pump_block_->EvaluationFlag());
  CplSlot flowsheet_guid;
  ASSERT_EQ(pump->GetValue("__FLOWSHEET_GUID", flowsheet_guid), 1);
  EXPECT_STREQ(flowsheet_guid.Text(), flowsheet_->Guid());
  EXPECT_EQ(pump->HasDataShareRecord(), 1);

  // A second record under the same block keeps the flowsheet from being empty when the first is
  // deleted.
  const auto second = Component("DCP CENTRIF   P-102");
  second->AddRecordToVeloraDataShare(nullptr);
  EXPECT_EQ(economics.Blocks().Length(), 2);

  pump->DeleteRecord();
  EXPECT_NE(Economics(*pump_block_).Record(), nullptr) << "another record still hangs there";
  EXPECT_EQ(RecordGuid(*pump), first) << "the component keeps its record GUID";
  EXPECT_EQ(pump->HasDataShareRecord(), 1) << "the record stays in the data share";
  second->DeleteRecord();
  EXPECT_EQ(Economics(*pump_block_).Record(), nullptr);
  EXPECT_FALSE(pump_block_->MapFlag());
}

// Removes one precondition at a time. The two halves differ in IsActive: a component without a
// record counts as active, but without an open share it does not.
TEST_F(DataShareTest, NothingIsAddedWithoutCreatorOrDataShare) {
  const auto pump = Component("DCP CENTRIF   P-101");
  CplSimulationCase::m_VdbUXQObjectcreatormap.erase(kModel);
  pump->AddRecordToVeloraDataShare(nullptr);
  EXPECT_EQ(RecordGuid(*pump), "<none>");
  EXPECT_EQ(pump->HasDataShareRecord(), 0);
  EXPECT_EQ(pump->IsActive(), 1) << "no record: active";

  CplSimulationCase::m_VdbUXQObjectcreatormap[kModel] = CreateTestItem;
  // Replaces the fixture's share with none until the end of the test; the creator is put back
  // first, so the missing share is the sole reason that nothing is added.
  const pl::simimport::testing::ScopedShareTop no_share(nullptr);
  pump->AddRecordToVeloraDataShare(nullptr);
  EXPECT_EQ(RecordGuid(*pump), "<none>");
  EXPECT_EQ(pump->IsActive(), 0);
}

// With a top whose calls fail, no operation may throw, change the caller's buffer or touch the
// component's GUID slot.
TEST_F(DataShareTest, FailuresOfTheDataShareCountAsNoRecord) {
  const auto pump = Component("DCP CENTRIF   P-101");
  // The record is added while the share still works. Without a filled GUID slot most calls below
  // would return early and not reach the failing top.
  pump->AddRecordToVeloraDataShare(nullptr);
  const std::string guid = RecordGuid(*pump);
  // Adopt takes over the reference the new object starts with, so no separate Release is needed.
  const auto failing = ComPtr<IVdbTop>::Adopt(new FailingTop);
  const pl::simimport::testing::ScopedShareTop failing_share(failing.Get());
  char utility[] = "Steam";
  char name[512] = "unchanged";
  EXPECT_NO_THROW({
    pump->AddRecordToVeloraDataShare(nullptr);
    pump->AddUtilityDataToVeloraDataShare(utility, 1.0);
    pump->InitDataInDataShare();
    pump->SetValuesToDataShareRecord();
    pump->ReadFromDataShareRecord();
    pump->UpdateDatasharerecords();
    pump->SetDatashareSizeflag(1);
    pump->SetDatashareEvalflag(1);
    pump->GetParentUnitOpName(name);
    pump->SetDataShareFlowsheetType("X");
    pump->DeleteRecord();
  });
  EXPECT_EQ(pump->HasDataShareRecord(), 0);
  EXPECT_EQ(pump->IsActive(), 1);
  EXPECT_EQ(pump->HasTopologyChanged(), 0);
  EXPECT_STREQ(name, "unchanged");
  EXPECT_EQ(RecordGuid(*pump), guid);
  EXPECT_EQ(ds::CreatorOf(nullptr), nullptr) << "a component without model has no creator";
}

// RemoveOldConnectivity must drop both stream slots, and Delete must take the record out of the
// share as well. As it is the block's single record, "Economics" disappears with it.
TEST_F(DataShareTest, DeletingTheComponentTakesItsRecordOutAndOldStreamsGo) {
  const auto pump = Component("DCP CENTRIF   P-101");
  pump->AddRecordToVeloraDataShare(nullptr);
  pump->SetValue("__STREAMS__IN", "S1", 0);
  pump->SetValue("__STREAMS__EX", "S2", 0);
  pump->RemoveOldConnectivity(project_.get());
  CplSlot slot;
  EXPECT_EQ(pump->GetValue("__STREAMS__IN", slot), 0);
  EXPECT_EQ(pump->GetValue("__STREAMS__EX", slot), 0);

  ASSERT_EQ(pump->Delete(), 1);
  EXPECT_EQ(Economics(*pump_block_).Record(), nullptr);
}

// Two components share a block, so the figures show what belongs to one record and what is summed
// over both: Steam is 4 + 10 = 14 in the block and the totals, while the pump's own total is 10 +
// 5 = 15.
TEST_F(DataShareTest, UtilitiesAreAddedClearedAndWithdrawnByTheWholeTotal) {
  const auto other = Component("DCP CENTRIF   P-102");
  const auto pump = Component("DCP CENTRIF   P-101");
  other->AddRecordToVeloraDataShare(nullptr);
  pump->AddRecordToVeloraDataShare(nullptr);
  char steam[] = "Steam";
  char power[] = "Power";
  other->AddUtilityDataToVeloraDataShare(steam, 4.0);
  pump->AddUtilityDataToVeloraDataShare(steam, 10.0);
  pump->AddUtilityDataToVeloraDataShare(power, 5.0);
  pump->AddUtilityDataToVeloraDataShare(power, 0.0);

  // Taken once and read again after the delete and the reset, so the later checks see the changes
  // through the same wrapper.
  auto totals = ds::TopRecord(top_.Get());
  ASSERT_TRUE(totals.has_value());
  VcpProjectEquipment record = RecordOf(*pump);
  EXPECT_DOUBLE_EQ(Utility(pump_block_->UtilityAmounts(), "Steam"), 14.0);
  EXPECT_DOUBLE_EQ(Utility(totals->TotalUtilityAmounts(), "Steam"), 14.0);
  EXPECT_DOUBLE_EQ(Utility(totals->TotalUtilityAmounts(), "Power"), 5.0);
  EXPECT_DOUBLE_EQ(record.UtilityTotal(), 15.0);
  EXPECT_EQ(record.UtilityAmounts().Length(), 2) << "an amount of 0.0 writes nothing";

  // Each utility of the deleted record lowers its block and total entries by
  // the record's whole total (15), not by its own amount.
  pump->DeleteRecord();
  // Steam goes from 14 to 14 - 15 = -1 and Power from 5 to 5 - 15 = -10, in the block as in the
  // totals.
  EXPECT_DOUBLE_EQ(Utility(pump_block_->UtilityAmounts(), "Steam"), -1.0);
  EXPECT_DOUBLE_EQ(Utility(pump_block_->UtilityAmounts(), "Power"), -10.0);
  EXPECT_DOUBLE_EQ(Utility(totals->TotalUtilityAmounts(), "Steam"), -1.0);
  EXPECT_DOUBLE_EQ(Utility(totals->TotalUtilityAmounts(), "Power"), -10.0);
  EXPECT_DOUBLE_EQ(pump_block_->UtilityValue(), -15.0);
  EXPECT_DOUBLE_EQ(record.UtilityTotal(), 0.0);
  EXPECT_EQ(record.UtilityAmounts().Length(), 0);

  // The reset runs on the other component, yet it empties the block's whole list, so Power goes
  // too although just the pump had booked it.
  other->InitDataInDataShare();
  EXPECT_EQ(pump_block_->UtilityAmounts().Length(), 0);
  EXPECT_EQ(totals->TotalUtilityAmounts().FindID("Steam"), -1);
  EXPECT_EQ(totals->TotalUtilityAmounts().FindID("Power"), -1) << "whatever component contributed it";
  VcpProjectEquipment other_record = RecordOf(*other);
  EXPECT_DOUBLE_EQ(other_record.UtilityTotal(), 0.0);
  EXPECT_EQ(ds::Narrow(other_record.EvaluationErrors()), "");
}

// Adds what moving values needs: the units library, a unit for the record's temperature variable
// and a template giving "Design Temp" the base unit DEG F. Each test starts with a pump that
// already has its record.
class DataShareValuesTest : public DataShareTest {
 protected:
  void SetUp() override {
    DataShareTest::SetUp();
    ASSERT_EQ(init_units_library(0), 1);
    CplSimulationCase::m_siunitmap[kCelsiusCode] = "DEG C";
    // The record keeps this value in DEG C and the component in DEG F, so a transfer that forgot
    // to convert would show in either direction.
    pl::testing::WriteMainTemplate(MakeInstallDir("TemplatesDir", "test-templates"), true, "DCP CENTRIF",
                                   {{"Design Temp", {{"Units", "DEG F"}}}});
    pump_ = Component("DCP CENTRIF   P-101");
    pump_->AddRecordToVeloraDataShare(nullptr);
  }
  // Undoes SetUp in reverse: the component goes first, while the units library and the data share
  // still exist.
  void TearDown() override {
    pump_.reset();
    term_units_library();
    DataShareTest::TearDown();
  }

  CplTemplateList templates_;
  std::unique_ptr<CplProjectObject> pump_;
};

// Covers the conversion for each variable type, the ways a variable is cleared, and the status
// that follows from the sizing error slot.
TEST_F(DataShareValuesTest, SlotsAreWrittenIntoTheRecordByType) {
  VcpProjectEquipment record = RecordOf(*pump_);
  // The variables are filled beforehand so that clearing can be seen; an unset one would read
  // "<empty>" even if nothing had been done.
  PutVariable(record, kNotes, "old notes");
  PutVariable(record, kOrphan, 7.0);
  PutVariable(record, kEvaluation, "kept");
  // 212 DEG F is (212 - 32) * 5 / 9 = 100 DEG C, the value expected in the record.
  pump_->SetValue("Design Temp", 212.0, "DEG F", 0);
  // A number given as text: "2.9" must arrive as the integer 2. Together with -2.9 giving -2 it
  // rules out rounding and rounding down.
  pump_->SetValue("Count", "2.9", 0);
  pump_->SetValue("Neg", -2.9, nullptr, 0);
  pump_->SetValue("Notes", "?", 0);
  // This slot has a text, yet the record's variable must keep its old value: evaluation errors are
  // not carried over from the component.
  pump_->SetValue("Evaluation Error(s)", "E1", 0);
  pump_->SetValue("Sizing Error(s)", "", 0);

  pump_->SetValuesToDataShareRecord();
  EXPECT_EQ(Text(record, kTemp), "r100.000000") << "into the record's unit";
  EXPECT_EQ(Text(record, kCount), "i2");
  EXPECT_EQ(Text(record, kNeg), "i-2") << "truncated towards zero";
  EXPECT_EQ(Text(record, kNotes), "<empty>") << "\"?\" clears";
  EXPECT_EQ(Text(record, kOrphan), "<empty>") << "no slot: cleared";
  EXPECT_EQ(Text(record, kEvaluation), "kept");
  EXPECT_EQ(ds::Narrow(record.Status()), "Error") << "a sizing error slot, even empty";

  // The slot itself has to go; setting it to "" still counted as an error above.
  pump_->DeleteSlots("Sizing Error(s)");
  pump_->SetValuesToDataShareRecord();
  EXPECT_EQ(ds::Narrow(record.Status()), "Ok");
}

// The opposite direction: 100 DEG C in the record arrives as 212 DEG F. Remarks are not taken from
// the record, and a variable without a value leaves the component's slot alone.
TEST_F(DataShareValuesTest, RecordValuesArriveInBaseUnits) {
  VcpProjectEquipment record = RecordOf(*pump_);
  PutVariable(record, kTemp, 100.0);
  // 70000 does not fit into 16 bits, so a narrowed integer would be noticed here.
  PutVariable(record, kCount, 70000);
  PutVariable(record, kRemarks, "from the record");
  pump_->SetValue("CpRemarks1", "own remarks", 0);
  pump_->SetValue("Notes", "stays", 0);

  pump_->ReadFromDataShareRecord();
  double number = 0;
  char units[kUnitsBufferSize] = {};
  ASSERT_EQ(pump_->GetValue("Design Temp", number, units), 1);
  EXPECT_NEAR(number, 212.0, 1e-9);
  EXPECT_STREQ(units, "DEG F");
  ASSERT_EQ(pump_->GetValue("Count", number, units), 1);
  EXPECT_EQ(number, 70000.0);
  CplSlot text;
  ASSERT_EQ(pump_->GetValue("CpRemarks1", text), 1);
  EXPECT_STREQ(text.Text(), "own remarks");
  ASSERT_EQ(pump_->GetValue("Notes", text), 1);
  EXPECT_STREQ(text.Text(), "stays") << "an empty variable is skipped";
}

// Checks how the flags depend on each other: sizing succeeds just without a sizing error and
// resets evaluation, and evaluation sets the record's status along with the block's flag.
TEST_F(DataShareValuesTest, FlagsFollowSizingAndEvaluation) {
  VcpProjectEquipment record = RecordOf(*pump_);
  pump_->SetValue("Sizing Error(s)", "too big", 0);
  pump_->SetDatashareSizeflag(1);
  EXPECT_FALSE(pump_block_->SizedFlag()) << "a sizing error clears the size flag";
  pump_->DeleteSlots("Sizing Error(s)");
  pump_->SetDatashareSizeflag(1);
  EXPECT_TRUE(pump_block_->SizedFlag());

  // A flag of 5 stands for any non-zero value: it must read as true and give "Ok", whereas 0 gives
  // "Error".
  const struct {
    int flag;
    const char* status;
  } evaluations[] = {{0, "Error"}, {5, "Ok"}};
  for (const auto& e : evaluations) {
    pump_->SetDatashareEvalflag(e.flag);
    EXPECT_EQ(ds::Narrow(record.Status()), e.status) << e.flag;
    EXPECT_EQ(static_cast<bool>(pump_block_->EvaluationFlag()), e.flag != 0);
  }
  pump_->SetDatashareSizeflag(1);
  EXPECT_FALSE(pump_block_->EvaluationFlag()) << "sizing always clears the evaluation flag";

  // The active flag has not been written so far, and unset counts as active; an explicit false is
  // needed to switch the component off.
  EXPECT_EQ(pump_->IsActive(), 1) << "a null active flag";
  pump_block_->ActiveFlag() = false;
  EXPECT_EQ(pump_->IsActive(), 0);

  // The slot name is matched without regard to case, so "cpusertag" reaches the user tag, while
  // "CpRemarks1" is not passed on by this call.
  pump_->SetValueToDatashareRecord("cpusertag", "NEW");
  pump_->SetValueToDatashareRecord("CpRemarks1", "ignored");
  EXPECT_EQ(ds::Narrow(record.UserTag()), "NEW");
  EXPECT_EQ(ds::Narrow(record.Remarks()), "");
}

// Starts from the component's record and follows it up to its block for the name, the id and the
// flowsheet the block hangs in.
TEST_F(DataShareValuesTest, LinksOfTheRecordLeadToItsBlock) {
  char name[512] = "unchanged";
  pump_->GetParentUnitOpName(name);
  EXPECT_STREQ(name, "unchanged") << "no name in \"simulator blocks\" and no object of the GUID";
  // The object maps a block's GUID to its display name, so the lookup now has an entry to find.
  Put("proc", "simulator blocks", {{pump_block_->Guid(), "P-1 pump"}});
  pump_->GetParentUnitOpName(name);
  EXPECT_STREQ(name, "P-1 pump");
  // With 600 characters and a 512-byte buffer, 600 - 512 = 88 guard characters must survive. The
  // 600-character name would run over them if it were copied whole.
  std::string guarded(600, '#');  // a 512-byte buffer with a guard behind it
  const std::string long_name(600, 'N');
  Put("proc", "simulator blocks", {{pump_block_->Guid(), long_name.c_str()}});
  pump_->GetParentUnitOpName(guarded.data());
  EXPECT_EQ(guarded.substr(512), std::string(88, '#')) << "nothing written past the buffer";
  EXPECT_STREQ(guarded.c_str(), "") << "a name that does not fit is not cut";
  char id[512] = {};
  pump_->GetParentUnitOpId(id);
  EXPECT_STREQ(id, pump_block_->Guid());

  EXPECT_EQ(pump_->HasTopologyChanged(), 0);
  VcpFlowsheet moved = VcpFlowsheet::Create(top_.Get());
  // The block now belongs to another flowsheet than the one whose GUID the component stored when
  // its record was added, and that difference is what counts as a changed topology.
  moved.AddBlock(*pump_block_, "PUMP1");
  EXPECT_EQ(pump_->HasTopologyChanged(), 1);
  pump_->SetValue("__FLOWSHEET_GUID", " ", 0);
  EXPECT_EQ(pump_->HasTopologyChanged(), 0) << "a blank flowsheet GUID";
}

// An update replaces the record, so the GUID changes, but the flowsheet type and the block's size
// flag must come through although adding a record clears that flag.
TEST_F(DataShareValuesTest, UpdateMakesTheRecordAgainKeepingTheBlockFlags) {
  pump_->SetDatashareSizeflag(1);
  pump_->SetDataShareFlowsheetType("ECON");
  pump_->SetValue("Count", 3.0, nullptr, 0);
  const std::string old_guid = RecordGuid(*pump_);

  pump_->UpdateDatasharerecords();
  const std::string new_guid = RecordGuid(*pump_);
  EXPECT_NE(new_guid, old_guid);
  // Opened after the update on purpose, since the GUID in the component has changed by then.
  VcpProjectEquipment record = RecordOf(*pump_);
  EXPECT_EQ(Text(record, kCount), "i3");
  VcpFlowsheet economics = record.OwningFlowsheet();
  EXPECT_EQ(ds::Narrow(economics.FlowsheetType()), "ECON");
  EXPECT_TRUE(pump_block_->MappingFlag());
  EXPECT_TRUE(pump_block_->MapFlag());
  EXPECT_TRUE(pump_block_->SizedFlag());
  EXPECT_FALSE(pump_block_->EvaluationFlag());

  // Without a block name the update must stop before it removes anything, so the component keeps
  // the GUID from the first update.
  pump_block_->BlockName() = "";
  pump_->UpdateDatasharerecords();
  EXPECT_EQ(RecordGuid(*pump_), new_guid) << "a block without name leaves the record";
}

}  // namespace
}  // namespace pl::objecttree::testing
