/*
 * Runs CplConsetData against a copy of a template project on disk. A test writes an account deck
 * and the entries of contractor set 1, loads them into a CplConsetData, edits contracts through
 * the display lists and commits. It then checks the result twice over: through the display lists,
 * and by reading the stored items directly with StoredExceptions and ScopeValue. The deck and the
 * entries have to be on disk before Load, because loading spreads the category defaults and the
 * exceptions over the accounts it finds there.
 */
#include "project/accounts/conset_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/fs/tree.h"
#include "platform/objstore/commit_count.h"
#include "project/accounts/conset_item_text.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/core/object_file_slots.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/create_cards.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace {

// One row of the account deck. The lists show it as "name (number)", so the account 101 named
// Pumps is looked up as "Pumps (101)".
struct Account {
  std::uint32_t number;
  const char* group;
  const char* name;
};

// A stored exception: first and last account, contract, scope.
using Exception = std::tuple<std::string, std::string, std::string, std::string>;
// A value of a scope entry.
using Values = std::vector<std::pair<const char*, const char*>>;

constexpr const char* kEquipment = "CsEquipmentContractor";
constexpr const char* kPiping = "CsPipingContractor";

// A scenario of its own ("CS/BaseCase", the inch-pound template project) with
// the template and card-layout lists; the tests write its code of accounts
// and contractor set 1 (engineering, procurement and erection entries and the
// exceptions they give).
class ConsetDataTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // The copied scenario lies under the cache directory that the base class provides, so the base
  // runs first. A fatal failure of the copy keeps the test body from running on a half-made
  // project.
  void SetUp() override {
    InstalledHomeTest::SetUp();
    templates_ = std::make_unique<CplTemplateList>();
    layouts_ = std::make_unique<CplCardParserArrayList>();
    scenario_ = cache_ / "CS" / "BaseCase";
    const auto source = InstallDir("TemplateProjectsDir") / "US_IP" / "BaseCase";
    ASSERT_TRUE(pl::fs::CopyTree(source.string(), scenario_.string(), cache_.string()).ok());
    std_ = (scenario_ / "STD").string();
  }
  // Releases the two lists before the base class takes its home down. Left to the fixture's
  // destructor, they would outlive that step.
  void TearDown() override {
    layouts_.reset();
    templates_.reset();
    InstalledHomeTest::TearDown();
  }

  // The code-of-accounts deck `file`, one "A1" card per account, written by
  // the card writer through the installation's template.
  static void WriteDeck(const std::filesystem::path& file, const std::vector<Account>& accounts) {
    // The ASSERT lines here and in the other void helpers end only the helper. The calling test is
    // marked as failed but goes on.
    CplTemplate* definition = nullptr;
    ASSERT_EQ(CplTemplateList::GetATemplate(2221, "Account Definition", 1, &definition), 1);
    // Opening truncates, so a deck already at this path is replaced rather than extended. The
    // stream closes when the helper returns, which puts the whole deck on disk before a Load reads
    // it.
    std::ofstream out(file);
    for (const Account& account : accounts) {
      CplStrListPair pairs;
      pairs.SetValue("AcCodeOfAccountNumber", std::to_string(account.number).c_str());
      pairs.SetValue("AcAccountGroup", account.group);
      pairs.SetValue("AcCodeOfAccountName", account.name);
      std::string card;
      ASSERT_NE(pl::decks::CreateCards(2221, &pairs, definition, card), 0) << account.number;
      // A newline is added only where the card writer left none, so each card starts on its own
      // line and no blank lines come between.
      out << card << (card.ends_with('\n') ? "" : "\n");
    }
  }
  void WriteCodeOfAccounts(const std::vector<Account>& accounts) const { WriteDeck(scenario_ / "COA.DAT", accounts); }

  // Opens a fresh set object on the scenario's file at each call, so a reader sees what is stored
  // and not what an earlier object holds. The check is an EXPECT because an ASSERT cannot be used
  // in a method that returns a value.
  std::unique_ptr<CplProjectConfigItemSet> Set(unsigned long class_id) const {
    auto set = std::make_unique<CplProjectConfigItemSet>(1, class_id, std_.c_str(), nullptr, nullptr, "CS", "BaseCase",
                                                         1, nullptr);
    EXPECT_EQ(set->IsValid(), 1) << class_id;
    return set;
  }

  // The order matters: the entry has to exist before it can be instantiated, and its values reach
  // the set only through the item's commit. The caller owns the instantiated item, hence the
  // unique_ptr.
  static void Add(CplProjectConfigItemSet& set, const char* name, const Values& values) {
    ASSERT_EQ(set.AddEntry(name), 1) << name;
    const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(name));
    ASSERT_TRUE(item && item->IsValid() != 0) << name;
    for (const auto& [slot, value] : values) ASSERT_EQ(item->SetValue(slot, value, 0), 1) << name << " " << slot;
    ASSERT_EQ(item->Commit(), 1) << name;
  }

  // Contractor set 1 with the given values of its scope entries and its
  // exceptions; the contract-scope sets' commit records its group.
  void MakeSet(const Values& engineering, const Values& purchase, const Values& erection,
               const std::vector<Values>& exceptions = {}) const {
    // Takes the values by copy and puts the set number in front, leaving the caller's list as it
    // was: {{kPiping, "3"}} becomes {{"CsContractorSetNumber", "1"}, {kPiping, "3"}}.
    // StoredExceptions later picks the entries of set 1 by this value.
    const auto with_number = [](Values values) {
      values.insert(values.begin(), {"CsContractorSetNumber", "1"});
      return values;
    };
    // Held in a variable because this set is committed at the end. The purchase and erection sets
    // are temporaries that last for one statement each.
    auto engineering_set = Set(2303);
    Add(*engineering_set, "Item 1", with_number(engineering));
    Add(*Set(2306), "Item 1", with_number(purchase));
    Add(*Set(2304), "Item 1", with_number(erection));
    auto exception_set = Set(2313);
    for (std::size_t i = 0; i < exceptions.size(); ++i) {
      // Entries are numbered from 1 in list order, so the first exception is "Item 1".
      Add(*exception_set, ("Item " + std::to_string(i + 1)).c_str(), with_number(exceptions[i]));
    }
    // Comes last, when the exceptions have been added. Loading finds exceptions through the names
    // recorded in the group and does not scan the class, so the group has to be recorded with them
    // in place.
    ASSERT_NE(engineering_set->Commit(), 0);
  }

  std::unique_ptr<CplConsetData> Load(const char* set = "1") const {
    // The owner ends when this helper returns while the loaded data lives on. The edits and
    // commits of the tests therefore run without it.
    CplProjectConfig owner(1, 2352, std_.c_str(), nullptr, "CS", "BaseCase", 1, nullptr);
    auto data = std::make_unique<CplConsetData>(set, &owner);
    EXPECT_EQ(data->LoadInfo(nullptr), 1);
    return data;
  }

  // The exceptions stored for contractor set 1, sorted.
  std::vector<Exception> StoredExceptions() const {
    // Reads class 2313 directly, past CplConsetData, so a mistake shared by its loading and saving
    // cannot hide here.
    auto set = Set(2313);
    CStrList names;
    set->GetEntries(names);
    std::vector<Exception> found;
    for (const std::string& name : names.Texts()) {
      const std::unique_ptr<CplProjectConfigItem> item(set->InstantiateEntry(name.c_str()));
      const auto text = [&](const char* slot) { return pl::accounts::ReadItemText(*item, slot).value_or("-"); };
      // Entries of other contractor sets share the class and are passed over. A missing slot reads
      // as "-", which keeps it apart from a blank one.
      if (text("CsContractorSetNumber") != "1") continue;
      found.emplace_back(text("CsFromCodeOfAccount"), text("CsToCodeOfAccount"), text("CsContractorNumber"),
                         text("CsScopeType"));
    }
    // Sorted so that the comparison depends on the stored ranges and not on which item numbers
    // they took. The fields compare as text, which agrees with number order for the three-digit
    // accounts used here.
    std::sort(found.begin(), found.end());
    return found;
  }

  // The value of `slot` in the scope entry "Item 1" of `class_id`.
  std::string ScopeValue(unsigned long class_id, const char* slot) const {
    // Shows the value as stored, without the conversion the display lists make: a blank comes back
    // as " ".
    auto set = Set(class_id);
    const std::unique_ptr<CplProjectConfigItem> item(set->InstantiateEntry("Item 1"));
    return pl::accounts::ReadItemText(*item, slot).value_or("-");
  }

  // Gives "-" for a name the pair does not hold, so an expected "-" means the entry is absent.
  static std::string Value(const CplStrListPair& pair, const char* name) {
    CplString value;
    return pair.GetValue(name, value) != 0 ? value.str() : "-";
  }
  // `key` picks the category and `account` is the full display name. An unknown key fails the
  // check and then gives "-", since the pair stays empty.
  static std::string SubCategory(CplConsetData& data, bool purchase, const char* key, const char* account) {
    CplStrListPair pair;
    EXPECT_EQ(purchase ? data.GetPurchSubCategoryDisplayListPair(key, pair)
                       : data.GetErectSubCategoryDisplayListPair(key, pair),
              1);
    return Value(pair, account);
  }
  // Sets purchase contracts of accounts of one category by display name.
  static void SetPurchase(CplConsetData& data, const char* key, const std::vector<std::pair<std::string, int>>& set) {
    // Names and values travel as parallel lists, matched by position. The last argument of the
    // call is an unused list and stays empty.
    CStrList names;
    CStrList values;
    for (const auto& [name, contract] : set) {
      names.Append(name.c_str());
      values.Append(std::to_string(contract).c_str());
    }
    ASSERT_EQ(data.SetPurchSubCategoryDisplayListPair(key, names, values, CStrList()), 1);
  }

  // Both lists are kept alive for the whole test, since decks are written and read through the
  // templates after SetUp.
  std::unique_ptr<CplTemplateList> templates_;
  std::unique_ptr<CplCardParserArrayList> layouts_;
  std::filesystem::path scenario_;
  // Path of the scenario's STD, kept as text because the configuration classes and the file slots
  // take it in that form.
  std::string std_;
};

