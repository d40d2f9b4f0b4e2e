// The stream-to-line mapping of components' connected streams into their
// pipe-details bulks, on the demo scenario.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/base/facet.h"
#include "platform/base/generic_object.h"
#include "platform/settings/settings.h"
#include "platform/util/app_files.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/project_object.h"
#include "project/testing/demo_scenario.h"

namespace pl::objecttree::testing {
namespace {

using pl::project::testing::ConnectDemoStream;
using pl::project::testing::kDemoDrum;
using pl::project::testing::kDemoPump;

// Runs the stream-to-line mapping on components of the demo scenario and compares the pipe-details
// entries it leaves behind. The tests start it directly, with force 1 to pass over the user
// setting, or let connecting and disconnecting streams trigger it. Entries opens the set again for
// every look and flattens it to one string, so stored results are compared rather than objects in
// memory. PutEntry plants entries whose "Loc" facet carries an origin; the mapping marks its own
// slots 2001, and other origins stand for values it has to respect.
class PipeDetailsTest : public pl::project::testing::DemoScenarioTest {
 protected:
  // This is the setting DoConnectedPIDProcessing consults when force is 0.
  void SetAutoMapping(std::uint32_t value) {
    ASSERT_TRUE(pl::settings::SetNumber(pl::settings::Root::kCurrentUser,
                                        std::string(pl::settings::kProductKey) + "\\Settings\\Process",
                                        "StreamToLineAutoMapping", value)
                    .ok());
  }

  std::unique_ptr<CplProjectObject> Component(const char* name) {
    return std::make_unique<CplProjectObject>(name, 1705, *project_, 0);
  }

  // "name:line:stream" of every entry of the component's pipe details.
  std::string Entries(CplProjectObject& component) {
    // Opened with 0 so that looking does not make the set: "<no set>" and the empty string of a
    // set without entries must stay distinct.
    CplInstallationBulkSet set(7315, component, 0);
    if (set.IsValid() == 0) return "<no set>";
    CStrList names;
    set.GetEntries(names);
    std::string text;
    for (const std::string& name : names.Texts()) {
      const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(name.c_str()));
      // The dash remains when the entry has no such slot, which is how a cleared line or stream
      // shows up in the expected texts.
      char line[256] = "-";
      char stream[256] = "-";
      entry->GetValue("CpPipingLineNumber", line, sizeof line);
      entry->GetValue("CpStreamName", stream, sizeof stream);
      text += (text.empty() ? "" : ",") + name + ":" + line + ":" + stream;
    }
    return text;
  }

  // Writes the slots into the entry (made when missing), each with its origin.
  void PutEntry(CplProjectObject& component, const char* name,
                std::initializer_list<std::tuple<const char*, const char*, int>> slots) {
    CplInstallationBulkSet set(7315, component, 1);
    ASSERT_EQ(set.IsValid(), 1);
    // An existing entry keeps its other slots, so a test can change the origin of a single slot in
    // an entry the mapping wrote.
    if (set.IsEntry(name) == 0) {
      ASSERT_EQ(set.AddEntry(name), 1) << name;
    }
    const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(name));
    ASSERT_TRUE(entry && entry->IsValid() != 0) << name;
    for (const auto& [slot, text, origin] : slots) {
      ASSERT_EQ(entry->SetValue(slot, text, 0), 1) << slot;
      CplFacet facet(origin, PL_FACET_INT);
      ASSERT_EQ(entry->SetFacet(slot, "Loc", facet, 0), 1) << slot;
    }
    entry->Commit();
  }

  int Origin(CplProjectObject& component, const char* name, const char* slot) {
    CplInstallationBulkSet set(7315, component, 0);
    const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(name));
    CplFacet facet;
    double number = 0;
    // A missing entry, facet or number gives 0, which is none of the origins used here. The cast
    // below needs a value an int can hold, so this helper does not suit entries with huge origins.
    if (!entry || entry->GetFacet(slot, "Loc", facet) == 0 || facet.GetValue(number) == 0) return 0;
    return static_cast<int>(number);
  }
};

