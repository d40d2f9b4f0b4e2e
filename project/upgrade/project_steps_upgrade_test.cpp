// The upgrade steps around a project's own files: the cost basis date, the
// default simulator units and mappings, and the old connectivity.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/box_recorder.h"
#include "project/core/build_stamps.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"

namespace {

constexpr const char* kBasis = "Standard Basis Input File";
constexpr const char* kSchedule = "Schedule Adjustments";
constexpr const char* kYear = "Estimated Start Year of Basic Engineering";
constexpr const char* kMonth = "Estimated Start Month of Basic Engineering";
constexpr const char* kDay = "Estimated Start Day of Basic Engineering";

// Reads dates back as one text, so that a single comparison covers day, month and year, including
// the parts that are missing.
class ProjectStepsUpgradeTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // The schedule's date as "day/month/year"; "<no slot>" parts when missing.
  std::string ScheduleDate() {
    return Slot("STD", kSchedule, "PsEngineeringStartDay") + "/" + Slot("STD", kSchedule, "PsEngineeringStartMonth") +
           "/" + Slot("STD", kSchedule, "PsEngineeringStartYear");
  }
  std::string BasisDate() {
    return Slot("STD", kBasis, kDay) + "/" + Slot("STD", kBasis, kMonth) + "/" + Slot("STD", kBasis, kYear);
  }
  // Returns void because the fatal ASSERT macros need it; a failure in here ends this helper, not
  // the test that called it.
  void RemoveBasisDate() {
    ASSERT_TRUE(pl::core::OpenFileForWriting(File("STD")).ok());
    for (const char* slot : {kYear, kMonth, kDay}) {
      pl::IgnoreFailure(pl::core::DeleteSlot(File("STD"), kBasis, slot), "some are not there");
    }
    ASSERT_TRUE(pl::core::SaveAndCloseFile(File("STD")).ok());
  }
};

// The cases run in sequence on the same STD file, each starting from what the one before left, so
// their order and the resets between them matter.
TEST_F(ProjectStepsUpgradeTest, CostBasisDateFillsOrReplacesTheBasisAndTellsTheSchedule) {
  const std::string year = pl::core::CostBasisYear();
  // Pins the default year: the default date expected below is 1/JAN/24.
  ASSERT_EQ(year, "24");
  Put("STD", kSchedule, {{"PsEngineeringStartDay", "9"}});

  // With the flag, a complete basis hands its own date on.
  Put("STD", kBasis, {{kYear, "2019"}, {kMonth, "MAR"}, {kDay, "15"}});
  EXPECT_EQ(CplOVRLib::UpdateCostBasisDate(*project_, 1), 1);
  EXPECT_EQ(BasisDate(), "15/MAR/2019");
  EXPECT_EQ(ScheduleDate(), "15/MAR/2019");

  // With the flag, a missing day is filled and the schedule takes the defaults.
  RemoveBasisDate();
  Put("STD", kBasis, {{kYear, "2019"}, {kMonth, "MAR"}});
  EXPECT_EQ(CplOVRLib::UpdateCostBasisDate(*project_, 1), 1);
  // The basis keeps its own year and month and gains only day 1, while the schedule gets 1/JAN/24
  // and not the completed basis date.
  EXPECT_EQ(BasisDate(), "1/MAR/2019");
  EXPECT_EQ(ScheduleDate(), "1/JAN/" + year);

  // Without the flag, a basis without dates stays so, and so does the schedule.
  RemoveBasisDate();
  // The case before left day 1 in the schedule; with 9 put back, an unchanged 9 shows that the
  // schedule was not written.
  Put("STD", kSchedule, {{"PsEngineeringStartDay", "9"}});
  EXPECT_EQ(CplOVRLib::UpdateCostBasisDate(*project_, 0), 1);
  EXPECT_EQ(BasisDate(), "<no slot>/<no slot>/<no slot>");
  EXPECT_EQ(Slot("STD", kSchedule, "PsEngineeringStartDay"), "9");

  // Without the flag, the dates there are set to the defaults.
  Put("STD", kBasis, {{kYear, "2019"}});
  EXPECT_EQ(CplOVRLib::UpdateCostBasisDate(*project_, 0), 1);
  // Only the year was there, so only the year is replaced, by 24; the month and day are not added.
  // The schedule still receives the full default date.
  EXPECT_EQ(BasisDate(), "<no slot>/<no slot>/" + year);
  EXPECT_EQ(ScheduleDate(), "1/JAN/" + year);

  // The recorder has to be in place before the call whose message box it captures.
  pl::ui::ScopedBoxRecorder boxes;
  CplProject invalid(0, "NoSuchProject", "BaseCase", 0, nullptr, nullptr, 0);
  EXPECT_EQ(CplOVRLib::UpdateCostBasisDate(invalid, 1), 0);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "Invalid Project.");
  EXPECT_EQ(boxes.boxes()[0].caption, "Message");
}