// Ascending numbers with gaps, so that neighbours in the deck need not be neighbours in number:
// 304 is followed by 310, and 290 by 301. Piping has seven accounts, enough to make a contract the
// most used one or to tie two. Group P1 belongs to no category, and paint ends the deck, which
// lets a run reach the last account.
const std::vector<Account> kAccounts = {
    {1, "P1", "Site"},       {2, "P1", "Roads"},      {101, "EQ", "Pumps"},  {102, "EQ", "Tanks"},
    {290, "EQ", "Drivers"},  {301, "P", "Pipe A"},    {302, "P", "Pipe B"},  {303, "P", "Pipe C"},
    {304, "P", "Pipe D"},    {310, "P", "Pipe E"},    {311, "P", "Pipe F"},  {312, "P", "Pipe G"},
    {400, "C", "Concrete"},  {500, "ST", "Steel"},    {600, "I", "Gauges"},  {700, "E", "Cable"},
    {800, "IN", "Lagging"},  {900, "PT", "Paint"},    {901, "PT", "Primer"}, {902, "PT", "Coating"},
    {903, "PT", "Varnish"},
};

TEST_F(ConsetDataTest, LoadSpreadsDefaultsAndExceptionsOverTheAccounts) {
  WriteCodeOfAccounts(kAccounts);
  // Engineering names contracts 2 and 4, purchase gives piping 3 and equipment none, and erection
  // keeps the default 1. The exceptions then cover a plain range, one without an end account, one
  // on accounts of no category, one of a scope type that is not read, and one up to the largest
  // number. An absent end reads as 0, so the range from 400 holds no account and Concrete stays on
  // 1.
  MakeSet({{"CsBasicEngineering", "2"}, {"CsDetailEngineering", "2"}, {"CsStartupCommissioning", "4"}},
          {{kPiping, "3"}, {kEquipment, "0"}}, {},
          {
              {{"CsScopeType", "INSTL"}, {"CsFromCodeOfAccount", "310"}, {"CsToCodeOfAccount", "312"},
               {"CsContractorNumber", "5"}},
              {{"CsScopeType", "PURCH"}, {"CsFromCodeOfAccount", "400"}, {"CsContractorNumber", "6"}},
              {{"CsScopeType", "PURCH"}, {"CsFromCodeOfAccount", "1"}, {"CsToCodeOfAccount", "2"},
               {"CsContractorNumber", "8"}},
              {{"CsScopeType", "OTHER"}, {"CsFromCodeOfAccount", "101"}, {"CsToCodeOfAccount", "101"},
               {"CsContractorNumber", "9"}},
              // Walking every number of this range would not end in time.
              {{"CsScopeType", "INSTL"}, {"CsFromCodeOfAccount", "800"}, {"CsToCodeOfAccount", "4294967295"},
               {"CsContractorNumber", "7"}},
          });
  const auto started = std::chrono::steady_clock::now();
  const auto data = Load();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

  // Expected contracts after defaults and exceptions. Pipe E and Pipe G are the two ends of 310 to
  // 312, and Pipe D lies just below it. Paint differs between the scopes because only erection has
  // the exception from 800 upwards.
  const struct {
    bool purchase;
    const char* key;
    const char* account;
    const char* contract;
  } cases[] = {
      {true, kPiping, "Pipe A (301)", "3"},     {true, kPiping, "Pipe G (312)", "3"},
      {false, kPiping, "Pipe E (310)", "5"},    {false, kPiping, "Pipe G (312)", "5"},
      {false, kPiping, "Pipe D (304)", "1"},    {true, kEquipment, "Pumps (101)", "-1"},
      {true, "CsCivilContractor", "Concrete (400)", "1"},
      {false, "CsInsulationContractor", "Lagging (800)", "7"},
      {false, "CsPaintContractor", "Paint (900)", "7"},
      {true, "CsPaintContractor", "Paint (900)", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubCategory(*data, c.purchase, c.key, c.account), c.contract)
        << (c.purchase ? "purchase " : "erection ") << c.account;
  }

  CplStrListPair categories;
  ASSERT_EQ(data->GetPurchCategoryDisplayListPair(categories), 1);
  EXPECT_EQ(Value(categories, kPiping), "3");
  EXPECT_EQ(Value(categories, kEquipment), "-1");
  // Contracts are listed once each in the order of first appearance, going by category: equipment
  // gives -1, piping 3, and a later category 1. Contract 8 is missing because accounts 1 and 2 are
  // in no category.
  EXPECT_EQ(Value(categories, "All"), "-1, 3, 1");
  CplStrListPair main;
  ASSERT_EQ(data->GetMainDisplayListPair(main), 1);
  EXPECT_EQ(Value(main, "Engineering"), "2, 4");
  EXPECT_EQ(Value(main, "Purchase materials"), "-1, 3, 1");
  // Equipment and the first pipes give 1, the range 310 to 312 gives 5, and the accounts from 800
  // on give 7.
  EXPECT_EQ(Value(main, "Installation"), "1, 5, 7");
  EXPECT_EQ(data->GetPurchSubCategoryDisplayListPair("CsOtherContractor", categories), 0);
}

