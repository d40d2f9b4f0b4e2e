// Tray sections imported from the simulator-B share F-B: stage profiles and
// connection lists, the condenser and reboiler found by their streams, and
// the sizing sections.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/com/text.h"
#include "platform/fs/files.h"
#include "platform/objstore/loader.h"
#include "platform/ui/box_recorder.h"
#include "platform/vdb/engine.h"
#include "project/core/object_file_slots.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpTraySection.h"
#include "records/process/VcpTraySizing.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/columns/slot_text.h"
#include "simimport/flowsheet/CplSimTraySection.h"
#include "simimport/testing/dump_proc.h"
#include "simimport/testing/scenario_test_support.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

using Guids = std::map<std::string, std::string>;
using Change = std::function<void(ShareBuilder&, VcpTraySection&)>;

// A test builds a share with MakeFB, runs Import on it, and then looks at the resulting objects
// through the small readers below. share_ carries the path from the first step to the second, so
// Import reads whichever share was set last.
class TraySectionTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    pl::vdb::RegisterEngine();
    SetSimulator(PL_SIMULATOR_B);
  }
  void TearDown() override {
    CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_B);
    ScenarioFixture::TearDown();
  }

  // F-B with `change` made to it, written to the test's directory; the GUID
  // texts of its blocks and streams by name.
  Guids MakeFB(const Change& change = {}) {
    // The counter gives each share its own file, so a test that loops over cases does not write
    // over the share of the round before.
    share_ = dir_ / ("F-B-" + std::to_string(++shares_) + ".vds");
    Result<ShareBuilder> share = ShareBuilder::Create(share_);
    EXPECT_TRUE(share.ok()) << share.status().message();
    // The function returns a value, so ASSERT_TRUE cannot be used; the failure is recorded above
    // and the empty map is returned by hand. A later id.at() on it throws.
    if (!share.ok()) return {};
    FillFB(*share);
    Guids guids;
    VcpArray<VString, VcpBlock>& blocks = share->Main().Blocks();
    // Blocks and streams go into one map, so their names must differ; a stream with a block's name
    // would replace the block's GUID.
    for (int at = 0; at < blocks.Length(); ++at) guids[blocks.IDAtLocation(at).CValue()] = blocks.ValueAtLocation(at).Guid();
    VcpArray<VString, VcpStream>& streams = share->Main().Streams();
    for (int at = 0; at < streams.Length(); ++at) {
      guids[streams.IDAtLocation(at).CValue()] = streams.ValueAtLocation(at).Guid();
    }
    // Runs after the GUIDs are collected, so the returned map describes the share before the
    // change, and before Save, so the change reaches the file that Import opens.
    if (change) {
      VcpTraySection column(share->Main().Blocks().ValueAt("T1"));
      change(*share, column);
    }
    EXPECT_TRUE(share->Save().ok());
    return guids;
  }

  void Import() {
    // Declared before the case, so it is still in place while the case is read and while it is
    // destroyed.
    const pl::ui::ScopedBoxRecorder boxes;
    CplSimulationCase sim_case(0, "P1", "BaseCase", share_.c_str(), PL_SIMULATOR_B);
    // A fatal failure here leaves only Import, not the test that called it; the checks after the
    // call still run.
    ASSERT_TRUE(sim_case.Read());
  }

  // A missing object gives nullopt, so comparing with a text fails cleanly, and comparing with
  // nullopt is how the tests say that a slot was not written.
  std::optional<std::string> Text(const std::string& object, const char* slot) {
    CplGenericObject found(0, ProcFile().c_str(), object.c_str(), 0);
    if (found.IsValid() == 0) return std::nullopt;
    return ReadSlotText(found, slot);
  }
  std::vector<std::string> List(const std::string& object, const char* slot) {
    CplGenericObject found(0, ProcFile().c_str(), object.c_str(), 0);
    CplSlot value;
    // The marker keeps a missing object or slot apart from a list that is there but empty, which
    // comes back as no entries.
    if (found.IsValid() == 0 || found.GetValue(slot, value) == 0) return {"<none>"};
    return value.List().Texts();
  }
  std::vector<std::string> Slots(const std::string& object) {
    CplGenericObject found(0, ProcFile().c_str(), object.c_str(), 0);
    CStrList names;
    found.GetSlots(names);
    return names.Texts();
  }
  // The units are fetched because the call needs a buffer for them, but they are dropped: the
  // tests compare the bare number.
  std::optional<double> Number(const std::string& object, const char* slot) {
    CplGenericObject found(0, ProcFile().c_str(), object.c_str(), 0);
    double number = 0;
    char units[kUnitsBufferSize] = {};
    if (found.IsValid() == 0 || found.GetValue(slot, number, units) == 0) return std::nullopt;
    return number;
  }
  // The name the section's objects are named after: its display name, or
  // its object name without one.
  std::string Shown(const std::string& object) { return Text(object, "Display Name").value_or(object); }
  bool Exists(const std::string& object) { return CplGenericObject(0, ProcFile().c_str(), object.c_str(), 0).IsValid() != 0; }

  std::filesystem::path share_;
  int shares_ = 0;
};

