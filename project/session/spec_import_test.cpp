#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list_reads.h"
#include "platform/objstore/commit_count.h"
#include "platform/objstore/store_work.h"
#include "platform/settings/registry.h"
#include "platform/ui/text_output.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/spec_decks_test_support.h"
#include "project/session/spec_import_names.h"
#include "project/testing/template_source.h"

namespace pl::session {
namespace {

using testing::AreaCard;
using testing::Card;
using testing::PipelineAreaCard;
using testing::PumpCards;

constexpr const char* kPump = "DCP CENTRIF   ";

std::string Pump(const std::string& name) { return kPump + name; }

class SpecImportTest : public testing::SpecDeckTest {
 protected:
  void SetUp() override {
    SpecDeckTest::SetUp();
    LoadTemplates();
  }

  int Import(const std::vector<std::string>& cards, int update_mode = 0) {
    return project_->ImportSpecs(WriteDeck("specs.txt", cards).c_str(), PL_SPECS_PL2, update_mode, 0);
  }
  std::string Slot(const std::string& object, const char* slot) { return SlotOf(*project_, object, slot); }
  unsigned long AreaCount() {
    CStrList areas;
    project_->GetAreas(areas, 0);
    return areas.GetLength();
  }
};

TEST_F(SpecImportTest, AreasAndItemsComeInDeckOrderNumberedAcrossAreas) {
  CplGenericObject(0, project_->FnWithPath().c_str(), "Project File Information", 0).SetValue(
      "Explosion Build Number", "1000", 0);
  ASSERT_EQ(Import({AreaCard("North"), PumpCards("N-1"), PumpCards("N-2"), PumpCards("N-3"), AreaCard("South"),
                    PumpCards("S-1"), PumpCards("S-2"), PumpCards("S-3")}),
            1);
  EXPECT_EQ(AreaClass(*project_, "North"), 155u);
  EXPECT_EQ(AreaClass(*project_, "South"), 155u);
  const std::vector<std::pair<std::string, std::string>> expected = {{"N-1", "1"}, {"N-2", "2"}, {"N-3", "3"},
                                                                     {"S-1", "4"}, {"S-2", "5"}, {"S-3", "6"}};
  for (const auto& [name, order] : expected) {
    EXPECT_EQ(Slot(Pump(name), "__pl__ORDER_NUMBER"), order) << name;
    EXPECT_EQ(Slot(Pump(name), "CpItemDescription"), "Feed pump") << name;
  }
  CplProjectObject south("South", 155, *project_, 0);
  CplProjectObject pump(Pump("S-2").c_str(), 1705, south, 0);
  EXPECT_EQ(pump.IsValid(), 1) << "the pump hangs under its own area";
  EXPECT_EQ(Slot("Project File Information", "Explosion Build Number"), "4298");
}

TEST_F(SpecImportTest, FromAPipelineAreaOnEveryAreaIsAPipelineArea) {
  ASSERT_EQ(Import({AreaCard("First"), PumpCards("F-1"), PipelineAreaCard("Lines"), "GP2", AreaCard("After")}), 1);
  EXPECT_EQ(AreaClass(*project_, "First"), 155u);
  EXPECT_EQ(AreaClass(*project_, "Lines"), 165u);
  EXPECT_EQ(AreaClass(*project_, "After"), 165u);
  EXPECT_EQ(TextOf(pl::fs::Join(project_->Path(), "STD"), "Standard Basis Input File", "Pipeline Area Flag"), "P");
}

TEST_F(SpecImportTest, TakenNamesAreNumberedAndShown) {
  // The sample holds "Area 1" with P-101 already.
  const std::string long_name = "Area 1 of the north unit";  // 24 characters
  for (const int keep : {0, 1}) {
    ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\Import", "KeepOrigDispName",
                                  std::to_string(keep).c_str()),
              1);
    SCOPED_TRACE(keep);
    ASSERT_EQ(Import({AreaCard("Area 1"), PumpCards("P-101"), PumpCards("P-101"), AreaCard(long_name)}), 1);
    const std::string first = keep == 0 ? "#1#" : "#3#";
    const std::string second = keep == 0 ? "#2#" : "#4#";
    CplProjectObject area(("#" + std::to_string(keep + 1) + "#Area 1").c_str(), 155, *project_, 0);
    ASSERT_EQ(area.IsValid(), 1);
    EXPECT_EQ(Slot(area.ObjectName(), "Display Name"), "#" + std::to_string(keep + 1) + "#Area 1");
    for (const std::string& number : {first, second}) {
      // An item shows its model code and its description.
      const std::string object = Pump(number + "P-101");
      const std::string description = keep != 0 ? "P-101" : number + "P-101";
      EXPECT_EQ(Slot(object, "CpItemDescription"), description);
      EXPECT_EQ(Slot(object, "Display Name"), Pump(description));
      EXPECT_EQ(CplProjectObject(object.c_str(), 1705, area, 0).IsValid(), 1) << object;
    }
  }
  EXPECT_EQ(Slot(Pump("P-101"), "CpItemDescription"), "Feed pump") << "the sample's pump is left alone";
  EXPECT_EQ(AreaClass(*project_, long_name), 155u);
  EXPECT_EQ(AreaClass(*project_, std::string("#1#" + long_name).substr(0, 25)), 155u);
}

