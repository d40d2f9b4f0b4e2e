/*
 * Builds small simulation cases in an installed home and checks which raw-material and product
 * entries CplAppTasks makes from them, and which basis it finds for a rate unit. The fixture
 * writes streams straight into the case's object file, connects their ports to one block, and
 * reads the entries back as text. The object file is saved and closed after each round of direct
 * writing, before objects of the project tree work on it. Two tests move the system directory to
 * one without the property database, to see the message and the costs that result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/slot.h"
#include "platform/settings/registry.h"
#include "platform/ui/box_recorder.h"
#include "project/api/pl_api.h"
#include "project/config/streams_config.h"
#include "project/core/current_project.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"
#include "project/testing/home_test.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;

// A simulated stream: its port (connected to a block), its values.
struct SimStream {
  // The texts are borrowed, not copied: a name built at run time has to outlive the AddStream call
  // that uses it.
  const char* name;
  std::vector<const char*> ports;
  std::vector<std::tuple<const char*, double, const char*>> numbers;  // slot, number, units
  // Null leaves the slot out of the stream, whereas "0" writes a weight that cannot be divided by.
  const char* molecular_weight;                                       // null: none
};

// The sample project P1, current, whose simulation case gets the streams a
// test gives, each connected to a block; the raw-material and product
// configurations exist, each with an entry of an earlier import.
class RawProductStreamsTest : public project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    ASSERT_EQ(plInit("Velora Pelorin"), 1);
    ASSERT_EQ(plLogin(nullptr, nullptr), 1);
    ASSERT_EQ(facade::SetCurrentProjectScenario("P1", "BaseCase"), 1);
    project_ = std::make_unique<CplProject>(1, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    for (const char* file : {"RAW", "PROD"}) {
      // The configuration needs its file and its parent object to be there, so both are created,
      // saved and closed before a configuration is opened on them.
      ASSERT_TRUE(core::CreateObjectFile(file).ok());
      ASSERT_TRUE(core::EnsureObject(file, CplProjectStreamsConfig::kParentObject).ok());
      ASSERT_TRUE(core::SaveAndCloseFile(file).ok());
    }
    for (const auto& [file, config_class] : {std::pair{"RAW", 1805UL}, std::pair{"PROD", 1905UL}}) {
      CplProjectStreamsConfig config(1, file, config_class, 0, nullptr);
      ASSERT_EQ(config.IsValid(), 1) << file;
      // The earlier entry shows whether a rebuild empties the configuration: it has to be gone
      // after a successful one and still there after a refused one.
      ASSERT_EQ(config.AddEntry("Stale"), 1) << file;
    }
    sim_case_ = std::make_unique<CplSimCase>(1, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
    ASSERT_EQ(sim_case_->IsValid(), 1);
    // The block is the far end of every connection. It is built on the simulation case, which
    // therefore has to be created before it and destroyed after it.
    block_ = std::make_unique<CplSimCaseObject>("B1", 405, *sim_case_, 1);
    ASSERT_EQ(block_->IsValid(), 1);
  }
  // Objects go in the reverse order of their creation, and before plTerminate ends the session
  // they work in. This also runs when SetUp stopped at a failed assertion; resetting an empty
  // pointer does nothing.
  void TearDown() override {
    block_.reset();
    sim_case_.reset();
    project_.reset();
    plTerminate();
    InstalledHomeTest::TearDown();
  }

  // The simulator is taken from this text and not from the type given to the CplSimCase
  // constructor: "Flowmar" leads to the rules for other simulators although PL_SIMULATOR_B is
  // passed there.
  void SetSimulator(const char* source) {
    ASSERT_TRUE(core::OpenFileForWriting("proc").ok());
    ASSERT_TRUE(core::PutText("proc", "PELORIN sizer options", "source type", source).ok());
    ASSERT_TRUE(core::SaveAndCloseFile("proc").ok());
  }

  // Works in three rounds: the bare stream object is written to the file, its ports are connected
  // through the object tree, and the file is opened again for the values.
  void AddStream(const SimStream& stream) {
    ASSERT_TRUE(core::OpenFileForWriting("proc").ok());
    ASSERT_TRUE(core::EnsureObject("proc", stream.name).ok());
    // 705 is the class under which CreateRawAndProductStreams opens its streams, so the object is
    // marked with the same one.
    ASSERT_TRUE(core::PutNumber("proc", stream.name, "__CLASS_ID__", 705).ok());
    ASSERT_TRUE(core::SaveAndCloseFile("proc").ok());
    CplSimCaseObject object(stream.name, 705, *sim_case_, 0);
    ASSERT_EQ(object.IsValid(), 1) << stream.name;
    for (const char* port : stream.ports) {
      ASSERT_EQ(object.AddConnector(port), 1);
      // The block's port carries the stream's name as well, "FEED-KG FEED" for example, so that
      // several streams with a port "FEED" can share the block.
      const std::string block_port = std::string(stream.name) + " " + port;
      ASSERT_EQ(block_->AddConnector(block_port.c_str()), 1);
      std::unique_ptr<CplConnector> own(object.GetConnector(port, 0));
      std::unique_ptr<CplConnector> other(block_->GetConnector(block_port.c_str(), 0));
      // The number goes up before use and is never set back, so no two connections of a test share
      // one.
      ASSERT_EQ(own->Connect(project_.get(), *other, ++connections_), 1);
    }
    ASSERT_TRUE(core::OpenFileForWriting("proc").ok());
    // The rebuild finds its streams as the slots of "stream_list"; a stream missing there would
    // not be looked at, whatever its own object holds.
    ASSERT_TRUE(core::PutText("proc", "stream_list", stream.name, "").ok());
    for (const auto& [slot, number, units] : stream.numbers) {
      ASSERT_TRUE(core::PutNumber("proc", stream.name, slot, number, units).ok()) << slot;
    }
    if (stream.molecular_weight != nullptr) {
      ASSERT_TRUE(core::PutText("proc", stream.name, "MOLECULAR WEIGHT", stream.molecular_weight).ok());
    }
    ASSERT_TRUE(core::SaveAndCloseFile("proc").ok());
  }

  // Each entry of a configuration with its values as text.
  static std::map<std::string, std::map<std::string, std::string>> Entries(const char* file,
                                                                           unsigned long config_class) {
    // Opens the configuration anew, so the result is what was stored. A value with a unit reads as
    // the number, a line break and the unit, such as "5\nM3/H".
    std::map<std::string, std::map<std::string, std::string>> entries;
    CplProjectStreamsConfig config(1, file, config_class, 0, nullptr);
    CStrList names;
    config.GetEntries(names);
    for (const std::string& name : names.Texts()) {
      const std::unique_ptr<CplProjectConfig> entry(config.InstantiateEntry(name.c_str()));
      if (!entry) continue;
      for (const char* slot :
           {"Process Stream", "Specification Basis", "Unit Cost", "Unit Cost Units", "Rate", "Rate Units"}) {
        CplSlot value;
        CplString text;
        entries[name][slot] = entry->GetValue(slot, value) != 0 && value.GetValue(text) != 0 ? text.str() : "<none>";
      }
    }
    return entries;
  }

  std::unique_ptr<CplProject> project_;
  std::unique_ptr<CplSimCase> sim_case_;
  std::unique_ptr<CplSimCaseObject> block_;
  unsigned long connections_ = 0;
  static int Basis(const char* unit) {
    // A copy, because GetUnitBasis takes a pointer to writable characters. For an empty unit it
    // still points to a terminated text.
    std::string text = unit;
    return CplAppTasks::GetUnitBasis(text.data(), 0);
  }

  ui::ScopedBoxRecorder boxes_;
};

TEST_F(RawProductStreamsTest, TheBasisOfARateUnitComesFromThePropertyDatabase) {
  struct Case {
    const char* unit;
    int basis;
  };
  // The numbers are those of RateBasis: 1 volume, 2 mass, 3 energy, 0 none. A rate per mole has no
  // basis, which is what sends such costs to the conversion by molecular weight; "KG" has none
  // because it names no time.
  const Case kCases[] = {
      {"M3/H", 1}, {"CF/H", 1},  {"GAL/H", 1}, {"KG/H", 2},   {"LB/H", 2}, {"TONNE/H", 2},
      {"KJ/H", 3}, {"BTU/H", 3}, {"KWH/H", 3}, {"KMOL/H", 0}, {"KG", 0},   {"", 0},
  };
  const std::string database = InstallDir("SystemCacheDir").string() + "/pxprop";
  // The second round opens the database beforehand: the lookup must neither close a file that
  // someone else is using nor leave open one that it opened itself.
  for (const bool open_before : {false, true}) {
    if (open_before) {
      ASSERT_TRUE(core::OpenFileForReading(database).ok());
    }
    for (const Case& c : kCases) EXPECT_EQ(Basis(c.unit), c.basis) << c.unit;
    // The database is left open exactly when it was open before.
    EXPECT_EQ(core::IsFileOpen(database), open_before);
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(RawProductStreamsTest, WithoutThePropertyDatabaseEveryUnitHasNoBasisAndTheMessageNamesItsPath) {
  // The directory's name holds "%s" and "%n" so that a path used as a format string would come out
  // changed; the message has to show it letter for letter.
  const stdfs::path odd = MakeInstallDir("SystemCacheDir", "system %s %n");
  EXPECT_EQ(Basis("KG/H"), 0);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Message");
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The program is not installed properly. Could not locate " + odd.string() + "\\pxprop database.");
}

using EntryValues = std::map<std::string, std::string>;

TEST_F(RawProductStreamsTest, StreamsThatOnlyEnterOrOnlyLeaveTheProcessBecomeEntries) {
  // This source counts as simulator B, so "PRODUCT-M3" takes its ideal liquid volume without
  // having a "Unit Cost Basis".
  SetSimulator("Velora TRELIX");
  const SimStream kStreams[] = {
      // Per kilogram, its rate converted into the rate unit.
      {"FEED-KG", {"FEED"}, {{"Unit Cost", 0.5, "$/KG"}, {"TOTAL MASS FLOW", 2000, "LB/H"}}, nullptr},
      // Per kilogram-mole: per kilogram, divided by the molecular weight.
      {"FEED-MOLE", {"INLET"}, {{"Unit Cost", 36, "$/KGMOLE"}, {"TOTAL MASS FLOW", 100, "KG/H"}}, "18"},
      // Without a molecular weight no cost can be taken over.
      {"FEED-NO-WEIGHT", {"FEED"}, {{"Unit Cost", 36, "$/KGMOLE"}, {"TOTAL MASS FLOW", 100, "KG/H"}}, "0"},
      // Simulator B gives every volume its ideal liquid volume.
      {"PRODUCT-M3",
       {"PRODUCT"},
       {{"Unit Cost", 2, "$/M3"}, {"IDEAL LIQUID VOLUME", 5, "M3/H"}, {"TOTAL VOLUMETRIC FLOW", 9, "M3/H"}},
       nullptr},
      {"PRODUCT-DUTY", {"OUTLET"}, {{"Unit Cost", 3, "$/KJ"}, {"DUTY", 7, "KJ/H"}}, nullptr},
      // Both sides, neither side, no cost: no entry.
      {"RECYCLE", {"FEED", "PRODUCT"}, {{"Unit Cost", 1, "$/KG"}}, nullptr},
      {"INTERNAL", {"SIDE"}, {{"Unit Cost", 1, "$/KG"}}, nullptr},
      {"FREE", {"FEED"}, {{"TOTAL MASS FLOW", 1, "KG/H"}}, nullptr},
  };
  for (const SimStream& stream : kStreams) AddStream(stream);
  AddStream({"UNCONNECTED", {}, {{"Unit Cost", 1, "$/KG"}}, nullptr});

  EXPECT_EQ(CplAppTasks::CreateRawAndProductStreams(1, "P1"), 1);

  const auto raw = Entries("RAW", 1805);
  // The three priced feeds. The stale entry is gone, and the streams with both sides, neither
  // side, no cost or no port have added nothing.
  EXPECT_EQ(raw.size(), 3u);
  // "$/KG" becomes "COST/KG", and the part after the slash gives the rate unit "KG/H", a mass
  // basis. The flow of 2000 LB/H is converted to it: 2000 x 0.45359237 = 907.18474. The cost needs
  // no conversion and stays 0.5.
  EXPECT_EQ(raw.at("FEED-KG"), (EntryValues{{"Process Stream", "FEED-KG"},
                                            {"Specification Basis", "Mass Basis"},
                                            {"Unit Cost", "0.5"},
                                            {"Unit Cost Units", "COST/KG"},
                                            {"Rate", "907.18474\nKG/H"},
                                            {"Rate Units", "KG/H"}}));
  // 36 per kilogram-mole divided by 18 gives 2 per kilogram. The rate unit is cut before "MOL" and
  // gets its "/H" back, which leaves "KG/H", and the cost unit is looked up from that.
  EXPECT_EQ(raw.at("FEED-MOLE").at("Unit Cost"), "2");
  EXPECT_EQ(raw.at("FEED-MOLE").at("Rate Units"), "KG/H");
  EXPECT_EQ(raw.at("FEED-MOLE").at("Unit Cost Units"), "COST/KG");
  // The stream still gets its entry, with an empty cost in place of a division by zero.
  EXPECT_EQ(raw.at("FEED-NO-WEIGHT").at("Unit Cost"), "");
  const auto products = Entries("PROD", 1905);
  EXPECT_EQ(products.size(), 2u);
  // The rate is 5, the ideal liquid volume, and not the volumetric flow of 9.
  EXPECT_EQ(products.at("PRODUCT-M3"), (EntryValues{{"Process Stream", "PRODUCT-M3"},
                                                    {"Specification Basis", "Volume Basis"},
                                                    {"Unit Cost", "2"},
                                                    {"Unit Cost Units", "COST/M3"},
                                                    {"Rate", "5\nM3/H"},
                                                    {"Rate Units", "M3/H"}}));
  // "$/KJ" gives "KJ/H", an energy basis, whose rate comes from "DUTY".
  EXPECT_EQ(products.at("PRODUCT-DUTY").at("Specification Basis"), "Energy");
  EXPECT_EQ(products.at("PRODUCT-DUTY").at("Rate"), "7\nKJ/H");
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(RawProductStreamsTest, WithoutThePropertyDatabaseEveryStreamIsCostedPerMoleAndTheUserIsTold) {
  SetSimulator("Velora TRELIX");
  AddStream({"FEED-KG", {"FEED"}, {{"Unit Cost", 0.5, "$/KG"}, {"TOTAL MASS FLOW", 100, "KG/H"}}, "2"});
  // Moved after the stream is complete, so that the missing database affects the rebuild alone.
  MakeInstallDir("SystemCacheDir", "no_system");
  EXPECT_EQ(CplAppTasks::CreateRawAndProductStreams(1, "P1"), 1);
  const auto raw = Entries("RAW", 1805);
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw.at("FEED-KG").at("Specification Basis"), "Mass Basis");
  // With no basis found, even a cost per kilogram goes the way of a cost per mole: 0.5 divided by
  // the weight 2 is 0.25. The cost unit stays empty, since the list it is looked up in comes from
  // the same database.
  EXPECT_EQ(raw.at("FEED-KG").at("Unit Cost"), "0.25");
  EXPECT_EQ(raw.at("FEED-KG").at("Unit Cost Units"), "");
  // The number of boxes is left open, because a unit without a basis is looked up a second time in
  // a changed spelling and each lookup may report.
  ASSERT_FALSE(boxes_.boxes().empty());
  EXPECT_NE(boxes_.boxes()[0].text.find("Could not locate"), std::string::npos);
  EXPECT_TRUE(Entries("PROD", 1905).empty());
}

TEST_F(RawProductStreamsTest, OtherSimulatorsTakeTheIdealLiquidVolumeOnlyForACostBasisOfThree) {
  SetSimulator("Flowmar");
  // Two streams that differ in nothing but name and cost basis, so the basis alone decides between
  // the rates 9 and 5.
  for (const double basis : {1.0, 3.0}) {
    const std::string name = "PRODUCT-" + std::to_string(static_cast<int>(basis));
    AddStream({name.c_str(),
               {"PRODUCT"},
               {{"Unit Cost", 2, "$/M3"},
                {"Unit Cost Basis", basis, ""},
                {"IDEAL LIQUID VOLUME", 5, "M3/H"},
                {"TOTAL VOLUMETRIC FLOW", 9, "M3/H"}},
               nullptr});
  }
  EXPECT_EQ(CplAppTasks::CreateRawAndProductStreams(1, "P1"), 1);
  const auto products = Entries("PROD", 1905);
  EXPECT_EQ(products.at("PRODUCT-1").at("Rate"), "9\nM3/H");
  EXPECT_EQ(products.at("PRODUCT-3").at("Rate"), "5\nM3/H");
}

TEST_F(RawProductStreamsTest, WithoutItsConfigurationsNothingIsRebuilt) {
  ASSERT_TRUE(core::DeleteObjectFile("PROD").ok());
  EXPECT_EQ(CplAppTasks::CreateRawAndProductStreams(1, "P1"), 0);
  // Both configurations are checked before either is emptied, so a missing "PROD" leaves "RAW" as
  // it was.
  EXPECT_EQ(Entries("RAW", 1805).size(), 1u) << "the earlier entry stays";
}

}  // namespace
}  // namespace pl::costengine
