// The simulation case: the data-share path it keeps, the opening with its one
// retry, the closing of the share the previous case left open, its import
// into "proc", and the model and unit maps.

#include "simimport/case/CplSimulationCase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/com/com.h"
#include "platform/lists/str_list.h"
#include "platform/ui/box_recorder.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/key128.h"
#include "project/core/simulator_type.h"
#include "records/process/VcpStream.h"
#include "simimport/case/internal/import_guard.h"
#include "simimport/case/model_maps.h"
#include "simimport/testing/dump_proc.h"
#include "simimport/testing/scenario_test_support.h"
#include "simimport/testing/scoped_share_top.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {
namespace {

// The cases under test share process-wide state: the open share, the static maps, the engine
// registration and the reload parameter. The fixture sets up the engine before each test and
// clears the share and the parameter after it, so that the order of the tests does not matter.
class SimulationCaseTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    pl::vdb::RegisterEngine();
  }
  void TearDown() override {
    // The share a test's last case left open goes with the test.
    CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
    // A value of 1 left behind would switch off the retry as a case file in later tests.
    pl::facade::SetReloadParam(0);
    ScenarioFixture::TearDown();
  }

  std::string PathOf(const char* name) const { return (dir_ / name).string(); }

  // A share of one stream "FEED" at 300 K; its stream's GUID text.
  std::string StreamShare(const char* name) {
    // A failed EXPECT does not end the function, so the result is tested again before it is used;
    // the empty GUID text then tells the caller that there is no share.
    Result<ShareBuilder> share = ShareBuilder::Create(dir_ / name);
    EXPECT_TRUE(share.ok()) << share.status().message();
    if (!share.ok()) return "";
    VcpStream feed = share->Stream(share->Main(), "FEED");
    feed.Temperature() = 300.0;
    EXPECT_TRUE(share->Save().ok());
    // The GUID text lets a test find the stream again through another top, after the builder is
    // gone.
    return feed.Guid();
  }

  // A file that cannot be opened reads as an empty string, so a missing golden file shows up as a
  // difference and not as an error.
  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Without PL_TEST_SOURCE_DIR the path is relative to the working directory, so the test must
  // then run from the source root.
  static std::string Golden(const char* name) {
    const char* source = std::getenv("PL_TEST_SOURCE_DIR");
    return (std::filesystem::path(source != nullptr ? source : ".") / "simimport" / "testdata" / name).string();
  }

  // Compares `text` with the golden file, or rewrites it under PL_UPDATE_GOLDEN=1.
  static void ExpectGolden(const std::string& text, const char* name) {
    const std::string golden = Golden(name);
    if (const char* update = std::getenv("PL_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
      // Returns before the comparison, so a run that rewrites the golden file cannot fail on its
      // contents; the new file has to be checked by eye.
      std::ofstream(golden, std::ios::binary) << text;
      return;
    }
    EXPECT_EQ(text, Bytes(golden)) << "differs from " << golden << " (PL_UPDATE_GOLDEN=1 rewrites it)";
  }
};

// The ending is matched without regard to case and only at the very end, so "plant.xml.bak" stays
// as it is. The rewritten path also gets forward slashes.
TEST_F(SimulationCaseTest, KeepsTheDataSharePathAnXmlFileStandsFor) {
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {
      {"/runs/plant.XML", "/runs/plant.vds"},     {"/runs/plant.xml", "/runs/plant.vds"},
      {"\\runs\\plant.Xml", "/runs/plant.vds"},   {"/runs/plant.vds", "/runs/plant.vds"},
      {"/runs/plant.tlx", "/runs/plant.tlx"},     {"/runs/plant.dat", "/runs/plant.dat"},
      {"/runs/plant.xml.bak", "/runs/plant.xml.bak"},
  };
  for (const auto& c : cases) {
    // Simulator A is used because it has no retry. A simulator B case that failed to open
    // "/runs/plant.vds" would go on to keep a ".tlx" path, which would hide the result of the
    // rewriting.
    CplSimulationCase sim_case(0, "P1", "BaseCase", c.given, PL_SIMULATOR_A);
    ASSERT_NE(sim_case.DataShareFile(), nullptr) << c.given;
    EXPECT_STREQ(sim_case.DataShareFile(), c.kept) << c.given;
  }
}

