/*
 * Checks how CplPFDPIDCrossMap finds, for a port of a PFD model, the matching P&ID line, line
 * description and port, and the drawing's XML file name. The tests first write map objects to a
 * cross-map file under a temporary system directory, then build a cross map by model and component
 * name and compare its answers with what was written. Column models also need a component in a
 * project file, because its application helps to choose the map. The last test runs on the
 * installed cross map instead and checks its objects against their own slots.
 */
#include "project/objecttree/pfdpid_cross_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/util/app_files.h"
#include "project/testing/home_test.h"

namespace {

// Slots of a map object: one value is written as a single text, any other
// count as a list.
using MapSlots = std::vector<std::pair<std::string, std::vector<std::string>>>;

class PFDPIDCrossMapTest : public pl::project::testing::HomeTest {
 protected:
  // The base SetUp goes first, since the directories made here build on it. The scenario directory
  // becomes the current one because PutComponent opens its project file by the relative name
  // "proj". A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    HomeTest::SetUp();
    map_file_ = pl::fs::Join(MakeInstallDir("SystemCacheDir", "system").string(), "PFDPIDMAP");
    const std::string scenario = At("scenario");
    ASSERT_TRUE(pl::fs::MakeDirectories(scenario).ok());
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario).ok());
  }

  // Writes one object of the cross-map file; the writing object is gone before the caller builds
  // its cross map. A failed ASSERT returns from this helper alone and the calling test runs on,
  // which is also why the helper has to return void.
  void PutMap(const char* object, const MapSlots& slots) {
    CplGenericObject map(0, map_file_.c_str(), object, 1, nullptr, 1);
    ASSERT_EQ(map.IsValid(), 1) << object;
    for (const auto& [slot, values] : slots) {
      if (values.size() == 1) {
        ASSERT_EQ(map.SetValue(slot.c_str(), values[0].c_str(), 0), 1) << slot;
        continue;
      }
      // An empty vector would come here too and write an empty list, not a missing slot. A test
      // that wants a slot missing has to leave it out of the slots it passes.
      CStrList list;
      for (const std::string& value : values) list.Append(value.c_str());
      ASSERT_EQ(map.SetValue(slot.c_str(), list, 0), 1) << slot;
    }
  }

  // A component of the scenario's project file with "CpApplication" set,
  // or without it for an empty application.
  static void PutComponent(const char* component, const std::string& application) {
    CplGenericObject object(0, "proj", component, 1, nullptr, 1);
    ASSERT_EQ(object.IsValid(), 1);
    if (!application.empty()) {
      ASSERT_EQ(object.SetValue("CpApplication", application.c_str(), 0), 1);
    }
  }

  // Path without an extension, set in SetUp and used by PutMap.
  std::string map_file_;
};

// Five PFD ports (rows 0 to 4) of which the first three have P&ID lines.
const MapSlots kFivePFDThreePID = {
    {"PFDPortDirection", {"IN", "OUT", "OUT", "IN", "OUT"}},
    {"PFDPortFunction", {"FEED", "VAPOR", "LIQUID", "REFLUX", "DRAIN"}},
    {"PFDPortID", {"1", "2", "3", "4", "5"}},
    {"PFDPortName", {"Feed", "Overhead", "Bottoms", "Reflux", "Drain"}},
    {"Direction", {"IN", "OUT", "OUT"}},
    {"PIDLineNumber", {"L-101", "L-102", "L-103"}},
    {"PIDLineDescription", {"Feed line", "Overhead vapour", "Bottoms product"}},
    {"PIDPortName", {"N1", "N2", "N3"}},
    {"PIDXMLFileName", {"column.xml"}},
};

