/*
 * Exercises loading, showing, editing and committing account indices against decks written into a
 * copied project. The usual path is that Set() stores entries, LoadInfo spreads them over the
 * accounts of kDeck, Edit() changes values by display name, Commit writes them back, and Stored()
 * reads the entries from the set itself. Area tests load the project's data first and pass it as
 * the parent, so it has to outlive the area's data. Several tests loop over a table of cases
 * within one scenario directory, and those that build a set per case delete it before the next.
 */
#include "project/accounts/index_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/facet.h"
#include "platform/fs/tree.h"
#include "platform/settings/registry.h"
#include "project/accounts/coa_deck_test_support.h"
#include "project/accounts/index_kinds.h"
#include "project/accounts/internal/index_set_access.h"
#include "project/config/area_item_set.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item_set.h"
#include "project/config/entry_index.h"
#include "project/config/project_config.h"
#include "project/core/whole_change.h"

namespace pl::accounts::testing {
namespace {

// Set() compares with this class to choose between the labour and the material slot names.
constexpr unsigned long kManHourSet = 2300;
constexpr unsigned long kMaterialSet = 2301;
constexpr unsigned long kAreaMaterialSet = 2363;
constexpr const char* kEquipment = "CsEquipmentContractor";
constexpr const char* kPiping = "CsPipingContractor";
// What GetIndex gives for an account with neither an index nor a default, such as 50. It differs
// from the -99 by which IndexOf marks an account that is not there.
constexpr double kNone = -1.0;

// One entry of an index set: the first and last account and the index, as
// the slots hold them ("" leaves a slot out).
struct Entry {
  std::string first;
  std::string last;
  std::string index;
  // The texts are compared, not their numbers: "105" and "105.00" differ, which lets a test tell
  // an untouched entry from one a commit wrote.
  bool operator==(const Entry& other) const {
    return first == other.first && last == other.last && index == other.index;
  }
};
using Entries = std::vector<Entry>;

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << entry.first << "-" << entry.last << "@" << entry.index;
}

// The accounts of the code of accounts of every test: one of the ninth
// category (50), equipment from 100 to 251, piping 300.
const std::vector<std::string> kDeck = {
    DefinitionCard(50, "P1", "PLOT"),      DefinitionCard(100, "EQ", "TANKS"),
    DefinitionCard(149, "EQ", "DRUMS"),    DefinitionCard(150, "EQ", "TOWERS"),
    DefinitionCard(200, "EQ", "MIXERS"),   DefinitionCard(210, "EQ", "FANS"),
    DefinitionCard(215, "EQ", "Pumps"),    DefinitionCard(220, "EQ", "BLOWERS"),
    DefinitionCard(230, "EQ", "FILTERS"),  DefinitionCard(240, "EQ", "DRYERS"),
    DefinitionCard(250, "EQ", "HEATERS"),  DefinitionCard(251, "EQ", "BOILERS"),
    DefinitionCard(300, "P", "PIPING"),
};

class IndexDataTest : public CoaDeckTest {
 protected:
  void SetUp() override {
    CoaDeckTest::SetUp();
    scenario_ = cache_ / "P1" / "BaseCase";
    const auto source = InstallDir("TemplateProjectsDir") / "US_IP" / "BaseCase";
    ASSERT_TRUE(pl::fs::CopyTree(source.string(), scenario_.string(), cache_.string()).ok());
    std_ = (scenario_ / "STD").string();
    // Written after the copy, so that the accounts are those of kDeck whatever the template holds.
    pl::fs::testing::PutFile(scenario_ / "COA.DAT", Lines(kDeck));
  }

  // Checks use EXPECT because ASSERT returns without a value and does not compile in a function
  // that returns one. Without entries the set is valid but empty, the state in which LoadInfo
  // leaves accounts at their defaults.
  std::unique_ptr<CplProjectConfigItemSet> Set(unsigned long class_id, const Entries& entries = {}) const {
    auto set = std::make_unique<CplProjectConfigItemSet>(1, class_id, std_.c_str(), nullptr, nullptr, "P1", "BaseCase",
                                                         1, nullptr);
    EXPECT_EQ(set->IsValid(), 1);
    const bool labour = class_id == kManHourSet;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string name = "Item " + std::to_string(i + 1);
      EXPECT_EQ(set->AddEntry(name.c_str()), 1);
      const std::unique_ptr<CplProjectConfigItem> item(set->InstantiateEntry(name.c_str()));
      const auto put = [&](const char* slot, const std::string& text) {
        // The slot is left out rather than stored blank; SlotText then gives an empty text, which
        // counts as account 0 or as no value.
        if (!text.empty()) {
          EXPECT_EQ(item->SetValue(slot, text.c_str(), 0), 1);
        }
      };
      put(labour ? "IxLaborFromCodeOfAccount" : "IxMaterialFromCodeOfAccount", entries[i].first);
      put(labour ? "IxLaborToCodeOfAccount" : "IxMaterialToCodeOfAccount", entries[i].last);
      put(labour ? "IxLaborAccountIndex" : "IxMaterialAccountIndex", entries[i].index);
      EXPECT_EQ(item->Commit(), 1);
    }
    return set;
  }