TEST_F(SimulationCaseTest, ARewrittenPathTooLongIsRefusedNotCut) {
  // One slash, 1,018 letters and four characters of ending make 1,023, the longest path accepted.
  // The next string has one letter more and comes to 1,024.
  const std::string longest = "/" + std::string(1018, 'a') + ".xml";  // 1,023 characters as ".vds"
  const std::string too_long = "/" + std::string(1019, 'a') + ".xml";
  CplSimulationCase fits(0, "P1", "BaseCase", longest.c_str(), PL_SIMULATOR_A);
  ASSERT_NE(fits.DataShareFile(), nullptr);
  EXPECT_EQ(std::string(fits.DataShareFile()).size(), 1023u);
  CplSimulationCase refused(0, "P1", "BaseCase", too_long.c_str(), PL_SIMULATOR_A);
  // Null shows that the path was dropped as a whole; a shortened path could have named some other
  // file.
  EXPECT_EQ(refused.DataShareFile(), nullptr);
  EXPECT_FALSE(refused.Read());
}

// Each row but the first two breaks one condition of the retry: the simulator type, the reload
// parameter, or an ending that has a case file. "x.VDS" shows that this ending too is matched
// without regard to case.
TEST_F(SimulationCaseTest, OnlyASimulatorBCaseRetriesAMissingShareAsItsCaseFile) {
  const struct {
    const char* file;
    PL_SIMULATOR_TYPE type;
    int reload;
    const char* ends_on;
  } cases[] = {
      {"x.vds", PL_SIMULATOR_B, 0, "x.tlx"}, {"x.VDS", PL_SIMULATOR_B, 0, "x.tlx"},
      {"x.vds", PL_SIMULATOR_A, 0, "x.vds"}, {"x.vds", PL_SIMULATOR_B, 1, "x.vds"},
      {"x.dat", PL_SIMULATOR_B, 0, "x.dat"},
  };
  for (const auto& c : cases) {
    // Has to come before the case is made, because the constructor does the opening and reads the
    // parameter there.
    pl::facade::SetReloadParam(c.reload);
    CplSimulationCase sim_case(0, "P1", "BaseCase", PathOf(c.file).c_str(), c.type);
    EXPECT_EQ(sim_case.DataShareFile(), PathOf(c.ends_on)) << c.file << " type " << c.type << " reload " << c.reload;
    // Neither the share nor its case file exists, so the retry changes the kept path but still
    // opens nothing.
    EXPECT_EQ(CplSimulationCase::GetVdbTop(), nullptr);
    EXPECT_FALSE(sim_case.Read());
  }
}

TEST_F(SimulationCaseTest, TheEngineRefusesACaseFileWithADescription) {
  StreamShare("y.vds");
  // The copy has the bytes of a good share, so the refusal cannot come from damaged contents.
  std::filesystem::copy_file(dir_ / "y.vds", dir_ / "y.tlx");
  pl::com::ComPtr<IVdbManager> manager;
  ASSERT_EQ(CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                             reinterpret_cast<void**>(manager.Receive())),
            S_OK);
  pl::com::ComPtr<IVdbTop> top;
  const pl::com::UniqueBstr path(pl::com::NarrowToWide(PathOf("y.tlx")));
  EXPECT_EQ(manager->Open(path.Get(), VdbOpenExisting, top.Receive()), pl::vdb::kVdbCaseFileUnsupported);
  // The description names the file. A case drops this text when an opening fails, so the engine is
  // asked directly here.
  EXPECT_NE(pl::com::WideToNarrow(pl::com::TakeErrorDescription()).find("y.tlx"), std::string::npos);
}

TEST_F(SimulationCaseTest, WithoutAManagerTheRegistryAndUnitMapStayUntouched) {
  StreamShare("f1.vds");
  // Earlier tests may have filled these statics, and only empty maps can show that the failed
  // opening added nothing.
  CplSimulationCase::m_VdbUXQObjectcreatormap.clear();
  CplSimulationCase::m_siunitmap.clear();
  // Without the engine the case gets no manager, and OpenVeloraDataShare returns before it reaches
  // the maps.
  pl::vdb::UnregisterEngine();
  {
    CplSimulationCase sim_case(0, "P1", "BaseCase", PathOf("f1.vds").c_str(), PL_SIMULATOR_B);
    EXPECT_EQ(CplSimulationCase::GetVdbTop(), nullptr);
    EXPECT_FALSE(sim_case.Read());
  }
  // Registered again for the second half, which needs a manager whose opening fails on the file.
  pl::vdb::RegisterEngine();
  EXPECT_TRUE(CplSimulationCase::m_VdbUXQObjectcreatormap.empty());
  EXPECT_TRUE(CplSimulationCase::m_siunitmap.empty());

  // A share that does not open still fills both.
  CplSimulationCase missing(0, "P1", "BaseCase", PathOf("none.vds").c_str(), PL_SIMULATOR_A);
  EXPECT_EQ(CplSimulationCase::m_VdbUXQObjectcreatormap.size(), 344u);
  // The 28 fixed codes and the five that depend on the simulator.
  EXPECT_EQ(CplSimulationCase::m_siunitmap.size(), 33u);
}