TEST_F(ConsetDataTest, CommitLeavesOutOtherAccountsAndDropsPreviousExceptions) {
  WriteCodeOfAccounts(kAccounts);
  MakeSet({}, {}, {},
          {{{"CsScopeType", "PURCH"}, {"CsFromCodeOfAccount", "1"}, {"CsToCodeOfAccount", "2"},
            {"CsContractorNumber", "8"}}});
  const auto data = Load();
  // The other accounts have no key: their contracts show only in the
  // commit's working list, which leaves them out.
  ASSERT_EQ(data->Commit(), 1);
  // Empty for two reasons: the exception stored before is gone, and none was written in its place.
  EXPECT_EQ(StoredExceptions(), std::vector<Exception>{});
}

TEST_F(ConsetDataTest, EngineeringIsLeftOutWhenBlankAndSavedBackAsLoaded) {
  WriteCodeOfAccounts(kAccounts);
  // A single space is blank without being empty, so this also shows that blanks are stored and
  // restored as they are.
  MakeSet({{"CsBasicEngineering", " "}, {"CsDetailEngineering", " "}, {"CsStartupCommissioning", " "}}, {}, {});
  const auto data = Load();
  CplStrListPair main;
  ASSERT_EQ(data->GetMainDisplayListPair(main), 1);
  EXPECT_EQ(Value(main, "Engineering"), "-");

  // One call sets all six engineering keys. The list shows a single "6", while the commit below
  // stores it under keys that MakeSet never named.
  ASSERT_EQ(data->SetEnginContractNum(6), 1);
  ASSERT_EQ(data->GetMainDisplayListPair(main), 1);
  EXPECT_EQ(Value(main, "Engineering"), "6");
  ASSERT_NE(data->Commit(), 0);
  EXPECT_EQ(ScopeValue(2303, "CsBasicEngineering"), "6");
  EXPECT_EQ(ScopeValue(2303, "CsIndirectsContractor"), "6");
  // Writes back the values kept from loading. Neither the edit nor the commit has changed that
  // copy.
  EXPECT_NE(data->SaveEnginOldData(), 0);
  EXPECT_EQ(ScopeValue(2303, "CsBasicEngineering"), " ") << "the values as loaded are back";
}