  // The entries of a material set in entry order, and their names.
  template <typename SetType>
  static Entries Stored(SetType& set, std::vector<std::string>* names = nullptr) {
    // Reads through the set's own calls, so a test sees what was stored and not what a
    // CplIndexData still holds. A template serves the set classes that share these calls; a
    // missing slot gives "".
    CStrList listed;
    set.GetEntries(listed);
    Entries entries;
    for (const std::string& name : listed.Texts()) {
      if (names != nullptr) names->push_back(name);
      const std::unique_ptr<CplProjectConfig> item(set.InstantiateEntry(name.c_str()));
      const auto text = [&](const char* slot) {
        char value[64] = {};
        return item->GetValue(slot, value, sizeof value) != 0 ? std::string(value) : std::string();
      };
      entries.push_back({text("IxMaterialFromCodeOfAccount"), text("IxMaterialToCodeOfAccount"),
                         text("IxMaterialAccountIndex")});
    }
    return entries;
  }

  // Handed to LoadExistingInfo and IsCompatible, which borrow it: the caller keeps it until the
  // data is gone.
  std::unique_ptr<CplProjectConfig> CodeOfAccounts() const {
    return std::make_unique<CplProjectConfig>(1, 2220, "COA.DAT", nullptr, "P1", "BaseCase", 0,
                                              scenario_.string().c_str());
  }

  static const CplCOADataItem* Account(const CplIndexData& data, std::uint32_t number) {
    // AccountList counts categories from 1, and the ninth is included, so account 50 is found too.
    // The result points into the data's own list.
    for (int c = 1; c <= CplIndexData::kCategories; ++c) {
      const CplCOADataList& list = *data.AccountList(c);
      const int at = list.FindPosByCOA(number);
      if (at >= 0) return list.GetCOAAt(at);
    }
    return nullptr;
  }
  static double IndexOf(const CplIndexData& data, std::uint32_t number) {
    const CplCOADataItem* account = Account(data, number);
    return account != nullptr ? account->GetIndex() : -99;
  }

  // Sets the values of equipment accounts as the per-account editor does.
  static void Edit(CplIndexData& data, const std::map<std::string, std::string>& values, const char* key = kEquipment) {
    // The map hands over the names in sorted order, not as written in the test, and holds a name
    // once. The editor's answer is checked here, so an edit meant to be refused must call the data
    // directly.
    CStrList names;
    CStrList texts;
    for (const auto& [name, value] : values) {
      names.Append(name.c_str());
      texts.Append(value.c_str());
    }
    ASSERT_EQ(data.SetIndexSubCategoryDisplayListPair(key, names, texts, CStrList()), 1);
  }

  std::filesystem::path scenario_;
  std::string std_;
};