TEST_F(SimulationCaseTest, TheNextCaseClosesTheShareWhileOthersStillHoldIt) {
  const std::string feed = StreamShare("f1.vds");
  StreamShare("f2.vds");
  auto first = std::make_unique<CplSimulationCase>(0, "P1", "BaseCase", PathOf("f1.vds").c_str(), PL_SIMULATOR_A);
  ASSERT_NE(CplSimulationCase::GetVdbTop(), nullptr);
  // A second reference keeps the old top alive past its closing. It also keeps its address from
  // being reused, so the later comparison of pointers proves that the new top is a different
  // object.
  pl::com::ComPtr<IVdbTop> kept(CplSimulationCase::GetVdbTop());
  VcpStream proxy(CplSimulationCase::GetVdbTop(), feed.c_str());
  ASSERT_EQ(static_cast<double>(proxy.Temperature()), 300.0);

  // Making this case closes f1.vds, although the first case still exists and both the proxy and
  // the kept pointer refer to that share.
  auto second = std::make_unique<CplSimulationCase>(0, "P1", "BaseCase", PathOf("f2.vds").c_str(), PL_SIMULATOR_A);
  ASSERT_NE(CplSimulationCase::GetVdbTop(), nullptr);
  EXPECT_NE(CplSimulationCase::GetVdbTop(), kept.Get());
  // A detached proxy answers 1e38 where it gave 300 before; it neither throws nor reads the new
  // share.
  EXPECT_EQ(static_cast<double>(proxy.Temperature()), 1e38);
  pl::com::ComPtr<IVdbRecord> record;
  const pl::com::UniqueBstr guid(pl::com::NarrowToWide(feed));
  // The kept top can still be called, but it reports the closing as an error, and the description
  // names the share that was closed.
  EXPECT_EQ(kept->Lookup(guid.Get(), record.Receive()), pl::vdb::kVdbShareClosed);
  EXPECT_NE(pl::com::WideToNarrow(pl::com::TakeErrorDescription()).find("f1.vds"), std::string::npos);

  // A third case on a missing file leaves no share open.
  CplSimulationCase third(0, "P1", "BaseCase", PathOf("f3.vds").c_str(), PL_SIMULATOR_A);
  EXPECT_EQ(CplSimulationCase::GetVdbTop(), nullptr);
  // The older cases go last, after their shares were closed under them, which shows that
  // destroying them does not depend on an open share.
  first.reset();
  second.reset();
}

// The first case leaves its scope without closing anything. Making the next one closes and saves
// the share, then opens the same file again, so the value read comes from the file.
TEST_F(SimulationCaseTest, ClosingSavesWhatChangedInTheShare) {
  const std::string feed = StreamShare("f1.vds");
  {
    CplSimulationCase sim_case(0, "P1", "BaseCase", PathOf("f1.vds").c_str(), PL_SIMULATOR_A);
    VcpStream stream(CplSimulationCase::GetVdbTop(), feed.c_str());
    // Differs from the 300 that StreamShare wrote, so an unsaved change would show.
    stream.Temperature() = 412.5;
  }
  CplSimulationCase next(0, "P1", "BaseCase", PathOf("f1.vds").c_str(), PL_SIMULATOR_A);
  VcpStream reread(CplSimulationCase::GetVdbTop(), feed.c_str());
  EXPECT_EQ(static_cast<double>(reread.Temperature()), 412.5);
}

TEST_F(SimulationCaseTest, ScopedShareTopHandsTheShareOverAndBack) {
  StreamShare("f1.vds");
  pl::com::ComPtr<IVdbTop> own;
  {
    Result<ShareBuilder> share = ShareBuilder::Create(dir_ / "own.vds");
    ASSERT_TRUE(share.ok());
    // Holds a reference of its own, so the top outlives the builder at the end of the block.
    own = pl::com::ComPtr<IVdbTop>(share->top());
    const ScopedShareTop scope(own.Get());
    EXPECT_EQ(CplSimulationCase::GetVdbTop(), own.Get());
  }
  // The scope has taken its top out of the static again, and no other share had been open.
  EXPECT_EQ(CplSimulationCase::GetVdbTop(), nullptr);
  pl::com::ComPtr<IVdbRecord> top_record;
  // A closed top would answer with an error, so S_OK shows that handing the share back did not
  // close it.
  EXPECT_EQ(own->GetTopRecord(top_record.Receive()), S_OK);
}