// The rows are parallel lists joined by index: "Overhead" and identifier "2" both sit at index 1,
// so both lookups must give "L-102", "Overhead vapour" and "N2".
TEST_F(PFDPIDCrossMapTest, PFDRowsWithAPIDRowAnswerByNameAndByIdentifier) {
  PutMap("DCP CENTRIF", kFivePFDThreePID);
  CplPFDPIDCrossMap map(0, "DCP CENTRIF", "C-1", 1);
  ASSERT_EQ(map.IsValid(), 1);
  EXPECT_EQ(map.ClassId(), 35000u);

  const char* kLines[] = {"L-101", "L-102", "L-103"};
  const char* kDescriptions[] = {"Feed line", "Overhead vapour", "Bottoms product"};
  const char* kPorts[] = {"N1", "N2", "N3"};
  const char* kNames[] = {"Feed", "Overhead", "Bottoms"};
  const char* kIds[] = {"1", "2", "3"};
  for (int row = 0; row < 3; ++row) {
    CplString line;
    CplString description;
    CplString port;
    ASSERT_EQ(map.GetPIDPortInfoByPFDName(kNames[row], line, description, port), 1) << row;
    EXPECT_STREQ(line, kLines[row]);
    EXPECT_STREQ(description, kDescriptions[row]);
    EXPECT_STREQ(port, kPorts[row]);
    // Separate outputs, so that the lookup by identifier cannot pass on values left by the lookup
    // by name.
    CplString by_id_line;
    CplString by_id_description;
    CplString by_id_port;
    ASSERT_EQ(map.GetPIDPortInfoByPFDID(kIds[row], by_id_line, by_id_description, by_id_port), 1) << row;
    EXPECT_STREQ(by_id_line, kLines[row]);
    EXPECT_STREQ(by_id_description, kDescriptions[row]);
    EXPECT_STREQ(by_id_port, kPorts[row]);
  }

  // Rows without a P&ID counterpart, unknown ports and blank keys: 0, the
  // outputs untouched.
  for (const char* key : {"Reflux", "Drain", "4", "5", "Side draw", "", "   "}) {
    CplString line("kept");
    CplString description("kept");
    CplString port("kept");
    // Each key goes to both lookups, and a sum of 0 means that neither found a row. "Reflux" and
    // "4" name the row at index 3, while the P&ID lists end at index 2.
    EXPECT_EQ(map.GetPIDPortInfoByPFDName(key, line, description, port) +
                  map.GetPIDPortInfoByPFDID(key, line, description, port),
              0)
        << "'" << key << "'";
    EXPECT_STREQ(line, "kept");
    EXPECT_STREQ(description, "kept");
    EXPECT_STREQ(port, "kept");
  }

  // The method gets a bare pointer and no length, so a caller's buffer must have this size.
  char xml[CplPFDPIDCrossMap::kXMLFileNameSize];
  ASSERT_EQ(map.GetPIDXMLFile(xml), 1);
  EXPECT_STREQ(xml, "column.xml");
  EXPECT_EQ(map.GetPIDXMLFile(nullptr), 0);

  // The component name given to the constructor does not show here; ComponentName reports what
  // SetComponentName stored, and null clears it again.
  EXPECT_EQ(map.ComponentName(), nullptr);
  map.SetComponentName("C-1");
  EXPECT_STREQ(map.ComponentName(), "C-1");
  map.SetComponentName(nullptr);
  EXPECT_EQ(map.ComponentName(), nullptr);
}

TEST_F(PFDPIDCrossMapTest, SingleValuesAreOneRowAndAPaddedModelKeyIsTrimmed) {
  PutMap("DCP CENTRIF", {{"PFDPortDirection", {"IN"}},
                         {"PFDPortFunction", {"SUCTION"}},
                         {"PFDPortID", {"1"}},
                         {"PFDPortName", {"Suction"}},
                         {"Direction", {"IN"}},
                         {"PIDLineNumber", {"P-7"}},
                         {"PIDLineDescription", {"Pump suction"}},
                         {"PIDPortName", {"S"}},
                         {"PIDXMLFileName", {"pump.xml"}}});
  // Blanks on both sides must go before the lookup, or the object written as "DCP CENTRIF" would
  // not be found.
  CplPFDPIDCrossMap map(0, "  DCP CENTRIF   ", "P-1", 1);
  ASSERT_EQ(map.IsValid(), 1);
  EXPECT_STREQ(map.ObjectName(), "DCP CENTRIF");
  CplString line;
  CplString description;
  CplString port;
  ASSERT_EQ(map.GetPIDPortInfoByPFDName("Suction", line, description, port), 1);
  EXPECT_STREQ(line, "P-7");
  EXPECT_STREQ(description, "Pump suction");
  EXPECT_STREQ(port, "S");
}

