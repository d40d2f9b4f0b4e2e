// Steps after a simulator import on a simulation case written by the test
// and the recording property library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"
#include "project/objecttree/sim_case.h"

namespace pl::costengine {
namespace {

using testing::kProject;
using testing::kScenario;

using Slots = std::vector<std::pair<std::string, std::string>>;

// Runs the steps that follow a simulator import and checks what they leave in the object files
// "proc", "OP" and "UTILITY" or hand back. A test writes its simulation case with Put, which saves
// and closes the file, calls a CplAppTasks method, then looks at slots through Read or at the
// calls the property library recorded. Those recorded calls and the preset answers are state
// shared between tests, so they are reset on both sides of each one. Within a test they add up,
// which some of the expected counts rely on.
class ImportStepsTest : public testing::CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    // Reset after the base set-up, so a test counts only the calls made from its own body.
    proplib::ResetState();
  }
  void TearDown() override {
    proplib::ResetState();
    CostedProjectTest::TearDown();
  }
  // Adds to what is there: the file is created only when it cannot be opened, and a later call for
  // the same object keeps its other slots and overwrites those named again. A failed ASSERT leaves
  // only this helper, not the test that called it.
  static void Put(const char* file, const std::string& object, const Slots& slots) {
    if (!core::OpenFileForWriting(file).ok()) {
      ASSERT_TRUE(core::CreateObjectFile(file).ok()) << file;
    }
    ASSERT_TRUE(core::EnsureObject(file, object).ok());
    for (const auto& [slot, value] : slots) ASSERT_TRUE(core::PutText(file, object, slot, value).ok()) << slot;
    ASSERT_TRUE(core::SaveAndCloseFile(file).ok());
  }
  static std::string Read(const char* file, const char* object, const char* slot) {
    EXPECT_TRUE(core::OpenFileForReading(file).ok());
    std::string text = core::ReadTextOr(file, object, slot, "<none>");
    EXPECT_TRUE(core::CloseFile(file).ok());
    return text;
  }
  // A flowsheet of blocks with their models.
  static void PutFlowsheet(const char* flowsheet, const Slots& blocks) {
    Put("proc", "_parent_object_", {{flowsheet, ""}});
    Slots listed = {{"__CLASS_ID__", "205"}};
    for (const auto& [block, model] : blocks) {
      // The flowsheet names its blocks as slots without a value; the model is kept in the block's
      // own object.
      listed.emplace_back(block, "");
      Put("proc", block, {{"__CLASS_ID__", "405"}, {"ITEM MODEL", model}});
    }
    Put("proc", flowsheet, listed);
  }
  // Takes over the list: the texts are copied out before it is deleted, so call this once per list
  // and do not use the pointer afterwards.
  static std::vector<std::string> Texts(void* list) {
    std::vector<std::string> texts = static_cast<CStrList*>(list)->Texts();
    list2_delete(static_cast<CStrList*>(list));
    return texts;
  }
};

TEST_F(ImportStepsTest, TheElectricityPriceBecomesTheOperatingUnitCost) {
  Put("proc", "Power", {{"UTILITY COMPONENT", "ELECTRICITY"}});
  Put("proc", "Free", {{"UTILITY COMPONENT", "ELECTRICITY"}});
  // Put writes texts only, so the prices, numbers with a unit, need a writing session of their
  // own.
  ASSERT_TRUE(core::OpenFileForWriting("proc").ok());
  ASSERT_TRUE(core::PutNumber("proc", "Power", "PURCHASE PRICE", 0.0825, "$/KWH").ok());
  ASSERT_TRUE(core::PutNumber("proc", "Free", "PURCHASE PRICE", 0, "$/KWH").ok());
  ASSERT_TRUE(core::SaveAndCloseFile("proc").ok());
  Put("OP", "Operating Unit Costs", {{"Electricity", "0.05\nCOST/KWH"}, {"Steam", "1.5\nCOST/KLB"}});

  // A zero price changes nothing.
  EXPECT_EQ(CplAppTasks::ModifyOpcostVal("Free", "ELECTRICITY", "PURCHASE PRICE"), 1);
  EXPECT_EQ(Read("OP", "Operating Unit Costs", "Electricity"), "0.05\nCOST/KWH");
  // The component matches without regard to case; the number is written
  // "%8.2LE" with the slot's own unit.
  EXPECT_EQ(CplAppTasks::ModifyOpcostVal("Power", "ELECTRICITY", "PURCHASE PRICE"), 1);
  // 0.0825 becomes "8.25E-02", which fills the eight places exactly, so no leading blank appears.
  // The unit after the line break is the one the slot had.
  EXPECT_EQ(Read("OP", "Operating Unit Costs", "Electricity"), "8.25E-02\nCOST/KWH");
  EXPECT_EQ(Read("OP", "Operating Unit Costs", "Steam"), "1.5\nCOST/KLB");
  // No slot of the component: the costs are written back as they were.
  EXPECT_EQ(CplAppTasks::ModifyOpcostVal("Power", "GAS", "PURCHASE PRICE"), 1);
  EXPECT_EQ(Read("OP", "Operating Unit Costs", "Electricity"), "8.25E-02\nCOST/KWH");
}

