#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/fs/test_child.h"
#include "platform/fs/tree.h"
#include "platform/fs/unique_fd.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/test_hooks.h"
#include "platform/proplib/proplib.h"
#include "platform/sqlite/sqlite.h"
#include "platform/ui/box_recorder.h"
#include "platform/vdb/engine.h"
#include "project/config/streams_config.h"
#include "project/core/class_ids.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/testing/home_test.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/dump_proc.h"
#include "simimport/testing/named_shares.h"
#include "simimport/testing/scenario_test_support.h"

namespace {

namespace stdfs = std::filesystem;

class SimulatorDataTest : public pl::simimport::testing::ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    pl::vdb::RegisterEngine();
    project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    pl::proplib::ResetState();
  }
  void TearDown() override {
    project_.reset();
    // The share the test's last load left open goes with the test.
    CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
    ScenarioFixture::TearDown();
  }

  std::string FileOf(const char* name) const { return (stdfs::path(project_->Path()) / name).string(); }

  // A scenario that holds a read simulation: an input file and a flowsheet list.
  void HoldSimulation() {
    CplGenericObject information(0, FileOf("projinfo").c_str(), "Project Information", 1, nullptr, 1);
    ASSERT_EQ(information.SetValue("Input File", "/nowhere/case.xml", 0), 1);
    CplGenericObject flowsheets(0, FileOf("proc").c_str(), "_parent_object_", 1, nullptr, 1);
    ASSERT_EQ(flowsheets.SetValue("FS-1", "", 0), 1);
  }

  // Loads `share` as `simulator` would; the load's answer.
  static int Load(const std::filesystem::path& share, PL_SIMULATOR_TYPE simulator) {
    CplArchivedScenario scenario("P1", "BaseCase");
    scenario.SetSimulator(simulator);
    const int loaded = scenario.Load_SimulatorData(share.c_str());
    EXPECT_EQ(l_obj_commit(), 1);
    return loaded;
  }

  std::string DumpedProc() const {
    pl::Result<std::string> dump = pl::simimport::testing::DumpProc(ProcFile());
    EXPECT_TRUE(dump.ok()) << dump.status().message();
    return dump.ok() ? *dump : "";
  }

  // Every file of the scenario's cache directory with its bytes, but for the
  // shared-memory indexes of the object files, which any reader rewrites.
  std::map<std::string, std::string> ScenarioFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : stdfs::directory_iterator(scenario_)) {
      if (entry.path().extension() == ".aee-shm") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
  }

  // The names of the files that differ between two takes of ScenarioFiles.
  static std::string Changed(const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& after) {
    std::string names;
    for (const auto& [name, bytes] : after) {
      const auto was = before.find(name);
      if (was == before.end() || was->second != bytes) names += " " + name;
    }
    for (const auto& [name, bytes] : before) {
      if (after.count(name) == 0) names += " -" + name;
    }
    return names;
  }

  std::unique_ptr<CplProject> project_;
};

struct FirstLoad {
  const char* share;
  PL_SIMULATOR_TYPE simulator;
  const char* sign;  // what only that simulator's reading writes
};

void PrintTo(const FirstLoad& load, std::ostream* out) { *out << load.share; }

class FirstLoadTest : public SimulatorDataTest, public ::testing::WithParamInterface<FirstLoad> {};

// What the first load of a fresh scenario imports is what a reload of the
// same share imports, and both read the share as the simulator named.
TEST_P(FirstLoadTest, ImportsAsTheNamedSimulatorAsAReloadDoes) {
  const FirstLoad& c = GetParam();
  const stdfs::path share = Share(c.share, (std::string(c.share) + ".vds").c_str());
  pl::ui::ScopedBoxRecorder boxes;
  ASSERT_EQ(Load(share, c.simulator), 1);
  ASSERT_EQ(CplArchivedScenario::GetReloadParam(), 0) << "a first load";
  const std::string first = DumpedProc();
  EXPECT_NE(first.find(c.sign), std::string::npos);
  EXPECT_EQ(first.find("_@"), std::string::npos) << "no name qualified as another simulator's";

  ASSERT_EQ(Load(share, c.simulator), 1);
  ASSERT_EQ(CplArchivedScenario::GetReloadParam(), 1);
  EXPECT_EQ(DumpedProc(), first);
}

