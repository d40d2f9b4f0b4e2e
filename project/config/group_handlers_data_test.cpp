// The shipped templates and sample deck against the card-group handlers: a
// field that the grouping cuts from a card must be a slot of the template
// of the object the handler writes it into (a card read back lands where the
// card writer looks), and the sample standard-basis deck imports into every
// set and object its groups name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/template_object.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/commit_count.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "project/config/config_item_set.h"
#include "project/config/group_tables.h"
#include "project/config/remark_cards.h"
#include "project/config/std_import.h"
#include "project/core/config_classes.h"
#include "project/templates/cpl_template_list.h"
#include "project/templates/template_names.h"
#include "project/testing/home_test.h"

namespace pl::config::groups {
namespace {

using Texts = std::vector<std::string>;

// A target of the handlers: the template its records are cut by, the class
// they are written into.
struct RecordTarget {
  std::string record;
  unsigned long class_id;
};

// The record templates of the rows that take every slot of their group.
const std::map<std::string, std::string> kEverySlotRecords = {
    {"I Cards", "Indirects"}, {"ER Cards", "Equipment Rental"}, {"T Cards", "T Cards"}, {"PB Cards", "Panel Board"}};

std::vector<RecordTarget> HandlerTargets() {
  std::vector<RecordTarget> targets = {{"Contract Description", 2302}, {"Project Remarks", 2251}};
  const char* const unit_groups[] = {"Special Units",      "Length and Area", "Volume",
                                     "Mass and Unit Mass", "Pressure",        "Velocity and Flow Rate",
                                     "Electrical",         "Power",           "Viscosity"};
  for (unsigned long i = 0; i < 9; ++i) {
    targets.push_back({unit_groups[i], 2233 + i});
    targets.push_back({unit_groups[i], 2242 + i});
  }
  for (auto rows : {IndirectRows(), IndexRows(), SpecsRows(), ScopeRows(), EngineeringRows(), WageRows(), PowerRows(),
                    ControlRows(), RentalRows(), DrawingRows(), ScheduleRows(), TitleRows(), PanelBoardRows()}) {
    for (const GroupRow& row : rows) {
      if (row.target == Target::kSkip) continue;
      targets.push_back({row.contains != nullptr ? row.contains : kEverySlotRecords.at(row.group), row.class_id});
    }
  }
  return targets;
}

// The slots of a template; with `placed` only those that stand on a card.
std::set<std::string> TemplateSlots(const std::string& name, int ip, bool placed) {
  CplTemplateObject object(8000, name.c_str(), ip, 0);
  EXPECT_EQ(object.IsValid(), 1) << name << (ip != 0 ? " (ip)" : " (met)");
  std::set<std::string> slots;
  CStrList names;
  if (object.IsValid() == 0 || object.GetSlots(names, 0, 0) == 0) return slots;
  for (const std::string& slot : names.Texts()) {
    CplString position;
    if (placed && (slot == "Title" || object.GetSlotAttribute(slot.c_str(), "Card Pos", position) != 1)) continue;
    slots.insert(slot);
  }
  return slots;
}

class GroupHandlersDataTest : public pl::project::testing::InstalledHomeTest {};

TEST_F(GroupHandlersDataTest, EveryCardFieldIsASlotOfTheTemplateItIsWrittenInto) {
  for (const RecordTarget& target : HandlerTargets()) {
    unsigned long template_class = target.class_id;
    unsigned long entry_class = 0;
    if (GetProjConfSetEntryClass(target.class_id, entry_class) != 0) template_class = entry_class;
    const std::string target_template = pl::templates::ConfigTemplateName(template_class);
    ASSERT_FALSE(target_template.empty()) << target.class_id;
    for (int ip = 0; ip <= 1; ++ip) {
      const std::set<std::string> fields = TemplateSlots(target.record, ip, true);
      EXPECT_FALSE(fields.empty()) << target.record;
      const std::set<std::string> slots = TemplateSlots(target_template, ip, false);
      for (const std::string& field : fields) {
        EXPECT_EQ(slots.count(field), 1U) << target.record << " field " << field << " is no slot of " << target_template
                                          << " (" << target.class_id << (ip != 0 ? ", ip)" : ", met)");
      }
    }
  }
}

class SampleDeckTest : public pl::project::testing::InstalledHomeTest,
                       public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    templates_ = std::make_unique<CplTemplateList>();
  }
  void TearDown() override {
    templates_.reset();
    InstalledHomeTest::TearDown();
  }
  // The directory, telling its unit system, that holds a copy of the
  // standard basis ("STD.aee") of the unit system's template project.
  std::filesystem::path CopiedBasis() const {
    const std::string unit = GetParam();
    const std::filesystem::path basis = home_ / "basis" / unit;
    std::filesystem::create_directories(basis);
    const std::string project = unit == "ip" ? "US_IP" : "US_Metric";
    std::filesystem::copy_file(InstallDir("TemplateProjectsDir") / project / "BaseCase" / "STD.aee", basis / "STD.aee");
    return basis;
  }
  // The shipped sample deck of the unit system.
  static std::filesystem::path SampleDeck() {
    return InstallDir("CustomExternalIndirectsDir").parent_path() / "standard_basis" / GetParam() / "SAMPLE.TXT";
  }
  std::unique_ptr<CplTemplateList> templates_;
};