TEST_F(PipeDetailsTest, EachMappedLineGetsOneEntryAndTheSetIsMadeEvenWhenNothingMaps) {
  const auto pump = Component(kDemoPump);
  // With force 0 and the setting off the call returns before it opens the set, so no set may
  // appear.
  EXPECT_EQ(pump->DoConnectedPIDProcessing(0), 0) << "the setting is off";
  EXPECT_EQ(Entries(*pump), "<no set>");

  ASSERT_EQ(pump->DoConnectedPIDProcessing(1), 1);
  EXPECT_EQ(Entries(*pump), "Item 1:1:FEED,Item 2:2:S-1");
  CplInstallationBulkSet set(7315, *pump, 0);
  const std::unique_ptr<CplInstallationBulk> first(set.InstantiateEntry("Item 1"));
  char text[256] = {};
  ASSERT_EQ(first->GetValue("CpPipingItemDescription", text, sizeof text), 1);
  EXPECT_STREQ(text, "Pump suction line");
  ASSERT_EQ(first->GetValue("CpPipingVolumetricModel", text, sizeof text), 1);
  EXPECT_STREQ(text, "C");
  for (const char* slot :
       {"CpPipingLineNumber", "CpPipingItemDescription", "CpPipingVolumetricModel", "CpStreamName"}) {
    EXPECT_EQ(Origin(*pump, "Item 1", slot), 2001) << slot;
  }
  // The second run has to find the entries by their line numbers and reuse them.
  ASSERT_EQ(pump->DoConnectedPIDProcessing(1), 1);
  EXPECT_EQ(Entries(*pump), "Item 1:1:FEED,Item 2:2:S-1") << "no second entry for a line";

  // A drum whose only connection is at a port the cross map does not know.
  CplProjectObject area("Area 1", 155, *project_, 0);
  CplProjectObject drum("D-2", 1705, "DHT HORIZ DRUM", area, 1);
  ASSERT_EQ(ConnectDemoStream(*project_, drum.ObjectName(), "Drain", "DR", 3305, PL_DIRECTION_OUT, 70), 1);
  // The set is made before the ports are looked up. The unknown port is skipped, which counts as
  // no change but not as nothing connected, so the answer is 1 and the new set stays empty.
  EXPECT_EQ(drum.DoConnectedPIDProcessing(1), 1);
  EXPECT_EQ(Entries(drum), "");
}

TEST_F(PipeDetailsTest, ASecondStreamOnALineReplacesTheNameButNotOneOfAnotherOrigin) {
  // Two feed ports of the drum drawn on one P&ID line.
  char file[CplAppFiles::kPathSize] = {};
  ASSERT_EQ(CplAppFiles::GetPFDPIDCrossMapFile(file), 1);
  {
    // The block ends the map object's life before the mapping opens the same file.
    CplGenericObject map(0, file, "DHT HORIZ DRUM", 1, nullptr, 1);
    CStrList lines;
    for (const char* line : {"1", "1", "2", "3", "4"}) lines.Append(line);
    ASSERT_EQ(map.SetValue("PIDLineNumber", lines, 0), 1);
  }
  ASSERT_EQ(ConnectDemoStream(*project_, kDemoDrum, "Inlet 2", "S-5", 3305, PL_DIRECTION_IN, 71), 1);
  const auto drum = Component(kDemoDrum);
  ASSERT_EQ(drum->DoConnectedPIDProcessing(1), 1);
  EXPECT_EQ(Entries(*drum), "Item 1:1:S-5,Item 2:3:S-2");

  // Origin 2002 makes the name one the mapping did not write, so the next run must leave it.
  PutEntry(*drum, "Item 1", {{"CpStreamName", "MANUAL", 2002}});
  ASSERT_EQ(drum->DoConnectedPIDProcessing(1), 1);
  EXPECT_EQ(Entries(*drum), "Item 1:1:MANUAL,Item 2:3:S-2");
  ASSERT_EQ(drum->DoDisconnectedPIDProcessingAll(), 1);
  EXPECT_EQ(Entries(*drum), "Item 1:1:MANUAL") << "the mapped line's entry went with its stream";
}