// In the first case 150 lies in both ranges and takes 120, the later value; 149 keeps 105; 251
// lies outside and stays at the default of 100. The range 0 to 299 covers account 50 as a number,
// yet 50 keeps no index. "1e999" is beyond what a double holds and is refused as a value.
TEST_F(IndexDataTest, EntriesSpreadTheirValuesOverTheirRanges) {
  struct Case {
    const char* what;
    Entries entries;
    std::map<std::uint32_t, double> indices;
    int existing;  // LoadExistingInfo, not strict
    // The strict answer: a range bound that is an account but gets no index gives 0. The entry
    // from 300 without a last account is read as 300 to 0, covers nothing and fails here, though
    // the plain load answers 1.
    int compatible;
  } cases[] = {
      {"later entries win",
       {{"100", "200", "105"}, {"150", "250", "120"}},
       {{100, 105}, {149, 105}, {150, 120}, {250, 120}, {251, 100}, {300, 100}},
       1,
       1},
      {"no ninth category", {{"0", "299", "110"}}, {{50, kNone}, {100, 110}, {251, 110}, {300, 100}}, 1, 1},
      {"a first account alone", {{"300", "", "105"}}, {{300, 100}}, 1, 0},
      {"a reversed range away from the accounts", {{"299", "101", "105"}}, {{149, 100}}, 1, 1},
      {"no accounts", {{"", "", "105"}}, {{100, 100}}, 0, 0},
      {"no value", {{"100", "200", ""}, {"210", "220", "107"}}, {{100, 100}, {215, 107}}, 0, 0},
      {"a value out of range", {{"100", "200", "1e999"}}, {{100, 100}}, 0, 0},
      {"an empty set", {}, {{100, 100}, {300, 100}, {50, kNone}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto set = Set(kMaterialSet, c.entries);
    CplIndexData loaded(set.get(), ' ');
    // LoadInfo answers 1 in every case, since entries that cannot be applied do not fail it. The
    // same indices must hold after LoadExistingInfo, even where that returns 0.
    EXPECT_EQ(loaded.LoadInfo(nullptr), 1);
    for (const auto& [number, index] : c.indices) EXPECT_EQ(IndexOf(loaded, number), index) << number;

    const auto coa = CodeOfAccounts();
    CplIndexData existing(set.get(), ' ');
    EXPECT_EQ(existing.LoadExistingInfo(coa.get(), nullptr, 0), c.existing);
    for (const auto& [number, index] : c.indices) EXPECT_EQ(IndexOf(existing, number), index) << number;
    CplIndexData compatible(set.get(), ' ');
    EXPECT_EQ(compatible.IsCompatible(coa.get()), c.compatible);
    // The next case stores its entries under the same names, from "Item 1" on.
    ASSERT_EQ(set->Delete(), 1);
  }
}

TEST_F(IndexDataTest, AccountsGetTheirCategorysGroupAndDefault) {
  const auto set = Set(kMaterialSet);
  CplIndexData data(set.get(), ' ');
  ASSERT_EQ(data.LoadInfo(nullptr), 1);
  const CplCOADataItem* pumps = Account(data, 215);
  ASSERT_NE(pumps, nullptr);
  EXPECT_STREQ(pumps->GetType(), "EQ");
  EXPECT_STREQ(pumps->GetDesc(), "Pumps");
  EXPECT_EQ(pumps->GetDefaultIndex(), 100);
  const CplCOADataItem* plot = Account(data, 50);
  ASSERT_NE(plot, nullptr);
  // The ninth category gets no group, so loading gives its account neither a type nor a default.
  EXPECT_EQ(plot->HasType(), 0);
  EXPECT_EQ(plot->HasDefaultIndex(), 0);
  EXPECT_STREQ(Account(data, 300)->GetType(), "P");
  EXPECT_EQ(NumbersOf(*data.AccountList(1)),
            (std::vector<std::uint32_t>{100, 149, 150, 200, 210, 215, 220, 230, 240, 250, 251}));

  // The cast picks the constructor; with no set behind it, LoadInfo fails before it opens a deck.
  // A null config is turned away before the loaded data is touched.
  EXPECT_EQ(CplIndexData(static_cast<CplProjectConfigItem*>(nullptr), ' ').LoadInfo(nullptr), 0);
  EXPECT_EQ(data.IsCompatible(nullptr), 0);
}

TEST_F(IndexDataTest, WithoutAProjectDeckTheSystemDeckIsRead) {
  const auto system = MakeInstallDir("SystemCacheDir", "system");
  pl::fs::testing::PutFile(system / "PELORIN.COA", Lines({DefinitionCard(777, "E", "WIRING")}));
  // A directory registered with its separator gets no second one.
  ASSERT_EQ(PlRegSetInstallDir("SystemCacheDir", (system.string() + "/").c_str()), 1);
  const auto set = Set(kMaterialSet);
  // The project's deck is found whatever the case of its name.
  std::filesystem::rename(scenario_ / "COA.DAT", scenario_ / "coa.dat");
  CplIndexData project_deck(set.get(), ' ');
  ASSERT_EQ(project_deck.LoadInfo(nullptr), 1);
  // kDeck has eleven equipment accounts and the system deck none, so the count shows which deck
  // was read.
  EXPECT_EQ(project_deck.AccountList(1)->GetLength(), 11UL);

  // With the project's deck gone the loop in LoadInfo reaches the system deck; with both gone no
  // config is valid and it returns 0.
  std::filesystem::remove(scenario_ / "coa.dat");
  CplIndexData data(set.get(), ' ');
  ASSERT_EQ(data.LoadInfo(nullptr), 1);
  EXPECT_EQ(NumbersOf(*data.AccountList(6)), std::vector<std::uint32_t>{777});

  std::filesystem::remove(system / "PELORIN.COA");
  CplIndexData without(set.get(), ' ');
  EXPECT_EQ(without.LoadInfo(nullptr), 0);
}

TEST_F(IndexDataTest, AnAreaCompoundsWithOrTakesTheProjectsValues) {
  // 210 differs from the default and 220 equals it exactly; the second shows that a project value
  // of 100 leaves the area's account alone.
  const auto project_set = Set(kMaterialSet, {{"210", "210", "105"}, {"220", "220", "100"}});
  struct Case {
    char project_option;
    char area_option;
    double default_210;
    bool note;
  } cases[] = {
      {' ', 'R', 105, false},
      {' ', ' ', 105, false},
      {' ', 'C', 100, true},
      {'C', ' ', 100, true},
      {'C', 'R', 105, false},
  };
  // The area's option wins when given, and a blank one falls back to the project's: an 'R' under
  // 'C' does not compound, a blank under 'C' does. Without compounding the 105 becomes the area's
  // default; with it the default stays 100 and a note carries the 105.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("project '") + c.project_option + "', area '" + c.area_option + "'");
    CplIndexData project(project_set.get(), c.project_option);
    ASSERT_EQ(project.LoadInfo(nullptr), 1);
    const auto area_set = Set(kManHourSet, {{"210", "210", "90"}});
    CplIndexData area(area_set.get(), c.area_option);
    ASSERT_EQ(area.LoadInfo(&project), 1);
    const CplCOADataItem& fans = *Account(area, 210);
    EXPECT_EQ(fans.GetDefaultIndex(), c.default_210);
    EXPECT_EQ(fans.GetIndex(), 90);  // its own value stays
    EXPECT_EQ(Account(area, 220)->GetDefaultIndex(), 100);  // the project's exact 100 changes nothing
    if (c.note) {
      EXPECT_STREQ(fans.GetNote(),
                   "Area index will compound with project index.  Project level index value is 105.00\n");
    } else {
      EXPECT_EQ(fans.HasNote(), 0);
    }
    ASSERT_EQ(area_set->Delete(), 1);
  }
}

TEST_F(IndexDataTest, DisplayListsShowTheValuesPerCategoryAndAccount) {
  const auto set = Set(kMaterialSet, {{"210", "215", "105"}, {"300", "300", "120.5"}});
  CplIndexData data(set.get(), ' ');
  ASSERT_EQ(data.LoadInfo(nullptr), 1);
  CplStrListPair main;
  ASSERT_EQ(data.GetMainDisplayListPair(main), 1);
  const auto value = [](const CplStrListPair& pair, const char* name) {
    CplString text;
    return pair.GetValue(name, text) != 0 ? text.str() : std::string("<none>");
  };
  // Values appear in account order: 100 comes first with its default, then 210 with 105.
  EXPECT_EQ(value(main, kEquipment), "100.00, 105.00");
  EXPECT_EQ(value(main, kPiping), "120.50");
  EXPECT_EQ(value(main, "CsCivilContractor"), "");
  EXPECT_EQ(value(main, "All"), "100.00, 105.00, 120.50");
  // Eight categories and "All": the ninth is not shown.
  EXPECT_EQ(main.GetLength(), 9UL);

  CplStrListPair accounts;
  ASSERT_EQ(data.GetSubCategoryDisplayListPair(kEquipment, accounts), 1);
  EXPECT_EQ(accounts.GetLength(), 11UL);
  EXPECT_EQ(value(accounts, "Pumps (215)"), "105.00");
  EXPECT_EQ(value(accounts, "TANKS (100)"), "100.00");
  EXPECT_EQ(data.GetSubCategoryDisplayListPair("csEquipmentContractor", accounts), 0);
  EXPECT_EQ(data.GetSubCategoryDisplayListPair("", accounts), 0);
}

TEST_F(IndexDataTest, TheDisplayObjectCarriesTheCompoundNotes) {
  const auto project_set = Set(kMaterialSet, {{"215", "215", "105"}});
  // 'C' comes from the project alone; the area's blank option takes it over, which puts the note
  // on 215.
  CplIndexData project(project_set.get(), 'C');
  ASSERT_EQ(project.LoadInfo(nullptr), 1);
  const auto area_set = Set(kManHourSet);
  CplIndexData area(area_set.get(), ' ');
  ASSERT_EQ(area.LoadInfo(&project), 1);

  CplGenericObjectInMemory* shown = nullptr;
  ASSERT_EQ(area.GetSubCategoryDisplayObject(kPiping, &shown), 1);
  const std::unique_ptr<CplGenericObjectInMemory> owned(shown);
  ASSERT_NE(shown, nullptr);
  // Handed in again, its slots are replaced.
  ASSERT_EQ(area.GetSubCategoryDisplayObject(kEquipment, &shown), 1);
  EXPECT_EQ(shown, owned.get());
  char text[64] = {};
  // The piping slot of the first call is gone because the object is cleared before it is filled.
  EXPECT_EQ(shown->GetValue("PIPING (300)", text, sizeof text), 0);
  ASSERT_EQ(shown->GetValue("Pumps (215)", text, sizeof text), 1);
  EXPECT_STREQ(text, "100.00");
  CplFacet note;
  ASSERT_EQ(shown->GetValue("Pumps (215)", "Long Desc", note), 1);
  CplString note_text;
  note.GetValue(note_text);
  EXPECT_EQ(note_text.str(), "Area index will compound with project index.  Project level index value is 105.00\n");
  // The project set no index for 100, so no note is attached there.
  EXPECT_EQ(shown->GetValue("TANKS (100)", "Long Desc", note), 0);
  EXPECT_EQ(area.GetSubCategoryDisplayObject("Other", &shown), 0);
}

// A run spans neighbours in the code of accounts, not consecutive numbers: 210, 215, 220 and 230
// form one entry since no other account lies between them. 240 is given 100, which equals its
// default and counts as unchanged. With 215 left out, 210 and 220 make two entries.
TEST_F(IndexDataTest, CommitWritesRunsOfChangedValues) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> values;
    Entries written;
  } cases[] = {
      {"one run",
       {{"FANS (210)", "105"},
        {"Pumps (215)", "105"},
        {"BLOWERS (220)", "105"},
        {"FILTERS (230)", "105"},
        {"DRYERS (240)", "100"}},
       {{"210", "230", "105.00"}}},
      {"a new value ends a run",
       {{"FANS (210)", "105"}, {"Pumps (215)", "105"}, {"BLOWERS (220)", "110"}},
       {{"210", "215", "105.00"}, {"220", "220", "110.00"}}},
      {"an unchanged account ends a run",
       {{"FANS (210)", "105"}, {"BLOWERS (220)", "105"}},
       {{"210", "210", "105.00"}, {"220", "220", "105.00"}}},
      {"runs in ascending order", {{"BOILERS (251)", "107"}, {"TANKS (100)", "103"}},
       {{"100", "100", "103.00"}, {"251", "251", "107.00"}}},
      {"nothing changed", {{"Pumps (215)", "100"}}, {}},
      {"an unknown account", {{"NOWHERE (216)", "105"}, {"(x)", "105"}, {" ", "105"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each set starts with entries of its own that the commit replaces.
    const auto set = Set(kMaterialSet, {{"100", "300", "100"}, {"400", "499", "90"}});
    CplIndexData data(set.get(), ' ');
    ASSERT_EQ(data.LoadInfo(nullptr), 1);
    Edit(data, c.values);
    ASSERT_EQ(data.Commit(), 1);
    std::vector<std::string> names;
    // Neither old entry survives: 100 to 300 held the default value, which is not written, and 400
    // to 499 covers no account of the deck.
    EXPECT_EQ(Stored(*set, &names), c.written);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], "Item " + std::to_string(i + 1));
    ASSERT_EQ(set->Delete(), 1);
  }
}

