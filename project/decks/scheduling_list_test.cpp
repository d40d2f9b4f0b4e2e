#include "project/objecttree/scheduling_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/fs/test_files.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/testing/home_test.h"

namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::GetFile;

class SchedulingListTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // A component of the sample area with its schedule flag and reference number.
  static void PutComponent(const char* name, std::optional<double> flag, double reference) {
    CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project.IsValid(), 1);
    CplProjectObject area("__AREA__Area 1 ", 155, project, 0);
    ASSERT_EQ(area.IsValid(), 1);
    CplProjectObject component(name, 1705, area, 1);
    ASSERT_EQ(component.IsValid(), 1) << name;
    ASSERT_EQ(component.SetValue("__pl__REFERENCE_NUMBER", reference, "", 0), 1);
    if (flag) {
      ASSERT_EQ(component.SetValue("CpScheduleDetails", *flag, "", 0), 1);
    }
  }
};

TEST_F(SchedulingListTest, OnlyFlaggedEquipmentOfTheScheduledKindsIsListed) {
  PutComponent("DCP CENTRIF   P-101", 1, 1);
  PutComponent("E   VESSEL    V-1", 1, 7.6);  // written truncated
  PutComponent("C   CENTRIF   C-1", 0, 8);
  PutComponent("Y   USER      Y-1", std::nullopt, 9);
  PutComponent("BPIP          L-1", 1, 10);   // not a kind the scheduler takes
  const stdfs::path output = dir_ / "schedule.txt";
  CreateEquipmentListForScheduling("P1", "BaseCase", output.c_str());
  EXPECT_EQ(GetFile(output), "1\n7\n");
}

TEST_F(SchedulingListTest, FailuresLeaveAnEmptyListOrAMessage) {
  const stdfs::path output = dir_ / "schedule.txt";
  CreateEquipmentListForScheduling("NOPROJECT", "BaseCase", output.c_str());
  EXPECT_TRUE(stdfs::exists(output));
  EXPECT_EQ(GetFile(output), "");

  std::string shown;
  const auto previous = pl::ui::SetMessageBoxSink([&shown](const pl::ui::MessageBoxRecord& box) {
    shown = box.caption + ": " + box.text;
  });
  CreateEquipmentListForScheduling("P1", "BaseCase", (dir_ / "missing" / "schedule.txt").c_str());
  pl::ui::SetMessageBoxSink(previous);
  EXPECT_EQ(shown, "Message: Cannot create equipment file");

  WriteAllAreaEquipment(nullptr, nullptr);  // nothing to write to: nothing happens
}

// The list replaces the file it is named whole: through a hard link to a
// scenario's file the scenario's stays as it was, and a scenario's own file
// is refused with the message.
TEST_F(SchedulingListTest, TheListReplacesItsFileWholeAndLeavesTheScenariosFiles) {
  PutComponent("DCP CENTRIF   P-101", 1, 1);
  const stdfs::path coa = archive_ / "P1" / "BaseCase" / "COA.DAT";
  const std::string scenario_file = GetFile(coa);
  ASSERT_FALSE(scenario_file.empty());
  struct Case {
    const char* name;
    stdfs::path output;
    const char* listed;  // the list at the output, or nothing when refused
  };
  const Case cases[] = {
      {"hard link to a scenario's file", dir_ / "linked.txt", "1\n"},
      {"the scenario's file", coa, nullptr},
      {"new file", dir_ / "new.txt", "1\n"},
  };
  stdfs::create_hard_link(coa, dir_ / "linked.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string shown;
    const auto previous = pl::ui::SetMessageBoxSink([&shown](const pl::ui::MessageBoxRecord& box) { shown = box.text; });
    CreateEquipmentListForScheduling("P1", "BaseCase", c.output.c_str());
    pl::ui::SetMessageBoxSink(previous);
    if (c.listed != nullptr) {
      EXPECT_EQ(GetFile(c.output), c.listed);
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_EQ(shown, "Cannot create equipment file");
    }
    EXPECT_EQ(GetFile(coa), scenario_file);
  }
}

}  // namespace
