// Test fixture of the cost-engine tasks: the default installation in a
// temporary home, the module started, and a current project of one area and
// the pumps P-1 and P-2 (reference numbers 1 and 2) with its reference cross
// file written; the engine is the installed stand-in.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/lists/cpl_string.h"
#include "platform/process/app_utils.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/core/current_project.h"
#include "project/core/pl_types.h"
#include "project/core/scenario_dirs.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/testing/home_test.h"
#include "project/testing/reference_numbers_access.h"

namespace pl::costengine::testing {

namespace stdfs = std::filesystem;

constexpr const char* kProduct = "Velora Pelorin";
constexpr const char* kProject = "Costed";
constexpr const char* kScenario = "BaseCase";

// Components are named by their 14-character model key and their name.
constexpr const char* kPump1 = "DCP CENTRIF   P-1";
constexpr const char* kPump2 = "DCP CENTRIF   P-2";

// A specs type as the entry points take it, from its number.
inline PL_SPECS_TYPE Specs(int type) { return static_cast<PL_SPECS_TYPE>(type); }

// A project of one area and the pumps P-1 and P-2 (reference numbers 1 and
// 2), current, with its reference cross file written; the engine is the
// installed stand-in.
class CostedProjectTest : public project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    ASSERT_EQ(plInit(kProduct), 1);
    ASSERT_EQ(plLogin(nullptr, nullptr), 1);
    char from[] = "BaseCase";
    char to[] = "BaseCase";
    ASSERT_EQ(pl::facade::CopyProject("US_IP", kProject, 1, from, to, 0), 1);
    project_ = std::make_unique<project::testing::ReferenceNumbersAccess>(1, kProject, kScenario, 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    ASSERT_EQ(pl::facade::SetCurrentProjectScenario(kProject, kScenario), 1);
    CplProjectObject area("Area 1", pl::classes::kAreaClass, *project_, 1);
    ASSERT_EQ(area.IsValid(), 1);
    area.SetValue("ArAreaSubAreaTitle", "Area 1", 0);
    area.Commit();
    for (int number : {1, 2}) {
      const std::string name = "P-" + std::to_string(number);
      CplProjectObject pump(name.c_str(), pl::classes::kComponentClass, "DCP CENTRIF", area, 1);
      ASSERT_EQ(pump.IsValid(), 1);
      pump.SetValue("__pl__REFERENCE_NUMBER", std::to_string(number).c_str(), 0);
      pump.SetValue("CpItemDescription", "Feed pump", 0);
      pump.Commit();
    }
    ASSERT_EQ(project_->WriteAllReferenceNumbers(), 1);
    working_ = InstallDir("WorkingDir");
    ASSERT_TRUE(fs::AtomicWriteFile("SPEC1.TMP", "deck").ok());
  }
  void TearDown() override {
    process::SetLaunchTimeout(std::nullopt);
    project_.reset();
    plTerminate();
    InstalledHomeTest::TearDown();
  }

  std::string Slot(const char* component, const char* slot) {
    CplProjectObject object(component, pl::classes::kComponentClass, *project_, 0);
    CplSlot value;
    CplString text;
    if (object.IsValid() == 0 || object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.Text();
  }
  void ClearCosts() {
    for (const char* name : {kPump1, kPump2}) {
      CplProjectObject object(name, pl::classes::kComponentClass, *project_, 0);
      for (const char* slot :
           {"SUMMARY COSTS", "DIRECT COSTS", "EQUIPMENT COSTS", "TOTAL WEIGHT", "EQUIPMENT WEIGHT", "WEIGHTS"}) {
        object.DeleteAttribute(slot);
      }
    }
  }
  // The cost files of an earlier run, as the fixture has them.
  void PlaceEarlierCostFiles() {
    for (const char* name : {"eqp_cost.tmp", "eqp_wt.tmp"}) {
      ASSERT_TRUE(fs::CopyFile((working_ / "fixtures" / "engine-basic" / name).string(), name).ok());
    }
  }

  std::unique_ptr<project::testing::ReferenceNumbersAccess> project_;
  stdfs::path working_;
};

}  // namespace pl::costengine::testing