TEST_F(IndexDataTest, AValueItsCardCannotShowFailsTheCommitAndLeavesTheSet) {
  // Far or one digit too wide, too small to show, a decimal the set's two
  // cannot keep or the card cannot show, or seven characters that run into
  // the account before them on the card.
  for (const char* value : {"1e99", "12345678", "1e-7", "1.055", "12345.678", "1000.25", "9999999"}) {
    SCOPED_TRACE(value);
    const auto set = Set(kMaterialSet, {{"100", "300", "100"}});
    CplIndexData data(set.get(), ' ');
    ASSERT_EQ(data.LoadInfo(nullptr), 1);
    Edit(data, {{"Pumps (215)", value}});
    EXPECT_EQ(data.Commit(), 0);
    // "100" without decimals shows that the entry was not rewritten, as a commit would store
    // "100.00".
    EXPECT_EQ(Stored(*set), (Entries{{"100", "300", "100"}}));
    ASSERT_EQ(set->Delete(), 1);
  }
  // The widest values the seven columns show apart from the account are
  // written whole.
  for (const char* value : {"999999", "9999.5"}) {
    SCOPED_TRACE(value);
    const auto set = Set(kMaterialSet);
    CplIndexData data(set.get(), ' ');
    ASSERT_EQ(data.LoadInfo(nullptr), 1);
    Edit(data, {{"Pumps (215)", value}});
    ASSERT_EQ(data.Commit(), 1);
    EXPECT_EQ(Stored(*set), (Entries{{"215", "215", pl::accounts::IndexText(std::stod(value))}}));
    ASSERT_EQ(set->Delete(), 1);
  }
}

