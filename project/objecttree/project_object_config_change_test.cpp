// The section counts of a multi-diameter tower against its simulated column,
// reached through the tower's economic record in a real data share: a
// re-sizing clears the tower's internals when they differ. The columns are
// made by hand, and imported from the named shares.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/vdb/new_share.h"
#include "project/core/class_ids.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/template_source.h"
#include "records/RecordSchema.h"
#include "simimport/testing/import_test_support.h"
#include "simimport/testing/scoped_share_top.h"
#include "simimport/testing/share_fillers.h"

namespace pl::objecttree::testing {
namespace {

using pl::classes::kComponentClass;

constexpr const char* kTowerModel = "DTW TOWER     ";
constexpr const char* kItemClass = "E3E5C036-7437-477C-AB0E-00D06FF2E37C";

VcpProjectEquipment* CreateItem(IVdbTop* top, char* guid) {
  return new VcpProjectEquipment(top, guid != nullptr && *guid != '\0' ? guid : kItemClass);
}

// The tower's template lists its internals slots; the internals' template the columns.
void WriteTowerTemplates(const std::filesystem::path& templates) {
  for (const char* model : {"DTW TOWER", "DTW TRAYED"}) {
    pl::testing::WriteMainTemplate(templates, true, model,
                                   pl::testing::SlotsNamed({"Diameter 1", "Diameter 2", "Tray Type 1", "Other"}));
  }
  pl::testing::WriteMainTemplate(templates, true, "Tower Internals",
                                 pl::testing::SlotsNamed({"Diameter", "Tray Type"}));
}

std::string EquipmentGuid(CplProjectObject& tower) {
  CplSlot value;
  CplString text;
  tower.GetValue("EQUIPMENT GUID", value);
  value.GetValue(text);
  return text.str();
}

void StoreCounts(CplProjectObject& tower, const char* trayed, const char* packed) {
  tower.SetValue("Number of Trayed Sections", trayed, 0);
  tower.SetValue("Number of Packed Sections", packed, 0);
}

// Whether a re-sizing finds the column changed: it then clears the tower's
// internals, and only them.
int ResizeClears(CplProjectObject& tower) {
  for (const char* slot : {"Diameter 1", "Diameter 2", "Tray Type 1", "Other"}) tower.SetValue(slot, "x", 0);
  EXPECT_EQ(tower.PreSizer_for_Resize(), 1);
  CplSlot value;
  EXPECT_EQ(tower.GetValue("Other", value), 1);
  const bool cleared = tower.GetValue("Diameter 1", value) == 0;
  EXPECT_EQ(tower.GetValue("Tray Type 1", value) == 0, cleared);
  return cleared ? 1 : 0;
}

class ConfigChangeTest : public ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    pl::records::RegisterProcessSchema();
    pl::records::RegisterEconSchema();
    ASSERT_EQ(pl::vdb::testing::OpenNewShare(dir_ / "case.vds", top_), S_OK);
    share_top_.emplace(top_.Get());
    CplSimulationCase::m_VdbUXQObjectcreatormap[kTowerModel] = CreateItem;
    flowsheet_.emplace(VcpFlowsheet::Create(top_.Get()));
    column_.emplace(VcpUoBlock::Create(top_.Get()));
    flowsheet_->AddBlock(*column_, "C-1");
    column_guid_ = column_->Guid();

    WriteTowerTemplates(MakeInstallDir("TemplatesDir", "tower-templates"));
    CplProjectObject area("Area 1", pl::classes::kAreaClass, *project_, 0);
    tower_ = std::make_unique<CplProjectObject>("T-1", kComponentClass, kTowerModel, area, 1);
    ASSERT_EQ(tower_->IsValid(), 1);
    tower_->SetUnitOp("B1");  // the sample case's block
    tower_->AddRecordToVeloraDataShare(column_guid_.data());
    ASSERT_NE(ReadGuid(), "");
  }
  void TearDown() override {
    tower_.reset();
    share_top_.reset();
    CplSimulationCase::m_VdbUXQObjectcreatormap.erase(kTowerModel);
    column_.reset();
    flowsheet_.reset();
    top_ = nullptr;
    pl::proplib::ResetState();
    ObjectTreeTest::TearDown();
  }