TEST_F(ConsetDataTest, SubCategoryEditsTakeNamedAccountsOfTheCategoryOnly) {
  WriteCodeOfAccounts(kAccounts);
  MakeSet({}, {}, {});
  const auto data = Load();
  CStrList names;
  // Paired by position with the values below, each name but the first tests a row that has to be
  // skipped: Tanks has a blank value, Pipe A is in another category, and the last two carry no
  // readable account number. Skipped rows do not make the call fail.
  for (const char* name : {"Pumps (101)", "Tanks (102)", "Pipe A (301)", "no number", "Drivers (x)"}) {
    names.Append(name);
  }
  CStrList values;
  for (const char* value : {"7", "", "9", "9", "9"}) values.Append(value);
  ASSERT_EQ(data->SetPurchSubCategoryDisplayListPair(kEquipment, names, values, CStrList()), 1);
  EXPECT_EQ(SubCategory(*data, true, kEquipment, "Pumps (101)"), "7");
  EXPECT_EQ(SubCategory(*data, true, kEquipment, "Tanks (102)"), "1");
  EXPECT_EQ(SubCategory(*data, true, kPiping, "Pipe A (301)"), "1") << "not an account of the category";
  EXPECT_EQ(SubCategory(*data, false, kEquipment, "Pumps (101)"), "1") << "the other scope";

  // One value against five names: the call is refused before it changes anything. Had the first
  // pair been applied, Pumps would show 3 instead of 7.
  values.RemoveAll();
  values.Append("3");
  EXPECT_EQ(data->SetPurchSubCategoryDisplayListPair(kEquipment, names, values, CStrList()), 0);
  EXPECT_EQ(SubCategory(*data, true, kEquipment, "Pumps (101)"), "7");
  // The same list serves as names and values, so the lengths agree and only the unknown key can be
  // the reason for the 0.
  EXPECT_EQ(data->SetPurchSubCategoryDisplayListPair("CsOtherContractor", names, names, CStrList()), 0);

  // Contract 0 stands for no contract and is shown as -1.
  ASSERT_EQ(data->SetErectCategoryContractNum(kEquipment, 0), 1);
  EXPECT_EQ(SubCategory(*data, false, kEquipment, "Pumps (101)"), "-1");
  EXPECT_EQ(data->SetErectCategoryContractNum("Equipment", 2), 0);
  // Overwrites single accounts too, so the 7 given to Pumps is gone and "All" has one contract
  // left.
  ASSERT_EQ(data->SetPurchContractNum(4), 1);
  CplStrListPair categories;
  ASSERT_EQ(data->GetPurchCategoryDisplayListPair(categories), 1);
  EXPECT_EQ(Value(categories, "All"), "4");
}