TEST_F(ImportStepsTest, SpecialBlocksListMainColumnsFirstAndFlashesByModel) {
  PutFlowsheet("FS-A", {{"A1", "WYSTRAL"},
                        {"C2 - MAIN COLUMN", "COLUMN"},
                        {"B - MAIN COLUMN - MAIN COLUMN", "TOWR"},
                        {"D1", "ULBRENN"},
                        {"D2", "varnok"},
                        {"D3", "Flash"},
                        {"P1", "PUMP"}});
  // This object is not listed under "_parent_object_", yet its block is expected below, so a
  // flowsheet need not be named there to be searched.
  Put("proc", "_other_object_", {{"__CLASS_ID__", "205"}, {"Z - MAIN COLUMN", ""}});
  Put("proc", "Z - MAIN COLUMN", {{"ITEM MODEL", "SCDS"}});
  void* lists[4] = {};
  ASSERT_TRUE(core::OpenFileForReading("proc").ok());
  // The file has to be open for reading around this call. The lists come in pairs, parent and
  // block at the same index.
  CplAppTasks::zyr_rw_get_specialblock_list_Api(&lists[0], &lists[1], &lists[2], &lists[3]);
  ASSERT_TRUE(core::CloseFile("proc").ok());
  // Read together with the next list: "_other_object_" at index 1 is the parent of "Z - MAIN
  // COLUMN" at index 1, the other three belong to FS-A.
  EXPECT_EQ(Texts(lists[0]), (std::vector<std::string>{"FS-A", "_other_object_", "FS-A", "FS-A"}));
  EXPECT_EQ(Texts(lists[1]),
            (std::vector<std::string>{"C2 - MAIN COLUMN", "Z - MAIN COLUMN", "A1", "B - MAIN COLUMN - MAIN COLUMN"}))
      << "main columns first; a name holding the text twice is another column";
  EXPECT_EQ(Texts(lists[2]), (std::vector<std::string>{"FS-A", "FS-A", "FS-A"}));
  // "varnok" and "Flash" count in the case they are written in; the pump P1 is in neither block
  // list.
  EXPECT_EQ(Texts(lists[3]), (std::vector<std::string>{"D1", "D2", "D3"}));
}

TEST_F(ImportStepsTest, BlockPreparationAddsTheNamedSlotsToParentsAndSubstitutes) {
  PutFlowsheet("FS-A", {{"T1", "COLUMN"}, {"T2", "COLUMN"}, {"F1", "FLASH"}});
  Put("proc", "_substitute_parent_object_", {{"SUB", ""}});
  Put("proc", "SUB", {{"T1", ""}});
  Put("proc", "PELORIN sizer options", {{"source type", "Velora TRELIX"}});
  // The empty name in the middle must not end the run through the names: the reboiler after it is
  // still expected.
  proplib::SetTowerNames({"T1 CONDENSER", "", "T1 REBOILER"});

  CStrList chosen;
  chosen.Append("T1");
  chosen.Append("F1");
  CplAppTasks::zyr_rw_blocks_init_Api(1, kProject, kScenario, &chosen);
  EXPECT_EQ(proplib::CurrentState().calls, (std::vector<std::string>{"tw_init_main|0", "tw_init_main|1"}))
      << "only the chosen blocks, columns first";
  EXPECT_EQ(Read("proc", "FS-A", "T1 CONDENSER"), "");
  EXPECT_EQ(Read("proc", "FS-A", "T1 REBOILER"), "");
  EXPECT_EQ(Read("proc", "SUB", "T1 REBOILER"), "") << "a substitute parent listing the block";

  // Simulator type 1 keeps the names to itself.
  Put("proc", "PELORIN sizer options", {{"source type", "Flowmar"}});
  proplib::SetTowerNames({"T2 CONDENSER"});
  CplAppTasks::zyr_rw_blocks_init_Api(1, kProject, kScenario, nullptr);
  // The recorder was not reset in between: two calls from the first run plus one each for T1, T2
  // and F1 make five.
  EXPECT_EQ(proplib::CurrentState().calls.size(), 5u) << "every block without a list";
  EXPECT_EQ(Read("proc", "FS-A", "T2 CONDENSER"), "<none>");

  // A valid case, so that each refusal below has one cause: an unknown parent, no case, an empty
  // block name.
  CplSimCase sim_case(1, "proc", kProject, kScenario, 0, PL_SIMULATOR_B);
  EXPECT_EQ(CplAppTasks::PreprocessTower(project_.get(), &sim_case, "T1", "NO SUCH PARENT", 0), 0);
  EXPECT_EQ(CplAppTasks::PreprocessTower(project_.get(), nullptr, "T1", "FS-A", 0), 0);
  EXPECT_EQ(CplAppTasks::PreprocessTower(project_.get(), &sim_case, "", "FS-A", 0), 0);
}

