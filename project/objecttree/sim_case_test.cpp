// The simulator case of the sample scenario and its objects, with data shares
// built by the test: the block-name map of the open share, the flags of a
// unit operation's record, the objects' list slots and stream mirrors, and
// their slots as the user interface shows them.
#include "project/objecttree/sim_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/facet.h"
#include "platform/com/com_ptr.h"
#include "project/core/object_file_slots.h"
#include "project/core/simulator_type.h"
#include "project/objecttree/data_share_test_support.h"
#include "project/objecttree/objecttree_test_support.h"
#include "records/econ/VcpProjectEquipment.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/testing/scoped_share_top.h"
#include "simimport/testing/share_builder.h"

namespace pl::objecttree::testing {
namespace {

using pl::simimport::testing::ScopedShareTop;
using pl::simimport::testing::ShareBuilder;
using NameMap = CplSimCase::BlockNameMap;

// The protected file names of a case, for the test to read.
class OpenCase : public CplSimCase {
 public:
  using CplSimCase::CplSimCase;
  using CplSimCase::GetCF;
  using CplSimCase::GetRF;
};

// Each test starts with an "OVR Information" object of version "1" in the process file; tests then
// store a simulator type and build shares as they need them.
class SimCaseTest : public ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    Put("proc", "OVR Information", {{"version", "1"}});
  }

  // Writes the type to the process file rather than handing it to a case. The tests of the name
  // map rely on the difference: their constructor argument stays PL_SIMULATOR_B while the stored
  // type varies.
  void StoreType(PL_SIMULATOR_TYPE type) {
    ASSERT_EQ(pl::facade::SaveSimSourceType(File("proc").c_str(), type), 1);
  }

  // The running number gives each share of a test its own file, "case0.vds" and then "case1.vds".
  // The check is an EXPECT because ASSERT macros need a function that returns void.
  ShareBuilder NewShare() {
    auto made = ShareBuilder::Create(dir_ / ("case" + std::to_string(shares_++) + ".vds"));
    EXPECT_TRUE(made.ok()) << made.status().message();
    return std::move(*made);
  }

  int shares_ = 0;
};

// The share of the block-name map: a plain block, a container H whose
// "Simulation" sub-flowsheet S holds a block B, a container H2 (sub-flowsheet
// S2: a block D, a block with a name of 600 characters and a container L
// whose sub-flowsheet is S again) and an inactive block; a column and a
// container with an empty sub-flowsheet.
struct MapShare {
  explicit MapShare(ShareBuilder& share)
      : plain(share.Block<VcpUoBlock>(share.Main(), "Foo", "P1")),
        holder(share.Block<VcpUoBlock>(share.Main(), "Hierarchy", "H")),
        sub(share.SubFlowsheet(holder, "Simulation")),
        inner(share.Block<VcpUoBlock>(sub, "Foo", "B")),
        nested(share.Block<VcpUoBlock>(sub, "Hierarchy", "H2")),
        sub2(share.SubFlowsheet(nested, "Simulation")),
        deep(share.Block<VcpUoBlock>(sub2, "Foo", "D")),
        long_named(share.Block<VcpUoBlock>(sub2, "Foo", std::string(600, 'x').c_str())),
        loop(share.Block<VcpUoBlock>(sub2, "Hierarchy", "L")),
        column(share.Block<VcpUoBlock>(share.Main(), "fmwystral", "COL")),
        column_sub(share.SubFlowsheet(column, "Simulation")),
        tray(share.Block<VcpUoBlock>(column_sub, "Foo", "T")),
        empty(share.Block<VcpUoBlock>(share.Main(), "Hierarchy", "E")),
        empty_sub(share.SubFlowsheet(empty, "Simulation")),
        inactive(share.Block<VcpUoBlock>(share.Main(), "Foo", "OFF")) {
    // Simulator B qualifies by these names, simulator A by the containers' block names, so the two
    // differ here ("S" against "H") to show which one was used.
    sub.FlowsheetName() = "S";
    sub2.FlowsheetName() = "S2";
    // Closes the ring H, S, H2, S2, L, S. On reaching L the walk finds the GUID of S already in
    // its set and returns 1, so L counts as a container without an entry and B keeps the name it
    // got on the first pass.
    loop.SubFlowsheets().Append(VString("Simulation"), sub);
    // The other blocks leave the flag unset, which counts as active; only an explicit false drops
    // a block.
    inactive.ActiveFlag() = false;
  }