// Per case: purchase contracts set by category and account, then the
// category defaults and the exceptions the commit stores. Accounts not named
// keep the default the scope entry was made with (1).
TEST_F(ConsetDataTest, CommitWritesMostUsedDefaultsAndRunsAsExceptions) {
  struct Edit {
    const char* key;
    const char* account;
    int contract;
  };
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    // The contract used by most accounts of the category: one Drivers on 7 against two others on 1
    // leaves equipment at 1.
    const char* equipment_default;
    const char* piping_default;
    // In the order in which StoredExceptions sorts them, each as first account, last account,
    // contract and scope type.
    std::vector<Exception> exceptions;
  };
  // In the first case five pipes are on 2 and two on 5, so 2 becomes the default and 302 to 303
  // one exception. A run follows the deck, not the numbers: Drivers 290 and Pipe A 301 join as 290
  // to 301 while both categories have default 1, but split once piping's default is 3. In the tie,
  // 4 and 9 each have two pipes, and 4 wins because Pipe A comes first.
  const Case cases[] = {
      {"a run inside piping",
       {{kPiping, "Pipe A (301)", 2}, {kPiping, "Pipe B (302)", 5}, {kPiping, "Pipe C (303)", 5},
        {kPiping, "Pipe D (304)", 2}, {kPiping, "Pipe E (310)", 2}, {kPiping, "Pipe F (311)", 2},
        {kPiping, "Pipe G (312)", 2}},
       "1",
       "2",
       {{"302", "303", "5", "PURCH"}}},
      {"neighbours on two contracts",
       {{kPiping, "Pipe A (301)", 5}, {kPiping, "Pipe B (302)", 6}, {kPiping, "Pipe C (303)", 2},
        {kPiping, "Pipe D (304)", 2}, {kPiping, "Pipe E (310)", 2}, {kPiping, "Pipe F (311)", 2},
        {kPiping, "Pipe G (312)", 2}},
       "1",
       "2",
       {{"301", "301", "5", "PURCH"}, {"302", "302", "6", "PURCH"}}},
      {"a run across categories of one default",
       {{kEquipment, "Drivers (290)", 7}, {kPiping, "Pipe A (301)", 7}},
       "1",
       "1",
       {{"290", "301", "7", "PURCH"}}},
      {"categories of other defaults part the run",
       {{kEquipment, "Drivers (290)", 7}, {kPiping, "Pipe A (301)", 7}, {kPiping, "Pipe B (302)", 3},
        {kPiping, "Pipe C (303)", 3}, {kPiping, "Pipe D (304)", 3}, {kPiping, "Pipe E (310)", 3},
        {kPiping, "Pipe F (311)", 3}, {kPiping, "Pipe G (312)", 3}},
       "1",
       "3",
       {{"290", "290", "7", "PURCH"}, {"301", "301", "7", "PURCH"}}},
      {"a tie goes to the contract seen first",
       {{kPiping, "Pipe A (301)", 4}, {kPiping, "Pipe B (302)", 9}, {kPiping, "Pipe C (303)", 9},
        {kPiping, "Pipe D (304)", 4}, {kPiping, "Pipe E (310)", 5}, {kPiping, "Pipe F (311)", 6},
        {kPiping, "Pipe G (312)", 8}},
       "1",
       "4",
       {{"302", "303", "9", "PURCH"}, {"310", "310", "5", "PURCH"}, {"311", "311", "6", "PURCH"},
        {"312", "312", "8", "PURCH"}}},
      {"no contract is not written", {{kPiping, "Pipe A (301)", 0}}, "1", "1", {}},
      {"a run up to the last account",
       {{"CsPaintContractor", "Coating (902)", 6}, {"CsPaintContractor", "Varnish (903)", 6}},
       "1",
       "1",
       {{"902", "903", "6", "PURCH"}}},
      {"a last account after a run of another contract",
       {{"CsPaintContractor", "Coating (902)", 6}, {"CsPaintContractor", "Varnish (903)", 7}},
       "1",
       "1",
       {{"902", "902", "6", "PURCH"}, {"903", "903", "7", "PURCH"}}},
  };
  WriteCodeOfAccounts(kAccounts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeSet({}, {}, {});
    const auto data = Load();
    // Each edit goes in by its own call, since a call takes accounts of one category and a case
    // may touch two.
    for (const Edit& edit : c.edits) SetPurchase(*data, edit.key, {{edit.account, edit.contract}});
    ASSERT_NE(data->Commit(), 0);
    EXPECT_EQ(ScopeValue(2306, kEquipment), c.equipment_default);
    EXPECT_EQ(ScopeValue(2306, kPiping), c.piping_default);
    EXPECT_EQ(StoredExceptions(), c.exceptions);

    // A second object built from the stored entries has to show the edited contracts again, which
    // proves that defaults and exceptions together lose nothing.
    const auto again = Load();
    for (const Edit& edit : c.edits) {
      // An account set to no contract gets no exception, so after loading it shows its category's
      // default. The one such edit is on a pipe, hence the piping default: Pipe A set to 0 comes
      // back as 1.
      const int shown = edit.contract > 0 ? edit.contract : std::stoi(c.piping_default);
      EXPECT_EQ(SubCategory(*again, true, edit.key, edit.account), std::to_string(shown)) << edit.account;
    }
    // The next case adds its own "Item 1" to the scope sets and compares all exceptions of set 1,
    // so nothing of this case may remain.
    for (const unsigned long class_id : {2303UL, 2306UL, 2304UL, 2313UL}) {
      ASSERT_EQ(Set(class_id)->DeleteAllEntries(), 1);
    }
  }
}

