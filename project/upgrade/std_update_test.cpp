// The upgrade of a standard basis: its stamp, the schedule file of very old
// bases, and the data changes by build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/services/version_info.h"
#include "project/core/build_stamps.h"
#include "project/core/open_mode.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/testing/old_scenario_std.h"
#include "project/upgrade/basis_update_test_support.h"

namespace pl::upgrade::testing {
namespace {

using Texts = std::vector<std::string>;
using pl::core::kStandardBasisFileInformation;

// Kept as text because stamps are read back from the files as text.
const std::string kProgramBuild = std::to_string(kProgramBuildNumber);
constexpr const char* kWarningCaption = "Standard Basis Warning";

// Tests reach the upgrade at two depths. Update runs the data changes alone on the scenario's
// basis, while UpdateSTDToCurVer adds the warning, the schedule file, the progress windows, the
// links and the stamp.
class StandardBasisUpdateTest : public BasisUpdateTest {
 protected:
  // The build is passed as an argument, so a test can pick the changes to run without stamping the
  // file first.
  int Update(old::Build build) { return CplOVRLib::DoSTDUpdate(BuildOf(build), 1, std_.c_str(), "P1", "BaseCase"); }
  static std::string Stamp(const std::string& file) {
    return FileValue(file, kStandardBasisFileInformation, pl::core::kBuildStampSlot);
  }
  // A basis of the library, upgraded without a project.
  std::string LibraryBasis(old::Build build) const {
    // The copy lies outside the scenario folders, since UpdateSTDToCurVer refuses a file there
    // when no project is named.
    const std::filesystem::path dir = dir_ / "library" / "ip";
    std::filesystem::create_directories(dir);
    const std::string basis = (dir / "STD").string();
    // These checks are EXPECT because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(pl::core::CopyObjectFile(std_, basis).ok());
    EXPECT_TRUE(old::Stamp(basis, kStandardBasisFileInformation, build).ok());
    return basis;
  }
};

TEST_F(StandardBasisUpdateTest, EveryWorkforceNumberOfTheWageRatesGetsOneGeneralEntry) {
  // The first list fills the general entries (2307), the second the wage rates (2309).
  ASSERT_TRUE(old::WriteWorkforceNumbers(std_, {"2", "2", ""}, {"1", "3"}).ok());
  EXPECT_EQ(Update(old::kUnstamped), 1);
  // The second "2" goes, the empty number is 1, and 3 gets the first free name.
  EXPECT_EQ(EntriesOf(2307), (Texts{"Item 1", "Item 3", "Item 2"}));
  // Surviving entries keep their places and the added 3 comes last, although it takes the freed
  // name "Item 2". Order and name numbers can therefore differ.
  EXPECT_EQ(FieldColumn(2307, "CwWorkforceNumber"), (Texts{"2", "1", "3"}));
  EXPECT_EQ(FieldColumn(2309, "CwWorkforceNumber"), (Texts{"1", "3"}));
}

TEST_F(StandardBasisUpdateTest, EmptyWageRatesAreWorkforceOneAndAnEmptyGeneralSetGetsIt) {
  ASSERT_TRUE(old::WriteWorkforceNumbers(std_, {}, {"", "4"}).ok());
  EXPECT_EQ(Update(old::kUnstamped), 1);
  // The empty number is written back to the wage rates as "1", so both sets agree afterwards.
  EXPECT_EQ(FieldColumn(2309, "CwWorkforceNumber"), (Texts{"1", "4"}));
  EXPECT_EQ(EntriesOf(2307), (Texts{"Item 1", "Item 2"}));
  EXPECT_EQ(FieldColumn(2307, "CwWorkforceNumber"), (Texts{"1", "4"}));
}

TEST_F(StandardBasisUpdateTest, BuildBoundChangesApplyUpToTheirBuilds) {
  struct Case {
    old::Build build;
    const char* location;
    bool din_converted;
    bool wood;
    bool renamed;
  };
  // The builds come in pairs around each bound: 1420 is the last to get the renamed slots, 2704
  // the DIN conversion, 2725 the wood formwork and 3717 the new location name. An unstamped basis
  // is compared as a very large unsigned number and so takes none of them.
  const Case cases[] = {
      {1420, "New Delhi", true, true, true},
      {1421, "New Delhi", true, true, false},
      {2704, "New Delhi", true, true, false},
      {2705, "New Delhi", false, true, false},
      {2725, "New Delhi", false, true, false},
      {2726, "New Delhi", false, false, false},
      {3717, "New Delhi", false, false, false},
      {3718, " Bhopal ", false, false, false},
      {old::kUnstamped, " Bhopal ", false, false, false},
  };
  for (const Case& c : cases) {
    const std::string label = Label(c.build);
    FreshBasis();
    // Lines recorded for an earlier row would otherwise satisfy the check for "Equipment Rental"
    // at the end of this one.
    progress_->shown.clear();
    // The blanks around the value are part of the test: " Bhopal " is still recognised up to build
    // 3717, and it stays as written, blanks included, when the change does not apply.
    ASSERT_TRUE(old::WriteSlots(std_, "Standard Basis Input File", {{"Project Location", " Bhopal ", ""}}).ok());
    ASSERT_TRUE(old::WriteSlots(std_, "Pipe Specs",
                                {{"GpPipingDesignCode", " DIN ", ""}, {"GpDINPipeThicknessOption", " T2 ", ""}})
                    .ok());
    ASSERT_TRUE(
        old::WriteItemSet(std_, "Wage Mixture Info", {{"Item 1", {{"CsConstructionWorkforceNumber", "5", ""}}}}).ok());
    ASSERT_TRUE(old::WriteItemSet(std_, "Equipment Rental Info", {{"Item 1", {{"CsContractNumber", "2", ""}}}}).ok());
    ASSERT_TRUE(old::WriteItemSet(std_, "Drawing Count Info", {{"Item 1", {{"CsContractNumber", "3", ""}}}}).ok());

    EXPECT_EQ(Update(c.build), 1) << label;
    EXPECT_EQ(ObjectValue("Standard Basis Input File", "Project Location"), c.location) << label;
    EXPECT_EQ(ObjectValue("Pipe Specs", "GpPipeFlangeRatingStandard"), c.din_converted ? "DIN EN" : "<none>") << label;
    EXPECT_EQ(ObjectValue("Pipe Specs", "GpPipeWallThicknessStandard"), c.din_converted ? "T2" : "<none>") << label;
    // The conversion moves the choice into the two standard slots and drops the old code, while a
    // basis it skips keeps " DIN " with its blanks.
    EXPECT_EQ(ObjectValue("Pipe Specs", "GpPipingDesignCode"), c.din_converted ? "<none>" : " DIN ") << label;
    EXPECT_EQ(ObjectValue("Civil Specs", "GpFormworkMaterialType"), c.wood ? "WOOD" : "<none>") << label;
    EXPECT_EQ(EntryValue(2308, "Item 1", "CwWorkforceNumber"), c.renamed ? "5" : "<none>") << label;
    // The rename is checked from both sides: the rental entry must gain the new slot, and in the
    // next line the drawing entry must have lost the old one.
    EXPECT_EQ(EntryValue(2315, "Item 1", "CsContractorNumber"), c.renamed ? "2" : "<none>") << label;
    EXPECT_EQ(EntryValue(2325, "Item 1", "CsContractNumber"), c.renamed ? "<none>" : "3") << label;
    EXPECT_EQ(Shown("85 3 Equipment Rental"), c.renamed) << label;
  }
}

TEST_F(StandardBasisUpdateTest, TheSingleInsulationScheduleBecomesHotOrColdByItsFirstLetter) {
  struct Case {
    const char* schedule;  // null: none
    bool old_file;         // "INSSPC.DAT" in the scenario
    const char* hot;
    const char* cold;
  };
  // With the old file present, a first letter C gives a cold schedule, M the medium hot one, and X
  // an empty hot one. "MySched" also begins with M, but without the file its name is kept as the
  // hot schedule. With no schedule stored, the file alone sets both.
  const Case cases[] = {
      {"CSCHED", true, "<none>", "ColdSched"},  {"XSCHED", true, "", "<none>"},
      {"MSCHED", true, "MedSched", "<none>"},   {"MySched", false, "MySched", "<none>"},
      {nullptr, true, "MedSched", "ColdSched"}, {nullptr, false, "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.schedule != nullptr ? c.schedule : "none") + (c.old_file ? " +old" : "");
    FreshBasis();
    // A file put there for an earlier row would change the outcome of a row that expects none.
    std::filesystem::remove(scenario_ / "INSSPC.DAT");
    if (c.old_file) pl::fs::testing::PutFile(scenario_ / "INSSPC.DAT");
    if (c.schedule != nullptr) {
      ASSERT_TRUE(old::WriteSlots(std_, "Inslulation Specs", {{"GpInsulationSchedule", c.schedule, ""}}).ok());
    }
    EXPECT_EQ(Update(old::kUnstamped), 1) << label;
    EXPECT_EQ(ObjectValue("Inslulation Specs", "GpHotInsulationSchedule"), c.hot) << label;
    EXPECT_EQ(ObjectValue("Inslulation Specs", "GpColdInsulationSchedule"), c.cold) << label;
  }
}

TEST_F(StandardBasisUpdateTest, ThePipelineAreaFlagIsRenamedAndLockedOutsideTemplates) {
  // "Pipline Area Flag" is the slot's old name and must keep this spelling, or there would be
  // nothing to rename.
  ASSERT_TRUE(old::WriteSlots(std_, "Standard Basis Input File", {{"Pipline Area Flag", "Y", ""}}).ok());
  EXPECT_EQ(Update(old::kUnstamped), 1);
  EXPECT_EQ(ObjectValue("Standard Basis Input File", "Pipeline Area Flag"), "Y");
  EXPECT_EQ(ObjectValue("Standard Basis Input File", "Pipline Area Flag"), "<none>");

  const auto editable = [this](const char* slot) {
    CplGenericObject specs(1, std_.c_str(), "Standard Basis Input File");
    CplFacet facet;
    if (specs.GetFacet(slot, "Editable", facet) == 0) return std::string("<none>");
    CplString text;
    facet.GetValue(text);
    return text.str();
  };
  EXPECT_EQ(editable("Pipeline Area Flag"), "0");
  EXPECT_EQ(editable("Base Currency"), "0");
  // Outside template mode the currency symbol gets no facet at all, while the other two slots are
  // locked with "0".
  EXPECT_EQ(editable("Currency Symbol"), "<none>");

  // The mode is global, so it is switched off right after the update and before any check. The
  // second run works on the already renamed slot: its lock turns to "1", but the base currency
  // stays locked.
  CplOpenMode::SetTemplateMode(1);
  EXPECT_EQ(Update(old::kUnstamped), 1);
  CplOpenMode::SetTemplateMode(0);
  EXPECT_EQ(editable("Pipeline Area Flag"), "1");
  EXPECT_EQ(editable("Currency Symbol"), "1");
  EXPECT_EQ(editable("Base Currency"), "0");
}

TEST_F(StandardBasisUpdateTest, AFittingsFileIsCopiedInOnlyByAPlainName) {
  const std::filesystem::path fittings = MakeInstallDir("CustomExternalFittingsDir", "fittings");
  pl::fs::testing::PutFile(fittings / "IP" / "CUSTOM.DAT", "custom fittings");
  // This file really exists one level above "IP", where "../secret" would lead. The name must
  // therefore be refused for its form, not because the file is missing.
  pl::fs::testing::PutFile(fittings / "secret.DAT", "not a fittings file");
  struct Case {
    const char* name;
    bool copied;
  };
  const Case cases[] = {{"CUSTOM", true}, {"MISSING", false}, {"../secret", false}, {"..\\secret", false}};
  for (const Case& c : cases) {
    FreshBasis();
    std::filesystem::remove(scenario_ / "FITSPC.DAT");
    // Message boxes pile up over the rows, so each row compares with the count from before its own
    // update.
    const size_t boxes_before = boxes_.boxes().size();
    ASSERT_TRUE(old::WriteSlots(std_, "Pipe Specs", {{"GpFittingSpecFilename", c.name, ""}}).ok());
    EXPECT_EQ(Update(old::kUnstamped), 1) << c.name;
    if (c.copied) {
      EXPECT_EQ(pl::fs::testing::GetFile(scenario_ / "FITSPC.DAT"), "custom fittings");
      // Once the file is copied the slot is removed; after a refusal the name stays, as checked
      // further down.
      EXPECT_EQ(ObjectValue("Pipe Specs", "GpFittingSpecFilename"), "<none>");
      EXPECT_EQ(boxes_.boxes().size(), boxes_before);
      continue;
    }
    EXPECT_FALSE(std::filesystem::exists(scenario_ / "FITSPC.DAT")) << c.name;
    EXPECT_EQ(ObjectValue("Pipe Specs", "GpFittingSpecFilename"), c.name);
    ASSERT_EQ(boxes_.boxes().size(), boxes_before + 1) << c.name;
    // A name with a path gets the same message as a plain name without a file, with the name
    // repeated as it was stored.
    EXPECT_EQ(boxes_.boxes().back().text, std::string("Error in updating Pipe Specifications!  Fittings file ") +
                                              c.name + ".DAT could not be located.");
  }
}

TEST_F(StandardBasisUpdateTest, OnlyBasesStampedUpTo1600GetAScheduleFileStampedAsTheyWere) {
  struct Case {
    old::Build build;
    bool schedule;
  };
  // 1600 and 1601 stand on either side of the limit and 1 is the lowest stamp that counts. An
  // unstamped basis gets no schedule file.
  const Case cases[] = {{1600, true}, {1, true}, {1601, false}, {old::kUnstamped, false}};
  for (const Case& c : cases) {
    const std::string basis = LibraryBasis(c.build);
    const std::string schedule = (std::filesystem::path(basis).parent_path() / "SCHD").string();
    // The rows share one directory, so a schedule file made for 1600 would still be there for
    // 1601.
    pl::IgnoreFailure(pl::core::DeleteObjectFile(schedule), "none there at first");
    EXPECT_EQ(CplOVRLib::UpdateSTDToCurVer(0, basis.c_str(), nullptr, nullptr), 1) << Label(c.build);
    EXPECT_EQ(Stamp(basis), kProgramBuild) << Label(c.build);
    // The schedule file carries the stamp from before the upgrade, while the basis already has the
    // program's. The build is dereferenced just for rows that expect a schedule, as an unstamped
    // one holds no number.
    EXPECT_EQ(FileValue(schedule, pl::core::kScheduleFileInformation, pl::core::kBuildStampSlot),
              c.schedule ? std::to_string(*c.build) : "<none>")
        << Label(c.build);
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(StandardBasisUpdateTest, ANewerBasisIsWarnedOfOnlyOutsideAProjectAndStampedLower) {
  const std::string basis = LibraryBasis(4500);
  // An empty project name counts as none, like the null used in the test above.
  EXPECT_EQ(CplOVRLib::UpdateSTDToCurVer(0, basis.c_str(), "", nullptr), 1);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, kWarningCaption);
  EXPECT_EQ(boxes_.boxes()[0].icon, pl::ui::BoxIcon::kWarning);
  // The stamp goes down from 4500 to the program's build, so the warning would not come a second
  // time.
  EXPECT_EQ(Stamp(basis), kProgramBuild);
  EXPECT_FALSE(Shown("open Updating basis file")) << "a newer basis takes no data update";

  ASSERT_TRUE(old::Stamp(std_, kStandardBasisFileInformation, 4500).ok());
  EXPECT_EQ(CplOVRLib::UpdateSTDToCurVer(1, "STD", "P1", "BaseCase"), 1);
  // Still the one box from the library basis: inside a project the newer stamp is lowered without
  // a warning.
  EXPECT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(Stamp(std_), kProgramBuild);
}

TEST_F(StandardBasisUpdateTest, AnOlderBasisIsUpdatedInAProgressWindowThenStamped) {
  // 3000 is below the 3717 bound of the location change, which makes "New Delhi" proof that the
  // data update ran.
  ASSERT_TRUE(old::Stamp(std_, kStandardBasisFileInformation, 3000).ok());
  ASSERT_TRUE(old::WriteSlots(std_, "Standard Basis Input File", {{"Project Location", "Bhopal", ""}}).ok());
  EXPECT_EQ(CplOVRLib::UpdateSTDToCurVer(1, "STD", "P1", "BaseCase"), 1);
  EXPECT_EQ(ObjectValue("Standard Basis Input File", "Project Location"), "New Delhi");
  EXPECT_EQ(Stamp(std_), kProgramBuild);
  ASSERT_FALSE(progress_->shown.empty());
  EXPECT_EQ(progress_->shown.front(), "open Updating basis file");
  // The last "close" belongs to the link rebuild, which opens a window of its own after the one
  // for the basis file has closed.
  EXPECT_EQ(progress_->shown.back(), "close");
  EXPECT_TRUE(Shown("90 3 Processing contracts"));

  progress_->shown.clear();
  // The first run left the program's build as the stamp, so now neither the data update nor the
  // link rebuild runs, and no window opens.
  EXPECT_EQ(CplOVRLib::UpdateSTDToCurVer(1, "STD", "P1", "BaseCase"), 1);
  EXPECT_TRUE(progress_->shown.empty()) << "a basis at the program's build is only stamped";
  // A file that cannot be bound ends the upgrade at once with 0.
  EXPECT_EQ(CplOVRLib::UpdateSTDToCurVer(1, (dir_ / "none" / "STD").c_str(), "P1", "BaseCase"), 0);
}

}  // namespace
}  // namespace pl::upgrade::testing