TEST_F(PFDPIDCrossMapTest, AMapIsValidOnlyWithItsDrawingAndCompleteRows) {
  // Each case changes one slot of the complete map (an empty value list
  // leaves the slot out).
  struct Case {
    const char* what;
    const char* slot;
    std::vector<std::string> values;
    int valid;
  };
  // With five PFD names and three line numbers, a companion list may be longer than its side's
  // rows but not shorter: six identifiers pass and four fail, four P&ID ports pass and two fail.
  const Case kCases[] = {
      {"complete", "PIDXMLFileName", {"column.xml"}, 1},
      {"no drawing", "PIDXMLFileName", {}, 0},
      {"blank drawing", "PIDXMLFileName", {"   "}, 0},
      {"fewer PFD identifiers", "PFDPortID", {"1", "2", "3", "4"}, 0},
      {"more PFD identifiers", "PFDPortID", {"1", "2", "3", "4", "5", "6"}, 1},
      {"fewer PFD directions", "PFDPortDirection", {"IN", "OUT"}, 0},
      {"fewer PFD functions", "PFDPortFunction", {}, 0},
      {"fewer P&ID directions", "Direction", {"IN", "OUT"}, 0},
      {"fewer line descriptions", "PIDLineDescription", {"Feed line"}, 0},
      {"fewer P&ID ports", "PIDPortName", {"N1", "N2"}, 0},
      {"more P&ID ports", "PIDPortName", {"N1", "N2", "N3", "N4"}, 1},
  };
  int n = 0;
  for (const Case& c : kCases) {
    MapSlots slots;
    for (const auto& slot : kFivePFDThreePID) {
      if (slot.first != c.slot) {
        slots.push_back(slot);
      } else if (!c.values.empty()) {
        slots.emplace_back(slot.first, c.values);
      }
    }
    // A fresh object name for each case, "MODEL 1" onwards, keeps a case that leaves a slot out
    // from meeting the value an earlier case wrote to the same file.
    const std::string model = "MODEL " + std::to_string(++n);
    PutMap(model.c_str(), slots);
    CplPFDPIDCrossMap map(0, model.c_str(), "C-1", 1);
    EXPECT_EQ(map.IsValid(), c.valid) << c.what;
    char xml[CplPFDPIDCrossMap::kXMLFileNameSize] = "kept";
    EXPECT_EQ(map.GetPIDXMLFile(xml), c.valid) << c.what;
    CplString line;
    CplString description;
    CplString port;
    // The expected validity is also the expected return of both queries. With two P&ID ports,
    // "Feed" still has its own row complete, yet the lookup must give 0 because the map as a whole
    // is invalid.
    EXPECT_EQ(map.GetPIDPortInfoByPFDName("Feed", line, description, port), c.valid) << c.what;
  }

  CplPFDPIDCrossMap missing(0, "NO SUCH MODEL", "C-1", 1);
  EXPECT_EQ(missing.IsValid(), 0);
  EXPECT_EQ(missing.Exists(), 0);
  // Create must refuse and leave nothing behind, so asking for an unknown model cannot add an
  // object to the cross map.
  EXPECT_EQ(missing.Create(), 0);
  EXPECT_EQ(missing.Exists(), 0);
}

TEST_F(PFDPIDCrossMapTest, AColumnReadsTheMapOfItsApplication) {
  MapSlots tower = kFivePFDThreePID;
  // Relies on "PIDXMLFileName" being the last entry of kFivePFDThreePID; a slot added after it
  // would be overwritten instead.
  tower.back().second = {"tower.xml"};
  MapSlots absorber = kFivePFDThreePID;
  absorber.back().second = {"absorber.xml"};
  PutMap("DTW TOWER", tower);
  PutMap("DTW TOWER - ABS", absorber);

  struct Case {
    const char* model;
    const char* application;  // empty: the component has no "CpApplication"
    const char* map;
  };
  // Tower and trayed models read "DTW TOWER" unless the application is exactly "ABSORB";
  // lower-case "absorb" does not count. Packed models lean the other way: "DISTIL" gives "DTW
  // TOWER", while "STRIP" or no application gives the absorber map. A model that already names the
  // absorber map keeps it, even with "DISTIL".
  const Case kCases[] = {
      {"DTW TOWER", "ABSORB", "DTW TOWER - ABS"},   {"DTW TOWER", "DISTIL", "DTW TOWER"},
      {"DTW TRAYED", "ABSORB", "DTW TOWER - ABS"},  {"DDDTTRAYED", "", "DTW TOWER"},
      {"DTW TRAYED", "absorb", "DTW TOWER"},        {"DDDTPACKED", "", "DTW TOWER - ABS"},
      {"DTW PACKED", "DISTIL", "DTW TOWER"},        {" DDDTPACKED   ", "DISTIL", "DTW TOWER"},
      {"DTW PACKED", "STRIP", "DTW TOWER - ABS"},   {"DTW TOWER - ABS", "DISTIL", "DTW TOWER - ABS"},
  };
  int n = 0;
  for (const Case& c : kCases) {
    const std::string component = "COLUMN " + std::to_string(++n);
    PutComponent(component.c_str(), c.application);
    CplPFDPIDCrossMap map(0, c.model, component.c_str(), 1);
    ASSERT_EQ(map.IsValid(), 1) << c.model << " " << c.application;
    EXPECT_STREQ(map.ObjectName(), c.map) << c.model << " " << c.application;
    char xml[CplPFDPIDCrossMap::kXMLFileNameSize];
    ASSERT_EQ(map.GetPIDXMLFile(xml), 1);
    // The drawing name shows that the slots came from the chosen object, not just that ObjectName
    // reports it.
    EXPECT_STREQ(xml, std::string(c.map) == "DTW TOWER" ? "tower.xml" : "absorber.xml");
  }
}