TEST_F(ConsetDataTest, ANewExceptionTakesTheLowestFreeItemNumber) {
  WriteCodeOfAccounts(kAccounts);
  auto exceptions = Set(2313);
  // Items 1 and 3 belong to contractor set 2, so the commit of set 1 may neither remove nor reuse
  // them. The gap between them is the lowest free number.
  Add(*exceptions, "Item 1", {{"CsContractorSetNumber", "2"}});
  Add(*exceptions, "Item 3", {{"CsContractorSetNumber", "2"}});
  MakeSet({}, {}, {});
  const auto data = Load();
  SetPurchase(*data, kPiping, {{"Pipe A (301)", 4}});
  ASSERT_NE(data->Commit(), 0);
  const std::unique_ptr<CplProjectConfigItem> written(Set(2313)->InstantiateEntry("Item 2"));
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(pl::accounts::ReadItemText(*written, "CsContractorSetNumber").value_or("-"), "1");
  EXPECT_EQ(pl::accounts::ReadItemText(*written, "CsFromCodeOfAccount").value_or("-"), "301");
}

// A commit rewrites every exception yet reaches the disk at one commit
// point, whether it opens the file itself or finds it open.
TEST_F(ConsetDataTest, ACommitIsSavedAtOneCommitPoint) {
  WriteCodeOfAccounts(kAccounts);
  MakeSet({}, {}, {},
          {{{"CsScopeType", "PURCH"}, {"CsFromCodeOfAccount", "310"}, {"CsToCodeOfAccount", "311"},
            {"CsContractorNumber", "6"}}});
  // The second round loads what the first one saved and has to end with the same exceptions. Pipes
  // 301 and 302 are on 4, 310 and 311 on 6, and the other three on 1, which stays the default.
  for (const bool open_before : {false, true}) {
    const auto data = Load();
    SetPurchase(*data, kPiping, {{"Pipe A (301)", 4}, {"Pipe B (302)", 4}});
    if (open_before) {
      ASSERT_TRUE(pl::core::OpenFileForWriting(std_).ok());
    }
    // Taken after the file is opened, so the difference counts only what the commit itself causes.
    const std::uint64_t commits = pl::objstore::CommitCount();
    ASSERT_NE(data->Commit(), 0) << open_before;
    EXPECT_EQ(pl::objstore::CommitCount() - commits, 1U) << open_before;
    // A commit leaves the file as it found it: closed if it had to open it, and still open if the
    // caller had.
    EXPECT_EQ(pl::core::IsFileOpen(std_), open_before);
    if (open_before) {
      ASSERT_TRUE(pl::core::SaveAndCloseFile(std_).ok());
    }
    EXPECT_EQ(StoredExceptions(), (std::vector<Exception>{{"301", "302", "4", "PURCH"}, {"310", "311", "6", "PURCH"}}))
        << open_before;
  }
}