TEST_F(ProjectStepsUpgradeTest, SimulatorUnitsAndMappingsComeFromTheDefaultsUpToBuild3500) {
  struct Case {
    // Unsigned, so the -1 case becomes the largest unsigned long and is handled like any build
    // above 3500.
    unsigned long build;
    const char* simulator;
    int result;
    // Kept apart from the result: at build 3500 an empty simulator name gives 1 although no
    // defaults are taken.
    bool taken;
  };
  const Case cases[] = {
      {3501, "SimSci", 0, false},
      {static_cast<unsigned long>(-1), "SimSci", 0, false},
      {3500, "", 1, false},
      {3500, "SimSci", 1, true},
  };
  // The cases share one project, and what the defaults add to ZYRUNTUN and projinfo is not reset
  // between them. The case that takes them must therefore stay last, or the "<no slot>" checks of
  // a later case would fail.
  for (const Case& c : cases) {
    Put("proc", "PELORIN sizer options", {{"source type", c.simulator}});
    Put("map", "Mapping TOWER Tray Type", {{"SIEVE", "OLD"}, {"USER TRAY", "X"}});
    Put("map", "User Mapping", {{"KEEP", "Y"}});
    const std::string label = std::to_string(c.build) + " " + c.simulator;
    EXPECT_EQ(CplOVRLib::UpdateSimulatorUnitsFile(c.build, project_.get()), c.result) << label;
    EXPECT_EQ(CplOVRLib::UpdateMappingsFile(c.build, project_.get()), c.result) << label;
    EXPECT_EQ(Slot("ZYRUNTUN", "definitions object name", "PSIA"), c.taken ? "PSIA" : "<no slot>") << label;
    EXPECT_EQ(Slot("projinfo", "Project Information", "Units of Measure File"), c.taken ? "DEFAULT" : "<no slot>");
    EXPECT_EQ(Slot("map", "Mapping TOWER Tray Type", "SIEVE"), c.taken ? "SIEVE" : "OLD") << label;
    // The user's slot disappears when the defaults are taken: the mapping object is replaced as a
    // whole, not merged slot by slot.
    EXPECT_EQ(Slot("map", "Mapping TOWER Tray Type", "USER TRAY"), c.taken ? "<no slot>" : "X") << label;
    EXPECT_EQ(Slot("map", "Mapping TOWER Packing Type", "PALL RINGS"), c.taken ? "PALL" : "<no object>") << label;
    // This object keeps its slot in each case, even when the defaults are taken.
    EXPECT_EQ(Slot("map", "User Mapping", "KEEP"), "Y") << label;
    EXPECT_EQ(Slot("projinfo", "Project Information", "Component Map File"), c.taken ? "DEFAULT" : "<no slot>");
  }
  // Build 3500 would be accepted with a project, so the 0 comes from the null pointer.
  EXPECT_EQ(CplOVRLib::UpdateSimulatorUnitsFile(3500, nullptr), 0);
  EXPECT_EQ(CplOVRLib::UpdateMappingsFile(3500, nullptr), 0);
}

TEST_F(ProjectStepsUpgradeTest, ConnectivityIsRemovedFromValidProjectsOnly) {
  EXPECT_EQ(CplOVRLib::RemoveEquipmentConnectivity(project_.get()), 1);
  EXPECT_EQ(CplOVRLib::RemoveEquipmentConnectivity(nullptr), 0);
  // An accessor for a project that does not exist is refused just like a null pointer.
  CplProject invalid(0, "NoSuchProject", "BaseCase", 0, nullptr, nullptr, 0);
  EXPECT_EQ(CplOVRLib::RemoveEquipmentConnectivity(&invalid), 0);
}

}  // namespace