  // Members are initialized in the order of these declarations, whatever the initializer list
  // says. Each flowsheet must stay behind the block that holds it and in front of the blocks
  // placed in it.
  VcpUoBlock plain, holder;
  VcpFlowsheet sub;
  VcpUoBlock inner, nested;
  VcpFlowsheet sub2;
  VcpUoBlock deep, long_named, loop, column;
  VcpFlowsheet column_sub;
  VcpUoBlock tray, empty;
  VcpFlowsheet empty_sub;
  VcpUoBlock inactive;
};

// D shows how names grow. For simulator A the walk carries "H", then "H.H2", and ends with
// "H.H2.D"; for B it carries "S", then "S2@S", and ends with "D@S2@S". Whole maps are compared, so
// the containers H, H2 and L, the inactive OFF and the column's inner block T must have no entry.
// COL and E are listed under their plain names: a column is not entered, and a container without
// blocks counts as a plain block.
TEST_F(SimCaseTest, BlockNamesQualifyContainedBlocksBySimulator) {
  ShareBuilder share = NewShare();
  MapShare blocks(share);
  const std::string x600(600, 'x');
  struct Case {
    PL_SIMULATOR_TYPE type;
    std::map<std::string, std::string> names;  // by block name
  } cases[] = {
      {PL_SIMULATOR_A,
       {{"P1", "P1"}, {"B", "H.B"}, {"D", "H.H2.D"}, {"X", "H.H2." + x600}, {"COL", "COL"}, {"E", "E"}}},
      {PL_SIMULATOR_B,
       {{"P1", "P1"}, {"B", "B@S"}, {"D", "D@S2@S"}, {"X", x600 + "@S2@S"}, {"COL", "COL"}, {"E", "E"}}},
  };
  // Links the short keys of the table to the records, as the map itself is keyed by GUID. "X"
  // stands for the block whose real name is 600 characters long.
  const std::map<std::string, VcpUoBlock*> by_name = {{"P1", &blocks.plain}, {"B", &blocks.inner},
                                                       {"D", &blocks.deep},  {"X", &blocks.long_named},
                                                       {"COL", &blocks.column}, {"E", &blocks.empty}};
  ScopedShareTop open(share.top());
  for (const Case& c : cases) {
    StoreType(c.type);
    // The argument says simulator B in both rounds, yet the first round expects names in the style
    // of A: the stored type decides.
    CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
    auto* map = static_cast<NameMap*>(sim_case.GetVdsRecordMap());
    ASSERT_NE(map, nullptr);
    NameMap expected;
    for (const auto& [block, name] : c.names) expected[by_name.at(block)->Guid()] = name;
    EXPECT_EQ(*map, expected) << "simulator " << c.type;
    // The map is filled only while its pointer is null, so a second call has to return the same
    // object.
    EXPECT_EQ(sim_case.GetVdsRecordMap(), map) << "built once";
  }
}

// The map object is created before the share is read, so both failures give an empty map and not a
// null pointer. The share holds an active block P1, which would be listed if either condition were
// ignored.
TEST_F(SimCaseTest, BlockNamesNeedAnOpenShareAndAKnownSimulator) {
  ShareBuilder share = NewShare();
  share.Block<VcpUoBlock>(share.Main(), "Foo", "P1");
  {
    StoreType(PL_SIMULATOR_B);
    CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
    EXPECT_TRUE(static_cast<NameMap*>(sim_case.GetVdsRecordMap())->empty()) << "no share open";
  }
  ScopedShareTop open(share.top());
  CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
  // Stored after the case was constructed with simulator B on file, so the empty map also shows
  // that a type changed since then is the one that counts.
  StoreType(static_cast<PL_SIMULATOR_TYPE>(2));
  EXPECT_TRUE(static_cast<NameMap*>(sim_case.GetVdsRecordMap())->empty()) << "simulator 2";
}