TEST_F(SimulationCaseTest, AMissingShareReadsNothingAndLeavesProcAsItWas) {
  // The whole file is compared because InitDB deletes objects from it. Read has to stop at the
  // missing main flowsheet, before it gets that far.
  const std::string before = Bytes(ProcFile());
  CplSimulationCase sim_case(0, "P1", "BaseCase", PathOf("missing.vds").c_str(), PL_SIMULATOR_A);
  EXPECT_FALSE(sim_case.Read());
  EXPECT_EQ(Bytes(ProcFile()), before);
}

TEST_F(SimulationCaseTest, ReadKeepsTheUsersStreamsAndWritesTheStandardObjects) {
  SetSimulator(PL_SIMULATOR_A);
  const std::filesystem::path share = Share("F-A", "F-A.vds");
  const pl::ui::ScopedBoxRecorder boxes;
  CplSimulationCase sim_case(0, "P1", "BaseCase", share.c_str(), PL_SIMULATOR_A);
  // The handle reaches the database through the working copy, which takes it over from this case
  // in its copy constructor.
  sim_case.SetHandle(7);
  ASSERT_TRUE(sim_case.Read());
  // Read opens the database on the working copy, so this case never has one of its own.
  EXPECT_EQ(sim_case.DBObject(), nullptr);
  EXPECT_NE(CplSimulationCase::GetVdbTop(), nullptr) << "the share stays open for the steps after the import";
  EXPECT_EQ(boxes.boxes().size(), 1u) << "the one notice of the blocks the estimate does not support";
  std::vector<std::string> notices;
  for (const auto& box : boxes.boxes()) notices.push_back(box.text);
  // The notices go into the dump, so the golden file fixes their wording along with the stored
  // objects.
  Result<std::string> dump = DumpProc(ProcFile(), notices);
  ASSERT_TRUE(dump.ok()) << dump.status().message();
  ExpectGolden(*dump, "F-A.proc.golden");

  // Opens the file anew, which works from what Read has written and closed and not from objects
  // still in memory.
  CplODB proc(0, ProcFile().c_str());
  CStrList slots;
  ASSERT_EQ(proc.GetSlots("_utility_slots_", slots), 1);
  const std::vector<std::string> in_order = {
      "PURCHASE PRICE", "Inlet Temperature", "Exit Temperature", "TOTAL USAGE RATE", "TOTAL COST", "UTILITY USAGE",
      "UTILITY COMPONENT", "Utility Type", "Pressure", "Inlet Pressure", "Exit Pressure",
      "Energy Transfer per Unit Mass", "Unit Cost", "Unit Cost Units", "Design Temperature", "Design Pressure",
      "Simulator Source", "Fluid"};
  // Compares whole lists, so the order of the slots counts as well as their names.
  EXPECT_EQ(slots.Texts(), in_order);
}

TEST_F(SimulationCaseTest, ACaseMadeDuringAnImportLeavesTheShareAlone) {
  const std::string feed = StreamShare("f1.vds");
  // The second share really exists; a missing file would leave the nested case without a share
  // even if the guard did nothing.
  StreamShare("f2.vds");
  CplSimulationCase sim_case(0, "P1", "BaseCase", PathOf("f1.vds").c_str(), PL_SIMULATOR_A);
  IVdbTop* const open = CplSimulationCase::GetVdbTop();
  ASSERT_NE(open, nullptr);
  VcpStream proxy(open, feed.c_str());
  {
    const pl::simimport::ScopedImport running;
    // Its constructor sees the running import and neither closes f1.vds nor opens f2.vds.
    CplSimulationCase nested(0, "P1", "BaseCase", PathOf("f2.vds").c_str(), PL_SIMULATOR_A);
    EXPECT_EQ(CplSimulationCase::GetVdbTop(), open);
    EXPECT_FALSE(nested.Read());
  }
  // A share closed in between would have turned this value into 1e38.
  EXPECT_EQ(static_cast<double>(proxy.Temperature()), 300.0);
}