TEST_F(ImportStepsTest, ClassificationCallsTheLibraryForValidArguments) {
  Put("proc", "proc", {});
  CStrList streams;
  streams.Append("S1");
  // One stream name longer than the library is given: of its 300 characters, 255 arrive in the
  // recorded call below.
  streams.Append(std::string(300, 'x').c_str());
  CplAppTasks::ClassifySimulationStreams(1, kProject, kScenario, streams);
  CplAppTasks::zyr_util_fluid_classifier_Api(1, kProject, kScenario);
  EXPECT_EQ(proplib::CurrentState().calls,
            (std::vector<std::string>{"fl_class_classify_individual_fluid_api|S1",
                                      "fl_class_classify_individual_fluid_api|" + std::string(255, 'x'),
                                      "fl_class_classify_fluids_api_wrap"}));
  CplSimCase sim_case(1, "proc", kProject, kScenario, 0, PL_SIMULATOR_B);
  EXPECT_EQ(CplAppTasks::ClassifyFluid(&sim_case, project_.get(), ""), 0);
  EXPECT_EQ(CplAppTasks::ClassifyFluid(nullptr, project_.get(), "S1"), 0);
  // An answer other than 0 tells a result passed on from the library from the refusals above,
  // which return 0 as well.
  proplib::SetAnswer("fl_class_classify_individual_fluid_api", 7);
  EXPECT_EQ(CplAppTasks::ClassifyFluid(&sim_case, project_.get(), "S1"), 7);
}

TEST_F(ImportStepsTest, ConfigurationTypesUtilitiesAndStaleWorkFiles) {
  for (const auto& [class_id, expected] :
       std::vector<std::pair<unsigned long, int>>{{1805, 1}, {1905, 1}, {2005, 1}, {2205, 0}, {0, 0}}) {
    // Starts at a value that is never expected, so a 0 shows that the method set it.
    // DevelopUpdate_Api builds a streams configuration for type 1 and a plain one otherwise.
    int type = -1;
    EXPECT_EQ(CplAppTasks::DevelopConfigGetType_Api(class_id, type), 1);
    EXPECT_EQ(type, expected) << class_id;
  }
  // Has to come before the Put below, which creates the file.
  EXPECT_EQ(CplAppTasks::zyr_main_utility_process_Api(), 0) << "no utilities file";
  Put("UTILITY", "Process Utilities Description", {{"Steam", "LP"}});
  EXPECT_EQ(CplAppTasks::zyr_main_utility_process_Api(), 1);

  for (const char* file : {"PROCCN", "procbk", "REP_GEN"}) ASSERT_TRUE(core::CreateObjectFile(file).ok());
  // Committed first, so that the files are on disk and their absence afterwards is the work of the
  // clearing step.
  ASSERT_TRUE(core::CommitOpenFiles().ok());
  EXPECT_EQ(CplAppTasks::ClearOldProcessData_Api(), 0);
  for (const char* file : {"PROCCN.aee", "procbk.aee", "REP_GEN.aee"}) EXPECT_FALSE(fs::Exists(file)) << file;
}

}  // namespace
}  // namespace pl::costengine
