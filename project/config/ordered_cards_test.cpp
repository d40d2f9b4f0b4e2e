/*
 * Checks the decks, group entries, numbers and relations that committing an item set leaves behind
 * for the ordered families. Each test fills one or more sets, commits one of them and reads the
 * results back, mostly from the family's summary object; the contract family keeps them on its own
 * set. Several tests commit twice in a loop with the same expectations, so that a second commit
 * must neither repeat cards and names nor lose them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/config/item_set_test_support.h"

namespace pl::config::testing {
namespace {

using Texts = std::vector<std::string>;

class OrderedCardsTest : public ItemSetTest {
 protected:
  // A summary object of the standard basis, as the writers open it.
  std::unique_ptr<CplProjectConfig> Summary(unsigned long class_id) const {
    return std::make_unique<CplProjectConfig>(1, class_id, std_.c_str(), nullptr, "P1", "BaseCase", 0, nullptr);
  }
  double Number(unsigned long summary_class, const char* slot) const {
    // Starts at -1, so a failed read does not pass for a stored 0; the slot name in the message
    // tells which read failed.
    double number = -1;
    char units[64] = {};
    EXPECT_EQ(Summary(summary_class)->GetValue(slot, number, units), 1) << slot;
    return number;
  }
  // The group's class ids and entry names, "class: names" with names joined by '|'.
  Texts Group(CplProjectConfig& owner, unsigned int group) const {
    CStrList ids;
    CStrList names;
    // The two lists run in parallel: position i of names holds all the entry names of class i, one
    // a line. The new lines become '|' so that an expected group fits in one short text.
    owner.GetGroupEntry(group, ids, names);
    Texts listed;
    for (unsigned long i = 0; i < ids.GetLength(); ++i) {
      std::string text = names.GetTextAt(i);
      for (char& c : text) c = c == '\n' ? '|' : c;
      listed.push_back(std::string(ids.GetTextAt(i)) + ": " + text);
    }
    return listed;
  }
  // The temporary summary lives until the full expression ends, which is long enough for the other
  // overload to copy its texts out.
  Texts Group(unsigned long summary_class, unsigned int group) const { return Group(*Summary(summary_class), group); }
  // The relatives' object and slot names, "object/slot"; "<null>" for no list.
  static Texts Listed(TList<CplObjectInfoNode>* list) {
    // Takes ownership of the list, so a test can pass the result of GetRelatives straight in
    // without freeing it.
    const std::unique_ptr<TList<CplObjectInfoNode>> owned(list);
    if (!owned) return {"<null>"};
    Texts names;
    for (unsigned long i = 0; i < owned->GetLength(); ++i) {
      const CplObjectInfoNode& node = *owned->ItemAt(i);
      names.push_back(std::string(node.ObjectName()) + "/" + (node.SlotName() != nullptr ? node.SlotName() : ""));
    }
    return names;
  }
};

struct ExceptionNumbers {
  const char* first;
  const char* second;
};

class ConsetCardsTest : public OrderedCardsTest, public ::testing::WithParamInterface<ExceptionNumbers> {};

// The exceptions' numbers are compared as integers, so "01" and " 1" belong
// to contractor set 1 as "1" does.
INSTANTIATE_TEST_SUITE_P(NumberTexts, ConsetCardsTest,
                         ::testing::Values(ExceptionNumbers{"1", "1"}, ExceptionNumbers{"01", " 1"}));

// Engineering scopes lead: each one's number draws in the procurement, erection and exception
// entries with the same number. "Proc 2" is added before "Proc 1", yet P1 stands in the first
// block because the blocks follow the contractor sets. "Exc 9" has no engineering scope with
// number 9, so its cards, its group and its number leave no trace and the last number stays 2.
TEST_P(ConsetCardsTest, EachContractorSetIsFollowedByItsScopesAndExceptions) {
  auto engineering = Set(2303);
  auto procurement = Set(2306);
  auto erection = Set(2304);
  auto exceptions = Set(2313);
  Add(*engineering, "Eng 1", "E1", {{"CsContractorSetNumber", "1"}});
  Add(*engineering, "Eng 2", "E2", {{"CsContractorSetNumber", "2"}});
  Add(*procurement, "Proc 2", "P2", {{"CsContractorSetNumber", "2"}});
  Add(*procurement, "Proc 1", "P1", {{"CsContractorSetNumber", "1"}});
  Add(*erection, "Erec 1", "R1", {{"CsContractorSetNumber", "1"}});
  Add(*erection, "Erec 2", "R2", {{"CsContractorSetNumber", "2"}});
  Add(*exceptions, "Exc a", "X1a", {{"CsContractorSetNumber", GetParam().first}});
  Add(*exceptions, "Exc b", "X1b", {{"CsContractorSetNumber", GetParam().second}});
  Add(*exceptions, "Exc 9", "X9", {{"CsContractorSetNumber", "9"}});

  for (int commit = 0; commit < 2; ++commit) {
    // Committing the exceptions writes the cards of all four sets, not just their own.
    ASSERT_EQ(exceptions->Commit(), 1);
    EXPECT_EQ(SummaryDeck("Conset Info"), "E1\nP1\nR1\nX1a\nX1b\nE2\nP2\nR2");
    EXPECT_EQ(Group(2352, 1), (Texts{"2303: Eng 1", "2306: Proc 1", "2304: Erec 1", "2313: Exc a|Exc b"}));
    EXPECT_EQ(Group(2352, 2), (Texts{"2303: Eng 2", "2306: Proc 2", "2304: Erec 2"}));
    EXPECT_EQ(Group(2352, 9), Texts{});
    EXPECT_EQ(Number(2352, "Last Conset Number"), 2);
  }
  // The cards go to the summary's deck alone; the committed set's own deck stays empty.
  EXPECT_EQ(SetDeck(*exceptions), "");
}

// Two procurement entries share number 1. The later in entry order wins, both in the deck and in
// the group list, so "Early" must be missing from both.
TEST_F(OrderedCardsTest, OnlyTheLaterOfTwoProcurementScopesOfASetIsWritten) {
  auto engineering = Set(2303);
  auto procurement = Set(2306);
  Add(*engineering, "Eng 1", "E1", {{"CsContractorSetNumber", "1"}});
  Add(*procurement, "Early", "P early", {{"CsContractorSetNumber", "1"}});
  Add(*procurement, "Late", "P late", {{"CsContractorSetNumber", "1"}});
  ASSERT_EQ(procurement->Commit(), 1);
  EXPECT_EQ(SummaryDeck("Conset Info"), "E1\nP late");
  EXPECT_EQ(Group(2352, 1), (Texts{"2303: Eng 1", "2306: Late"}));
}

TEST_F(OrderedCardsTest, WithoutEngineeringScopesTheContractorSetDeckStaysAsItWas) {
  auto engineering = Set(2303);
  Add(*engineering, "Eng 1", "E1", {{"CsContractorSetNumber", "1"}});
  ASSERT_EQ(engineering->Commit(), 1);
  ASSERT_EQ(engineering->DeleteEntry("Eng 1"), 1);
  // With the only engineering entry deleted the commit reports 0, and the deck written by the
  // first commit must survive it.
  EXPECT_EQ(engineering->Commit(), 0);
  EXPECT_EQ(SummaryDeck("Conset Info"), "E1");
}

// The deck starts with the top-level control centre, then gives the operation centre followed by
// its PLC and special centres. "Orphan" names parent 7, which no entry has as its "PcId", so it is
// left out. A parent of 0.004 still counts as none, which puts "Almost top" at the top level.
TEST_F(OrderedCardsTest, CentresFollowTheirOperationCentreAndOrphansAreLeftOut) {
  auto operations = Set(2320);
  auto control = Set(2321);
  auto plc = Set(2322);
  auto special = Set(2323);
  Add(*operations, "Ops 3", "OPS3", {{"PcId", 3.0}});
  Add(*plc, "PLC under 3", "PLC3", {{"PcId", 11.0}, {"PcParentId", 3.0}});
  Add(*control, "Orphan", "ORPHAN", {{"PcId", 40.0}, {"PcParentId", 7.0}});
  Add(*control, "Almost top", "TOP", {{"PcId", 50.0}, {"PcParentId", 0.004}});
  Add(*special, "Special", "SPC", {{"PcId", 30.0}, {"PcParentId", 3.0}});

  for (int commit = 0; commit < 2; ++commit) {
    ASSERT_EQ(control->Commit(), 1);
    EXPECT_EQ(SummaryDeck("Process Control Info"), "TOP\nOPS3\nPLC3\nSPC");
    // Top-level control centres do not count; the special centre does.
    EXPECT_EQ(Number(2351, "Last Id"), 30);
  }
}

TEST_F(OrderedCardsTest, LinesMainsAndUnitSubstationsWithTheirSubordinates) {
  auto lines = Set(2317);
  auto mains = Set(2318);
  auto units = Set(2319);
  Add(*lines, "Line", "LINE", {{"PdParentId", 20.0}});
  Add(*mains, "Main", "MAIN", {{"PdParentId", 21.0}});
  Add(*units, "Unit 1", "U1", {{"PdParentId", 21.0}, {"PdId", 5.0}, {"PdSubordinateId", 0.0}});
  Add(*units, "Unit 2", "U2");
  Add(*units, "Unit 3", "U3");
  Add(*units, "Sub 1", "S1", {{"PdId", 5.0}, {"PdSubordinateId", 1.0}});
  Add(*units, "Sub 2", "S2");
  Add(*units, "Sub 3", "S3");
  Add(*units, "Free", "FREE", {{"PdId", 8.0}, {"PdSubordinateId", 0.0}});

  for (int commit = 0; commit < 2; ++commit) {
    ASSERT_EQ(units->Commit(), 1);
    EXPECT_EQ(SummaryDeck("Power Distribution Info"), "FREE\nLINE\nMAIN\nU1\nU2\nU3\nS1\nS2\nS3");
    EXPECT_EQ(Number(2350, "Last Line Parent Id"), 20);
    EXPECT_EQ(Number(2350, "Last Main Parent Id"), 0);
    // The highest "PdId" written is that of "Free", 8, although the group with 5 is written after
    // it.
    EXPECT_EQ(Number(2350, "Last Child Base Id"), 8);
  }
}

TEST_F(OrderedCardsTest, ContractsStayInEntryOrderGroupedByNumber) {
  auto contracts = Set(2302);
  Add(*contracts, "Second", "C2", {{"CsContractorNumber", 2.0}, {"CsParentNumber", 1.0}});
  Add(*contracts, "First", "C1", {{"CsContractorNumber", 1.0}});
  for (int commit = 0; commit < 2; ++commit) {
    ASSERT_EQ(contracts->Commit(), 1);
    // The deck keeps entry order even though the numbers run 2, 1; only the groups sort the
    // entries by number.
    EXPECT_EQ(SetDeck(*contracts), "C2\nC1");
    EXPECT_EQ(Group(*contracts, 1), Texts{"2302: First"});
    EXPECT_EQ(Group(*contracts, 2), Texts{"2302: Second"});
    // The number is kept beside the entries without becoming one.
    double last = 0;
    char units[64] = {};
    EXPECT_EQ(contracts->GetValue("Last Contract Number", last, units), 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(Entries(*contracts), (Texts{"Second", "First"}));

    // Contract 2 points to its parent 1 and 1 back to 2; only 1 is top-level.
    // Contract entries keep their relations under the set's object name, so
    // each entry lists the relations of the whole set.
    const std::unique_ptr<CplProjectConfigItem> second(contracts->InstantiateEntry("Second"));
    ASSERT_TRUE(second);
    // "Second" was added first and so has slot 1, while "First" has slot 2. The parent is
    // therefore slot 2, the child slot 1, and the only top-level contract slot 2.
    EXPECT_EQ(Listed(second->GetRelatives(3000100, 0)), Texts{"Contract Description Info/__$$__CFG_ENTRY_2"});
    EXPECT_EQ(Listed(second->GetRelatives(3000200, 0)), Texts{"Contract Description Info/__$$__CFG_ENTRY_1"});
    EXPECT_EQ(Listed(contracts->GetRelatives(3000000, 0)), Texts{"Contract Description Info/__$$__CFG_ENTRY_2"});
  }
}

// The family order is general, rates, mixtures, whichever set is committed. An entry without a
// number is still written and is filed under group 0. General and mixture entries keep their
// numbers in differently named slots, yet both end up in group 1. In the engineering family the
// phases come before the disciplines.
TEST_F(OrderedCardsTest, WorkforceDecksFollowTheFamilyOrder) {
  auto general = Set(2307);
  auto rates = Set(2309);
  auto mixtures = Set(2308);
  Add(*mixtures, "Mix", "MIX", {{"CsConstructionWorkforceNumber", 1.0}});
  Add(*rates, "Rate", "RATE", {{"CwWorkforceNumber", 3.0}});
  Add(*general, "Unnumbered", "GEN0");
  Add(*general, "General", "GEN1", {{"CwWorkforceNumber", 1.0}});
  Add(*general, "General 2", "GEN2", {{"CwWorkforceNumber", 1.0}});
  for (int commit = 0; commit < 2; ++commit) {
    ASSERT_EQ(mixtures->Commit(), 1);
    EXPECT_EQ(SummaryDeck("Construction Workforce Info"), "GEN0\nGEN1\nGEN2\nRATE\nMIX");
    EXPECT_EQ(Group(2353, 0), Texts{"2307: Unnumbered"});
    EXPECT_EQ(Group(2353, 1), (Texts{"2307: General|General 2", "2308: Mix"}));
    EXPECT_EQ(Number(2353, "Last Workforce Number"), 3);
  }

  auto disciplines = Set(2311);
  auto phases = Set(2312);
  Add(*disciplines, "Discipline", "DISC", {{"CsEngineeringWorkforceNumber", 2.0}});
  Add(*phases, "Phase", "PHASE", {{"CsEngineeringWorkforceNumber", 2.0}});
  ASSERT_EQ(disciplines->Commit(), 1);
  EXPECT_EQ(SummaryDeck("Engineering Workforce Info"), "PHASE\nDISC");
  EXPECT_EQ(Group(2354, 2), (Texts{"2312: Phase", "2311: Discipline"}));
}

// A number too large for an integer keeps its entry out of the groups but not out of the deck.
// Group 0 must list "Unnumbered" alone, which shows that 1e300 is not treated as a missing number.
TEST_F(OrderedCardsTest, ANumberNoIntegerHoldsFilesItsEntryUnderNoGroup) {
  auto general = Set(2307);
  Add(*general, "Unnumbered", "GEN0");
  Add(*general, "Huge", "HUGE", {{"CwWorkforceNumber", 1e300}});
  Add(*general, "Below", "LOW", {{"CwWorkforceNumber", -1e300}});
  ASSERT_EQ(general->Commit(), 1);
  EXPECT_EQ(SummaryDeck("Construction Workforce Info"), "GEN0\nHUGE\nLOW");
  EXPECT_EQ(Group(2353, 0), Texts{"2307: Unnumbered"});

  auto contracts = Set(2302);
  Add(*contracts, "Huge", "C1", {{"CsContractorNumber", 1e300}});
  Add(*contracts, "Child", "C2", {{"CsContractorNumber", 2.0}, {"CsParentNumber", 1e300}});
  ASSERT_EQ(contracts->Commit(), 1);
  EXPECT_EQ(Group(*contracts, 0), Texts{});
  // An unusable parent number does not affect the entry's own number: "Child" is still filed under
  // 2.
  EXPECT_EQ(Group(*contracts, 2), Texts{"2302: Child"});
}

}  // namespace
}  // namespace pl::config::testing