TEST_F(SpecImportTest, UpdateModeOneMeetsTheAreasItemsByDisplayName) {
  {
    CplProjectObject area("Area 1", 155, *project_, 0);
    CplProjectObject shown("P-7", 1705, "DCP CENTRIF", area, 1);
    ASSERT_EQ(shown.SetValue("Display Name", "P-9", 0), 1);
    CStrList users;
    CStrList objects;
    ASSERT_EQ(GetAreaComponentNames(*project_, area, users, objects), 1);
    EXPECT_EQ(users.Texts(), (std::vector<std::string>{"P-101", "P-9"}));
    EXPECT_EQ(objects.Texts(), (std::vector<std::string>{Pump("P-101"), Pump("P-7")}));
  }
  ASSERT_EQ(Import({AreaCard("Area 1"), PumpCards("P-9", "Updated"), PumpCards("P-101", "Updated")}, 1), 1);
  EXPECT_EQ(AreaCount(), 1u) << "the area of that name is updated";
  EXPECT_FALSE(HasObject(*project_, Pump("P-9")));
  EXPECT_EQ(Slot(Pump("P-7"), "__pl__ORDER_NUMBER"), "1");
  EXPECT_EQ(Slot(Pump("P-7"), "CpItemDescription"), "Updated");
  EXPECT_EQ(Slot(Pump("P-101"), "__pl__ORDER_NUMBER"), "2");

  // Another update mode neither meets nor renames: a new area of the name.
  ASSERT_EQ(Import({AreaCard("Area 1"), PumpCards("P-9")}, 2), 1);
  EXPECT_TRUE(HasObject(*project_, Pump("P-9")));
  EXPECT_EQ(AreaCount(), 2u);
  EXPECT_EQ(AreaClass(*project_, "#1#Area 1"), 0u);
}