TEST_F(TraySectionTest, StagesFillTheProfilesAndTheConnectionListsInGuidOrder) {
  const Guids id = MakeFB();
  Import();
  const std::string t1 = id.at("T1");
  const std::string shown = Shown(t1);
  EXPECT_EQ(Text(t1, "STAGE TEMPERATURE"), shown + " - STAGE TEMPERATURES");
  EXPECT_EQ(Text(t1, "STAGE PRESSURE UNITS"), "Pa");
  EXPECT_EQ(Text(t1, "STAGE FLOW RATE UNITS"), "kgmole/s");
  // A profile has one slot per stage that gave a value, named by the stage number. Stage 2 has no
  // temperature here, while the pressures below cover all three stages.
  EXPECT_EQ(Slots(shown + " - STAGE TEMPERATURES"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(Slots(shown + " - STAGE PRESSURES"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Number(shown + " - STAGE LIQUID FLOW RATES", "2"), 0.9);
  EXPECT_EQ(Text(t1, "TRAY DUTY"), shown + " - TRAY DUTY");
  // The duty profile holds stage 3 alone, the same stage that the energy stream Q-SIDE is listed
  // with further down.
  EXPECT_EQ(Slots(shown + " - TRAY DUTY"), (std::vector<std::string>{"3"}));
  EXPECT_EQ(Number(t1, "NUMBER OF STAGES"), 3.0);
  EXPECT_EQ(Number(t1, "MURPHREE STAGE EFFICIENCY (SIM)"), 0.7);

  // Each list pair in GUID order, a stream on two stages with the first.
  const auto expect_pairs = [&](const char* streams_slot, const char* stages_slot,
                                std::map<std::string, std::string> expected) {
    // The std::map parameter has already sorted the pairs by GUID, so callers may name the streams
    // in whatever order reads best. Splitting it into two vectors checks that both slots keep the
    // same order.
    std::vector<std::string> streams;
    std::vector<std::string> stages;
    for (const auto& [guid, stage] : expected) {
      streams.push_back(guid);
      stages.push_back(stage);
    }
    EXPECT_EQ(List(t1, streams_slot), streams) << streams_slot;
    EXPECT_EQ(List(t1, stages_slot), stages) << stages_slot;
  };
  expect_pairs("INLET STREAM", "INLET STREAM STAGE",
               {{id.at("FEED"), "2"}, {id.at("REFL"), "1"}, {id.at("BOIL"), "3"}});
  expect_pairs("EXIT STREAM", "EXIT STREAM STAGE", {{id.at("OVHD"), "1"}, {id.at("BTMS"), "3"}});
  // Q-SIDE is expected here and in neither of the two lists above: its heat kind decides the map,
  // not the way it is connected.
  expect_pairs("ENERGY STREAM", "ENERGY STREAM STAGE", {{id.at("Q-SIDE"), "3"}});
  expect_pairs("WATER DRAWS STREAM", "WATER DRAW STAGES", {{id.at("WDRAW"), "1"}});
}

TEST_F(TraySectionTest, WithoutWaterDrawsOrADisplayNameTheSectionStillWritesItsLists) {
  const Guids id = MakeFB([](ShareBuilder&, VcpTraySection& column) {
    // Stage "1" holds the only water draw that the previous test expects, so clearing it leaves
    // that map empty.
    VcpColumnStage top = column.Stages().ValueAt("1");
    top.WaterDrawStreams().Clear(false);
  });
  Import();
  // nullopt, not an empty text: SetAllConnections skips both slots when there are no water draws.
  EXPECT_EQ(Text(id.at("T1"), "WATER DRAWS STREAM"), std::nullopt);
  EXPECT_EQ(Text(id.at("T1"), "WATER DRAW STAGES"), std::nullopt);

  // The same section read again as an object with and without a display name.
  VcpTraySection record(CplSimulationCase::GetVdbTop(), id.at("T1").c_str());
  // The cast gives both entries the type const char*; a bare nullptr beside a string literal would
  // leave the list without a single type to deduce.
  for (const char* display_name : {"Column Y", static_cast<const char*>(nullptr)}) {
    CplSimTraySection again(0, ProcFile().c_str(), "X", 1);
    // Both rounds use the object "X", so the name set in the first round has to go before the
    // second can test the fallback.
    again.DeleteAttribute("Display Name");
    if (display_name != nullptr) again.SetValue("Display Name", display_name, 0);
    again.SetVcpRecord(new VcpTraySection(record));
    // Called directly, without an import around it, so only the section's own reading is
    // exercised.
    again.ReadData();
    // With the attribute gone the prefix is the object name, so the profile is expected as "X -
    // STAGE TEMPERATURES".
    const std::string shown = display_name != nullptr ? display_name : "X";
    EXPECT_EQ(Text("X", "STAGE TEMPERATURE"), shown + " - STAGE TEMPERATURES");
    EXPECT_EQ(Slots(shown + " - STAGE VAPOR FLOW RATES"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(List("X", "ENERGY STREAM"), (std::vector<std::string>{id.at("Q-SIDE")}));
  }
}

TEST_F(TraySectionTest, TheCondenserSortsItsExitsIntoVapourLiquidAndWater) {
  // The three numbers are the vapour fractions given to the exits VAP, LIQ and WAT; the three
  // names are the streams expected in each product slot. At 0.98, 0.5 and 0.0 each exit lands in
  // its own slot. At 0.99, 0.5 and 0.99 both VAP and WAT are nearly all vapour, WAT is expected as
  // the vapour product, and no water product is left.
  struct Case {
    double vap;
    double liq;
    double wat;
    const char* vapour;  // the entry named "OVERHEAD VAPOR PRODUCT"
    const char* liquid;
    const char* water;  // null: no water product
  } cases[] = {
      {0.98, 0.5, 0.0, "VAP", "LIQ", "WAT"},
      {0.99, 0.5, 0.99, "WAT", "LIQ", nullptr},
      {0.99, 0.99, 0.99, "WAT", "", nullptr},
  };
  // Run from elsewhere: the streams are still found.
  std::filesystem::create_directories(dir_ / "elsewhere");
  const pl::fs::CurrentDirectoryGuard cwd;
  ASSERT_TRUE(pl::fs::SetCurrentDirectory((dir_ / "elsewhere").string()).ok());
  for (const Case& c : cases) {
    // The condenser's exits as the simulator gives them.
    const Guids id = MakeFB([&](ShareBuilder& share, VcpTraySection&) {
      const struct {
        const char* name;
        double vapour_fraction;
        double density;
      } exits[] = {{"VAP", c.vap, 600.0}, {"LIQ", c.liq, 700.0}, {"WAT", c.wat, 990.0}};
      // The densities stay the same in every case, so only the vapour fractions can account for
      // the different results.
      for (const auto& exit : exits) {
        // The stream is a local handle, but what is assigned through it lands in the share's
        // record and is saved with it.
        VcpStream stream = share.Main().Streams().ValueAt(exit.name);
        stream.VaporFractionB() = exit.vapour_fraction;
        stream.TotalMassDensity() = exit.density;
      }
    });
    Import();
    const std::string condenser = id.at("E-COND");
    SCOPED_TRACE(c.vapour);
    EXPECT_EQ(Text(condenser, "ITEM MODEL"), "CONDENSER");
    EXPECT_EQ(Text(condenser, "MAIN TOWER"), id.at("T1"));
    EXPECT_EQ(Text(condenser, "OVERHEAD EXIT"), id.at("OVHD"));
    EXPECT_EQ(Text(condenser, "REFLUX"), id.at("REFL"));
    EXPECT_EQ(Text(condenser, "OVERHEAD VAPOR PRODUCT"), id.at(c.vapour));
    EXPECT_EQ(Text(condenser, "OVERHEAD LIQUID PRODUCT"), *c.liquid != '\0' ? id.at(c.liquid) : "");
    // A null name expects the water slot to be missing altogether, which Text reports as nullopt.
    EXPECT_EQ(Text(condenser, "OVERHEAD WATER PRODUCT"),
              c.water != nullptr ? std::optional<std::string>(id.at(c.water)) : std::nullopt);
    // The reboiler is checked in every round with the same expectations, since the condenser's
    // exits should not affect it.
    const std::string reboiler = id.at("E-REB");
    EXPECT_EQ(Text(reboiler, "ITEM MODEL"), "REBOILER");
    EXPECT_EQ(Text(reboiler, "BOTTOMS PRODUCT"), id.at("PROD"));
  }
}

TEST_F(TraySectionTest, AnEndBlockThatMissesItsExitOrHasNoKindIsNoCondenserOrReboiler) {
  const Guids id = MakeFB([](ShareBuilder& share, VcpTraySection& column) {
    // The overhead goes to the auxiliary heater; the reboiler's model is unknown.
    column.OverheadExitStream() = share.Main().Streams().ValueAt("WDRAW");
    VcpBlock reboiler = share.Main().Blocks().ValueAt("E-REB");
    // The block keeps its streams and its place in the share; only the type name, by which its
    // kind would be known, is replaced. The assertion leaves just this lambda if it fails.
    ASSERT_EQ(pl::vdb::SetRecordType(reboiler.Record(), L"Mystery"), S_OK);
  });
  Import();
  const std::string t1 = id.at("T1");
  // With no condenser or reboiler to carry them, the end streams are expected on the tray section
  // itself, whereas the test above reads REFLUX and OVERHEAD EXIT from the condenser.
  EXPECT_EQ(Text(t1, "REFLUX"), id.at("REFL"));
  EXPECT_EQ(Text(t1, "OVERHEAD EXIT"), id.at("WDRAW"));
  EXPECT_EQ(Text(t1, "BOTTOMS RETURN"), id.at("BOIL"));
  EXPECT_EQ(Text(t1, "BOTTOMS EXIT"), id.at("BTMS"));
  // This also holds when the slot is missing, since nullopt differs from any text; the block may
  // have another model or none.
  EXPECT_NE(Text(id.at("E-COND"), "ITEM MODEL"), "CONDENSER");
  EXPECT_EQ(Text(id.at("E-COND"), "MAIN TOWER"), std::nullopt);
  EXPECT_EQ(Text(id.at("E-REB"), "MAIN TOWER"), std::nullopt);
}

TEST_F(TraySectionTest, OnlyTheSelectedSizingsSectionsOfMoreThanOneStageBecomeObjects) {
  const Guids id = MakeFB();
  Import();
  const std::string t1 = id.at("T1");
  const std::string sieve = Shown(t1) + " SIZING - SECTION - 1 - 2";
  const std::string packed = Shown(t1) + " SIZING - SECTION - 2 - 3";
  // One slot holds all the names, one to a line, in the order in which the sections were read.
  EXPECT_EQ(Text(t1, "sizing sections"), sieve + "\n" + packed);
  EXPECT_FALSE(Exists(Shown(t1) + " SIZING - SECTION - 1 - 3")) << "the sizing not selected";
  // This is the name the acid-gas fallback would give, as the next test shows. The selected sizing
  // has sections, so the fallback is not reached.
  EXPECT_FALSE(Exists(Shown(t1) + " SIZING - SECTION - 5 - 5"));
  EXPECT_EQ(Text(sieve, "SECTION NAME"), t1);
  EXPECT_EQ(Text(sieve, "INTERNAL TYPE"), "Sieve") << "type code 7";
  EXPECT_EQ(Number(sieve, "TRAY SPACING"), 0.6);
  EXPECT_EQ(Number(sieve, "START STAGE"), 1.0);
  EXPECT_EQ(Text(packed, "INTERNAL TYPE"), "Packed");
  // A stored "A&amp;B&amp;C" gives this text: the first escape is undone and the second stays as
  // it was.
  EXPECT_EQ(Text(packed, "PACKING TYPE"), "A&B&amp;C");
  EXPECT_EQ(Number(packed, "HETP"), 0.5);
  // SetSizingData writes the spacing for tray types only, so a packed section has no such slot.
  EXPECT_EQ(Number(packed, "TRAY SPACING"), std::nullopt);
}

TEST_F(TraySectionTest, SizingChoiceAndTheAcidGasFallback) {
  struct Case {
    const char* what;
    Change change;
    std::vector<std::string> sections;  // after the section's shown name
  } cases[] = {
      {"two sizings, neither selected: the acid-gas section of one stage",
       [](ShareBuilder&, VcpTraySection& column) {
         VcpTraySizing design = column.TraySizings().ValueAtLocation(1);
         // Two sizings remain and neither is selected, so both are passed over, no section is
         // found, and ReadSizings turns to the acid-gas section. That path keeps a section from 5
         // to 5.
         design.Selected() = false;
       },
       {" SIZING - SECTION - 5 - 5"}},
      {"one sizing, not selected, is read",
       [](ShareBuilder&, VcpTraySection& column) { column.TraySizings().RemoveAtLocation(1); },
       {" SIZING - SECTION - 1 - 3"}},
  };
  // In the second case, removing location 1 takes away the selected sizing. One unselected sizing
  // is left, and since the count is then 1 it is read all the same, giving the section from 1 to
  // 3.
  for (const Case& c : cases) {
    const Guids id = MakeFB(c.change);
    Import();
    std::vector<std::string> sections;
    for (const std::string& suffix : c.sections) sections.push_back(Shown(id.at("T1")) + suffix);
    CStrList lines;
    // Splits the slot's text back into lines, so names are compared one by one; a missing slot
    // counts as no text and fails the comparison instead of throwing.
    lines.AddTextList(Text(id.at("T1"), "sizing sections").value_or("").c_str());
    EXPECT_EQ(lines.Texts(), sections) << c.what;
    for (const std::string& section : sections) EXPECT_TRUE(Exists(section)) << c.what;
  }
}

// A damaged share is read as far as it goes: an array property that holds a
// single value, or a stage entry without its record, walks no entries.
TEST_F(TraySectionTest, ArraysHoldingNoEntriesAreWalkedAsEmpty) {
  // These hand back handles by value, yet a change made through them reaches the share, as they
  // refer to its records.
  const auto first_stage = [](VcpTraySection& column) { return column.Stages().ValueAtLocation(0); };
  const auto selected_sizing = [](VcpTraySection& column) { return column.TraySizings().ValueAtLocation(1); };
  struct Case {
    const char* what;
    Change change;
  } cases[] = {
      {"a stage entry without a record",
       [](ShareBuilder&, VcpTraySection& column) { column.Stages().Append("9", VcpColumnStage(nullptr, false)); }},
      {"the stages a single number", [](ShareBuilder&, VcpTraySection& column) {
         // Puts a plain value where the property held its array, so the reader meets something it
         // cannot walk.
         ShareBuilder::Overwrite(column.Stages(), 3.0);
       }},
      {"a stage's inlets a single number and its draws a text",
       [&](ShareBuilder&, VcpTraySection& column) {
         VcpColumnStage stage = first_stage(column);
         ShareBuilder::Overwrite(stage.InletConnections(), 1.0);
         ShareBuilder::Overwrite(stage.DrawStreams(), "S");
       }},
      {"the tray sizings a single number", [](ShareBuilder&, VcpTraySection& column) {
         ShareBuilder::Overwrite(column.TraySizings(), 1.0);
       }},
      {"the selected sizing's sections a single number",
       [&](ShareBuilder&, VcpTraySection& column) {
         VcpTraySizing sizing = selected_sizing(column);
         ShareBuilder::Overwrite(sizing.Sections(), 1.0);
       }},
      {"no sizing selected, the acid-gas sections a single number",
       [&](ShareBuilder&, VcpTraySection& column) {
         VcpTraySizing sizing = selected_sizing(column);
         // Without this the selected sizing would supply the sections and the damaged acid-gas
         // property would not be walked.
         sizing.Selected() = false;
         ShareBuilder::Overwrite(column.AcidGasSections(), 2.0);
       }},
  };
  for (const Case& c : cases) {
    const Guids id = MakeFB(c.change);
    Import();
    // The import itself is asserted inside Import; here it is enough that the section's object was
    // still made. What it contains is not compared.
    EXPECT_TRUE(Exists(id.at("T1"))) << c.what;
  }
}

TEST_F(TraySectionTest, TheImportOfFBMatchesItsGolden) {
  // Uses the prepared share instead of one built by MakeFB, so the path is set by hand before
  // Import.
  share_ = Share("F-B", "F-B.vds");
  Import();
  Result<std::string> dump = DumpProc(ProcFile());
  ASSERT_TRUE(dump.ok()) << dump.status().message();
  // Without the variable the golden is looked for relative to the current directory, which then
  // has to be the source root.
  const char* source = std::getenv("PL_TEST_SOURCE_DIR");
  const std::filesystem::path golden =
      std::filesystem::path(source != nullptr ? source : ".") / "simimport" / "testdata" / "F-B.proc.golden";
  // Only the exact value "1" rewrites the golden. The test then returns without comparing, so a
  // pass in this mode says nothing about the import.
  if (const char* update = std::getenv("PL_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << *dump;
    return;
  }
  // Read as binary, just as it is written, so line endings are compared byte for byte. A golden
  // that cannot be opened reads as an empty text and so differs from a dump with content.
  std::ifstream in(golden, std::ios::binary);
  EXPECT_EQ(*dump, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
      << "differs from " << golden << " (PL_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace
}  // namespace pl::simimport::testing