INSTANTIATE_TEST_SUITE_P(EachSimulator, FirstLoadTest,
                         ::testing::Values(FirstLoad{"F-A", PL_SIMULATOR_A, "\"Display Name\" text \"H1.M-101\""},
                                           FirstLoad{"F-B", PL_SIMULATOR_B, "\"INTERNAL MODEL (SIM)\""}),
                         [](const ::testing::TestParamInfo<FirstLoad>& info) {
                           return info.param.simulator == PL_SIMULATOR_A ? std::string("A") : std::string("B");
                         });

// Damaged shares, shares without what the import reads, and a load already
// holding the scenario are refused before anything is dropped: the
// scenario's files stay as the earlier load left them.
TEST_F(SimulatorDataTest, AShareThatCannotBeReadLeavesTheEarlierLoadWhole) {
  const stdfs::path good = Share("F-A", "F-A.vds");
  ASSERT_EQ(Load(good, PL_SIMULATOR_A), 1);
  const std::map<std::string, std::string> before = ScenarioFiles();
  ASSERT_NE(before.count("proc.aee"), 0u);

  const std::string whole = [&] {
    std::ifstream in(good, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  // A copy of the good share, changed by SQL on its tables.
  const auto changed = [&](const char* name, const char* sql) {
    const stdfs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << whole;
    auto db = pl::sqlite::Connection::Open(path.string(), "data share", pl::sqlite::OpenOptions{});
    EXPECT_TRUE(db.ok());
    if (db.ok()) {
      EXPECT_TRUE(db->Execute(sql).ok()) << db->LastMessage();
      EXPECT_TRUE(db->Close().ok());
    }
    return path;
  };
  const auto written = [&](const char* name, const std::string& bytes) {
    const stdfs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  constexpr const char* kMainFlowsheet =
      "SELECT value FROM record_values WHERE property = x'149049bbdb00453c9f0ace5f829dfa6a'"
      " AND record = (SELECT value FROM vds_info WHERE name = 'top_record')";
  const std::string dangling = std::string("CREATE TEMP TABLE gone AS ") + kMainFlowsheet +
                               ";"
                               "DELETE FROM record_values WHERE record IN gone;"
                               "DELETE FROM array_entries WHERE record IN gone;"
                               "DELETE FROM records WHERE id IN gone;";
  const std::string unreferenced =
      std::string("DELETE FROM record_values WHERE property = x'149049bbdb00453c9f0ace5f829dfa6a'");
  const struct {
    const char* what;
    stdfs::path share;
  } cases[] = {
      {"a missing file", dir_ / "missing.vds"},
      {"an empty file", written("empty.vds", "")},
      {"a truncated file", written("cut.vds", whole.substr(0, whole.size() / 2))},
      {"no top record", changed("no-top.vds", "DELETE FROM vds_info WHERE name = 'top_record'")},
      {"a top record that is not there",
       changed("gone-top.vds", "UPDATE vds_info SET value = zeroblob(16) WHERE name = 'top_record'")},
      {"no main flowsheet", changed("no-main.vds", unreferenced.c_str())},
      {"a main flowsheet that is not there", changed("dangling.vds", dangling.c_str())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pl::ui::ScopedBoxRecorder boxes;
    EXPECT_EQ(Load(c.share, PL_SIMULATOR_A), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find(c.share.filename().string()), std::string::npos) << boxes.boxes()[0].text;
    EXPECT_EQ(Changed(before, ScenarioFiles()), "");
  }

  {
    // Another process writing the scenario holds its directory so.
    const pl::fs::UniqueFd held(::open(scenario_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::flock(held.get(), LOCK_SH | LOCK_NB), 0);
    pl::ui::ScopedBoxRecorder boxes;
    EXPECT_EQ(Load(good, PL_SIMULATOR_A), 0) << "another process writes the scenario";
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("being changed by another process"), std::string::npos)
        << boxes.boxes()[0].text;
    EXPECT_EQ(Changed(before, ScenarioFiles()), "");
  }
  EXPECT_EQ(Load(good, PL_SIMULATOR_A), 1) << "the scenario is free again";
}

TEST_F(SimulatorDataTest, AnotherSimulatorIsRefusedBeforeTheSimulatorCaseIsTouched) {
  HoldSimulation();
  CplArchivedScenario scenario("P1", "BaseCase");
  scenario.SetSimulator(PL_SIMULATOR_WINSIM);
  scenario.SetReloadParam(1);
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(scenario.Load_SimulatorData("/nowhere/case.xml"), 0);
  ASSERT_EQ(boxes.boxes().size(), 1U);
  EXPECT_EQ(boxes.boxes()[0].text, "Select Appropriate Simulation File");
  EXPECT_EQ(boxes.boxes()[0].caption, "STATUS");
  EXPECT_EQ(CplArchivedScenario::GetReloadParam(), 0);
  const CplGenericObject flowsheets(0, FileOf("proc").c_str(), "_parent_object_");
  EXPECT_EQ(flowsheets.IsValid(), 1) << "the simulator case is kept";
}

TEST_F(SimulatorDataTest, AReloadDropsOnlyTheUtilitiesTheSimulatorBrought) {
  HoldSimulation();
  {
    const CplGenericObject parent(0, FileOf("UTILITY").c_str(), "Parent Object", 1, nullptr, 1);
    ASSERT_EQ(parent.IsValid(), 1);
  }
  {
    CplProjectStreamsConfig utilities(*project_, 2005, 0);
    ASSERT_EQ(utilities.IsValid(), 1);
    ASSERT_EQ(utilities.AddEntry("Sim Steam"), 1);
    ASSERT_EQ(utilities.AddEntry("My Water"), 1);
    const std::unique_ptr<CplProjectConfig> simulated(utilities.InstantiateEntry("Sim Steam"));
    ASSERT_NE(simulated, nullptr);
    ASSERT_EQ(simulated->SetValue("Simulator Source", "Flowmar", 0), 1);
  }
  const stdfs::path share = Share("F-A", "F-A.vds");
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(Load(share, PL_SIMULATOR_A), 1);
  EXPECT_EQ(CplArchivedScenario::GetReloadParam(), 1);

  CplProjectStreamsConfig utilities(*project_, 2005, 0);
  EXPECT_EQ(utilities.IsEntry("My Water"), 1);
  EXPECT_EQ(utilities.IsEntry("Sim Steam"), 0);
  // On the scenario's project file, as the load makes it beside the old one.
  const auto calls = pl::proplib::CurrentState().calls;
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [](const std::string& call) {
                           return call.starts_with("PostReloadWrap|") && pl::fs::FileName(call) == "proj";
                         }),
            calls.end());
}

// A share of simulator A loaded into the scenario, first load.
class LoadedShareTest : public SimulatorDataTest {
 protected:
  void SetUp() override {
    SimulatorDataTest::SetUp();
    pl::vdb::RegisterEngine();
    share_ = (dir_ / "F-A.vds").string();
    ASSERT_TRUE(pl::simimport::testing::MakeShare("F-A", share_).ok());
    scenario_.SetSimulator(PL_SIMULATOR_A);
    pl::ui::ScopedBoxRecorder boxes;
    ASSERT_EQ(scenario_.Load_SimulatorData(share_.c_str()), 1);
    sim_case_ = std::make_unique<CplSimCase>(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
    ASSERT_EQ(sim_case_->IsValid(), 1);
  }
  void TearDown() override {
    sim_case_.reset();
    // The share the load left open goes with the test.
    CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
    SimulatorDataTest::TearDown();
  }

  std::vector<std::string> Slots(const char* object) {
    CplGenericObject listed(0, FileOf("proc").c_str(), object);
    CStrList names;
    listed.GetSlots(names);
    return names.Texts();
  }
  // The object of "proc" listed in `list` under that display name.
  std::string Named(const char* list, const std::string& display) {
    for (const std::string& name : Slots(list)) {
      CplGenericObject object(0, FileOf("proc").c_str(), name.c_str());
      char text[512] = {};
      if (object.GetValue("Display Name", text, sizeof text) != 0 && display == text) return name;
    }
    return "<none named " + display + ">";
  }
  std::vector<std::string> UnitOps() {
    CStrList names;
    EXPECT_EQ(sim_case_->GetUnitOps(names), 1);
    return names.Texts();
  }
  std::string ParentOf(const std::string& block) {
    CplSimCaseObject unit_op(block.c_str(), pl::classes::kProcessBlockClass, *sim_case_, 0);
    CplString parent;
    return unit_op.IsValid() != 0 && unit_op.GetParentFlowsheet(parent) != 0 ? parent.str() : "<none>";
  }
  // The objects of the case a stream is connected to, with its port: "port object".
  std::vector<std::string> EndsOf(const std::string& stream) {
    // The case's connection file is named without its directory: the case
    // makes the scenario's directory current.
    CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
    CplSimCaseObject object(stream.c_str(), 705, sim_case, 0);
    std::vector<std::string> ends;
    const std::unique_ptr<TList<CplConnectorInfoNode>> ports(object.GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
    for (unsigned long i = 0; ports && i < ports->GetLength(); ++i) {
      const std::unique_ptr<CplConnector> port(ports->ItemAt(i)->InstantiateConnector(sim_case, 0));
      CplConnectorInfoNode far;
      if (port && port->GetConnectedInfo(far) != 0) {
        ends.push_back(std::string(ports->ItemAt(i)->Name()) + " " + far.ObjectName());
      }
    }
    return ends;
  }

  std::string share_;
  CplArchivedScenario scenario_{"P1", "BaseCase"};
  std::unique_ptr<CplSimCase> sim_case_;
};

TEST_F(LoadedShareTest, TheCaseListsItsFlowsheetAreasUnitOperationsAndConnectedStreams) {
  std::vector<std::string> expected_areas = Slots("_parent_object_");
  ASSERT_EQ(expected_areas.size(), 2U) << "the share's two hierarchies";
  expected_areas.push_back("_other_object_");
  CStrList areas;
  ASSERT_EQ(sim_case_->GetFlowsheetAreas(areas), 1);
  EXPECT_EQ(areas.Texts(), expected_areas);

  const std::vector<std::string> unit_ops = UnitOps();
  for (const std::string& block : Slots("_other_object_")) {
    if (block == "__CLASS_ID__") continue;
    EXPECT_NE(std::find(unit_ops.begin(), unit_ops.end(), block), unit_ops.end()) << block;
  }
  for (const std::string& block : unit_ops) {
    const std::string parent = ParentOf(block);
    EXPECT_NE(std::find(expected_areas.begin(), expected_areas.end(), parent), expected_areas.end()) << block;
  }
  const std::string heater = Named("_other_object_", "E-100");
  const std::string flash = Named("_other_object_", "V-100");
  EXPECT_EQ(ParentOf(heater), "_other_object_");
  const std::string feed = Named("stream_list", "FEED");
  const std::string between = Named("stream_list", "S2");
  EXPECT_EQ(EndsOf(feed), std::vector<std::string>{"FEED " + heater});
  EXPECT_EQ(EndsOf(between), (std::vector<std::string>{"PRODUCT " + heater, "FEED " + flash}));
}

TEST_F(LoadedShareTest, LoadingABlockAgainPutsItBackUnderItsAreaWithoutItsStreams) {
  const std::string flash = Named("_other_object_", "V-100");
  const std::string heater = Named("_other_object_", "E-100");
  const std::string inlet = Named("stream_list", "S2");
  const std::size_t unit_ops = UnitOps().size();
  CStrList blocks;
  blocks.Append(flash.c_str());
  EXPECT_EQ(scenario_.LoadBlock(share_.c_str(), blocks), 1);

  const std::vector<std::string> after = UnitOps();
  EXPECT_EQ(after.size(), unit_ops);
  EXPECT_EQ(std::count(after.begin(), after.end(), flash), 1);
  EXPECT_EQ(ParentOf(flash), "_other_object_");
  // Its streams went with it, the heater's outlet among them; the heater stays.
  EXPECT_EQ(CplSimCaseObject(inlet.c_str(), 705, *sim_case_, 0).IsValid(), 0);
  EXPECT_EQ(CplGenericObject(0, FileOf("ovrproj").c_str(), ("__SIMDAT_STREAM__" + inlet).c_str()).IsValid(), 0);
  EXPECT_EQ(ParentOf(heater), "_other_object_");
  EXPECT_TRUE(EndsOf(Named("stream_list", "FEED")) == std::vector<std::string>{"FEED " + heater});
}

TEST_F(LoadedShareTest, ABlockThatIsNoUnitOperationIsPlacedUnderTheAreaThatListsIt) {
  const std::size_t unit_ops = UnitOps().size();
  CStrList blocks;
  blocks.Append("NEW-BLOCK");
  EXPECT_EQ(scenario_.LoadBlock(share_.c_str(), blocks), 1);
  // No area lists it: it goes under the last one, the main flowsheet's.
  EXPECT_EQ(ParentOf("NEW-BLOCK"), "_other_object_");
  EXPECT_EQ(UnitOps().size(), unit_ops + 1);
}

// A reload of chosen blocks killed before each of its steps in turn (every
// few under the sanitizers: KillPointStride) leaves
// the scenario wholly as it was or wholly reloaded ("proc" and its relation
// files beside the mirrors of its streams), and run again (after every third
// kill) it leaves what one clean run leaves.
TEST_F(LoadedShareTest, ABlockReloadKilledAtAnyStepLeavesTheScenarioOldOrNew) {
  const std::string flash = Named("_other_object_", "V-100");
  const stdfs::path dir = pl::simimport::testing::ScenarioFixture::scenario_;
  const stdfs::path saved = dir_ / "saved";
  // Nothing of this process stays open for the children to carry along.
  sim_case_.reset();
  project_.reset();
  CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
  ASSERT_EQ(l_obj_commit(), 1);
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  ASSERT_TRUE(pl::fs::CopyTree(dir.string(), saved.string(), dir_.string()).ok());
  const auto restore = [&] {
    stdfs::remove_all(dir.parent_path());
    stdfs::create_directories(dir.parent_path());
    ASSERT_TRUE(pl::fs::CopyTree(saved.string(), dir.string(), dir.parent_path().string()).ok());
  };
  // The reload in a process of its own, ended as by a kill before its
  // `step`-th step (0: none); its exit code, nothing when killed.
  const auto reload = [&](int step) {
    return pl::fs::testing::RunInChildWithin(std::chrono::seconds(60), [&] {
      if (step > 0) pl::objstore::StopAtStep(step);
      CStrList blocks;
      blocks.Append(flash.c_str());
      pl::ui::ScopedBoxRecorder boxes;
      return scenario_.LoadBlock(share_.c_str(), blocks) == 1 && l_obj_commit() == 1 ? 0 : 1;
    });
  };
  // The scenario as the next process reads it: each object file's objects
  // (a log a kill left folded in), every other file's bytes.
  const auto state = [&] {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : ScenarioFiles()) {
      const stdfs::path path = dir / name;
      if (path.extension() == ".aee-wal" || path.extension() == ".aee-journal") continue;
      if (path.extension() != ".aee") {
        files[name] = bytes;
        continue;
      }
      const pl::Result<std::string> objects = pl::simimport::testing::DumpProc((dir / path.stem()).string());
      files[name] = objects.ok() ? *objects : objects.status().message();
    }
    EXPECT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    return files;
  };
  const auto old_files = state();
  ASSERT_EQ(reload(0), 0);
  const auto new_files = state();
  ASSERT_NE(Changed(old_files, new_files), "");

  int killed = 0;
  for (int step = 1;; step += pl::fs::testing::KillPointStride()) {
    SCOPED_TRACE(step);
    restore();
    const std::optional<int> ended = reload(step);
    if (ended == 0) {
      EXPECT_EQ(Changed(new_files, state()), "") << "a run not killed differs from the clean run";
      break;
    }
    ASSERT_FALSE(ended.has_value()) << "the reload failed";
    ++killed;
    const auto now = state();
    EXPECT_TRUE(now == old_files || now == new_files)
        << "neither old nor new; changed from the old:" << Changed(old_files, now);
    if (killed % 3 != 1) continue;
    ASSERT_EQ(reload(0), 0);
    EXPECT_EQ(Changed(new_files, state()), "") << "run again after the kill";
  }
  EXPECT_GE(killed, 2);
}

}  // namespace