  void OpenCase() { Put("proc", "proc", {{"__CLASS_ID__", "205"}}); }
  // The simulated column with its section lists (slot, names one a line).
  void PutColumn(std::initializer_list<std::pair<const char*, const char*>> lists) {
    Put("proc", column_guid_.c_str(), {{"__CLASS_ID__", "405"}});
    for (const auto& list : lists) Put("proc", column_guid_.c_str(), {list});
  }
  void PutSection(const char* name, const char* type) {
    Put("proc", name, {{"__CLASS_ID__", "406"}, {"INTERNAL TYPE", type}});
  }
  std::string ReadGuid() { return EquipmentGuid(*tower_); }
  void Store(const char* trayed, const char* packed) { StoreCounts(*tower_, trayed, packed); }
  int Changed() { return ResizeClears(*tower_); }

  CplTemplateList templates_;
  pl::com::ComPtr<IVdbTop> top_;
  std::optional<pl::simimport::testing::ScopedShareTop> share_top_;
  std::optional<VcpFlowsheet> flowsheet_;
  std::optional<VcpUoBlock> column_;
  std::string column_guid_;
  std::unique_ptr<CplProjectObject> tower_;
};

TEST_F(ConfigChangeTest, StoredCountsAreComparedWithTheColumnsSections) {
  OpenCase();
  PutColumn({{"TRAY RATING SECTIONS", "S1\nS2"}, {"PACKING SIZING SECTIONS", "S3"}});
  PutSection("S1", "TRAYED");
  PutSection("S3", "");
  struct Case {
    const char* trayed;
    const char* packed;
    int changed;
  };
  for (const Case& c : {Case{"2", "1", 0}, Case{"3", "0", 1}, Case{"2", "0", 1}}) {
    Store(c.trayed, c.packed);
    EXPECT_EQ(Changed(), c.changed) << c.trayed << "/" << c.packed;
  }
}

TEST_F(ConfigChangeTest, ASectionsOwnTypeOverridesItsListAndUnspecifiedSectionsAreTrayed) {
  OpenCase();
  // "S2" is listed as a tray section but is packed; "S4" and "S5" stand in
  // the unspecified list, "S5" saying it is packed.
  PutColumn({{"TRAY SIZING SECTIONS", "S1\nS2"}, {"sizing sections", "S4\nS5"}});
  PutSection("S2", "packed");
  PutSection("S5", "PACKED");
  Store("2", "2");
  EXPECT_EQ(Changed(), 0);
  // The unspecified list is read under the name the simulator import writes.
  PutColumn({{"TRAY SIZING SECTIONS", ""}, {"sizing sections", ""}, {"SIZING SECTIONS", "S4"}});
  Store("1", "0");
  EXPECT_EQ(Changed(), 0) << "no section at all counts as one trayed section";
}

TEST_F(ConfigChangeTest, MissingLinksAnswerUnchangedOrCompareWithNothing) {
  // No simulator case: the stored counts are compared with 0 and 0.
  ASSERT_EQ(_pl_ld_26(File("proc").c_str()), 1);
  Store("0", "0");
  EXPECT_EQ(Changed(), 0);
  Store("1", "0");
  EXPECT_EQ(Changed(), 1);

  // A case but no column: again 0 and 0.
  OpenCase();
  EXPECT_EQ(Changed(), 1);
  PutColumn({});
  EXPECT_EQ(Changed(), 0) << "a column without section lists has one trayed section";

  // No economic record: unchanged, whatever is stored.
  tower_->SetValue("EQUIPMENT GUID", "00000000-0000-0000-0000-0000000000aa", 0);
  Store("7", "7");
  EXPECT_EQ(Changed(), 0);
  const pl::simimport::testing::ScopedShareTop no_share(nullptr);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(ConfigChangeTest, OnlyAMultiDiameterTowerIsTested) {
  OpenCase();
  PutColumn({{"TRAY RATING SECTIONS", "S1\nS2"}});
  Store("1", "0");
  CplProjectObject area("Area 1", pl::classes::kAreaClass, *project_, 0);
  CplProjectObject trayed("T-2", kComponentClass, "DTW TRAYED", area, 1);
  trayed.SetValue("EQUIPMENT GUID", ReadGuid().c_str(), 0);
  trayed.SetValue("Diameter 1", "x", 0);
  EXPECT_EQ(trayed.PreSizer_for_Resize(), 1);
  CplSlot value;
  EXPECT_EQ(trayed.GetValue("Diameter 1", value), 1) << "another tower keeps its slots";
}

// A tower mapped to a column of an imported share, as the user maps it: the
// lists the import writes are read under their names.
class ImportedColumnTest : public pl::simimport::testing::ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    WriteTowerTemplates(MakeInstallDir("TemplatesDir", "tower-templates"));
  }
  void TearDown() override {
    pl::proplib::ResetState();
    ImportFixture::TearDown();
  }

  CplTemplateList templates_;
};