// Ties a unit operation "U1" of the process file to a block record of a share, so that a call on
// the object can be checked on the record. No share is opened here; each test opens the one it
// wants.
class SimCaseFlagsTest : public SimCaseTest {
 protected:
  void SetUp() override {
    SimCaseTest::SetUp();
    share_.emplace(NewShare());
    block_.emplace(share_->Block<VcpUoBlock>(share_->Main(), "TxHeater", "U1"));
    // "__UNITOP_GUID" is the link by which the object finds its record in the open share.
    Put("proc", "U1", {{"__CLASS_ID__", "405"}, {"__UNITOP_GUID", block_->Guid()}});
    sim_case_.emplace(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
    unit_op_.emplace("U1", 405, *sim_case_, 0);
    ASSERT_EQ(unit_op_->IsValid(), 1);
  }
  // Releases in the reverse order of SetUp, since unit_op_ was built from sim_case_ and block_
  // from share_. It must happen before the base class tears down; left to the destructors, it
  // would come after.
  void TearDown() override {
    unit_op_.reset();
    sim_case_.reset();
    block_.reset();
    share_.reset();
    SimCaseTest::TearDown();
  }

  // map, sized, evaluated, mapping; "-" for unset.
  std::string Flags() {
    // Unset is tested first, so that a flag nobody wrote stays distinct from one written as false.
    // The flags come from the test's own record handle, not through the object under test.
    const auto flag = [](VcpBool& value) { return value.isNull() ? '-' : static_cast<bool>(value) ? '1' : '0'; };
    return {flag(block_->MapFlag()), flag(block_->SizedFlag()), flag(block_->EvaluationFlag()),
            flag(block_->MappingFlag())};
  }

  std::optional<ShareBuilder> share_;
  std::optional<VcpUoBlock> block_;
  std::optional<CplSimCase> sim_case_;
  std::optional<CplSimCaseObject> unit_op_;
};

// The sized and evaluated flags start as true, so the zeros in "100-" prove that setting the map
// flag resets both. The trailing "-" shows that the mapping flag is not touched.
TEST_F(SimCaseFlagsTest, FlagOperationsSetTheRecordsFlags) {
  ScopedShareTop open(share_->top());
  block_->SizedFlag() = true;
  block_->EvaluationFlag() = true;
  unit_op_->SetDatashareMapflag(1);
  EXPECT_EQ(Flags(), "100-");
  EXPECT_EQ(unit_op_->GetDatashareMapflag(), 1);

  // Set again so that its reset by the clearing call can be seen; the previous call had already
  // made it false.
  block_->SizedFlag() = true;
  unit_op_->ClearDatashareMapFlag();
  EXPECT_EQ(Flags(), "000-");
  EXPECT_EQ(unit_op_->GetDatashareMapflag(), 0);

  // Any nonzero number is stored as true, here 7, and the other three flags keep their values.
  unit_op_->SetVdsMappingFlag(7);
  EXPECT_EQ(Flags(), "0001");
  unit_op_->SetVdsMappingFlag(0);
  EXPECT_EQ(Flags(), "0000");
}

// Only a list that consists of "_DO_NOT_MAP" alone gives '0'; with a second name beside it, or
// with an empty list, the flag becomes true. The first case meets an unset flag, so its '0' means
// that false was written.
TEST_F(SimCaseFlagsTest, RemovingTheEconomicsOfAnOwnBlockSetsTheMappingFlagUnlessNotToMap) {
  const struct {
    const char* names;
    char mapping;
  } cases[] = {{"_DO_NOT_MAP", '0'}, {"DCP CENTRIF   P-101", '1'}, {"_DO_NOT_MAP\nP-2", '1'}, {"", '1'}};
  ScopedShareTop open(share_->top());
  // Each round puts the "Economics" sub-flowsheet and the utility figures back, because the call
  // of the round before removed them.
  for (const auto& c : cases) {
    share_->SubFlowsheet(*block_, "Economics");
    block_->UtilityAmounts().Append(VString("Steam"), 2.5);
    block_->UtilityAmounts().Append(VString("Power"), 1.5);
    block_->UtilityValue() = 4.0;
    ASSERT_EQ(block_->UtilityAmounts().Length(), 2);
    // The call takes a writable char pointer, so the literal is copied into a string first.
    std::string names = c.names;
    unit_op_->RemoveSubflowsheetFromDataShare(names.data());
    EXPECT_EQ(Flags()[3], c.mapping) << c.names;
    EXPECT_EQ(block_->SubFlowsheets().ValueAt(VString("Economics")).Record(), nullptr);
    EXPECT_EQ(block_->UtilityAmounts().Length(), 0);
    EXPECT_EQ(static_cast<double>(block_->UtilityValue()), 0.0);
  }
}

// A unit operation without a record of its own works on its parent's. There the "Economics"
// sub-flowsheet stays and only the records of the named components go, whereas an own block loses
// the sub-flowsheet whole.
TEST_F(SimCaseFlagsTest, ThroughTheParentsRecordTheNamedComponentsRecordsGo) {
  ScopedShareTop open(share_->top());
  VcpFlowsheet economics = share_->SubFlowsheet(*block_, "Economics");
  VcpProjectEquipment item = VcpProjectEquipment::Create(share_->top());
  economics.AddBlock(item, kSampleComponent);
  VcpProjectEquipment other = VcpProjectEquipment::Create(share_->top());
  economics.AddBlock(other, "OTHER");
  CplProjectObject component(kSampleComponent, 1705, *project_, 0);
  // The name in the list leads to the project object, and this slot leads from there to the
  // equipment record to be removed.
  ASSERT_EQ(component.SetValue("EQUIPMENT GUID", item.Guid(), 0), 1);
  // The own GUID is blank, which sends U2 to the parent's GUID, the same record that U1 uses.
  Put("proc", "U2", {{"__CLASS_ID__", "405"}, {"__UNITOP_GUID", " "}, {"__PARENT_UNITOP_GUID", block_->Guid()}});
  CplSimCaseObject child("U2", 405, *sim_case_, 0);
  ASSERT_EQ(child.IsValid(), 1);

  // Names are separated by line breaks. Here "_DO_NOT_MAP" does not keep the mapping flag from
  // being set.
  std::string names = "_DO_NOT_MAP\n" + std::string(kSampleComponent);
  child.RemoveSubflowsheetFromDataShare(names.data());
  ASSERT_EQ(economics.Blocks().Length(), 1) << "the named component's record is gone";
  EXPECT_STREQ(economics.Blocks().ValueAtLocation(0).Guid(), other.Guid());
  EXPECT_EQ(Flags()[3], '1') << "set whatever the names say";

  child.SetDatashareMapflag(1);
  EXPECT_EQ(unit_op_->GetDatashareMapflag(), 1) << "the parent's record";
}

TEST_F(SimCaseFlagsTest, WithoutARecordNothingChangesAndNothingEscapes) {
  // Held here for the whole loop, since the table keeps only the raw pointer.
  const auto failing = pl::com::ComPtr<IVdbTop>::Adopt(new FailingTop);
  struct Case {
    const char* what;
    IVdbTop* top;
    const char* guid;
  } cases[] = {{"no share open", nullptr, block_->Guid()},
               {"a failing share", failing.Get(), block_->Guid()},
               {"no such record", share_->top(), "0f0f0f0f-0000-4000-8000-000000000001"},
               {"a blank GUID", share_->top(), "  "}};
  for (const Case& c : cases) {
    // The object was built with a valid GUID, so the last two cases work only because the slot is
    // read again at each call.
    Put("proc", "U1", {{"__UNITOP_GUID", c.guid}});
    ScopedShareTop open(c.top);
    unit_op_->SetDatashareMapflag(1);
    unit_op_->SetVdsMappingFlag(1);
    unit_op_->ClearDatashareMapFlag();
    std::string names = "P-1";
    unit_op_->RemoveSubflowsheetFromDataShare(names.data());
    EXPECT_EQ(unit_op_->GetDatashareMapflag(), 0) << c.what;
    // Clearing writes false and does not unset, so a single write by any of the calls would show
    // as a '0' or '1'.
    EXPECT_EQ(Flags(), "----") << c.what;
  }
}

// The last constructor argument, 1, creates the object; the unit operation is created under the
// area, the stream under the case. A missing slot reads as "<no slot>", so the empty texts
// expected below mean that the name is listed.
TEST_F(SimCaseTest, AreasUnitOperationsAndStreamsAreListedAndMirrored) {
  CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
  ASSERT_EQ(sim_case.IsValid(), 1);
  // The working directory belongs to the whole process, so constructing a case affects relative
  // paths everywhere.
  EXPECT_EQ(std::filesystem::current_path(), scenario_) << "the case makes its scenario current";

  ASSERT_FALSE(HasObject("proc", "FS-NEW"));
  ASSERT_FALSE(HasObject("proc", "U-NEW"));
  CplSimCaseObject area("FS-NEW", 205, sim_case, 1);
  ASSERT_EQ(area.IsValid(), 1);
  CplSimCaseObject unit_op("U-NEW", 405, area, 1);
  ASSERT_EQ(unit_op.IsValid(), 1);
  CplSimCaseObject stream("S", 705, sim_case, 1);
  ASSERT_EQ(stream.IsValid(), 1);

  EXPECT_EQ(Slot("proc", "_parent_object_", "FS-NEW"), "");
  EXPECT_EQ(Slot("proc", "FS-NEW", "U-NEW"), "");
  EXPECT_EQ(Slot("proc", "U-NEW", "object name"), "U-NEW");
  EXPECT_EQ(Slot("proc", "stream_list", "S"), "");
  // A stream is kept twice: in the process file's "stream_list", and as a mirror object of class
  // 3005 in "ovrproj" under a prefixed name. Delete has to remove both, with their list slots.
  EXPECT_EQ(Slot("ovrproj", "sim_list", "__SIMDAT_STREAM__S"), "");
  EXPECT_EQ(Slot("ovrproj", "__SIMDAT_STREAM__S", "__CLASS_ID__"), "3005");

  CStrList names;
  // The leftover entry shows that the list is emptied before it is filled.
  names.Append("stale");
  ASSERT_EQ(sim_case.GetFlowsheetAreas(names), 1);
  EXPECT_EQ(names.Texts(), std::vector<std::string>{"FS-NEW"});
  ASSERT_EQ(sim_case.GetUnitOps(names), 1);
  EXPECT_EQ(names.Texts(), std::vector<std::string>{"U-NEW"});
  CStrList own;
  EXPECT_EQ(area.GetUnitOps(own, 0), 1);
  std::uint64_t class_word = 0;
  // The list carries the class number beside each name, here 405 for the unit operation.
  ASSERT_STREQ(own.GetTextAt(0, &class_word), "U-NEW");
  EXPECT_EQ(class_word, 405u);
  EXPECT_EQ(unit_op.GetUnitOps(own, 0), 0) << "only an area has unit operations";
  CplString flowsheet;
  EXPECT_EQ(unit_op.GetParentFlowsheet(flowsheet), 1);
  EXPECT_EQ(flowsheet.str(), "FS-NEW");
  EXPECT_EQ(area.GetParentFlowsheet(flowsheet), 0) << "an area is no unit operation";

  EXPECT_EQ(stream.Delete(), 1);
  EXPECT_FALSE(HasObject("ovrproj", "__SIMDAT_STREAM__S"));
  EXPECT_EQ(Slot("ovrproj", "sim_list", "__SIMDAT_STREAM__S"), "<no slot>");
  EXPECT_EQ(Slot("proc", "stream_list", "S"), "<no slot>");
}

// GetRF gives a full path in the scenario's directory, GetCF a bare file name.
TEST_F(SimCaseTest, FilesOfTheCase) {
  OpenCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
  char file[512] = {};
  ASSERT_EQ(sim_case.GetRF(file), 1);
  std::string relations = file;
  // Brings both kinds of separator to "/" before the comparison.
  std::replace(relations.begin(), relations.end(), '\\', '/');
  EXPECT_EQ(relations, (scenario_ / "procAZ").string());
  ASSERT_EQ(sim_case.GetCF(file), 1);
  EXPECT_STREQ(file, "procCN");
}

// A case of simulator A can be opened, but Create returns 0 and must leave the process file alone;
// the version slot is compared before and after to show it.
TEST_F(SimCaseTest, OnlyASimulatorBCaseIsCreated) {
  StoreType(PL_SIMULATOR_A);
  CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_A);
  EXPECT_EQ(sim_case.SimType(), PL_SIMULATOR_A);
  const std::string before = Slot("proc", "OVR Information", "version");
  EXPECT_EQ(sim_case.Create(), 0);
  EXPECT_EQ(Slot("proc", "OVR Information", "version"), before) << "no new process file";
}