// An origin no integer holds is none of those that keep a stream's name.
TEST_F(PipeDetailsTest, AnOriginNoIntegerHoldsKeepsNoStreamName) {
  const auto pump = Component(kDemoPump);
  ASSERT_EQ(pump->DoConnectedPIDProcessing(1), 1);
  // Too large, too small and infinite: converting such a double to an integer is undefined in C++,
  // so an origin must be checked for range before it is cast. Each counts as no protection, and
  // FEED replaces MANUAL again.
  for (const double origin : {1e300, -1e300, std::numeric_limits<double>::infinity()}) {
    {
      CplInstallationBulkSet set(7315, *pump, 0);
      const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry("Item 1"));
      ASSERT_TRUE(entry && entry->IsValid() != 0);
      ASSERT_EQ(entry->SetValue("CpStreamName", "MANUAL", 0), 1);
      CplFacet facet;
      // A real facet is needed here, since the integer facets PutEntry writes cannot carry these
      // values.
      ASSERT_EQ(facet.SetValue(origin, PL_FACET_REAL), 1);
      ASSERT_EQ(entry->SetFacet("CpStreamName", "Loc", facet, 0), 1);
      entry->Commit();
    }
    ASSERT_EQ(pump->DoConnectedPIDProcessing(1), 1);
    EXPECT_EQ(Entries(*pump), "Item 1:1:FEED,Item 2:2:S-1") << origin;
  }
}

TEST_F(PipeDetailsTest, DisconnectingTheOnlyStreamRemovesItsEntryUnlessAnotherOriginWroteIn) {
  SetAutoMapping(1);
  const auto pump = Component(kDemoPump);
  ASSERT_EQ(pump->DoConnectedPIDProcessing(0), 1);
  // A single slot of foreign origin is enough to keep the entry alive when its stream goes: line
  // and stream are cleared, the description stays. Item 1 has only the mapping's own slots and is
  // removed.
  PutEntry(*pump, "Item 2", {{"CpPipingItemDescription", "Discharge to D-1", 2003}});

  for (const char* port : {"Suction", "Discharge"}) {
    const std::unique_ptr<CplConnector> connector(pump->GetConnector(port, 0));
    // Disconnecting also runs the mapping, which finds the component's port through the connection
    // and so relies on it still being recorded at that moment.
    ASSERT_EQ(connector->Disconnect(project_.get()), 1) << port;
  }
  EXPECT_EQ(Entries(*pump), "Item 2:-:-");
  EXPECT_EQ(Origin(*pump, "Item 2", "CpPipingItemDescription"), 2003);

  // Connecting runs the mapping while the setting is on.
  ASSERT_EQ(ConnectDemoStream(*project_, kDemoPump, "Suction", "FEED", 3305, PL_DIRECTION_IN, 72), 1);
  EXPECT_EQ(Entries(*pump), "Item 2:-:-,Item 3:1:FEED");
}

TEST_F(PipeDetailsTest, NewEntriesTakeAFreeNumberAndNeverAnotherLinesEntry) {
  const auto pump = Component(kDemoPump);
  PutEntry(*pump, "Item 1", {{"CpPipingLineNumber", "91", 2003}});
  PutEntry(*pump, "Item 3", {{"CpPipingLineNumber", "93", 2003}});
  ASSERT_EQ(pump->DoConnectedPIDProcessing(1), 1);
  // The numbers fit a search that starts one past the entry count: two entries give 3, which is
  // taken, so 4; three entries then give 4, also taken, so 5. The gap at Item 2 is not filled.
  EXPECT_EQ(Entries(*pump), "Item 1:91:-,Item 3:93:-,Item 4:1:FEED,Item 5:2:S-1");

  // 39 entries named "Item 2" to "Item 40": the names the mapping may try
  // ("Item 40" only) are taken, so it adds nothing and changes nothing.
  const auto tower = Component(pl::project::testing::kDemoTower);
  std::string expected;
  for (int n = 2; n <= 40; ++n) {
    const std::string name = "Item " + std::to_string(n);
    const std::string line = "x" + std::to_string(n);
    PutEntry(*tower, name.c_str(), {{"CpPipingLineNumber", line.c_str(), 2003}});
    // Built in the format of Entries; the stream part is a dash because only the line number is
    // set.
    expected += (n == 2 ? "" : ",") + name + ":" + line + ":-";
  }
  // The answer is 1 even though no entry could be added: it tells that connected objects were gone
  // through, not that the set changed.
  EXPECT_EQ(tower->DoConnectedPIDProcessing(1), 1);
  EXPECT_EQ(Entries(*tower), expected);
}

}  // namespace
}  // namespace pl::objecttree::testing