// The GUID of a block of the share by its path: block names, each but the
// last followed by the name of the sub-flowsheet that holds the next.
std::string BlockGuid(pl::simimport::testing::ShareBuilder& share, const std::vector<const char*>& path) {
  VcpFlowsheet flowsheet = share.Main();
  for (std::size_t i = 0; i + 1 < path.size(); i += 2) {
    VcpBlock block = flowsheet.Blocks().ValueAt(path[i]);
    flowsheet = block.SubFlowsheets().ValueAt(path[i + 1]);
  }
  VcpBlock block = flowsheet.Blocks().ValueAt(path.back());
  return block.Guid();
}

TEST_F(ImportedColumnTest, TheSectionListsTheImportWritesAreCounted) {
  struct Column {
    std::vector<const char*> path;
    const char* trayed;
    const char* packed;
  };
  struct Share {
    void (*fill)(pl::simimport::testing::ShareBuilder&);
    PL_SIMULATOR_TYPE type;
    std::vector<Column> columns;
  };
  const Share shares[] = {
      // C-1: its active option's tray sizing and packing rating section;
      // C-2: two legacy tray rating sections; C-3, inside hierarchy H1: a
      // legacy tray sizing and packing sizing section.
      {pl::simimport::testing::FillFW,
       PL_SIMULATOR_A,
       {{{"C-1"}, "1", "1"}, {{"C-2"}, "2", "0"}, {{"H1", "P1", "C-3"}, "1", "1"}}},
      // T1: two sections under "sizing sections", which states no kind;
      // each section's own "INTERNAL TYPE" makes one trayed, one packed.
      {pl::simimport::testing::FillFB, PL_SIMULATOR_B, {{{"T1"}, "1", "1"}}},
  };
  int towers = 0;
  for (const Share& share : shares) {
    std::vector<std::string> guids;
    ASSERT_TRUE(Import(
        [&](pl::simimport::testing::ShareBuilder& builder) {
          share.fill(builder);
          for (const Column& column : share.columns) guids.push_back(BlockGuid(builder, column.path));
        },
        share.type));
    // The import leaves the blocks' class to the scenario's process
    // relations, which the process library sets; the test gives it.
    ASSERT_TRUE(pl::core::OpenFileForWriting(ProcFile()).ok());
    for (const std::string& guid : guids) {
      ASSERT_TRUE(pl::core::PutText(ProcFile(), guid, "__CLASS_ID__", "405").ok()) << guid;
    }
    ASSERT_TRUE(pl::core::SaveAndCloseFile(ProcFile()).ok());
    CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    CplProjectObject area("Area 1", pl::classes::kAreaClass, project, 0);
    for (std::size_t i = 0; i < guids.size(); ++i) {
      const Column& column = share.columns[i];
      SCOPED_TRACE(column.path.back());
      const std::string name = "T-" + std::to_string(++towers);
      CplProjectObject tower(name.c_str(), kComponentClass, kTowerModel, area, 1);
      ASSERT_EQ(tower.IsValid(), 1);
      tower.SetUnitOp(guids[i].c_str());
      tower.AddRecordToVeloraDataShare(nullptr);
      StoreCounts(tower, column.trayed, column.packed);
      EXPECT_EQ(ResizeClears(tower), 0);
      StoreCounts(tower, "1", "0");
      EXPECT_EQ(ResizeClears(tower), 1) << "the column's lists were read";
    }
  }
}

}  // namespace
}  // namespace pl::objecttree::testing