TEST_F(ConsetDataTest, WithoutItsOwnCodeOfAccountsAProjectTakesTheSystemDeck) {
  // The system deck holds a single account whose name is not in kAccounts, so finding it below
  // proves which deck was read.
  WriteDeck(InstallDir("SystemCacheDir") / "PELORIN.COA", {{101, "EQ", "System pumps"}});
  std::filesystem::remove(scenario_ / "COA.DAT");
  MakeSet({}, {{kEquipment, "4"}}, {});
  const auto data = Load();
  EXPECT_EQ(SubCategory(*data, true, kEquipment, "System pumps (101)"), "4");
}

TEST_F(ConsetDataTest, ALoadWithoutScopeEntriesFails) {
  // The deck is there, so the failing load comes from the missing scope entries alone. The Load
  // helper is not used because it expects success.
  WriteCodeOfAccounts(kAccounts);
  CplProjectConfig owner(1, 2352, std_.c_str(), nullptr, "CS", "BaseCase", 1, nullptr);
  CplConsetData data("1", &owner);
  EXPECT_EQ(data.LoadInfo(nullptr), 0);
  // A commit after a failed load has to refuse as well, rather than store defaults taken from
  // empty lists.
  EXPECT_EQ(data.Commit(), 0);
  CplConsetData without_owner("1", nullptr);
  EXPECT_EQ(without_owner.LoadInfo(nullptr), 0);
}

}  // namespace