INSTANTIATE_TEST_SUITE_P(UnitSystems, SampleDeckTest, ::testing::Values("ip", "met"));

TEST_P(SampleDeckTest, ImportsIntoEverySetAndObjectOfItsGroups) {
  const std::string std_file = (CopiedBasis() / "STD").string();
  const std::string deck = SampleDeck().string();
  ASSERT_TRUE(std::filesystem::exists(deck)) << deck;

  ASSERT_EQ(ImportSTDSpecs(deck.c_str(), PL_SPECS_CST, std_file.c_str(), nullptr, nullptr), 1);

  // The indirects group comes before the contract groups: the contract data
  // it brings to the program's build gets the prime contractor "1" and the
  // main scopes first, and the indirect fields land in that contractor.
  const std::map<unsigned long, std::size_t> entries = {
      {2301, 4}, {2300, 3}, {2355, 1}, {2314, 2}, {2302, 3}, {2303, 2}, {2306, 2}, {2304, 2}, {2313, 2},
      {2311, 6}, {2312, 2}, {2315, 3}, {2324, 2}, {2325, 2}, {2307, 2}, {2309, 6}, {2308, 4}, {2310, 5},
      {2317, 1}, {2318, 1}, {2319, 3}, {2320, 1}, {2321, 1}, {2323, 1}, {2322, 1}, {2316, 2}, {2387, 3}};
  for (const auto& [class_id, count] : entries) {
    CplProjectConfigItemSet set(1, class_id, std_file.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    CStrList names;
    ASSERT_EQ(set.IsValid(), 1) << class_id;
    set.GetEntries(names);
    EXPECT_EQ(names.GetLength(), count) << class_id;
  }
  struct Value {
    const char* object;
    const char* slot;
    const char* text;
  };
  const Value values[] = {
      {"Standard Basis Input File", "Project Title", "SAMPLE STANDARD BASIS"},
      {"Escalation Specs", "EsEscalationPercent", "3.0"},
      {"Equipment Specs", "EsMaterialDefault", "CS"},
      {"Paint Specs", "PnPaintSystem", "EPOXY"},
      {"Schedule Adjustments", "PsAdjustmentWeeks", "4"},
  };
  for (const Value& value : values) {
    CplGenericObject object(1, std_file.c_str(), value.object);
    char text[256] = "";
    EXPECT_EQ(object.GetValue(value.slot, text, sizeof text), 1) << value.object << " " << value.slot;
    EXPECT_EQ(std::string(text).substr(0, std::string(text).find('\n')), value.text) << value.object;
  }
  {
    CplProjectConfigItemSet contractors(1, 2302, std_file.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    const std::unique_ptr<CplProjectConfigItem> prime(contractors.InstantiateEntry("1"));
    ASSERT_NE(prime, nullptr);
    char text[256] = "";
    EXPECT_EQ(prime->GetValue("CsTaxPercent", text, sizeof text), 1);
    EXPECT_EQ(std::string(text).substr(0, std::string(text).find('\n')), "6.25");
  }
  CplGenericObject remarks(1, std_file.c_str(), "Project Remarks");
  char text[512] = "";
  EXPECT_EQ(remarks.GetValue("Remarks", text, sizeof text), 1);
  EXPECT_NE(std::string(text).find("EVERY PROJECT-LEVEL CARD GROUP"), std::string::npos) << text;

  // Only the groups no handler takes stay behind.
  CplGenericObject summary(1, std_file.c_str(), "Card Summary");
  EXPECT_EQ(summary.Exists(), 0);
  CStrList objects;
  CplODB file(1, std_file.c_str());
  file.GetObjects(objects);
  for (const std::string& object : objects.Texts()) EXPECT_EQ(object.find(" Cards ["), std::string::npos) << object;
}

// Remarks committed as R cards and imported again come back as they were,
// each line up to the width of a card.
TEST_P(SampleDeckTest, RemarkCardsReadBackAsTheRemarksTheyWereMadeFrom) {
  const std::filesystem::path basis = CopiedBasis();
  const std::string std_file = (basis / "STD").string();
  const Texts lines = {"Made with the default installation.", "x",
                       "A remark that runs to the last column a remark card holds: 76 characters end"};
  ASSERT_EQ(lines.back().size(), kRemarkCardWidth - 1);
  // The sample deck with the remarks' cards in place of its own.
  const std::string sample = pl::fs::testing::GetFile(SampleDeck());
  const std::size_t first_remark = sample.find("\nR ") + 1;
  std::string deck_text = sample.substr(0, first_remark);
  for (const std::string& card : RemarkCards(lines)) deck_text += card + "\n";
  deck_text += sample.substr(sample.find("\nM1") + 1);
  const std::string deck = (basis / "REMARKS.TXT").string();
  pl::fs::testing::PutFile(deck, deck_text);

  ASSERT_EQ(ImportSTDSpecs(deck.c_str(), PL_SPECS_CST, std_file.c_str(), nullptr, nullptr), 1);
  CplGenericObject remarks(1, std_file.c_str(), "Project Remarks");
  char text[1024] = "";
  ASSERT_EQ(remarks.GetValue("Remarks", text, sizeof text), 1);
  EXPECT_EQ(std::string(text), lines[0] + "\n" + lines[1] + "\n" + lines[2]) << deck_text;
}

// The sample deck changed at one card so that a value of it would be lost
// or read as another: refused with the line and columns of what is wrong,
// and the standard basis is left byte for byte as it was.
TEST_P(SampleDeckTest, ACardWhoseValueWouldBeLostRefusesTheDeckAndLeavesTheBasis) {
  const std::filesystem::path basis = CopiedBasis();
  const std::string std_file = (basis / "STD").string();
  const std::string before = pl::fs::testing::GetFile(basis / "STD.aee");
  const std::string sample = pl::fs::testing::GetFile(SampleDeck());
  constexpr const char* kEquipment = "G EQUIP     10.0    CS";                                  // line 21
  constexpr const char* kIndex = "X2 MATL  100  199   1.05  200  299   1.10  300  399   0.95";  // line 16
  constexpr const char* kLastIndex = "X2 MATL  400  499   1.02";                                // line 17
  constexpr const char* kLocation = "X4 LOCN  100  999   1.00";                                 // line 20
  constexpr const char* kElectrical = "G ELEC1     60";                                         // line 30
  constexpr const char* kLine = "PD       LINE    1     69000";                                 // line 63
  for (const char* card : {kEquipment, kIndex, kLastIndex, kLocation, kElectrical, kLine}) {
    ASSERT_NE(sample.find(std::string("\n") + card + "\n"), std::string::npos) << card;
  }
  const std::string equipment_byte = "line 21: byte %s at column 12 is no text of a deck";
  const std::string index_byte = "line 16: byte %s at column 1 is no text of a deck";
  const auto with = [](std::string text, const char* byte) { return text.replace(text.find("%s"), 2, byte); };
  const struct {
    const char* card;
    std::string changed;
    std::string why;
  } cases[] = {
      {kEquipment, "G EQUIP    X10.0    CS", "line 21: EsDesignAllowance \"X10.0\" at columns 12-16 is no number"},
      {kEquipment, "G EQUIP     10.05   CS",
       "line 21: EsDesignAllowance \"10.05\" at columns 13-17 runs past its field"},
      {kEquipment,
       "G EQUIP    \x7F"
       "10.0    CS",
       with(equipment_byte, "0x7F")},
      {kEquipment,
       "G EQUIP    \xA0"
       "10.0    CS",
       with(equipment_byte, "0xA0")},
      {kEquipment,
       "G EQUIP    \x80"
       "10.0    CS",
       with(equipment_byte, "0x80")},
      {kEquipment,
       "G EQUIP    \xEF\xBB\xBF"
       "10.0    CS",
       "line 21: the bytes 0xEF 0xBB 0xBF at column 12 are a UTF-8 byte-order mark, which no line of a deck may hold"},
      {kEquipment, "G EQUIP  7  10.0    CS",
       "line 21: column 10: \"7\" stands between the card's code and its first field, where none reads it"},
      {kIndex, "X2 MATL  100  199X  1.05  200  299   1.10  300  399   0.95",
       "line 16: IxMaterialAccountIndex \"X  1.05\" at columns 18-24 is no number"},
      {kIndex, "X2 MATL  100  199   1.05  200  299X  1.10  300  399   0.95",
       "line 16: IxMaterialAccountIndex \"X  1.10\" at columns 35-41 is no number"},
      {kIndex, std::string("\t") + kIndex, with(index_byte, "0x09")},
      {kIndex, std::string("\x7F") + kIndex, with(index_byte, "0x7F")},
      {kIndex, std::string("\xA0") + kIndex, with(index_byte, "0xA0")},
      {kIndex, std::string("\xEF\xBB\xBF") + kIndex,
       "line 16: the bytes 0xEF 0xBB 0xBF at column 1 are a UTF-8 byte-order mark, which no line of a deck may hold"},
      {kLastIndex, "X2 MATL  400  499   1.025",
       "line 17: IxMaterialAccountIndex \"1.025\" at columns 21-25 runs past its field into "
       "IxMaterialFromCodeOfAccount at column 25"},
      {kLocation, "X4 LOCN  1000       1.00",
       "line 20: IxLocationFromCodeOfAccount \"1000\" at columns 10-13 runs past its field into "
       "IxLocationToCodeOfAccount at column 13"},
      {kElectrical, "G ELEC7     60",
       "line 30: columns 1-7: \"G ELEC7\" is the code of no kind of card (An odd -G- card found. Neither G ELEC nor "
       "G ELEC1, G ELEC2)"},
      {kLine, "PD       XINE    1     69000",
       "line 63: columns 1-10: \"PD       X\" is the code of no kind of card (Unknown -PD- card found. Not "
       "MAIN/UNIT/LINE)"},
      {kEquipment, "  G EQUIP     10.0    CS", "line 21: columns 1-2: blanks stand before the card's code \"G EQUIP\""},
      {kEquipment, "g EQUIP     10.0    CS", "line 21: column 1: the card's code \"g EQUIP\" begins in lower case"},
  };
  for (const auto& c : cases) {
    std::string text = sample;
    text.replace(text.find(c.card), std::string(c.card).size(), c.changed);
    const std::string deck = (basis / "CHANGED.TXT").string();
    pl::fs::testing::PutFile(deck, text);
    pl::ui::ScopedTextCapture output;
    EXPECT_EQ(ImportSTDSpecs(deck.c_str(), PL_SPECS_CST, std_file.c_str(), nullptr, nullptr), 0) << c.changed;
    const std::string said = output.Take();
    EXPECT_NE(said.find("Deck " + deck + ", " + c.why + ". The deck is not imported.\n"), std::string::npos)
        << c.changed << "\n"
        << said;
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    EXPECT_TRUE(pl::fs::testing::GetFile(basis / "STD.aee") == before) << c.changed << ": the basis changed";
  }
}

// The values cut from every card of the deck and the sets made from them
// reach the disk at one commit point, when the import ends, rather than one
// for each value: the file, closed, holds them all.
TEST_P(SampleDeckTest, AnImportIsSavedAtOneCommitPoint) {
  const std::filesystem::path basis = CopiedBasis();
  // Named as the host names it, with the other separator.
  const std::string std_file = basis.string() + "\\STD";
  const std::string deck = SampleDeck().string();

  const std::uint64_t commits = pl::objstore::CommitCount();
  ASSERT_EQ(ImportSTDSpecs(deck.c_str(), PL_SPECS_CST, std_file.c_str(), nullptr, nullptr), 1);
  EXPECT_EQ(pl::objstore::CommitCount() - commits, 1U);
  EXPECT_FALSE(pl::objstore::OpenFiles::Instance().IsOpen(std_file));
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  CplProjectConfigItemSet rates(1, 2309, std_file.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr);
  CStrList names;
  rates.GetEntries(names);
  EXPECT_EQ(names.GetLength(), 6U);
}

}  // namespace
}  // namespace pl::config::groups