// Every kind of index set writes its entries' cards the same way, and
// refuses alike an index its card would run into the account before it.
TEST_F(IndexDataTest, EveryKindOfSetRefusesAnIndexItsCardWouldNotReadBack) {
  const auto project_set = Set(kMaterialSet);
  CplAreaConfigItemSet area_set(1, kAreaMaterialSet, "__AREA__Area 1 ", "P1", "BaseCase", 1,
                                scenario_.string().c_str());
  CplProjectConfigItemSetInMemory memory_set(24032, (scenario_ / "INDEXING.DAT").string().c_str(), nullptr);
  ASSERT_EQ(area_set.IsValid(), 1);
  ASSERT_EQ(memory_set.IsValid(), 1);
  // Each set holds an entry to begin with (a set in memory is committed
  // through its entries).
  for (const IndexSetAccess& set :
       {IndexSetAccess(project_set.get(), nullptr, nullptr), IndexSetAccess(nullptr, nullptr, &area_set),
        IndexSetAccess(nullptr, &memory_set, nullptr)}) {
    ASSERT_EQ(set.AddEntry("Item 1"), 1);
    const std::unique_ptr<CplProjectConfig> item = set.InstantiateEntry("Item 1");
    ASSERT_NE(item, nullptr);
    item->SetValue("IxMaterialFromCodeOfAccount", "300", 0);
    item->SetValue("IxMaterialToCodeOfAccount", "300", 0);
    item->SetValue("IxMaterialAccountIndex", "90.00", 0);
    ASSERT_EQ(item->Commit(), 1);
    ASSERT_EQ(set.Commit(), 1);
  }
  const struct {
    const char* what;
    // Functions rather than objects, as the sets are of three types and the data is to be loaded
    // anew for both values.
    std::function<std::unique_ptr<CplIndexData>()> data;
    std::function<Entries()> stored;
  } kinds[] = {
      {"project set", [&] { return std::make_unique<CplIndexData>(project_set.get(), ' '); },
       [&] { return Stored(*project_set); }},
      {"area set", [&] { return std::make_unique<CplIndexData>(&area_set, ' '); }, [&] { return Stored(area_set); }},
      {"in-memory set", [&] { return std::make_unique<CplIndexData>(&memory_set, ' '); },
       [&] { return Stored(memory_set); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // The refused value goes first: it has to leave the entry of the setup as it is, before the
    // second value replaces the set's entries.
    for (const char* value : {"1000.25", "9999.5"}) {
      SCOPED_TRACE(value);
      const Entries before = kind.stored();
      const std::unique_ptr<CplIndexData> data = kind.data();
      ASSERT_EQ(data->LoadInfo(nullptr), 1);
      Edit(*data, {{"Pumps (215)", value}});
      if (std::string(value) == "1000.25") {
        EXPECT_EQ(data->Commit(), 0);
        EXPECT_EQ(kind.stored(), before);
      } else {
        ASSERT_EQ(data->Commit(), 1);
        // The entry for 300 is there because its 90 differs from the default of 100, so the commit
        // writes it again beside the new one.
        EXPECT_EQ(kind.stored(), (Entries{{"215", "215", "9999.50"}, {"300", "300", "90.00"}}));
      }
    }
  }
}

// The set keeps an index with two decimals: a value other than zero that
// they would show as zero fails the commit, though its card would show it;
// the smallest value they keep, and zero itself, are written. Nor is a
// value rounded to the cent, a change below a cent included.
TEST_F(IndexDataTest, AValueKeptAsZeroOrRoundedFailsTheCommitAndLeavesTheSet) {
  // 0.006 would round to 0.01 and 100.004 to 100.00, the default, yet both are refused rather than
  // written or taken as unchanged. Zero passes, as two decimals hold it exactly.
  const struct {
    const char* value;
    const char* stored;  // null: refused
  } cases[] = {
      {"0.004", nullptr}, {"0.0049", nullptr},  {"0.01", "0.01"},
      {"0.006", nullptr}, {"100.004", nullptr}, {"0", "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto set = Set(kMaterialSet, {{"100", "300", "100"}});
    CplIndexData data(set.get(), ' ');
    ASSERT_EQ(data.LoadInfo(nullptr), 1);
    Edit(data, {{"Pumps (215)", c.value}});
    if (c.stored == nullptr) {
      EXPECT_EQ(data.Commit(), 0);
      EXPECT_EQ(Stored(*set), (Entries{{"100", "300", "100"}}));
    } else {
      ASSERT_EQ(data.Commit(), 1);
      EXPECT_EQ(Stored(*set), (Entries{{"215", "215", c.stored}}));
    }
    ASSERT_EQ(set->Delete(), 1);
  }
}

// A negative index takes an account back to its default; one that two
// decimals show as zero is refused instead, by the per-account editor and
// the per-category one alike, with 0 and nothing changed (a good value given
// beside it included).
TEST_F(IndexDataTest, ANegativeValueShownAsZeroIsRefusedByEitherEditor) {
  // -0.006 shows as "-0.01" and so passes as a request for the default, while -0.0049 shows as
  // "-0.00" and is refused.
  const struct {
    const char* value;
    bool refused;
  } cases[] = {
      {"-0.004", true}, {"-0.0049", true}, {"-1e-9", true}, {"-0.006", false}, {"-5", false},
  };
  for (const auto& c : cases) {
    for (const bool per_account : {true, false}) {
      SCOPED_TRACE(std::string(c.value) + (per_account ? " per account" : " per category"));
      const auto set = Set(kMaterialSet, {{"215", "215", "105"}});
      CplIndexData data(set.get(), ' ');
      ASSERT_EQ(data.LoadInfo(nullptr), 1);
      int answer = 0;
      if (per_account) {
        CStrList names;
        CStrList texts;
        // The good value comes first, so if edits were applied while being read, 100 would hold
        // 120 after the refusal.
        names.AddTextList("TANKS (100)\nPumps (215)");
        texts.AddTextList((std::string("120\n") + c.value).c_str());
        answer = data.SetIndexSubCategoryDisplayListPair(kEquipment, names, texts, CStrList());
      } else {
        answer = data.SetIndexCategoryIndex(kEquipment, std::strtod(c.value, nullptr));
      }
      EXPECT_EQ(answer, c.refused ? 0 : 1);
      const double pumps = c.refused ? 105 : 100;  // a negative index gives the default
      // The per-category editor gives the tanks the same negative value, hence the default of 100;
      // the per-account one sets them to 120 when nothing is refused.
      const double tanks = c.refused || !per_account ? 100 : 120;
      EXPECT_EQ(IndexOf(data, 215), pumps);
      EXPECT_EQ(IndexOf(data, 100), tanks);
      ASSERT_EQ(set->Delete(), 1);
    }
  }
}

TEST_F(IndexDataTest, ARunReachesTheLastAccountAndCrossesGroupsOfOneDefault) {
  const auto set = Set(kMaterialSet);
  CplIndexData data(set.get(), ' ');
  ASSERT_EQ(data.LoadInfo(nullptr), 1);
  // 251 and 300 lie in different categories but follow one another in the code of accounts, and
  // with the same default and value they are written as one entry.
  Edit(data, {{"BOILERS (251)", "104"}});
  Edit(data, {{"PIPING (300)", "104"}}, kPiping);
  ASSERT_EQ(data.Commit(), 1);
  EXPECT_EQ(Stored(*set), (Entries{{"251", "300", "104.00"}}));

  // What was written loads back as it was set.
  CplIndexData again(set.get(), ' ');
  ASSERT_EQ(again.LoadInfo(nullptr), 1);
  EXPECT_EQ(IndexOf(again, 251), 104);
  EXPECT_EQ(IndexOf(again, 300), 104);
  EXPECT_EQ(IndexOf(again, 250), 100);
}

TEST_F(IndexDataTest, ClearedValuesTakeTheInheritedValue) {
  const auto project_set = Set(kMaterialSet, {{"210", "210", "105"}});
  CplIndexData project(project_set.get(), ' ');
  ASSERT_EQ(project.LoadInfo(nullptr), 1);
  // An area whose project knows no account 999 of its own.
  struct Case {
    char area_option;
    // The value after clearing. The project has 105 for 210: under 'C' setParentIndex gives the
    // project's default of 100, otherwise the 105 itself.
    double fans;
  } cases[] = {{'C', 100}, {'R', 105}, {' ', 105}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("area option '") + c.area_option + "'");
    CplAreaConfigItemSet area_set(1, kAreaMaterialSet, "__AREA__Area 1 ", "P1", "BaseCase", 1,
                                  scenario_.string().c_str());
    ASSERT_EQ(area_set.IsValid(), 1);
    CplIndexData area(&area_set, c.area_option);
    ASSERT_EQ(area.LoadInfo(&project), 1);
    Edit(area, {{"FANS (210)", "120"}, {"TANKS (100)", "130"}});
    // Own values are set first, so that the clearing has something to undo; "" and " " both count
    // as blank.
    Edit(area, {{"FANS (210)", ""}, {"TANKS (100)", " "}});
    EXPECT_EQ(IndexOf(area, 210), c.fans);
    EXPECT_EQ(IndexOf(area, 100), 100);

    ASSERT_EQ(area.SetIndexCategoryIndex(kEquipment, 111), 1);
    // -1 is the value setCategoryIndex compares with, so each account looks up the project: 210
    // takes the project's 105 unless compounding, and 251, for which the project has no index,
    // takes 100.
    ASSERT_EQ(area.SetIndexCategoryIndex(kEquipment, -1), 1);
    EXPECT_EQ(IndexOf(area, 210), c.fans);
    EXPECT_EQ(IndexOf(area, 251), 100);

    Edit(area, {{"FANS (210)", "120"}});
    ASSERT_EQ(area.Commit(), 1);
    // Accounts put at 100 match their default and are not written; 210 alone differs.
    EXPECT_EQ(Stored(area_set), (Entries{{"210", "210", "120.00"}}));
  }

  // A project set inherits nothing: a cleared value is the account's default.
  Edit(project, {{"FANS (210)", ""}});
  // The project's class is not one of the two area classes, so setParentIndex answers 0 and 210
  // falls to its default, not to the 105 its entry held.
  EXPECT_EQ(IndexOf(project, 210), 100);
  ASSERT_EQ(project.SetIndexCategoryIndex(kEquipment, 140), 1);
  EXPECT_EQ(IndexOf(project, 215), 140);
  // -2 is not the inherit value and goes straight to SetIndex, which leaves the account without an
  // index of its own.
  ASSERT_EQ(project.SetIndexCategoryIndex(kEquipment, -2), 1);
  EXPECT_EQ(Account(project, 215)->HasIndex(), 0);
  EXPECT_EQ(IndexOf(project, 215), 100);
  EXPECT_EQ(project.SetIndexCategoryIndex("All", 1), 0);

  CStrList one;
  one.Append("FANS (210)");
  EXPECT_EQ(project.SetIndexSubCategoryDisplayListPair(kEquipment, one, CStrList(), CStrList()), 0);
}

TEST_F(IndexDataTest, ASetWithoutSetTypeIsNotCommitted) {
  // The data is built on a single entry here instead of a set. Loading answers 1 with accounts at
  // their defaults, but the commit returns 0.
  CplProjectConfigItem location(1, 2355, std_.c_str(), nullptr, "Location Index", "P1", "BaseCase", 1, nullptr);
  ASSERT_EQ(location.IsValid(), 1);
  CplIndexData data(&location, ' ');
  ASSERT_EQ(data.LoadInfo(nullptr), 1);
  EXPECT_EQ(IndexOf(data, 215), 100);
  EXPECT_EQ(data.Commit(), 0);
}

// A commit deletes every entry before writing the new ones; when a step
// fails, the set is as it was before the commit: the entries, their values
// and the set's deck, in the file or in memory.
TEST_F(IndexDataTest, ASetIsAsItWasBeforeAFailedCommit) {
  const Entries before = {{"100", "200", "105.00"}, {"210", "215", "107.00"}};
  const auto project_set = Set(kMaterialSet);
  CplAreaConfigItemSet area_set(1, kAreaMaterialSet, "__AREA__Area 1 ", "P1", "BaseCase", 1,
                                scenario_.string().c_str());
  CplProjectConfigItemSetInMemory memory_set(24032, (scenario_ / "INDEXING.DAT").string().c_str(), nullptr);
  struct Case {
    const char* what;
    IndexSetAccess set;
  } cases[] = {
      {"project set", IndexSetAccess(project_set.get(), nullptr, nullptr)},
      {"area set", IndexSetAccess(nullptr, nullptr, &area_set)},
      {"in-memory set", IndexSetAccess(nullptr, &memory_set, nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto write = [&](const char* name, const Entry& entry) {
      ASSERT_EQ(c.set.AddEntry(name), 1);
      const std::unique_ptr<CplProjectConfig> item = c.set.InstantiateEntry(name);
      ASSERT_NE(item, nullptr);
      item->SetValue("IxMaterialFromCodeOfAccount", entry.first.c_str(), 0);
      item->SetValue("IxMaterialToCodeOfAccount", entry.last.c_str(), 0);
      item->SetValue("IxMaterialAccountIndex", entry.index.c_str(), 0);
      ASSERT_EQ(item->Commit(), 1);
    };
    const auto stored = [&] {
      CStrList names;
      c.set.GetEntries(names);
      Entries entries;
      for (const std::string& name : names.Texts()) {
        const std::unique_ptr<CplProjectConfig> item = c.set.InstantiateEntry(name.c_str());
        const auto text = [&](const char* slot) {
          char value[64] = {};
          return item->GetValue(slot, value, sizeof value) != 0 ? std::string(value) : std::string();
        };
        entries.push_back({text("IxMaterialFromCodeOfAccount"), text("IxMaterialToCodeOfAccount"),
                           text("IxMaterialAccountIndex")});
      }
      return entries;
    };
    write("Item 1", before[0]);
    write("Item 2", before[1]);
    // Saved before the copy or the change is taken, so that the state to return to includes both
    // entries.
    ASSERT_EQ(c.set.Commit(), 1);
    ASSERT_EQ(stored(), before);

    // A set in an object file is rewritten as one change of the file, which
    // a failure drops; a set in memory is copied and put back.
    std::unique_ptr<IndexSetAccess::Snapshot> copy;
    std::optional<pl::core::WholeChange> change;
    if (c.set.InMemory()) {
      copy = c.set.TakeSnapshot();
      ASSERT_NE(copy, nullptr);
    } else {
      EXPECT_EQ(c.set.TakeSnapshot(), nullptr);
      change.emplace(c.set.FileWithPath());
      ASSERT_TRUE(change->ok());
    }
    // Acts out a commit that stops midway: the old entries are gone and one new entry is written
    // when the set is put back.
    ASSERT_EQ(c.set.DeleteEntry("Item 1"), 1);
    ASSERT_EQ(c.set.DeleteEntry("Item 2"), 1);
    write("Item 1", {"300", "300", "90.00"});
    if (copy) {
      ASSERT_EQ(copy->Restore(), 1);
    } else {
      // Destroying the change without completing it drops what was written to the file. The entry
      // indexes are forgotten afterwards, so that stored() looks the entries up in the file as it
      // stands again.
      change.reset();
      pl::config::ForgetEntryIndexes(c.set.ObjectName());
    }
    EXPECT_EQ(stored(), before);
  }
}

}  // namespace
}  // namespace pl::accounts::testing