// An item an import or merge numbered apart ("#1#P-101") is exported under
// the name it was given, and an update meets it by that name in its own
// area. A card of one area never updates an item of another: it is refused,
// and said with the card.
TEST_F(SpecImportTest, UpdateModeOneMeetsOnlyItemsOfItsOwnArea) {
  ASSERT_EQ(Import({AreaCard("North"), PumpCards("P-101")}), 1);
  const std::string numbered = Pump("#1#P-101");
  ASSERT_TRUE(HasObject(*project_, numbered)) << "the sample's Area 1 holds P-101 already";
  const struct {
    const char* label;
    std::vector<std::string> deck;
    const char* north;        // the description North's pump takes
    bool refused;             // a card named Area 1's pump
  } cases[] = {
      {"the exported name meets the numbered pump", {AreaCard("North"), PumpCards("P-101", "North pump")}, "North pump",
       false},
      {"a second card of the name meets nothing in North",
       {AreaCard("North"), PumpCards("P-101", "Again"), PumpCards("P-101", "Stray")}, "Again", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    pl::ui::ScopedTextCapture log;
    ASSERT_EQ(Import(c.deck, 1), 1);
    EXPECT_EQ(Slot(numbered, "CpItemDescription"), c.north);
    EXPECT_EQ(Slot(Pump("P-101"), "CpItemDescription"), "Feed pump") << "Area 1's pump is left alone";
    EXPECT_EQ(Slot(Pump("P-101"), "__pl__ORDER_NUMBER"), "1");
    const std::string said = log.Take();
    EXPECT_EQ(said.find("names P-101, an item of another area; it is not updated") != std::string::npos, c.refused)
        << said;
    if (c.refused) {
      EXPECT_NE(said.find("DCP                 CENTRIF"), std::string::npos) << said;
    }
  }
  EXPECT_EQ(AreaCount(), 2u);
}

// An equipment model item's code is "Y" and its equipment class: the item
// keeps the model key of its kind, so an update meets the item of its name,
// and takes its class from the code.
TEST_F(SpecImportTest, AnEquipmentModelItemTakesItsClassFromItsCode) {
  const std::string cooler = std::string("Y             ") + "AC-1";
  {
    CplProjectObject area("Area 1", 155, *project_, 0);
    CplEMLObject existing("AC-1", "Y", area, 1);
    ASSERT_EQ(existing.IsValid(), 1);
    ASSERT_EQ(existing.ObjectName(), cooler);
  }
  ASSERT_EQ(Import({AreaCard("Area 1"), Card({{1, "Q"}, {75, "Air cooler"}}) + "\n" + Card({{1, "YEXC"}, {56, "AC-1"}})},
                   1),
            1);
  EXPECT_EQ(Slot(cooler, "CpEquipmentClass"), "EXC");
  EXPECT_EQ(Slot(cooler, "CpItemDescription"), "Air cooler");
  EXPECT_FALSE(HasObject(*project_, "YEXC          AC-1"));
}

// In update mode a library item's card, as a component's, never updates an
// item of another area: an equipment model ("Y") or unit cost ("LIB") item
// of Area 1 named by a card of North is refused, said with the card, and
// left as it was.
TEST_F(SpecImportTest, UpdateModeOneRefusesLibraryItemsOfAnotherArea) {
  {
    CplProjectObject area("Area 1", 155, *project_, 0);
    CplEMLObject cooler("AC-1", "Y", area, 1);
    ASSERT_EQ(cooler.IsValid(), 1);
    ASSERT_EQ(cooler.SetValue("CpItemDescription", "Area 1 cooler", 0), 1);
    CplUCLObject paving("U-1", "LIB", area, 1);
    ASSERT_EQ(paving.IsValid(), 1);
    ASSERT_EQ(paving.SetValue("CpItemDescription", "Area 1 paving", 0), 1);
  }
  ASSERT_EQ(Import({AreaCard("North"), PumpCards("N-1")}), 1);
  const struct {
    const char* label;
    std::string object;
    std::string card;
    const char* kept;
  } items[] = {
      {"equipment model", "Y             AC-1", Card({{1, "YEXC"}, {56, "AC-1"}}), "Area 1 cooler"},
      {"unit cost", "LIB           U-1", Card({{1, "LIB"}, {57, "U-1"}}), "Area 1 paving"},
  };
  for (const auto& item : items) {
    SCOPED_TRACE(item.label);
    pl::ui::ScopedTextCapture log;
    ASSERT_EQ(Import({AreaCard("North"), Card({{1, "Q"}, {75, "From North"}}) + "\n" + item.card}, 1), 1);
    const std::string said = log.Take();
    EXPECT_NE(said.find("an item of another area; it is not updated"), std::string::npos) << said;
    EXPECT_EQ(Slot(item.object, "CpItemDescription"), item.kept);
  }
  EXPECT_EQ(AreaCount(), 2u);
}

TEST_F(SpecImportTest, AnOpenNumberOfItemsStaysOpenForCCodesOnly) {
  // The template of "C" codes, with the number of items at column 45.
  const std::filesystem::path templates = InstallDir("TemplatesDir");
  pl::testing::WriteMainTemplate(templates, true, "C",
                                 {{"CpNumberItems",
                                   {{"Card Number", "1"}, {"Card Pos", "45"}, {"Data Length", "3"}, {"Slot Type", "1"}}}});
  LoadTemplates();
  const auto fan = [](const std::string& name, const std::string& count) {
    return Card({{1, "Q"}}) + "\n" + Card({{1, "CFN "}, {45, count}, {57, name}});
  };
  ASSERT_EQ(Import({AreaCard("Fans"), fan("F-1", "?"), fan("F-2", "2")}), 1);
  EXPECT_EQ(Slot("CFN           F-1", "CpNumberItems"), "?");
  EXPECT_NE(Slot("CFN           F-2", "CpNumberItems"), "?");
}

TEST_F(SpecImportTest, UnreadableAreasAndItemsAreSkippedAndCountForTheOrder) {
  pl::ui::ScopedTextCapture output;
  EXPECT_EQ(Import({Card({{1, "U01"}}), PumpCards("U-1")}), 0) << "an area without a name";
  EXPECT_NE(output.Take().find("Area 1 names no area on its first card; it is not imported, nor its 1 component(s)."),
            std::string::npos);
  EXPECT_EQ(project_->ImportSpecs("", PL_SPECS_PL2, 0, 0), 0);
  EXPECT_EQ(project_->ImportSpecs((dir_ / "missing.txt").string().c_str(), PL_SPECS_PL2, 0, 0), 0);
  ASSERT_EQ(Import({AreaCard("Odd"), Card({{1, "Q"}}) + "\n" + Card({{1, "ZZZ"}}), PumpCards("O-2")}), 1);
  EXPECT_EQ(Slot(Pump("O-2"), "__pl__ORDER_NUMBER"), "2");
  EXPECT_NE(output.Take().find("Component 1 of area 'Odd' names no item on its first card; it is not imported."),
            std::string::npos);
  CplProject invalid(0, "NoSuchProject", "BaseCase", 0, nullptr, nullptr, 0);
  EXPECT_EQ(invalid.ImportSpecs(WriteDeck("other.txt", {AreaCard("A")}).c_str(), PL_SPECS_PL2, 0, 0), 0);
}

TEST_F(SpecImportTest, ProjectCardsBecomeTheStandardTextFileWithNoWorkFileLeft) {
  const std::string deck = WriteDeck("withcards.txt", {"T1 IMPORTED PROJECT", AreaCard("Cards"), PumpCards("C-1")});
  ASSERT_EQ(project_->ImportSpecs(deck.c_str(), PL_SPECS_PL2, 0, 1), 1);
  EXPECT_EQ(AreaClass(*project_, "Cards"), 155u);
  const auto names = pl::fs::ListDirectory(project_->Path());
  ASSERT_TRUE(names.ok());
  for (const std::string& name : *names) EXPECT_FALSE(name.starts_with("SPEC")) << name;
  ASSERT_EQ(project_->ExportStdFile((dir_ / "std.txt").string().c_str(), PL_SPECS_PL2, 0), 1);
  std::ifstream exported(dir_ / "std.txt");
  const std::string cards((std::istreambuf_iterator<char>(exported)), std::istreambuf_iterator<char>());
  EXPECT_NE(cards.find("T1 IMPORTED PROJECT"), std::string::npos) << cards;
}

// Decks of many areas, each new area linked from the sample's contractor set,
// and of one area of many components: the store's work grows with the deck.
TEST_F(SpecImportTest, ImportOfManyAreasOrComponentsGrowsWithTheDeck) {
  // The first import of a process reads the templates.
  ASSERT_EQ(Import({AreaCard("First"), PumpCards("F-1")}), 1);
  struct Deck {
    int areas;
    int per_area;
  };
  // Components first: every import rebuilds the links of all the project's
  // areas, a cost that would hide the components' own.
  const struct Case {
    const char* what;
    Deck smaller;
    Deck larger;  // ten times as many
  } cases[] = {{"components", {1, 20}, {1, 200}}, {"areas", {20, 1}, {200, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto work = [&](const Deck& size) {
      const std::string prefix = c.what + std::to_string(size.areas * size.per_area) + "-";
      std::vector<std::string> cards;
      for (int a = 0; a < size.areas; ++a) {
        cards.push_back(AreaCard(prefix + std::to_string(a)));
        for (int n = 0; n < size.per_area; ++n) {
          cards.push_back(PumpCards(prefix + std::to_string(a) + "-" + std::to_string(n)));
        }
      }
      const std::string deck = WriteDeck(prefix + ".txt", cards);
      return pl::objstore::testing::WorkOf(
          [&] { ASSERT_EQ(project_->ImportSpecs(deck.c_str(), PL_SPECS_PL2, 0, 0), 1); });
    };
    const pl::objstore::testing::StoreWork smaller = work(c.smaller);
    EXPECT_TRUE(pl::objstore::testing::GrowsLinearly(smaller, work(c.larger)));
  }
}

// An update of an area of many items, by cards that meet them by their
// display names and by cards of new names: the store's work and the names
// read from the area's name lists grow with the deck.
TEST_F(SpecImportTest, UpdateOfAnAreaOfManyItemsGrowsWithTheDeck) {
  ASSERT_EQ(Import({AreaCard("First"), PumpCards("F-1")}), 1);  // the first import reads the templates
  const struct Case {
    const char* what;
    const char* updated;  // the prefix of the update's names; the area holds "M..."
    const char* description;  // the description the area's first pump takes
  } cases[] = {{"met by display name", "M", "Updated"}, {"new names", "N", "Feed pump"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto work = [&](int items, std::uint64_t& names_read) {
      const std::string area = std::string(c.updated) + std::to_string(items);
      const auto deck = [&](const char* prefix, const char* description) {
        std::vector<std::string> cards = {AreaCard(area)};
        for (int i = 0; i < items; ++i) cards.push_back(PumpCards(prefix + area + "-" + std::to_string(i), description));
        return cards;
      };
      EXPECT_EQ(Import(deck("M", "Feed pump")), 1);
      const std::string update = WriteDeck(area + ".txt", deck(c.updated, "Updated"));
      const std::uint64_t before = pl::lists::StrListReads();
      const pl::objstore::testing::StoreWork done = pl::objstore::testing::WorkOf(
          [&] { ASSERT_EQ(project_->ImportSpecs(update.c_str(), PL_SPECS_PL2, 1, 0), 1); });
      names_read = pl::lists::StrListReads() - before;
      EXPECT_EQ(Slot(Pump("M" + area + "-0"), "CpItemDescription"), c.description);
      return done;
    };
    std::uint64_t names_read[2] = {};
    const pl::objstore::testing::StoreWork smaller = work(20, names_read[0]);
    EXPECT_TRUE(pl::objstore::testing::GrowsLinearly(smaller, work(200, names_read[1])));
    EXPECT_LE(names_read[1], pl::objstore::testing::kMaxGrowth * std::max<std::uint64_t>(names_read[0], 1))
        << "names read " << names_read[0] << " -> " << names_read[1];
  }
}

// The import works on a copy of the scenario that is committed whole when it
// is put in place; the areas' cards commit nothing of it on their own.
TEST_F(SpecImportTest, TheCopyIsCommittedAsOftenForTenAreasAsForOne) {
  // The first import of a process reads the templates.
  ASSERT_EQ(Import({AreaCard("First"), PumpCards("F-1")}), 1);
  const auto commits = [&](int areas) {
    std::vector<std::string> cards;
    for (int a = 0; a < areas; ++a) {
      const std::string name = "Of" + std::to_string(areas) + "-" + std::to_string(a);
      cards.push_back(AreaCard(name));
      cards.push_back(PumpCards(name + "-P"));
    }
    const std::uint64_t before = pl::objstore::CommitCount();
    EXPECT_EQ(Import(cards), 1);
    return pl::objstore::CommitCount() - before;
  };
  const std::uint64_t one = commits(1);
  EXPECT_EQ(commits(10), one);
}

TEST_F(SpecImportTest, UniqueNamesRefuseWhatTheyCannotName) {
  std::string name = "Area 1";
  EXPECT_EQ(GetUniqueImportAreaName(name, 165, *project_), 0);
  EXPECT_EQ(name, "Area 1");
  std::string empty;
  EXPECT_EQ(GetUniqueImportAreaName(empty, 155, *project_), 0);
  ASSERT_EQ(GetUniqueImportAreaName(name, 155, *project_), 1);
  EXPECT_EQ(name, "#1#Area 1");
  CplProjectObject area("Area 1", 155, *project_, 0);
  std::string item = "P-101";
  EXPECT_EQ(GetUniqueImportItemName(item, 155, area, "DCP CENTRIF"), 0);
  ASSERT_EQ(GetUniqueImportItemName(item, 1705, area, "DCP CENTRIF"), 1);
  EXPECT_EQ(item, "#1#P-101");
  std::string free_item = "P-102";
  EXPECT_EQ(GetUniqueImportItemName(free_item, 9001, area, "LIB"), 0);
  EXPECT_EQ(free_item, "P-102");
}

// Every counter that numbers an import's new areas and components, in each
// form it may be stored in: one that cannot number every new item refuses
// the whole deck, naming the counter, and leaves the scenario and the
// counter as they were; one that can numbers them from where it stands.
TEST_F(SpecImportTest, ADeckItsCountersCannotNumberWholeIsNotImported) {
  constexpr double kMax = std::numeric_limits<int>::max();
  // Each deck has two areas of one pump each: two numbers of every counter.
  const auto area_slot = [&](const std::string& area, const char* slot) {
    CplProjectObject opened(area.c_str(), 155, *project_, 0);
    return opened.IsValid() != 0 ? Slot(opened.ObjectName(), slot) : "<no area>";
  };
  const struct {
    const char* counter;
    // Where the first new item shows the number it took; none for the
    // order number, which the deck's order replaces.
    std::function<std::string(const std::string& area, const std::string& pump)> first;
  } counters[] = {
      {"NextNewComponentNumber", [&](auto&, auto& pump) { return Slot(Pump(pump), "__pl__REFERENCE_NUMBER"); }},
      {"NextNewOrderNumber", nullptr},
      {"NextNewInternalComponentNumber",
       [&](auto&, auto& pump) { return Slot(Pump(pump), "__pl__INTERNAL_NUMBER"); }},
      {"NextNewAreaInternalNumber", [&](auto& area, auto&) { return area_slot(area, "__pl__REFERENCE_NUMBER"); }},
      {"NextNewReportGroupNumber", [&](auto& area, auto&) { return area_slot(area, "ArReportGroupNumber"); }},
  };
  const struct {
    const char* stored;
    bool as_text;
    const char* first;  // null: the deck is refused
    double after;
  } forms[] = {
      {"2147483647", false, nullptr, kMax},
      {"2147483646", false, nullptr, kMax - 1},  // one number short
      {"1e10", true, nullptr, 1e10},
      {"-1", true, "1", 3},
      {" 5", true, "5", 7},
      {"2147483645", false, "2147483645", kMax},  // just enough
  };
  int row = 0;
  for (const auto& counter : counters) {
    for (const auto& form : forms) {
      SCOPED_TRACE(std::string(counter.counter) + " holding \"" + form.stored + "\"");
      const std::string area = "North " + std::to_string(++row);
      const std::string pump = "N" + std::to_string(row) + "-1";
      ASSERT_EQ(form.as_text ? project_->SetValue(counter.counter, form.stored, 0)
                             : project_->SetValue(counter.counter, std::stod(form.stored), "", 0),
                1);
      const unsigned long areas = AreaCount();
      pl::ui::ScopedTextCapture log;
      const int answer = Import({AreaCard(area), PumpCards(pump), AreaCard("South " + std::to_string(row)),
                                 PumpCards("S" + std::to_string(row) + "-1")});
      const std::string said = log.Take();
      const std::string after = Slot("__PROJECT_OBJECT", counter.counter);
      if (form.first == nullptr) {
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(AreaCount(), areas);
        EXPECT_NE(said.find("\"" + std::string(counter.counter) + "\""), std::string::npos) << said;
        EXPECT_NE(said.find("The deck is not imported."), std::string::npos) << said;
      } else {
        EXPECT_EQ(answer, 1) << said;
        EXPECT_EQ(AreaCount(), areas + 2);
        if (counter.first) {
          EXPECT_EQ(counter.first(area, pump), form.first);
        }
      }
      EXPECT_EQ(std::stod(after), form.after) << after;
      // The next row starts from a counter with numbers to spare.
      ASSERT_EQ(project_->SetValue(counter.counter, 1000.0 + row, "", 0), 1);
    }
  }
}

}  // namespace
}  // namespace pl::session
