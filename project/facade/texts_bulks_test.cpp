/*
 * Runs facade calls against real object files of scenario P1/S1 and checks the answers, the slots
 * read back and the files on disk. The fixture makes the scenario, and each test on it adds the
 * files it needs. The index tests also make an archive directory, without which the index calls
 * answer 0; two of them let the facade and the utility library write the same index, once from
 * several processes. The tests of the sizing tables and of trimming need no files.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/base/facet.h"
#include "platform/util/file_functions.h"
#include "platform/util/string_lib.h"
#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace pl::facade {
namespace {

using testing::Number;
using testing::Text;

// GoogleTest builds a new fixture object for each test, so SetUp runs again before every one of
// them.
class ScenarioTest : public testing::FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    dir_ = Scenario("P1", "S1");
  }
  std::filesystem::path dir_;
};

TEST_F(ScenarioTest, ProjectTextsGoToTheirFiles) {
  // The remarks object exists but has no slot yet, so the first read below fails for want of a
  // value and not of a file.
  MakeObjectFile(dir_ / "STD", {{"Standard Basis Input File", {}}, {"Project Remarks", {}}});
  MakeObjectFile(dir_ / "projinfo", {{"Project Information", {}}});
  EXPECT_EQ(CplOVRLib::SetProjectTitle("P1", "S1", "Title"), 1);
  EXPECT_EQ(CplOVRLib::SetProjectDescription("P1", "S1", "Brief"), 1);
  EXPECT_EQ(SlotText(dir_ / "STD", "Standard Basis Input File", "Project Title"), "Title");
  EXPECT_EQ(SlotText(dir_ / "projinfo", "Project Information", "Brief Project Description"), "Brief");
  // The description must not land in the file that holds the title.
  EXPECT_EQ(SlotText(dir_ / "STD", "Project Information", "Brief Project Description"), "<no slot>");
  // Scenario "S9" was not made, so there is nothing to write to.
  EXPECT_EQ(CplOVRLib::SetProjectTitle("P1", "S9", "Title"), 0);
  EXPECT_EQ(CplOVRLib::SetProjectTitle("P1", "S1", nullptr), 0);

  const std::string project_dir = (projects_ / "P1").string();
  char remarks[10];
  // Filled with 'x' so that the clearing can be seen. The array has no final zero at this point,
  // which is why the comparison below goes by size.
  std::memset(remarks, 'x', sizeof remarks);
  EXPECT_EQ(CplOVRLib::GetProjRemarks(project_dir.c_str(), "S1", remarks, sizeof remarks), 0);
  EXPECT_EQ(std::string(remarks, sizeof remarks), std::string(sizeof remarks, '\0')) << "cleared when unread";
  EXPECT_EQ(CplOVRLib::SetProjRemarks("P1", "S1", "Remarks of more than ten characters"), 1);
  EXPECT_EQ(CplOVRLib::GetProjRemarks(project_dir.c_str(), "S1", remarks, sizeof remarks), 1);
  // Ten bytes hold nine characters and the final zero, so the 35 characters are cut after "Remarks
  // o".
  EXPECT_STREQ(remarks, "Remarks o");
}

TEST_F(ScenarioTest, DescriptionsInTheArchiveIndex) {
  char name[] = "P1";
  // The quotes, the '=' and the line break must all come back as they were, though the index keeps
  // each slot on one line.
  char description[] = "Plant = \"one\"\nsecond line";
  char read[512] = "x";
  // Must run before the archive directory is made below, since it tests the answer without one.
  EXPECT_EQ(CplOVRLib::SetProjDescInObi(name, description), 0) << "no archive directory";
  EXPECT_EQ(CplOVRLib::GetProjDescFromObi(name, read), 0);
  // The buffer held "x", so the empty text shows that a failed read clears it.
  EXPECT_STREQ(read, "");
  const auto archive = MakeInstallDir("ProjectArchiveDir", "archive");
  ASSERT_EQ(CplOVRLib::SetProjDescInObi(name, description), 1);
  // The name holds the separator itself: an unescaped line "P=2=Other" would read back as slot "P"
  // with the text "2=Other".
  char other[] = "P=2";
  char other_description[] = "Other";
  ASSERT_EQ(CplOVRLib::SetProjDescInObi(other, other_description), 1);
  EXPECT_EQ(CplOVRLib::GetProjDescFromObi(name, read), 1);
  EXPECT_STREQ(read, description);
  EXPECT_EQ(CplOVRLib::GetProjDescFromObi(other, read), 1);
  EXPECT_STREQ(read, "Other");
  char missing[] = "P3";
  // The index exists by now, so this 0 comes from the missing entry.
  EXPECT_EQ(CplOVRLib::GetProjDescFromObi(missing, read), 0);
  EXPECT_TRUE(std::filesystem::exists(archive / "PROJECTS.OBI"));
}

TEST_F(ScenarioTest, IndexNamesWithBracketsReadBackWhicheverWriterWroteThem) {
  const auto index = (MakeInstallDir("ProjectArchiveDir", "archive") / "PROJECTS.OBI").string();
  // Each name strains the line format: a leading '[' looks like the start of an object, ']' like
  // its end, '=' like the separator, and a final backslash would escape the separator after it.
  const char* names[] = {"[P1", "[P2]", "P[3]=x", "back\\", "]"};
  for (const char* name : names) {
    // The facade takes plain char pointers, so the names are copied into strings whose buffers may
    // be written to.
    std::string facade_name = name;
    std::string description = std::string("by the facade ") + name + "]";
    ASSERT_EQ(CplOVRLib::SetProjDescInObi(facade_name.data(), description.data()), 1) << name;
    char read[512] = {};
    // The utility library answers 0 on success, where the facade answers 1.
    ASSERT_EQ(ascob_get_slot_value_l(index.c_str(), "Projects", name, read, sizeof read), 0) << name;
    EXPECT_EQ(read, description);

    // The added ending gives the utility library a slot of its own, so neither writer replaces the
    // other's text.
    const std::string other = std::string(name) + "[utility]";
    ASSERT_EQ(ascob_update_slot_value(index.c_str(), "Projects", other.c_str(), "[by the utility]"), 0) << name;
    std::string other_name = other;
    EXPECT_EQ(CplOVRLib::GetProjDescFromObi(other_name.data(), read), 1) << other;
    EXPECT_STREQ(read, "[by the utility]");
  }
  // Reads the facade's entries again once all names are written, so an entry damaged by a later
  // write is found too.
  for (const char* name : names) {
    std::string facade_name = name;
    char read[512] = {};
    EXPECT_EQ(CplOVRLib::GetProjDescFromObi(facade_name.data(), read), 1) << name;
    EXPECT_EQ(read, std::string("by the facade ") + name + "]");
  }
}

// An update reads the index, changes one slot and writes the file back. If two writers overlapped,
// the later one would put back a copy without the other's slot. Eight writers with ten names each
// must therefore leave 80 entries.
TEST_F(ScenarioTest, ConcurrentWritersOfTheIndexLoseNoUpdate) {
  const auto index = (MakeInstallDir("ProjectArchiveDir", "archive") / "PROJECTS.OBI").string();
  constexpr int kWriters = 8;
  constexpr int kRounds = 10;
  // Writer 3 in round 7 uses "W3-7", so no two updates share a name and each lost one lowers the
  // count by one.
  const auto name_of = [](int writer, int round) { return "W" + std::to_string(writer) + "-" + std::to_string(round); };
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(20);  // a writer that hangs on the lock dies instead of holding the test
      int failures = 0;
      for (int round = 0; round < kRounds; ++round) {
        std::string name = name_of(writer, round);
        std::string description = "description of " + name;
        // Half the writers go through the facade, half through the utility library.
        const bool stored = writer % 2 == 0
                                ? CplOVRLib::SetProjDescInObi(name.data(), description.data()) == 1
                                : ascob_update_slot_value(index.c_str(), "Projects", name.c_str(),
                                                          description.c_str()) == 0;
        if (!stored) ++failures;
      }
      // The child must not return into the test runner, or it would go on with the parent's tests;
      // _exit also skips the exit handlers and buffered output inherited from the parent. At most
      // 10 failures fit easily into an exit status.
      _exit(failures);
    }
    writers.push_back(pid);
  }
  for (const pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A writer stopped by its alarm ends by a signal, so it fails here and not in the check of its
    // status.
    ASSERT_TRUE(WIFEXITED(status)) << "a writer was killed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "updates answered as failed";
  }
  int present = 0;
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int round = 0; round < kRounds; ++round) {
      std::string name = name_of(writer, round);
      char read[512] = {};
      // The description is compared as well, so an entry holding another writer's text does not
      // count.
      if (CplOVRLib::GetProjDescFromObi(name.data(), read) == 1 && read == "description of " + name) ++present;
    }
  }
  EXPECT_EQ(present, kWriters * kRounds);
}

TEST_F(ScenarioTest, BulkEditStatusByClass) {
  const std::string adjustment = "__$$__NB_ADJUSTMENT___$$__NB_CARDS_";
  const std::string piping = "__$$__NB_ENTRIES_SLOTS___$$__NB_CARDS_";
  // E-1 has a value after its card number and counts as edited, while E-2 has only blanks there.
  // E-3 is split over two numbered slots, with the number of parts on the first line; only its
  // second card has a value, so both parts must be read to get 1.
  MakeObjectFile(dir_ / "PROJNBG", {{"E-1", {Text(adjustment, "NB1 5\n")}},
                                    {"E-2", {Text(adjustment, "NB1  \n")}},
                                    {"E-3", {Text(adjustment + "-1", "2\nNB1"), Text(adjustment + "-2", "\nNB1 7")}}});
  // Both items have text after the card number, yet only the longer one counts as edited, so class
  // 7135 needs more than a card that is not blank.
  MakeObjectFile(dir_ / "PROJNBP", {{"E-1", {Text(piping, "NB41 1234567\n")}}, {"E-2", {Text(piping, "NB41 12\n")}}});
  // For class 7215, E-1 has a nozzle value and E-2 an empty one.
  MakeObjectFile(dir_ / "proj", {{"E-1", {Text("CpNozzleLDiameter", "4")}}, {"E-2", {Text("CpNozzleAQuantity", "")}}});
  struct Case {
    unsigned long bulk_class;
    const char* item;
    int expected;
  };
  // "E-9" is in none of the files. Class 7300 answers 0 for E-1 although all three files hold an
  // object of that name.
  const Case cases[] = {
      {7105, "E-1", 1}, {7105, "E-2", 0}, {7105, "E-3", 1}, {7105, "E-9", 0}, {7135, "E-1", 1},
      {7135, "E-2", 0}, {7215, "E-1", 1}, {7215, "E-2", 0}, {7300, "E-1", 0},
  };
  const std::string dir = dir_.string();
  for (const Case& c : cases) {
    EXPECT_EQ(CplOVRLib::GetBulkEditStatus(c.bulk_class, c.item, dir.c_str()), c.expected)
        << c.bulk_class << " " << c.item;
  }
  // A directory given with a final backslash must give the same answer as one without.
  EXPECT_EQ(CplOVRLib::GetBulkEditStatus(7105, "E-1", (dir + "\\").c_str()), 1);
  // Checked before OpenBulkFiles, so it shows that the status calls closed the file themselves.
  EXPECT_FALSE(pl::core::IsFileOpen((dir_ / "PROJNBG").c_str()));

  EXPECT_EQ(CplOVRLib::OpenBulkFiles(CplString(dir.c_str())), 1);
  EXPECT_TRUE(pl::core::IsFileOpen((dir_ / "PROJNBG").c_str()));
  EXPECT_TRUE(pl::core::IsFileOpen((dir_ / "PROJNBP").c_str()));
  EXPECT_EQ(CplOVRLib::CloseBulkFiles(CplString(dir.c_str())), 1);
  EXPECT_FALSE(pl::core::IsFileOpen((dir_ / "PROJNBG").c_str()));
}

TEST_F(ScenarioTest, BulkFilesOfANewScenarioAndOfAComponent) {
  MakeObjectFile(dir_ / "PROJN03", {});
  // The parts join to "2\nNB1\nNB2", and the count on the first line is dropped to give the deck
  // "NB1\nNB2" expected below.
  MakeObjectFile(dir_ / "proj", {{"DCP CENTRIF   P-1",
                                  {Text("__$$__ALL_NB_CARDS_-1", "2\nNB1"), Text("__$$__ALL_NB_CARDS_-2", "\nNB2"),
                                   Text("cards", "T")}}});
  EXPECT_EQ(CplOVRLib::IsProjectNBInitialized("P1", "S1"), 0);
  ASSERT_EQ(CplOVRLib::ProjectNBInitialize("P1", "S1"), 1);
  EXPECT_EQ(CplOVRLib::IsProjectNBInitialized("P1", "S1"), 1);
  // This file was made at the start of the test, and the initialization must have removed it.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "PROJN03.aee"));
  for (const char* file : {"PROJNBG", "PROJNBM", "PROJNBP", "PROJNBI", "PROJNBD"}) {
    EXPECT_TRUE(std::filesystem::exists(dir_ / (std::string(file) + ".aee"))) << file;
    EXPECT_FALSE(pl::core::IsFileOpen((dir_ / file).c_str())) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "PROJNBL.aee"));
  // ".." would lead out of the project's directory, so it is refused as a scenario.
  EXPECT_EQ(CplOVRLib::ProjectNBInitialize("P1", ".."), 0);

  const char* component = "DCP CENTRIF   P-1";
  // The component must be known in the bulk files before the deletion, or its absence from
  // "PROJNBG" afterwards would prove nothing.
  ASSERT_EQ(CplOVRLib::ConfirmObject((dir_ / "PROJNBG").c_str(), component), 1);
  ASSERT_EQ(CplOVRLib::ConfirmObject((dir_ / "PROJNBI").c_str(), component), 1);
  char* deck = CplOVRLib::GetObjectCardsForSlot((dir_ / "proj").c_str(), component, "__$$__ALL_NB_CARDS_");
  ASSERT_NE(deck, nullptr);
  EXPECT_STREQ(deck, "NB1\nNB2");
  // The deck belongs to the caller and goes back through the string library's own Free.
  CplStringLib::Free(deck);

  EXPECT_EQ(CplOVRLib::DeleteCompNBCards(0, "P1", "S1", component), 1);
  EXPECT_EQ(SlotText(dir_ / "proj", component, "__$$__ALL_NB_CARDS_-1"), "<no slot>");
  // The slot "cards" shares only part of the name, so the deletion must go by the full card
  // prefix.
  EXPECT_EQ(SlotText(dir_ / "proj", component, "cards"), "T");
  // The file is opened first, so that the object is looked up in a file that can be read.
  ASSERT_TRUE(pl::core::OpenFileForReading((dir_ / "PROJNBG").c_str()).ok());
  EXPECT_FALSE(pl::core::ObjectExists((dir_ / "PROJNBG").c_str(), component));
  ASSERT_TRUE(pl::core::CloseFile((dir_ / "PROJNBG").c_str()).ok());
}

TEST_F(ScenarioTest, CostAndCurrencySlots) {
  // The project object, even without slots, is there before CplProject is made, and the validity
  // check below relies on it.
  MakeObjectFile(dir_ / "proj", {{"__PROJECT_OBJECT", {}}});
  CplProject project(0, "P1", "S1", 0, nullptr, nullptr, 0);
  ASSERT_EQ(project.IsValid(), 1);
  struct Case {
    unsigned long id;
    const char* name;
    const char* unit_in;
    const char* cost;  // null: GetCostSlot answers 0
    const char* cost_in;
    const char* unit;  // null: GetProcUnitSlot answers 0
  };
  // Three kinds of names under 1705 show that the name matters as well as the class: one starting
  // with "C" and blanks gives the cost per unit, the others the quoted cost. For 7335 the slot
  // passed in picks its partner, so the unit ending in "CV2" gives the cost ending in "CV2". Class
  // 2221 has a unit slot but no cost slot, so the two calls are judged apart.
  const Case cases[] = {
      {1705, "C             Q-1", "", "CpMaterialCostPerUnit", "", "CpMaterialCurrencyUnit"},
      {9001, "S             Q-2", "", "CpMaterialCost", "", "CpMaterialCurrencyUnit"},
      {9002, "Y             Q-3", "", "CpEquipmentCost", "", "CpMaterialCurrencyUnit"},
      {1705, "DCP CENTRIF   P-1", "", "CpQuotedCost", "", "CpMaterialCurrencyUnit"},
      {1705, "short", "", "CpQuotedCost", "", "CpMaterialCurrencyUnit"},
      {7305, "bulk-1", "", "CpAdditionMaterialCost", "", "CpMaterialCurrencyUnit"},
      {7335, "bulk-2", "CpMaterialCurrencyUnitCV2", "CpControlValveCostCV2", "CpTotalSensorCost",
       "CpMaterialCurrencyUnitSensor"},
      {7175, "bulk-3", "CpMaterialCurrencyUnit", nullptr, "CpQuotedCost", nullptr},
      {7105, "bulk-4", "", nullptr, "", nullptr},
      {2221, "coa", "", nullptr, "", "AcMaterialCurrencyUnit"},
      {2205, "other", "", "CpQuotedCost", "", "CpMaterialCurrencyUnit"},
  };
  for (const Case& c : cases) {
    CplProjectObject object(c.name, c.id, project, 1);
    ASSERT_EQ(object.IsValid(), 1) << c.name;
    // The starting text shows that a call answering 0 leaves its output alone.
    CplString cost("unchanged");
    CplString unit("unchanged");
    EXPECT_EQ(CplOVRLib::GetCostSlot(&object, CplString(c.unit_in), cost), c.cost ? 1 : 0) << c.name;
    EXPECT_STREQ(cost, c.cost ? c.cost : "unchanged") << c.name;
    EXPECT_EQ(CplOVRLib::GetProcUnitSlot(&object, CplString(c.cost_in), unit), c.unit ? 1 : 0) << c.name;
    EXPECT_STREQ(unit, c.unit ? c.unit : "unchanged") << c.name;
  }
  // The temporary string lives until the whole statement ends, so the reference to it holds during
  // the call.
  EXPECT_EQ(CplOVRLib::GetCostSlot(nullptr, CplString(""), *std::make_unique<CplString>()), 0);

  CplProjectObject component("DCP CENTRIF   P-1", 1705, project, 1);
  ASSERT_EQ(component.SetValue("CpMaterialCurrencyUnit", "EUR", 0), 1);
  // Copies the currency held in the first slot into the "Units" facet of the cost slot, which is
  // why "EUR" is read from there below.
  EXPECT_EQ(CplOVRLib::SetProcCurrFacetInfo(&component, "CpMaterialCurrencyUnit", "CpQuotedCost", nullptr), 1);
  CplFacet units;
  ASSERT_EQ(component.GetFacet("CpQuotedCost", "Units", units), 1);
  CplString text;
  units.GetValue(text);
  EXPECT_STREQ(text, "EUR");
  EXPECT_EQ(CplOVRLib::SetProcCurrFacetInfo(&component, nullptr, "CpQuotedCost", nullptr), 0);

  CplString table("unchanged");
  EXPECT_EQ(CplOVRLib::GetOldInsTable('H', table), 1);
  EXPECT_STREQ(table, "HeavySched");
  EXPECT_EQ(CplOVRLib::GetOldInsTable('X', table), 1);
  EXPECT_STREQ(table, "HeavySched");
}

TEST_F(ScenarioTest, SummationCostsAndSimulatorItems) {
  MakeObjectFile(dir_ / "EVAL", {{"Evaluated Costs", {Number("Total", 1250.5, "USD")}}});
  char file[512];
  std::strcpy(file, (dir_ / "EVAL").c_str());
  char slot[] = "Total";
  // The units are left empty although the stored cost is in "USD"; the value is still found and
  // comes back as stored.
  char units[] = "";
  double value = 0;
  EXPECT_EQ(CplOVRLib::GetSummationCosts(0, file, slot, &value, units), 1);
  EXPECT_DOUBLE_EQ(value, 1250.5);
  char missing[] = "Missing";
  EXPECT_EQ(CplOVRLib::GetSummationCosts(0, file, missing, &value, units), 0);

  // B1 lacks a "Simulator Display Name", so its "Display Name" is the second choice. B2 has
  // neither and gets its own name, and its blank identifier is treated as missing too.
  MakeObjectFile(dir_ / "proc", {{"B1", {Text("Display Name", "Block one"), Text("__UNITOP_GUID", "{1234}")}},
                                 {"B2", {Text("__UNITOP_GUID", "  ")}}});
  // The lookups take no path; they find "proc" through the current project, so this comes first.
  ASSERT_EQ(CplOVRLib::SetCurrentProjectScenario("P1", "S1"), 1);
  char b1[] = "B1";
  char b2[] = "B2";
  char out[256];
  EXPECT_EQ(CplOVRLib::GetSimulatorDisplayName(b1, out), 1);
  EXPECT_STREQ(out, "Block one");
  EXPECT_EQ(CplOVRLib::GetSimulatorDisplayName(b2, out), 1);
  EXPECT_STREQ(out, "B2");
  // GetSimulatorDisplayName opens the file for itself, but GetUnitopID reads only one that is open
  // already. The name coming back here also shows that the calls above left it closed.
  EXPECT_EQ(CplOVRLib::GetUnitopID(b1, out), 1);
  EXPECT_STREQ(out, "B1") << "the process file is not open";
  ASSERT_TRUE(pl::core::OpenFileForReading((dir_ / "proc").c_str()).ok());
  EXPECT_EQ(CplOVRLib::GetUnitopID(b1, out), 1);
  EXPECT_STREQ(out, "{1234}");
  EXPECT_EQ(CplOVRLib::GetUnitopID(b2, out), 1);
  EXPECT_STREQ(out, "B2");
  CplOVRLib::GetDataFromDisplayMapper(b1, out);
  EXPECT_STREQ(out, "B1") << "no display map is open";
}

TEST(InteractiveSizing, AvailabilityAndTemplates) {
  struct Case {
    const char* category;
    const char* type;
    const char* item_type;
    int available;
    const char* template_name;
  };
  // Case and trailing blanks are ignored, but a blank inside counts: "turboexp" is available and
  // "TURBO EXP" is not. The two answers are independent: "DHEX" still gets the heat exchanger
  // template though it is not available, and "DDDT" with "TOWER" is available without a template.
  // For category "C" the item type decides, so "lng" answers 1 and "OTHER" 0.
  const Case cases[] = {
      {"DHE ", "u tube    ", "", 1, "HeatExchanger"},
      {"DRB", "AIR COOLER", "", 1, "AirCooler"},
      {"DHEX", "FLOAT HEAD", "", 0, "HeatExchanger"},
      {"DHE", "PLATE", "", 0, "HeatExchanger"},
      {"dvt", "CYLINDER", "", 1, "Vessel_Vertical"},
      {"EAT", "SPHEROID", "", 1, "Vessel_Spheroid"},
      {"DVT", "JACKETED", "", 0, ""},
      {"EP", "ANY", "", 1, "Pump"},
      {"EGP", "ANY", "", 1, "Pump_Gear"},
      {"EVP", "ANY", "", 1, "Pump_Vacuum"},
      {"EAC", "ANY", "", 1, "Compressor"},
      {"DTUR", "turboexp", "", 1, "TurboExpander"},
      {"DTUR", "TURBO EXP", "", 0, ""},
      {"DTW", "PACKED", "", 1, "Tower_Packed_Single"},
      {"DTW", "TOWER", "", 1, "Tower_MultiDiameter"},
      {"DDDT", "TOWER", "", 1, ""},
      {"DDDT", "TRAYED", "", 1, "Tower_Trayed_Double"},
      {"C", "ANY", "lng", 1, "HeatExchanger_PlateFin"},
      {"C", "ANY", "OTHER", 0, "HeatExchanger_PlateFin"},
      {"XYZ", "ANY", "", 0, ""},
  };
  for (const Case& c : cases) {
    std::string category = c.category;
    std::string type = c.type;
    std::string item_type = c.item_type;
    EXPECT_EQ(CplOVRLib::IsExpertAvailable2(category.data(), type.data(), item_type.data()), c.available)
        << c.category << "/" << c.type;
    // Starts with a text, so an expected empty name must have been written and not just left over.
    char name[256] = "unchanged";
    CplOVRLib::GetInteractiveSizerTemplateCode(category.data(), type.data(), name);
    EXPECT_STREQ(name, c.template_name) << c.category << "/" << c.type;
    EXPECT_EQ(category, c.category) << "the caller's text is not changed";
  }
}

// Tabs are not blanks here and stay. Three blanks are first cut to one from the end, and the pass
// from the front removes that one. The text of 2050 blanks is one longer than the limit of 2049,
// so it must come back untouched.
TEST(StripSpaces, TrimsBlanksOnly) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"  a b  ", "a b"}, {"   ", ""}, {"\tx\t", "\tx\t"}, {"", ""}, {std::string(2050, ' '), std::string(2050, ' ')},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    CplOVRLib::StripLeadingAndTrailingSpaces(text.data());
    EXPECT_EQ(std::string(text.c_str()), c.out) << "[" << c.in.substr(0, 10) << "]";
  }
}

}  // namespace
}  // namespace pl::facade