TEST_F(SimCaseTest, MappedTargetsAreReadWhole) {
  std::string mapped;
  // Each entry has 21 characters with its line break, so the text is 8400 long. A read through a
  // shorter buffer would lose the last target, P-1399, which is checked below.
  for (int i = 0; i < 400; ++i) mapped += "DCP CENTRIF   P-" + std::to_string(1000 + i) + "\n";
  Put("projmap", "Mapped Names (Source-PELORIN)", {{"B1", mapped.c_str()}});
  Put("proc", "B1", {{"__CLASS_ID__", "405"}});
  Put("proc", "FS1", {{"__CLASS_ID__", "205"}});
  CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
  CplSimCaseObject unit_op("B1", 405, sim_case, 0);
  CStrList targets;
  ASSERT_EQ(unit_op.GetMappedTargets(targets), 1);
  ASSERT_EQ(targets.GetLength(), 400u);
  EXPECT_STREQ(targets.GetTextAt(399), "DCP CENTRIF   P-1399");
  CplSimCaseObject area("FS1", 205, sim_case, 0);
  EXPECT_EQ(area.GetMappedTargets(targets), 0);
}

TEST_F(SimCaseTest, DataShowsNumberedSlotsTwoDigitUnitsAndSubObjectButtons) {
  // Slots "3" and "12" test the padding to two digits: "3" is shown as "03", "12" stays. PROFILE
  // holds the name of an object that begins with the display name, OWN one that begins with the
  // object name; both exist and get a button. ELSEWHERE has the same form but names no object.
  Put("proc", "COL", {{"__CLASS_ID__", "406"},
                      {"Display Name", "Column 1"},
                      {"3", "third"},
                      {"12", "twelfth"},
                      {"PROFILE", "Column 1 - Temperatures"},
                      {"OWN", "COL stages"},
                      {"ELSEWHERE", "COL missing"}});
  Put("proc", "Column 1 - Temperatures", {{"1", "300"}});
  Put("proc", "COL stages", {{"1", "5"}});
  {
    // Numbers with units are written through the file functions, as Put stores texts. The file is
    // saved and closed before the case is built on it.
    const std::string proc = File("proc");
    ASSERT_TRUE(pl::core::OpenFileForWriting(proc).ok());
    ASSERT_TRUE(pl::core::PutNumber(proc, "COL", "TEMPERATURE", 350.5, "K").ok());
    ASSERT_TRUE(pl::core::PutNumber(proc, "COL", "PRESSURE", 2e5, "Pa").ok());
    ASSERT_TRUE(pl::core::SaveAndCloseFile(proc).ok());
  }
  CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
  CplSimCaseObject column("COL", 406, sim_case, 0);
  ASSERT_EQ(column.IsValid(), 1);
  // Set before GetData, which adds units to TEMPERATURE but skips the hidden PRESSURE although it
  // has a unit too.
  CplFacet hidden(1, PL_FACET_BOOL);
  ASSERT_EQ(column.SetFacet("PRESSURE", "Hidden", hidden, 0), 1);

  unsigned long count = 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  ASSERT_EQ(column.GetData(count, names, values, facets, nullptr), 1);
  EXPECT_EQ(count, 1u);
  std::map<std::string, std::string> facet_of;
  for (unsigned long i = 0; i < names.GetLength(); ++i) facet_of[names.GetTextAt(i)] = facets.GetTextAt(i);
  EXPECT_EQ(facet_of.count("__CLASS_ID__"), 0u);
  EXPECT_EQ(facet_of.count("3"), 0u);
  EXPECT_EQ(facet_of.count("03"), 1u);
  EXPECT_EQ(facet_of.count("12"), 1u);
  const auto has = [&](const char* slot, const char* text) {
    // A slot that is not in the map yields an empty text here, so the answer is then false.
    return facet_of[slot].find(text) != std::string::npos;
  };
  EXPECT_TRUE(has("TEMPERATURE", "Units") && has("TEMPERATURE", "K"));
  EXPECT_TRUE(has("PRESSURE", "Hidden"));
  EXPECT_FALSE(has("PRESSURE", "Units")) << "a hidden slot is left as it is";
  EXPECT_TRUE(has("PROFILE", "plapiui:EditSubSimObj") && has("PROFILE", "Bitmap Button"));
  EXPECT_TRUE(has("OWN", "plapiui:EditSubSimObj"));
  EXPECT_FALSE(has("ELSEWHERE", "Bitmap Button")) << "no such object";
  EXPECT_FALSE(has("Display Name", "Bitmap Button"));
  // The slots are for display only: saving them back is refused with 0.
  EXPECT_EQ(column.SaveData(count, names, values, facets, nullptr), 0);
}

}  // namespace
}  // namespace pl::objecttree::testing