TEST(ModelMapsTest, CountsAndLookupsAddNothing) {
  // Made only for its constructor, which fills the model maps. With a null file it tries no
  // opening, so this test does without the fixture and the engine.
  CplSimulationCase filler(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
  EXPECT_EQ(CplSimulationCase::m_Simmodelmap.size(), 75u);
  EXPECT_EQ(CplSimulationCase::m_Econmodelmap.size(), 94u);

  // The rows cover the four outcomes: both answers, a kind only ("Column"), an economic model only
  // ("Absorber") and neither. "FLASH" shows that case matters, and "RotaryFilter" expects an empty
  // text, not a missing one.
  const struct {
    const char* model;
    std::optional<int> kind;
    std::optional<std::string> econ;
  } cases[] = {
      {"Flash", 15, "SEP"},          {"3PhaseSeparator", 15, "SEP"}, {"Compressor", 8, "ZILVANE"},
      {"Zilvane", 8, "ZILVANE"},     {"EquilibriumReactor", 10, "ROVENK"}, {"Rovenk", 10, "ROVENK"},
      {"GibbsReactor", 11, "GIBBS"}, {"Sandvek", 11, "SANDVEK"},     {"PFReactor", 14, "PLUG"},
      {"Torvak", 14, "TORVAK"},      {"Heater", 0, "HEATER"},        {"Jastrel", 69, "JASTREL"},
      {"Column", 37, std::nullopt},  {"Hierarchy", 36, std::nullopt}, {"RotaryFilter", 22, ""},
      {"Absorber", std::nullopt, "ABSBR"}, {"Ivrane", std::nullopt, "IVRANE"},
      {"FLASH", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<DataModelEnum> kind = KindOf(c.model);
    EXPECT_EQ(kind ? std::optional<int>(*kind) : std::nullopt, c.kind) << c.model;
    const std::optional<std::string_view> econ = EconModelOf(c.model);
    EXPECT_EQ(econ ? std::optional<std::string>(*econ) : std::nullopt, c.econ) << c.model;
  }
  // The same sizes as before the lookups: names that were not found have not been inserted.
  EXPECT_EQ(CplSimulationCase::m_Simmodelmap.size(), 75u);
  EXPECT_EQ(CplSimulationCase::m_Econmodelmap.size(), 94u);

  int economic_only = 0;
  for (const auto& [model, econ] : CplSimulationCase::m_Econmodelmap) {
    if (!KindOf(model)) ++economic_only;
  }
  // Of the 75 names with a kind, "Column" and "Hierarchy" have no economic row, which leaves 73 in
  // both maps; 94 - 73 = 21.
  EXPECT_EQ(economic_only, 21);
}

// The order B, A, B matters: it shows that the texts are replaced in both directions, and that the
// first filling does not stick as it does for the model maps.
TEST_F(SimulationCaseTest, TheUnitMapTakesTheTextsOfTheLastOpeningsSimulator) {
  const struct {
    PL_SIMULATOR_TYPE type;
    const char* code_12;
    const char* code_13;
    const char* code_85;
    const char* code_137;
    const char* code_142;
  } cases[] = {
      {PL_SIMULATOR_B, "M3/S", "J/S", "fraction", "M/S", "M3/S"},
      {PL_SIMULATOR_A, "CUM/SEC", "J/SEC", "FRACTION", "CUM/SQM-SEC", "CUM/SEC"},
      {PL_SIMULATOR_B, "M3/S", "J/S", "fraction", "M/S", "M3/S"},
  };
  for (const auto& c : cases) {
    // The file does not exist, since the unit map is filled even when the opening fails.
    CplSimulationCase sim_case(0, "P1", "BaseCase", PathOf("none.vds").c_str(), c.type);
    const auto& units = CplSimulationCase::m_siunitmap;
    // Stays at 33 in each round, because the same codes are overwritten.
    ASSERT_EQ(units.size(), 33u);
    EXPECT_EQ(units.at(12), c.code_12);
    EXPECT_EQ(units.at(13), c.code_13);
    EXPECT_EQ(units.at(85), c.code_85);
    EXPECT_EQ(units.at(137), c.code_137);
    EXPECT_EQ(units.at(142), c.code_142);
    // These two codes come from the fixed table and must not change with the simulator.
    EXPECT_EQ(units.at(75), "PA");
    EXPECT_EQ(units.at(119), "USD/HR");
  }
}

}  // namespace
}  // namespace pl::simimport::testing
