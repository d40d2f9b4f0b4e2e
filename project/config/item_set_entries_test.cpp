/*
 * Drives the entry list of an item set against a scenario's object files on disk: entries are
 * added, found, deleted and committed, and names, slot numbers and decks are compared after the
 * steps. An entry has a row in the set's entries slot, giving its name under a key such as
 * "__$$__CFG_ENTRY_1", and a slot of that same key in the set's object, and several tests write or
 * read one of the two directly. Tests with a second process close the open files on both sides, so
 * that each process works from what is stored. The later tests compare sets that share one object,
 * with and without an EntryIndexScope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/fs/test_child.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "project/config/entry_index.h"
#include "project/core/whole_change.h"
#include "project/config/item_set_test_support.h"
#include "project/core/object_file_slots.h"

namespace pl::config::testing {
namespace {

using Names = std::vector<std::string>;

class ItemSetEntriesTest : public ItemSetTest {
 protected:
  // Reads the set's object directly, past the set's own look-ups, so that a slot left behind by a
  // delete shows even when no entry has its name any more.
  bool HasSlot(CplProjectConfigItemSet& set, const std::string& slot) const {
    CplValueObject object(1, std_.c_str(), set.ObjectName());
    CplSlot value;
    return object.GetValue(slot.c_str(), value) != 0;
  }
};

// A deleted entry's number is the next one given out: with 1 and 3 in use after "Item 2" goes,
// "Item 4" gets 2 and not 4.
TEST_F(ItemSetEntriesTest, EntriesTakeTheLowestFreeNumberAndNamesAreUnique) {
  auto set = Set(2300);
  ASSERT_EQ(Entries(*set), Names{});
  Add(*set, "Item 1", nullptr);
  EXPECT_EQ(set->EntrySlotName("Item 1"), "__$$__CFG_ENTRY_1");
  // The value is put under number 2 so that a leftover would show when the number is used again.
  Add(*set, "Item 2", nullptr, {{"MhIndex", "old"}});
  Add(*set, "Item 3", nullptr);
  ASSERT_EQ(set->DeleteEntry("Item 2"), 1);
  Add(*set, "Item 4", nullptr);
  EXPECT_EQ(set->EntrySlotName("Item 4"), "__$$__CFG_ENTRY_2");
  // The number comes back free of the deleted entry's values.
  const std::unique_ptr<CplProjectConfigItem> reused(set->InstantiateEntry("Item 4"));
  char text[64] = {};
  EXPECT_EQ(reused->GetValue("MhIndex", text, sizeof text), 0);

  // Refused: a name taken, also but for case (finding would take the first
  // of the two), and a name with a line feed or another control character.
  for (const char* refused : {"Item 1", "ITEM 1", "item 3", "", "Exc\nTwo", "Tab\there", "Bell\a"}) {
    EXPECT_EQ(set->AddEntry(refused), 0) << refused;
  }
  // A null name is refused like an empty one.
  EXPECT_EQ(set->AddEntry(nullptr), 0);
  Names names = Entries(*set);
  // Sorted, so that the check is of the names alone and not of the order they are listed in.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"Item 1", "Item 3", "Item 4"}));
  // Deleting a name that is already gone, or an empty one, answers 0.
  EXPECT_EQ(set->DeleteEntry("Item 2"), 0);
  EXPECT_EQ(set->DeleteEntry(""), 0);
}

TEST_F(ItemSetEntriesTest, AnEntryIsFoundWithoutRegardToCaseAndHasTheSetsEntryClass) {
  auto set = Set(2303);
  Add(*set, "Item 1", nullptr, {{"CsContractorSetNumber", "7"}});
  // The caller owns the item that InstantiateEntry returns; a name that finds nothing gives null,
  // as the last check here shows.
  const std::unique_ptr<CplProjectConfigItem> item(set->InstantiateEntry("ITEM 1"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->IsValid(), 1);
  EXPECT_EQ(item->ClassId(), 2259UL);
  EXPECT_STREQ(item->SlotName(), "__$$__CFG_ENTRY_1");
  char text[64] = {};
  ASSERT_EQ(item->GetValue("CsContractorSetNumber", text, sizeof text), 1);
  EXPECT_STREQ(text, "7");
  // A new engineering scope starts with its three scopes on.
  ASSERT_EQ(item->GetValue("CsBasicEngineering", text, sizeof text), 1);
  EXPECT_STREQ(text, "1");
  EXPECT_EQ(set->InstantiateEntry("Item 2"), nullptr);
}

// The item handed back by the adding and one opened later by name must work on the same stored
// entry: "9" is written and committed through the first and read through the second.
TEST_F(ItemSetEntriesTest, AnEntryAddedAndOpenedIsTheEntryInstantiateFinds) {
  auto set = Set(2303);
  Add(*set, "Item 1", nullptr);
  const std::unique_ptr<CplProjectConfigItem> added = set->AddAndOpenEntry("Item 2");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->IsValid(), 1);
  EXPECT_EQ(added->ClassId(), 2259UL);
  EXPECT_STREQ(added->SlotName(), "__$$__CFG_ENTRY_2");
  char text[64] = {};
  // The defaults the adding wrote are read through it.
  ASSERT_EQ(added->GetValue("CsBasicEngineering", text, sizeof text), 1);
  EXPECT_STREQ(text, "1");
  ASSERT_EQ(added->SetValue("CsContractorSetNumber", "9", 0), 1);
  // The commit comes before the second item is opened, so that what is read there is what was
  // stored.
  ASSERT_EQ(added->Commit(), 1);
  const std::unique_ptr<CplProjectConfigItem> found(set->InstantiateEntry("Item 2"));
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->GetValue("CsContractorSetNumber", text, sizeof text), 1);
  EXPECT_STREQ(text, "9");
  EXPECT_EQ(Entries(*set), (Names{"Item 1", "Item 2"}));
  // Refused as AddEntry refuses.
  EXPECT_EQ(set->AddAndOpenEntry("ITEM 1"), nullptr);
  EXPECT_EQ(set->AddAndOpenEntry(""), nullptr);
  // The two refused calls left no half-made entry in the list.
  EXPECT_EQ(Entries(*set), (Names{"Item 1", "Item 2"}));
}

// A file an earlier build made may list names that differ only in case: the
// exact name finds its own entry, a name matching several but none exactly
// finds none, and no new entry takes such a name.
TEST_F(ItemSetEntriesTest, NamesDifferingOnlyInCaseAreToldApartByTheExactName) {
  auto set = Set(2300);
  Add(*set, "Item 1", nullptr);
  // AddEntry refuses this name, so the entry is written by hand in its two places: the name under
  // key 2 in the entries slot, then an empty slot of the same key in the object.
  CplGenericSlot entries(1, std_.c_str(), set->ObjectName(), CplProjectConfigItemSet::kEntriesSlot);
  ASSERT_EQ(entries.SetValue("__$$__CFG_ENTRY_2", "ITEM 1", 0), 1);
  ASSERT_EQ(CplValueObject(1, std_.c_str(), set->ObjectName()).SetValue("__$$__CFG_ENTRY_2", "", 0), 1);

  EXPECT_EQ(set->EntrySlotName("Item 1"), "__$$__CFG_ENTRY_1");
  EXPECT_EQ(set->EntrySlotName("ITEM 1"), "__$$__CFG_ENTRY_2");
  // "item 1" matches both entries but for case and neither exactly, so the answer is empty rather
  // than the first of the two.
  EXPECT_EQ(set->EntrySlotName("item 1"), "");
  EXPECT_EQ(set->InstantiateEntry("item 1"), nullptr);
  EXPECT_EQ(set->AddEntry("iTEM 1"), 0);
  // A delete by such a name must not pick one of the two entries either.
  EXPECT_EQ(set->DeleteEntry("item 1"), 0);
  ASSERT_EQ(set->DeleteEntry("ITEM 1"), 1);
  EXPECT_EQ(Entries(*set), Names{"Item 1"});
  // With "ITEM 1" gone a single match but for case remains, so the look-up that gave nothing above
  // now finds number 1.
  EXPECT_EQ(set->EntrySlotName("item 1"), "__$$__CFG_ENTRY_1") << "one entry of the name left";
}

// A writer holding an entry that another process deletes (and gives its
// number to a new entry) writes nothing more of it: its values and commit
// are refused, and the entry added under its number has none of them.
TEST_F(ItemSetEntriesTest, AnEntryAnotherProcessDeletedIsWrittenNoMore) {
  // In the first round the child only deletes, and the replacement is added further down by this
  // process; in the second round the child does both.
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "deleted and replaced" : "deleted");
    auto set = Set(2300);
    Add(*set, "Held", nullptr);
    // Opened before the child runs, so that it still stands for number 1 when the entry is gone.
    const std::unique_ptr<CplProjectConfigItem> held(set->InstantiateEntry("Held"));
    ASSERT_NE(held, nullptr);
    // Closed before the child starts, so that neither process works on from a file the other has
    // changed.
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    const auto other = pl::fs::testing::RunInChildWithin(std::chrono::seconds(20), [&] {
      CplProjectConfigItemSet in_other(1, 2300, std_.c_str(), nullptr, nullptr, "P1", "BaseCase", 1, nullptr);
      const bool done = in_other.DeleteEntry("Held") == 1 && (!replaced || in_other.AddEntry("Other New") == 1);
      // The child answers 0 only when its delete, its add where there is one, and the closing of
      // its files all succeeded.
      return pl::objstore::OpenFiles::Instance().CloseAll().ok() && done ? 0 : 1;
    });
    ASSERT_EQ(other, 0);

    EXPECT_EQ(held->SetValue("MhIndex", "4242", 0), 0);
    // SaveData takes three parallel lists; here they hold one row, the slot, its value and its
    // units.
    CStrList names;
    CStrList values;
    CStrList units;
    names.Append("MhIndex");
    values.Append("4242");
    units.Append("");
    EXPECT_EQ(held->SaveData(1, names, values, units, nullptr), 0);
    EXPECT_EQ(held->Commit(), 0);

    auto after = Set(2300);
    // Number 1 is still free in this round, so the new entry takes it and both rounds meet in the
    // same state.
    if (!replaced) {
      ASSERT_EQ(after->AddEntry("Other New"), 1);
    }
    // The held item's slot is "__$$__CFG_ENTRY_1", which now belongs to "Other New": a delete by
    // slot alone would remove the wrong entry.
    EXPECT_EQ(held->Delete(), 0) << "nor is it deleted, taking the slot of the entry of its number";
    EXPECT_EQ(Entries(*after), Names{"Other New"});
    EXPECT_EQ(after->EntrySlotName("Other New"), "__$$__CFG_ENTRY_1");
    const std::unique_ptr<CplProjectConfigItem> added(after->InstantiateEntry("Other New"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->IsValid(), 1);
    char text[64] = {};
    EXPECT_EQ(added->GetValue("MhIndex", text, sizeof text), 0) << text;
    CplString cards;
    EXPECT_EQ(added->GetCards(cards), 0) << cards.str();
    // Frees number 1 again, so that "Held" gets it in the next round.
    ASSERT_EQ(after->DeleteEntry("Other New"), 1);
  }
}

TEST_F(ItemSetEntriesTest, DeletedCardsStayInTheSetDeckUntilTheNextCommit) {
  auto set = Set(2300);
  Add(*set, "A", "A1");
  Add(*set, "B", "B1");
  // An entry without cards adds no line to the deck, not even an empty one.
  Add(*set, "C", nullptr);
  Add(*set, "D", "D1");
  ASSERT_EQ(set->Commit(), 1);
  EXPECT_EQ(SetDeck(*set), "A1\nB1\nD1");

  // Taken before the delete, since the name finds no slot afterwards.
  const std::string slot = set->EntrySlotName("B");
  ASSERT_EQ(set->DeleteEntry("B"), 1);
  EXPECT_FALSE(HasSlot(*set, slot));
  EXPECT_FALSE(HasSlot(*set, slot + CplProjectConfigItemSet::kCardsSuffix));
  // The deck is text put together by the last commit: the delete removes the entry's own slots at
  // once, but its line "B1" goes only when the deck is built again.
  EXPECT_EQ(SetDeck(*set), "A1\nB1\nD1");
  ASSERT_EQ(set->Commit(), 1);
  EXPECT_EQ(SetDeck(*set), "A1\nD1");
}

TEST_F(ItemSetEntriesTest, CommitWithZeroRebuildsInEntryOrderAndLeavesTheSummaryAlone) {
  auto set = Set(2303);
  // Added against the order of both the names and the contractor set numbers, so that "E 2" before
  // "E 1" can only come from the order of adding.
  Add(*set, "E2", "E 2", {{"CsContractorSetNumber", "2"}});
  Add(*set, "E1", "E 1", {{"CsContractorSetNumber", "1"}});
  ASSERT_EQ(set->Commit(0), 1);
  EXPECT_EQ(SetDeck(*set), "E 2\nE 1");
  CplValueObject summary(1, std_.c_str(), "Conset Info");
  // Commit(0) builds the set's own deck and does not create the summary object.
  EXPECT_EQ(summary.Exists(), 0);

  // The full commit gathers the family into the summary and empties the set's deck.
  ASSERT_EQ(set->Commit(), 1);
  EXPECT_EQ(SetDeck(*set), "");
  EXPECT_EQ(SummaryDeck("Conset Info"), "E 2\nE 1");
}

TEST_F(ItemSetEntriesTest, DeleteAllEntriesOpensAClosedFileAndLeavesAnOpenOneOpen) {
  auto set = Set(2300);
  Add(*set, "A", "A1");
  Add(*set, "B", "B1");
  ASSERT_EQ(set->Commit(), 1);
  // The file has to be closed here, or the next call would not have to open it itself.
  ASSERT_FALSE(pl::core::IsFileOpen(std_));
  ASSERT_EQ(set->DeleteAllEntries(), 1);
  EXPECT_FALSE(pl::core::IsFileOpen(std_));
  EXPECT_EQ(Entries(*set), Names{});
  // No commit follows the delete: unlike DeleteEntry, DeleteAllEntries empties the deck itself.
  EXPECT_EQ(SetDeck(*set), "");

  Add(*set, "C", nullptr);
  // Now the test has the file open, and the delete must leave the closing to it.
  ASSERT_TRUE(pl::core::OpenFileForWriting(std_).ok());
  ASSERT_EQ(set->DeleteAllEntries(), 1);
  EXPECT_TRUE(pl::core::IsFileOpen(std_));
  ASSERT_TRUE(pl::core::SaveAndCloseFile(std_).ok());
  // A set made after the file was saved and closed shows that the delete was stored.
  EXPECT_EQ(Entries(*Set(2300)), Names{});
}

TEST_F(ItemSetEntriesTest, EntriesAddedByTwoProcessesAtOnceAreAllKept) {
  constexpr int kAdds = 15;
  // What this process holds is stored and closed before the writers start.
  ASSERT_TRUE(pl::core::CommitOpenFiles().ok());
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  // Each add is a process of its own, as each command of the host is.
  const auto failures =
      pl::fs::testing::RunRoundsInProcesses(2, kAdds, std::chrono::seconds(20), [&](int writer, int round) {
        // Names such as "W0-3" and "W1-3" are unique over both writers, so a refused add cannot be
        // put down to a name already taken.
        const std::string name = "W" + std::to_string(writer) + "-" + std::to_string(round);
        CplProjectConfigItemSet set(1, 2300, std_.c_str(), nullptr, nullptr, "P1", "BaseCase", 1, nullptr);
        const int answer = set.AddEntry(name.c_str());
        return pl::objstore::OpenFiles::Instance().CloseAll().ok() && answer == 1 ? 0 : 1;
      });
  // One result for each of the two writers, 0 when its rounds succeeded.
  EXPECT_EQ(failures, (std::vector<std::optional<int>>{0, 0}));
  // 30 entries: two adds that took the same free number at once would leave fewer.
  EXPECT_EQ(Entries(*Set(2300)).size(), 2U * kAdds);
}

// Outside a scope a set answers from the entries it read for as long as its
// object is as it was: every other way of writing the entries slot shows at
// the next look-up.
TEST_F(ItemSetEntriesTest, EntriesWrittenAnotherWayShowAtTheNextLookUp) {
  auto set = Set(2300);
  Add(*set, "Item 1", nullptr);
  const std::string object = set->ObjectName();
  // Makes a new slot object at each call, so that the write goes past the set under test.
  const auto slot = [&] {
    return std::make_unique<CplGenericSlot>(1, std_.c_str(), object.c_str(), CplProjectConfigItemSet::kEntriesSlot, 0,
                                            0);
  };
  // Writes `name` under `entry` from a child process, or deletes `entry` when `name` is null.
  const auto in_another_process = [&](const char* entry, const char* name) {
    ASSERT_TRUE(pl::core::CommitOpenFiles().ok());
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    ASSERT_EQ(
        pl::fs::testing::RunInChildWithin(std::chrono::seconds(20),
                                          [&] {
                                            // Built inside the child, so the write goes through an
                                            // object of that process.
                                            const auto other = slot();
                                            const bool put = name != nullptr ? other->SetValue(entry, name, 0) != 0
                                                                             : other->DeleteAttribute(entry) != 0;
                                            return put && pl::objstore::OpenFiles::Instance().CloseAll().ok() ? 0 : 1;
                                          }),
        0);
  };
  // The rows run in order and build on each other: the second deletes what the first put, and the
  // fourth what the third put. They write the entries slot alone, which is enough for a name to be
  // listed.
  const struct {
    const char* write;
    std::function<void()> run;
    Names expected;
  } writes[] = {
      {"a facet put", [&] { ASSERT_EQ(slot()->SetValue("__$$__CFG_ENTRY_7", "Other", 0), 1); }, {"Item 1", "Other"}},
      {"a facet deleted", [&] { ASSERT_EQ(slot()->DeleteAttribute("__$$__CFG_ENTRY_7"), 1); }, {"Item 1"}},
      {"a facet put by another process", [&] { in_another_process("__$$__CFG_ENTRY_8", "Far"); }, {"Item 1", "Far"}},
      {"a facet deleted by another process", [&] { in_another_process("__$$__CFG_ENTRY_8", nullptr); }, {"Item 1"}},
  };
  for (const auto& write : writes) {
    // This look-up makes the set read its entries before the write, so that an outdated answer
    // could show afterwards.
    ASSERT_EQ(set->EntrySlotName("Item 1"), "__$$__CFG_ENTRY_1") << write.write;
    write.run();
    EXPECT_EQ(Entries(*set), write.expected) << write.write;
    // The foreign name stands last in `expected` after a put and is absent after a delete, so the
    // last element tells which answer is due.
    EXPECT_EQ(set->IsEntry("Other"), write.expected.back() == "Other" ? 1 : 0) << write.write;
    EXPECT_EQ(set->IsEntry("Far"), write.expected.back() == "Far" ? 1 : 0) << write.write;
  }
}

// What the sets answer over one object while two of them add, find and
// delete entries in turn: the second set names the file in another way.
struct SharedEntriesTrace {
  std::vector<std::string> answers;
  void Note(const std::string& what) { answers.push_back(what); }
};

// The order of the calls is part of the test, because the expected answers list them one by one.
// Mostly one set makes a change and the other is asked next, so an answer kept from before the
// change would differ.
void RunSharedEntries(CplProjectConfigItemSet& a, CplProjectConfigItemSet& b, SharedEntriesTrace& trace) {
  const auto entries = [&](CplProjectConfigItemSet& set) {
    CStrList names;
    set.GetEntries(names);
    return names.GetTextList();
  };
  const auto slot_of = [&](CplProjectConfigItemSet& set, const char* name) {
    const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(name));
    return item ? std::string(item->SlotName()) : std::string("<none>");
  };
  for (const char* name : {"Item 1", "Item 2", "Item 3"}) trace.Note(std::to_string(a.AddEntry(name)));
  trace.Note(std::to_string(b.AddEntry("item 4")));
  // Refused: the other set added this name above.
  trace.Note(std::to_string(b.AddEntry("Item 1")));
  trace.Note(std::to_string(b.IsEntry("Item 3")));
  // Answers 0 although "Item 3" exists: IsEntry heeds case, while InstantiateEntry on the next
  // line finds "item 4" as "ITEM 4".
  trace.Note(std::to_string(b.IsEntry("ITEM 3")));
  trace.Note(slot_of(b, "ITEM 4"));
  trace.Note(std::to_string(b.DeleteEntry("Item 2")));
  // The other set has just deleted it, so nothing is left to delete and the answer is 0.
  trace.Note(std::to_string(a.DeleteEntry("Item 2")));
  trace.Note(slot_of(a, "Item 2"));
  // Takes number 2, freed by the delete; "Item 6" then gets 5, since 1 to 4 are in use.
  trace.Note(std::to_string(a.AddEntry("Item 5")));
  trace.Note(slot_of(b, "item 5"));
  trace.Note(std::to_string(a.AddEntry("Item 6")));
  trace.Note(a.EntrySlotName("Item 6"));
  // Entries are listed in the order of adding and not by number: "Item 5" comes after "item 4"
  // although its number is 2.
  trace.Note(entries(a) + "|" + entries(b));
  trace.Note(std::to_string(a.DeleteAllEntries()));
  trace.Note(entries(b));
  // After the delete of all entries the numbering begins again at 1.
  trace.Note(std::to_string(b.AddEntry("Item 7")));
  trace.Note(a.EntrySlotName("ITEM 7"));
}

// Sets over one object within a scope answer what they answer without one,
// each seeing at once what the other added or deleted.
TEST_F(ItemSetEntriesTest, SetsOverOneObjectAnswerAlikeWithinAScope) {
  // The same file named with backslashes: both sets must be taken as being over one object in
  // spite of the spelling.
  std::string other_name = std_;
  std::replace(other_name.begin(), other_name.end(), '/', '\\');
  const auto run = [&](bool scoped) {
    auto a = Set(2300);
    CplProjectConfigItemSet b(1, 2300, other_name.c_str(), nullptr, nullptr, "P1", "BaseCase", 1, nullptr);
    EXPECT_EQ(b.IsValid(), 1);
    SharedEntriesTrace trace;
    // Held by pointer so that one run can do without it and the other can end it before the last
    // look.
    std::unique_ptr<EntryIndexScope> scope;
    if (scoped) scope = std::make_unique<EntryIndexScope>();
    RunSharedEntries(*a, b, trace);
    scope.reset();
    trace.Note(Entries(*Set(2300)).empty() ? "" : Entries(*Set(2300)).front());
    // Empties the object for the next run, whose first entry must get number 1 again.
    EXPECT_EQ(a->DeleteAllEntries(), 1);
    return trace.answers;
  };
  const std::vector<std::string> expected = {
      "1", "1", "1", "1", "0", "1", "0", "__$$__CFG_ENTRY_4", "1", "0", "<none>", "1", "__$$__CFG_ENTRY_2", "1",
      "__$$__CFG_ENTRY_5", "Item 1\nItem 3\nitem 4\nItem 5\nItem 6|Item 1\nItem 3\nitem 4\nItem 5\nItem 6", "1", "",
      "1", "__$$__CFG_ENTRY_1", "Item 7"};
  EXPECT_EQ(run(false), expected);
  EXPECT_EQ(run(true), expected);
}

// A change of the file dropped within a scope, its entry indexes
// forgotten, leaves the sets listing what the file holds.
TEST_F(ItemSetEntriesTest, ADroppedChangeIsNotWhatTheSetsListWithinAScope) {
  auto set = Set(2300);
  Add(*set, "Kept", nullptr);
  // Lasts to the end of the test, so the change below begins and is dropped while the scope is in
  // force.
  const EntryIndexScope scope;
  ASSERT_EQ(Entries(*set), Names{"Kept"});
  {
    // Keep is not called on it, so the change is dropped at the end of the block.
    pl::core::WholeChange change(set->FnWithPath());
    ASSERT_TRUE(change.ok());
    Add(*set, "Dropped", nullptr);
    ASSERT_EQ(Entries(*Set(2300)), (Names{"Kept", "Dropped"}));
  }
  // Comes after the change has ended, so that the next listing is read from the file as it stands
  // without "Dropped".
  ForgetEntryIndexes(set->ObjectName());
  EXPECT_EQ(Entries(*set), Names{"Kept"});
  EXPECT_EQ(set->IsEntry("Dropped"), 0);
  EXPECT_EQ(set->EntrySlotName("Kept"), "__$$__CFG_ENTRY_1");
}

TEST_F(ItemSetEntriesTest, InvalidSetsAnswerZeroAndDeleteRemovesTheObject) {
  // 2205 is not the class of an item set, and calls on such a set answer 0 instead of failing.
  CplProjectConfigItemSet not_a_set(1, 2205, std_.c_str(), nullptr, nullptr, "P1", "BaseCase", 1, nullptr);
  EXPECT_EQ(not_a_set.IsValid(), 0);
  EXPECT_EQ(not_a_set.Commit(), 0);
  EXPECT_EQ(not_a_set.Commit(0), 0);
  EXPECT_EQ(not_a_set.AddEntry("Item 1"), 0);
  // Passes 0 where the set above passes 1: the object is not there, and the set stays invalid.
  CplProjectConfigItemSet missing(1, 2300, std_.c_str(), nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
  EXPECT_EQ(missing.IsValid(), 0);
  EXPECT_EQ(CplProjectConfigItemSet().IsValid(), 0);

  auto set = Set(2300);
  Add(*set, "A", nullptr);
  ASSERT_EQ(set->Delete(), 1);
  // The set that deleted its object turns invalid itself, besides the object being gone.
  EXPECT_EQ(set->IsValid(), 0);
  EXPECT_EQ(CplValueObject(1, std_.c_str(), "Man Hour Index Info").Exists(), 0);
}

TEST_F(ItemSetEntriesTest, IndexDataIsLoadedOnce) {
  auto set = Set(2300);
  EXPECT_EQ(set->IsDataLoaded(), 0);
  set->LoadIndexData();
  EXPECT_EQ(set->IsDataLoaded(), 1);
  // 0 here means that there was nothing left to load, as the data stays loaded; UnLoadIndexData
  // also answers 0 though it does its work.
  EXPECT_EQ(set->LoadIndexData(), 0);
  EXPECT_EQ(set->IsDataLoaded(), 1);
  EXPECT_EQ(set->UnLoadIndexData(), 0);
  EXPECT_EQ(set->IsDataLoaded(), 0);
  EXPECT_EQ(set->SaveIndexData(), 0);
}

}  // namespace
}  // namespace pl::config::testing

namespace pl::config::testing {
namespace {

TEST_F(ItemSetEntriesTest, ASetByNamesLivesInItsClasssFileUnderItsDefaultName) {
  // The class alone decides the file and the object name when both are passed as null.
  const struct {
    unsigned long class_id;
    const char* file;
    const char* object;
  } cases[] = {
      {2300, "STD", "Man Hour Index Info"},
      {10110, "SCHD", "Engineering Logic Info"},
      {2233, "", "Standard Basis Input Units Specifications"},
  };
  for (const auto& c : cases) {
    CplProjectConfigItemSet set(1, c.class_id, nullptr, nullptr, nullptr, "P1", "BaseCase", 1, nullptr);
    EXPECT_STREQ(set.Fn(), c.file) << c.class_id;
    EXPECT_STREQ(set.ObjectName(), c.object) << c.class_id;
    // A class whose file name is empty, as 2233 here, gives a set that has its object name but is
    // not valid.
    EXPECT_EQ(set.IsValid(), *c.file != '\0' ? 1 : 0) << c.class_id;
  }
}

}  // namespace
}  // namespace pl::config::testing