TEST_F(PFDPIDCrossMapTest, ADrawingNameThatDoesNotFitIsNotCut) {
  MapSlots fits = kFivePFDThreePID;
  // One character less than the buffer leaves room for the terminating null; the name below fills
  // the whole buffer and has no room for it.
  fits.back().second = {std::string(CplPFDPIDCrossMap::kXMLFileNameSize - 1, 'x')};
  MapSlots too_long = kFivePFDThreePID;
  too_long.back().second = {std::string(CplPFDPIDCrossMap::kXMLFileNameSize, 'x')};
  PutMap("FITS", fits);
  PutMap("TOO LONG", too_long);

  char xml[CplPFDPIDCrossMap::kXMLFileNameSize];
  CplPFDPIDCrossMap fitting(0, "FITS", "C-1", 1);
  ASSERT_EQ(fitting.GetPIDXMLFile(xml), 1);
  EXPECT_EQ(std::string(xml), fits.back().second[0]);
  CplPFDPIDCrossMap longer(0, "TOO LONG", "C-1", 1);
  ASSERT_EQ(longer.IsValid(), 1);
  EXPECT_EQ(longer.GetPIDXMLFile(xml), 0);
  // The buffer still held the fitting name from the call before, so the empty text shows that a
  // refused name clears it. The map itself stays valid.
  EXPECT_STREQ(xml, "");
}

TEST_F(PFDPIDCrossMapTest, WithoutTheCrossMapFileNoMapIsValidAndNoFileIsMade) {
  // Names a second directory for "SystemCacheDir" after the one from SetUp. Nothing is written
  // there, so the check at the end would catch a file made by merely opening or querying the map.
  MakeInstallDir("SystemCacheDir", "empty_system");
  CplPFDPIDCrossMap map(0, "DCP CENTRIF", "C-1", 1);
  EXPECT_EQ(map.IsValid(), 0);
  EXPECT_EQ(map.Exists(), 0);
  EXPECT_FALSE(pl::fs::Exists(At("empty_system/PFDPIDMAP.aee")));
}

// The shipped cross map: the pump and both column maps are there, each a
// complete map of class 35000 whose every PFD port, by name and by
// identifier, has its own P&ID line.
class ShippedCrossMapTest : public pl::project::testing::InstalledHomeTest {};

TEST_F(ShippedCrossMapTest, EveryShippedMapIsCompleteAndMapsEachPort) {
  char file[CplAppFiles::kPathSize];
  ASSERT_EQ(CplAppFiles::GetPFDPIDCrossMapFile(file), 1);
  CplODB maps(0, file);
  ASSERT_EQ(maps.IsValid(), 1) << file;
  CStrList objects;
  ASSERT_EQ(maps.GetObjects(objects), 1);
  for (const char* model : {"DCP CENTRIF", "DTW TOWER", "DTW TOWER - ABS"}) {
    EXPECT_EQ(objects.IsMember(model), 1) << model;
  }
  for (const std::string& model : objects.Texts()) {
    // Built from the object's own name with an empty component name; the port lists are then read
    // directly from that same object for comparison.
    CplPFDPIDCrossMap map(0, model.c_str(), "", 1);
    ASSERT_EQ(map.IsValid(), 1) << model;
    char class_id[64] = {};
    ASSERT_EQ(maps.GetValue(model.c_str(), "__CLASS_ID__", class_id, sizeof class_id), 1) << model;
    // The class identifier is stored as text, and std::stoul throws if it does not start with a
    // number.
    EXPECT_EQ(std::stoul(class_id), CplPFDPIDCrossMap::kClassId) << model;

    CplGenericObject object(0, file, model.c_str());
    CplSlot names;
    CplSlot ids;
    ASSERT_EQ(object.GetValue("PFDPortName", names), 1) << model;
    ASSERT_EQ(object.GetValue("PFDPortID", ids), 1) << model;
    std::vector<std::string> lines;
    // The names set the row count, and the identifiers are read at the same index. A valid map has
    // at least as many identifiers as names.
    for (unsigned long row = 0; row < names.List().GetLength(); ++row) {
      CplString line;
      CplString description;
      CplString port;
      ASSERT_EQ(map.GetPIDPortInfoByPFDName(names.List().GetTextAt(row), line, description, port), 1)
          << model << " " << names.List().GetTextAt(row);
      CplString by_id;
      ASSERT_EQ(map.GetPIDPortInfoByPFDID(ids.List().GetTextAt(row), by_id, description, port), 1) << model;
      EXPECT_STREQ(by_id, line) << model;
      // Line numbers must differ within one model, but may recur in another, since the list starts
      // empty for each. A repeated port name would fail here as well, because its lookup gives the
      // same line twice.
      EXPECT_EQ(std::find(lines.begin(), lines.end(), line.str()), lines.end()) << model << " line " << line;
      lines.push_back(line.str());
    }
    char xml[CplPFDPIDCrossMap::kXMLFileNameSize];
    EXPECT_EQ(map.GetPIDXMLFile(xml), 1) << model;
  }
}

}  // namespace
