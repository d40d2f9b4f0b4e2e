/*
 * Exercises CplCOASpecsFile against files on disk: a test puts a text as the deck, constructs the
 * deck object on its path, calls Load, and checks the entry lists, the line counts or the refusal
 * text. Many tests go on to Commit and read the file back, because a deck that was refused or
 * stopped part-way has to keep its bytes. Cards come from builder functions and are damaged by
 * placing text at columns counted from 1, so the column numbers in the cases are card columns.
 * Groups are also filled through the editors' lists, and text output and progress are captured
 * around the calls being watched.
 */
#include "project/accounts/coa_specs_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lists/str_list.h"
#include "platform/ui/progress.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/accounts/coa_deck_test_support.h"
#include "project/core/cpl_gui_lib.h"
#include "project/decks/flat_file_lines.h"

namespace pl::accounts::testing {
namespace {

using Numbers = std::vector<std::uint32_t>;

// The percentages written on the progress window's item line.
class ItemPercentages : public pl::ui::ProgressSink {
 public:
  void Open(std::string_view /*title*/) override {}
  // Writes to the window's other lines are dropped, so the recorded list holds one number per item
  // line written and can be compared as a whole.
  void Write(int percent, int line, std::string_view /*text*/) override {
    if (line == 4) percents.push_back(percent);
  }
  void Close() override {}
  std::vector<int> percents;
};

// Three editors' entries of definitions (or allocations), numbered as given.
struct EditorEntries {
  CStrList names;
  CStrList values;
  CStrList units;
  // Builds one single-slot-plus-name entry per number, in the order given and not sorted, so that
  // a test can tell a group that sorts from one that keeps the editors' order. The slot has to be
  // the account number slot of the group being saved; the default suits definitions.
  explicit EditorEntries(const std::vector<int>& numbers, const char* slot = "AcCodeOfAccountNumber") {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      CStrList entry_names;
      CStrList entry_values;
      entry_names.Append(slot);
      entry_values.Append(std::to_string(numbers[i]).c_str());
      entry_names.Append("AcCodeOfAccountName");
      entry_values.Append(("ACCOUNT " + std::to_string(numbers[i])).c_str());
      // The three member lists grow by one entry per call, with i as the entry's index. The empty
      // units list stands for an entry without units.
      CplGUILib::AddEntryToGUILists(static_cast<int>(i), entry_names, entry_values, CStrList(), names, values, units);
    }
  }
};

// Slot names and values of an entry, as "name=value" texts.
std::vector<std::string> FieldsOf(const CplCOADataItem& entry) {
  CStrList names;
  CStrList values;
  entry.FetchLists(names, values);
  std::vector<std::string> fields;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    fields.push_back(std::string(names.GetTextAt(i)) + "=" + values.GetTextAt(i));
  }
  return fields;
}

// The cards are interleaved and out of number order on purpose. Definitions 300, 100, 200 must
// come back as 100, 200, 300 and reports 20, 10 as 10, 20, while allocations stay 310, 110 as in
// the deck.
TEST_F(CoaDeckTest, LoadsTheThreeGroupsInTheirOrders) {
  const std::string path = Put("COA.DAT", Lines({
                                              "# comment",
                                              DefinitionCard(300, "P", "PIPING"),
                                              AllocationCard(310, 311, 300, 399),
                                              DefinitionCard(100, "EQ", "EQUIPMENT"),
                                              ReportingCard(20, "", "REPORT B"),
                                              AllocationCard(110, 111, 100, 199),
                                              DefinitionCard(200, "EQ", "MORE EQUIPMENT"),
                                              ReportingCard(10, "", "REPORT A"),
                                          }));
  CplCOASpecsFile deck(path.c_str(), 2220);
  ASSERT_EQ(deck.Load(), 1);
  EXPECT_EQ(deck.IsTypesDefined(), 1);
  CplCOADataList definitions;
  ASSERT_EQ(deck.GetCOADefList(definitions), 1);
  EXPECT_EQ(NumbersOf(definitions), (Numbers{100, 200, 300}));
  EXPECT_STREQ(definitions.GetCOAAt(0)->GetType(), "EQ");
  EXPECT_STREQ(definitions.GetCOAAt(0)->GetDesc(), "EQUIPMENT");
  CplCOADataList allocations;
  ASSERT_EQ(deck.GetCOAAllocList(allocations), 1);
  EXPECT_EQ(NumbersOf(allocations), (Numbers{310, 110}));
  // Positions count allocation cards from 1, not file lines: the card for 310 is the third line of
  // the deck but the first "A2" card, so its position is 1.
  EXPECT_EQ(allocations.GetCOAAt(0)->GetPos(), 1);
  EXPECT_EQ(allocations.GetCOAAt(1)->GetPos(), 2);
  EXPECT_EQ(allocations.GetCOAAt(1)->GetLaborNumber(), 111u);
  EXPECT_EQ(allocations.GetCOAAt(1)->GetToPELORIN(), 199u);
  CplCOADataList reporting;
  ASSERT_EQ(deck.GetCOARptsList(reporting), 1);
  EXPECT_EQ(NumbersOf(reporting), (Numbers{10, 20}));
  EXPECT_EQ(deck.GetNumDefs(), 3);
  EXPECT_EQ(deck.GetNumAllocs(), 2);
  EXPECT_EQ(deck.GetNumRpts(), 2);
}

// The only definition has a blank account group and there is no reporting card. An allocation does
// not set the flag, so it stays 0 although both cards load.
TEST_F(CoaDeckTest, UntypedDeckDefinesNoTypes) {
  const std::string path = Put("COA.DAT", Lines({DefinitionCard(100, "", "EQUIPMENT"), AllocationCard(1, 2, 3, 4)}));
  CplCOASpecsFile deck(path.c_str(), 2221);
  ASSERT_EQ(deck.Load(), 1);
  EXPECT_EQ(deck.IsTypesDefined(), 0);
  EXPECT_EQ(deck.GetNumDefsInt(), 1u);
}

// A commit rewrites the deck from the held entries, so the remark, the blank line and the "X2"
// line vanish. The cards come out group by group: sorted definitions, allocations in deck order,
// sorted reports.
TEST_F(CoaDeckTest, CommitWritesTheGroupsInOrderAndDropsOtherLines) {
  const std::string path = Put("COA.DAT", Lines({
                                              "# comment",
                                              "",
                                              DefinitionCard(300, "P", "PIPING"),
                                              "X2 other code",
                                              AllocationCard(310, 311, 300, 399),
                                              DefinitionCard(100, "EQ", "EQUIPMENT"),
                                              ReportingCard(20, "", "REPORT B"),
                                              AllocationCard(110, 111, 100, 199),
                                              DefinitionCard(200, "EQ", "MORE EQUIPMENT"),
                                              ReportingCard(10, "", "REPORT A"),
                                          }));
  CplCOASpecsFile deck(path.c_str(), 2220);
  ASSERT_EQ(deck.Load(), 1);
  ASSERT_EQ(deck.Commit(), 1);
  EXPECT_EQ(Read(path), Lines({
                            DefinitionCard(100, "EQ", "EQUIPMENT"),
                            DefinitionCard(200, "EQ", "MORE EQUIPMENT"),
                            DefinitionCard(300, "P", "PIPING"),
                            AllocationCard(310, 311, 300, 399),
                            AllocationCard(110, 111, 100, 199),
                            ReportingCard(10, "", "REPORT A"),
                            ReportingCard(20, "", "REPORT B"),
                        }));
}

// Descriptions have to travel as text. Taken as numbers, "1E5", "12.50" and "0010" could come back
// in another spelling. The cards already stand in writing order, so the whole file can be compared
// with the text put there.
TEST_F(CoaDeckTest, DescriptionsThatLookLikeNumbersSurviveACommit) {
  const std::string text = Lines({DefinitionCard(100, "EQ", "EQ 007"), DefinitionCard(200, "EQ", "1E5"),
                                  DefinitionCard(300, "P", "12.50"), ReportingCard(10, "", "0010")});
  const std::string path = Put("COA.DAT", text);
  CplCOASpecsFile deck(path.c_str(), 2220);
  ASSERT_EQ(deck.Load(), 1);
  ASSERT_EQ(deck.Commit(), 1);
  EXPECT_EQ(Read(path), text);
}

TEST_F(CoaDeckTest, EveryFieldOfAnAllocationSurvivesACommit) {
  std::string card = AllocationCard(310, 311, 300, 399);
  // Columns count from 1, and RightIn sets a number against the right edge of its field: "2.5" in
  // the ten columns from 57 ends at column 66. The text fields begin at their first column.
  Place(card, 32, "E");
  Place(card, 34, "CS");
  Place(card, 43, RightIn("2", 3));
  Place(card, 47, RightIn("10", 4));
  Place(card, 52, RightIn("20", 4));
  Place(card, 57, RightIn("2.5", 10));
  Place(card, 68, RightIn("12.75", 10));
  Place(card, 79, "I");
  Place(card, 81, "DCP");
  Place(card, 86, "CENTRIF");
  Place(card, 99, "USD");
  const std::string path = Put("COA.DAT", Lines({card}));
  CplCOASpecsFile deck(path.c_str(), 2222);
  ASSERT_EQ(deck.Load(), 1);
  CplCOADataList before;
  ASSERT_EQ(deck.GetCOAAllocList(before), 1);
  // The fields are taken before the commit and compared with those of a second deck object reading
  // the written file, so a field lost in either direction shows up as a missing or changed text.
  const std::vector<std::string> fields = FieldsOf(*before.GetCOAAt(0));
  // The card has fifteen fields, and the slot "Position" is the sixteenth. The count guards
  // against a field being dropped on the first load, which comparing before and after alone would
  // not reveal.
  EXPECT_EQ(fields.size(), 16u);  // every field of the card and the position
  ASSERT_EQ(deck.Commit(), 1);

  CplCOASpecsFile again(path.c_str(), 2222);
  ASSERT_EQ(again.Load(), 1);
  CplCOADataList after;
  ASSERT_EQ(again.GetCOAAllocList(after), 1);
  EXPECT_EQ(FieldsOf(*after.GetCOAAt(0)), fields);
}

TEST_F(CoaDeckTest, GroupsGoByExactlyTheFirstTwoCharacters) {
  std::string long_name = DefinitionCard(100, "EQ", "EQUIPMENT");
  // Replaces "A1 " by "A10". The first two characters are still "A1", so the line stays a
  // definition card for account 100, whatever the third character is.
  long_name.replace(0, 3, "A10");
  // Comments, blank lines, the lines of other codes and a code in small
  // letters are no cards.
  const std::string path =
      Put("COA.DAT", Lines({"#A1 DEFIN  200    COMMENTED OUT", long_name, "\t ", "", "X2 MATL  100  199  1.05",
                            "A4 OTHER", "B1 DEFIN  300", "a1 DEFIN  400    LOWER CASE"}));
  CplCOASpecsFile deck(path.c_str(), 2221);
  ASSERT_EQ(deck.Load(), 1);
  CplCOADataList definitions;
  ASSERT_EQ(deck.GetCOADefList(definitions), 1);
  EXPECT_EQ(NumbersOf(definitions), (Numbers{100}));
  EXPECT_EQ(deck.GetNumDefs(), 1);
  char* cards = deck.GetDefinitionCards();
  ASSERT_NE(cards, nullptr);
  // The returned text holds the line as it stands in the file, "A10" included, and ends with a
  // newline. None of the passed-over lines appears in it.
  EXPECT_EQ(std::string(cards), long_name + "\n");
  CplStringLib::Free(cards);
}

// A card of any group whose code does not begin its line as the groups
// read it would be passed over and lost at the next commit: the deck is
// refused, naming the line and what stands there, and stays as it is.
TEST_F(CoaDeckTest, ACardWhoseCodeDoesNotBeginItsLineRefusesTheDeck) {
  // One card of each group is tried with each kind of damage. The damaged card stands between two
  // good definitions, so a load that merely skipped it would still hold entries and fail the
  // checks below.
  const std::string cards[] = {DefinitionCard(200, "EQ", "PUMPS"), AllocationCard(110, 111, 100, 199),
                               ReportingCard(10, "", "REPORT A")};
  const struct {
    const char* before;  // put before the card
    const char* said;
  } damages[] = {
      {"\t", "a tab (0x09) at column 1 stands before the card code"},
      {"\x7F", "byte 0x7F at column 1 stands before the card code"},
      {"\xA0", "byte 0xA0 at column 1 stands before the card code"},
      {"\xC2\xA0", "byte 0xC2 at column 1 stands before the card code"},
      {"\xEF\xBB\xBF", "a UTF-8 byte-order mark (0xEF 0xBB 0xBF) at column 1 stands before the card code"},
      {" ", "a blank at column 1 stands before the card code"},
  };
  for (const std::string& card : cards) {
    for (const auto& damage : damages) {
      const std::string damaged = damage.before + card;
      const std::string text = Lines({DefinitionCard(100, "EQ", "EQUIPMENT"), damaged, DefinitionCard(300, "P", "P")});
      const std::string path = Put("COA.DAT", text);
      pl::ui::ScopedTextCapture output;
      CplCOASpecsFile deck(path.c_str(), 2220);
      EXPECT_EQ(deck.Load(), 0) << damaged;
      EXPECT_EQ(deck.LoadRefusal().rfind("line 2: ", 0), 0u) << damaged << ": " << deck.LoadRefusal();
      EXPECT_NE(deck.LoadRefusal().find(damage.said), std::string::npos) << damaged << ": " << deck.LoadRefusal();
      EXPECT_NE(output.Take().find(path + ", line 2: "), std::string::npos) << damaged;
      EXPECT_EQ(deck.GetNumDefsInt(), 0u) << damaged;
      EXPECT_EQ(deck.Commit(), 0) << damaged;
      EXPECT_EQ(Read(path), text) << damaged;
    }
  }
}

// An empty file is a valid deck without cards, unlike a file that has lines but no card, which is
// refused.
TEST_F(CoaDeckTest, EmptyDeckLoadsEmptyGroupsAndLeavesTheCallersList) {
  const std::string path = Put("COA.DAT", "");
  CplCOASpecsFile deck(path.c_str(), 2220);
  // The count reads the file itself, so it answers before Load. An empty file gives 0, which
  // differs from the -1 of a deck without a path.
  EXPECT_EQ(deck.GetNumDefs(), 0);
  ASSERT_EQ(deck.Load(), 1);
  CplCOADataList caller;
  CplCOADataItem kept;
  kept.SetCOANumber(42);
  // Entry 42 is a marker: a getter on an empty group answers 0 and must leave the caller's list
  // with this entry still in it, not cleared.
  caller.Append(&kept, 0);
  for (auto get : {&CplCOASpecsFile::GetCOADefList, &CplCOASpecsFile::GetCOAAllocList,
                   &CplCOASpecsFile::GetCOARptsList}) {
    EXPECT_EQ((deck.*get)(caller), 0);
    EXPECT_EQ(NumbersOf(caller), (Numbers{42}));
  }
  // The card text of an empty group is an empty string and not null. Null is kept for a missing
  // path or an unreadable file, and the empty text still has to be released.
  char* cards = deck.GetReportingCards();
  ASSERT_NE(cards, nullptr);
  EXPECT_STREQ(cards, "");
  CplStringLib::Free(cards);
}

// A null path is accepted by the constructor and shows in the answers: null for the path and the
// card text, -1 for the line counts, 0 for Load and Commit.
TEST_F(CoaDeckTest, DeckWithoutPathLoadsNothing) {
  CplCOASpecsFile deck(nullptr, 2220);
  EXPECT_EQ(deck.FileName(), nullptr);
  EXPECT_EQ(deck.GetNumDefs(), -1);
  EXPECT_EQ(deck.GetNumRpts(), -1);
  EXPECT_EQ(deck.GetDefinitionCards(), nullptr);
  EXPECT_EQ(deck.Load(), 0);
  EXPECT_EQ(deck.Commit(), 0);
}

// This is a load that stops part-way, not a refusal: the groups are read in turn, so the one
// definition is already held when the allocations disagree (two lines, one of them too long), and
// the reports are never reached. Committing now would write one card in place of four, so the
// answer must be 0.
TEST_F(CoaDeckTest, DeckThatStoppedLoadingIsNotWritten) {
  // An allocation card longer than the format allows: the group's cards and
  // its line count disagree.
  const std::string text = Lines({DefinitionCard(100, "EQ", "EQUIPMENT"), AllocationCard(110, 111, 100, 199),
                                  AllocationCard(120, 121, 100, 199) + std::string(600, 'x'),
                                  ReportingCard(10, "", "REPORT A")});
  const std::string path = Put("COA.DAT", text);
  CplCOASpecsFile deck(path.c_str(), 2220);
  EXPECT_EQ(deck.Load(), 0);
  EXPECT_EQ(deck.GetNumDefsInt(), 1u);
  EXPECT_EQ(deck.GetNumAllocsInt(), 0u);
  EXPECT_EQ(deck.GetNumRptsInt(), 0u);
  EXPECT_EQ(deck.Commit(), 0);
  EXPECT_EQ(Read(path), text);
}

// An existing path that cannot be read must not pass for an empty deck, because the next commit
// would then replace it. A directory serves as a case that fails for every user.
TEST_F(CoaDeckTest, DeckThatCannotBeReadLoadsNothingAndIsNeverWrittenOver) {
  const std::string unreadable_file = Put("LOCKED.DAT", Lines({DefinitionCard(100, "EQ", "EQUIPMENT")}));
  std::filesystem::permissions(unreadable_file, std::filesystem::perms::none);
  const std::filesystem::path directory = dir_ / "DIR.DAT";
  std::filesystem::create_directory(directory);
  std::vector<std::string> decks = {directory.string()};
  // The owner's mode bits bind every user but the superuser.
  if (::access(unreadable_file.c_str(), R_OK) != 0) decks.push_back(unreadable_file);
  for (const std::string& path : decks) {
    CplCOASpecsFile deck(path.c_str(), 2220);
    EXPECT_EQ(deck.Load(), 0) << path;
    EXPECT_EQ(deck.Commit(), 0) << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(directory));
  // The right to read is given back so that the test itself can check the content. The file is
  // checked even when the superuser runs the test and it was not tried as a deck.
  std::filesystem::permissions(unreadable_file, std::filesystem::perms::owner_read);
  EXPECT_EQ(Read(unreadable_file), Lines({DefinitionCard(100, "EQ", "EQUIPMENT")}));
}

TEST_F(CoaDeckTest, DamagedDeckIsRefusedWithItsLineAndNotWritten) {
  // A fixed starting state makes the 4096 bytes the same on every run, so a failure can be
  // repeated. The top byte of the 32-bit state is taken because the low bits of such a generator
  // repeat after short periods.
  std::string random_bytes;
  for (unsigned state = 3; random_bytes.size() < 4096;) {
    state = state * 1103515245u + 12345u;
    random_bytes += static_cast<char>(state >> 24);
  }
  std::string too_many;
  for (int i = 0; i <= 200'000; ++i) too_many += ReportingCard(10, "", "R") + "\n";
  const struct {
    std::string text;
    const char* where;
  } cases[] = {
      {Lines({DefinitionCard(100, "EQ", "EQUIPMENT"), DefinitionCard(-100, "EQ", "NEGATIVE")}), "line 2: "},
      {Lines({DefinitionCard(100, "EQ", "EQUIPMENT"), ReportingCard(10, "", "REPORT A"), ReportingCard(-10, "", "R")}),
       "line 3: "},
      {Lines({DefinitionCard(100, "EQ", std::string("EQUIP\0MENT", 10))}), "line 1: byte 0x00 at column 23"},
      {std::string(pl::flatfiles::kUtf8ByteOrderMark) + Lines({DefinitionCard(100, "EQ", "EQUIPMENT")}),
       "line 1: the bytes 0xEF 0xBB 0xBF at column 1 are a UTF-8 byte-order mark"},
      {random_bytes, "line 1: "},
      {too_many, "line 200001: a code-of-accounts deck holds at most 200000 cards"},
  };
  for (const auto& c : cases) {
    const std::string path = Put("COA.DAT", c.text);
    pl::ui::ScopedTextCapture output;
    CplCOASpecsFile deck(path.c_str(), 2220);
    EXPECT_EQ(deck.Load(), 0) << c.where;
    EXPECT_EQ(deck.GetNumDefsInt() + deck.GetNumAllocsInt() + deck.GetNumRptsInt(), 0u) << c.where;
    const std::string said = output.Take();
    // The text output carries the deck's path in front of the line number, while LoadRefusal
    // begins at the line. Each expected text therefore starts with "line" and serves both forms.
    EXPECT_NE(said.find("Code-of-accounts deck " + path + ", " + c.where), std::string::npos) << said;
    EXPECT_EQ(deck.Commit(), 0);
    EXPECT_EQ(Read(path), c.text);
  }
}

// Every account field of the three groups, and every value its field
// would not give back as it was: the deck is refused with line and field.
TEST_F(CoaDeckTest, AnAccountFieldThatHoldsNoAccountNumberRefusesTheDeck) {
  const struct {
    std::string card;
    int column;  // of the account field, 4 columns wide
    const char* slot;
  } fields[] = {
      {DefinitionCard(100, "EQ", "EQUIPMENT"), 10, "AcCodeOfAccountNumber"},
      {AllocationCard(110, 111, 100, 199), 10, "AcCodeOfAccountAllocateMatlAccount"},
      {AllocationCard(110, 111, 100, 199), 27, "AcCodeOfAccountToAccount"},
      {ReportingCard(10, "", "REPORT A"), 10, "AcAllocateToReportingAccount"},
  };
  // These are near misses of a number as well as plain letters: "1e3" and "0x1F" would be numbers
  // to a lenient reader, and "0", "-0" and "-5" are numbers but name no account.
  const char* values[] = {"ABCD", "10x", "0x1F", "0", "-0", "1e3", "1.5", "inf", "nan", "-5", "99999999999999999999"};
  for (const auto& f : fields) {
    for (const std::string value : values) {
      std::string card = f.card;
      // A value under four characters is set to the right edge of the field, as a number is
      // written on a card. A longer one is placed from the field's first column and overwrites
      // what follows it.
      Place(card, f.column, value.size() < 4 ? RightIn(value, 4) : value);
      const std::string text = Lines({DefinitionCard(300, "P", "PIPING"), card});
      const std::string path = Put("COA.DAT", text);
      pl::ui::ScopedTextCapture output;
      CplCOASpecsFile deck(path.c_str(), 2220);
      EXPECT_EQ(deck.Load(), 0) << card;
      EXPECT_EQ(deck.GetNumDefsInt() + deck.GetNumAllocsInt() + deck.GetNumRptsInt(), 0u) << card;
      // Twenty digits run on into the columns after the field.
      const std::string said = "line 2: " + std::string(f.slot) + " \"" + value;
      EXPECT_EQ(deck.LoadRefusal().rfind(said, 0), 0u) << card << ": " << deck.LoadRefusal();
      EXPECT_NE(output.Take().find(deck.LoadRefusal()), std::string::npos);
      EXPECT_EQ(deck.Commit(), 0);
      EXPECT_EQ(Read(path), text);
    }
  }
}

// Cards end at a line feed, a carriage return and a line feed, or a
// carriage return alone; a text with lines but no card is another kind's.
// Every group's card with a value that begins in the blank column before
// its field or runs on into the one after it, or with its account field
// left blank: the deck is refused with line, field and columns, and kept.
TEST_F(CoaDeckTest, AValueOutsideItsFieldOrABlankAccountRefusesTheDeck) {
  // The card is taken by value, so a case changes its own copy and calls can be nested to place
  // several texts on one card.
  const auto with = [](std::string card, int column, const std::string& text) {
    Place(card, column, text);
    return card;
  };
  const std::string name26(26, 'N');
  const struct {
    std::string card;
    const char* said;
  } cases[] = {
      {"A1 DEFIN2160  EQ Extra pumps", "AcCodeOfAccountNumber \"DEFIN2160\" at columns 4-12 begins before its field"},
      {with(DefinitionCard(160, "", "Extra pumps"), 17, "X"),
       "AcCodeOfAccountName \"XExtra\" at columns 17-22 begins before its field"},
      {DefinitionCard(160, "EQ", name26 + "X"), "AcCodeOfAccountName \"" },
      {with(DefinitionCard(160, "EQ", "Pumps"), 14, "7"),
       "AcCodeOfAccountNumber \"1607EQ\" at columns 11-16 runs past its field"},
      {with(AllocationCard(110, 111, 100, 199), 14, "5"),
       "AcCodeOfAccountAllocateMatlAccount \"1105\" at columns 11-14 runs past its field"},
      {with(AllocationCard(110, 111, 100, 199), 19, "5"),
       "AcCodeOfAccountAllocateLaborAccount \"1115\" at columns 16-19 runs past its field"},
      {with(AllocationCard(110, 111, 100, 199), 26, "1"), "column 26: \"1\" stands between fields"},
      {with(ReportingCard(1000, "", "REPORT A"), 9, "1"),
       "AcAllocateToReportingAccount \"REPRT11000\" at columns 4-13 begins before its field"},
      {"A1 DEFIN      EQ Pumps", "AcCodeOfAccountNumber is blank: the card names no account"},
      {with(AllocationCard(110, 111, 100, 199), 10, "    "),
       "AcCodeOfAccountAllocateMatlAccount is blank: the card names no account"},
      {"A3 REPRT         REPORT A", "AcAllocateToReportingAccount is blank: the card names no account"},
  };
  for (const auto& c : cases) {
    const std::string text = Lines({DefinitionCard(300, "P", "PIPING"), c.card});
    const std::string path = Put("COA.DAT", text);
    pl::ui::ScopedTextCapture output;
    CplCOASpecsFile deck(path.c_str(), 2220);
    EXPECT_EQ(deck.Load(), 0) << c.card;
    EXPECT_EQ(deck.LoadRefusal().rfind("line 2: " + std::string(c.said), 0), 0u) << c.card << ": " << deck.LoadRefusal();
    EXPECT_EQ(deck.Commit(), 0) << c.card;
    EXPECT_EQ(Read(path), text) << c.card;
  }
}

// A card of each group with every field's first column filled, and the
// first column of each field.
struct FullCard {
  std::string card;
  std::vector<int> firsts;
};

// The values are chosen to begin in the first column of their field: four-digit accounts, a
// three-digit "102" at 43, ten characters at 57 and 68. A character placed just before a field
// then touches its value, which a shorter right-set number would not guarantee.
std::vector<FullCard> FullCards() {
  std::string allocation = AllocationCard(1110, 1111, 1100, 1199);
  for (const auto& [column, text] : std::vector<std::pair<int, std::string>>{
           {32, "E"}, {34, "CS"}, {43, "102"}, {47, "1010"}, {52, "1020"}, {57, "12345672.5"},
           {68, "1234567.75"}, {79, "I"}, {81, "DCP"}, {86, "CENTRIF"}, {99, "USD"}}) {
    Place(allocation, column, text);
  }
  std::string reporting = ReportingCard(1000, "EQ", "REPORT A");
  Place(reporting, 45, "1100");
  Place(reporting, 50, "1299");
  return {{DefinitionCard(1160, "EQ", "PUMPS"), {10, 15, 18}},
          {allocation, {10, 15, 20, 27, 32, 34, 43, 47, 52, 57, 68, 79, 81, 86, 99}},
          {reporting, {10, 15, 18, 45, 50}}};
}

// Every field of every group's card, with a letter, a sign, a point or a
// digit in the blank column before it, running into it, and a value wholly
// between two fields: the deck is refused by line and kept. Before the
// first field the card's code is its first two characters alone: what
// stands after them (a line beginning "A10") is the card's own unless it
// runs on into the first field.
TEST_F(CoaDeckTest, AValueBeginningBeforeItsFieldOrBetweenFieldsRefusesTheDeck) {
  std::vector<std::string> refused;
  for (const FullCard& full : FullCards()) {
    for (const int first : full.firsts) {
      for (const char* before : {"X", "-", "+", ".", "7"}) {
        std::string card = full.card;
        // String positions count from 0 and columns from 1, so index first - 2 is the column just
        // before the field, for example index 8 for column 9. It must be blank beforehand;
        // otherwise the damage would overwrite a neighbouring value and not fill a gap.
        ASSERT_EQ(card[first - 2], ' ') << card << " at " << first;
        Place(card, first - 1, before);
        refused.push_back(card);
        // With columns 3 and 9 both filled, the code, the card's name and the account number form
        // one run from column 1 into the first field. Such a run must be refused although the code
        // itself may have characters after it.
        if (first == full.firsts.front()) {
          Place(card, 3, "X");  // the code runs on up to the field
          refused.push_back(card);
        }
      }
    }
  }
  const auto with = [](std::string card, int column, const std::string& text) {
    Place(card, column, text);
    return card;
  };
  // These values sit apart from or across a field's edge: "X" at column 17 before an empty
  // description, "9" at 25 with blanks on both sides, "-1" over columns 42 and 43, and "+" at 44
  // separated by a blank from "100" at 46. With the 23 fields above, the loop below tries 134
  // damaged cards.
  for (const std::string& card :
       {with(DefinitionCard(160, "E", ""), 17, "X"), with(AllocationCard(110, 111, 100, 199), 25, "9"),
        with(with(AllocationCard(110, 111, 100, 199), 34, "CS"), 42, "-1"),
        with(with(ReportingCard(10, "", "REPORT A"), 46, "100"), 44, "+")}) {
    refused.push_back(card);
  }
  for (const std::string& card : refused) {
    const std::string text = Lines({DefinitionCard(300, "P", "PIPING"), card});
    const std::string path = Put("COA.DAT", text);
    pl::ui::ScopedTextCapture output;
    CplCOASpecsFile deck(path.c_str(), 2220);
    EXPECT_EQ(deck.Load(), 0) << card;
    EXPECT_EQ(deck.LoadRefusal().rfind("line 2: ", 0), 0u) << card << ": " << deck.LoadRefusal();
    EXPECT_EQ(deck.Commit(), 0) << card;
    EXPECT_EQ(Read(path), text) << card;
  }

  // The counter-check: the same full cards without damage must load, or the refusals above could
  // come from the cards themselves and prove nothing about the added characters.
  std::vector<std::string> kept;
  for (const FullCard& full : FullCards()) kept.push_back(full.card);
  std::string coded = FullCards()[0].card;
  // Fills columns 3 to 8 and leaves column 9 blank, so "A1XDEFIN" ends before the account field
  // and the card is accepted. The next step turns the same column 3 into "0", which gives
  // "A10DEFIN".
  Place(coded, 3, "XDEFIN");
  kept.push_back(coded);
  Place(coded, 3, "0");
  kept.push_back(coded);
  for (const std::string& card : kept) {
    const std::string path = Put("COA.DAT", Lines({card}));
    CplCOASpecsFile deck(path.c_str(), 2220);
    EXPECT_EQ(deck.Load(), 1) << card << ": " << deck.LoadRefusal();
  }
}

TEST_F(CoaDeckTest, CardsReadAlikeWhateverEndsTheirLinesAndATextWithoutCardsIsRefused) {
  // The cards are listed in writing order, definitions by number, then the allocation, then the
  // report, so the committed file can be compared with them directly.
  const std::vector<std::string> cards = {DefinitionCard(100, "EQ", "EQUIPMENT"), DefinitionCard(200, "EQ", "MORE"),
                                          AllocationCard(110, 111, 100, 199), ReportingCard(10, "", "REPORT A")};
  for (const char* line_end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const std::string& card : cards) text += card + line_end;
    const std::string path = Put("COA.DAT", text);
    CplCOASpecsFile deck(path.c_str(), 2220);
    ASSERT_EQ(deck.Load(), 1) << deck.LoadRefusal();
    EXPECT_EQ(deck.GetNumDefs(), 2);
    EXPECT_EQ(deck.GetNumDefsInt(), 2u);
    EXPECT_EQ(deck.GetNumAllocsInt(), 1u);
    EXPECT_EQ(deck.GetNumRptsInt(), 1u);
    char* definitions = deck.GetDefinitionCards();
    ASSERT_NE(definitions, nullptr);
    // Whatever ended the lines in the file, the returned text ends each card with a line feed. The
    // commit does the same, so a deck with carriage returns is rewritten with line feeds.
    EXPECT_EQ(std::string(definitions), Lines({cards[0], cards[1]}));
    CplStringLib::Free(definitions);
    ASSERT_EQ(deck.Commit(), 1);
    EXPECT_EQ(Read(path), Lines(cards));
  }
  // Neither text contains a line of the three groups. Loading them as empty decks would let a
  // commit wipe a file of another kind, so having lines but no card is a refusal, while an empty
  // file is not.
  for (const std::string text : {"CUR USD EUR          .92 Euro\n", "\n# remarks alone\n"}) {
    const std::string path = Put("COA.DAT", text);
    pl::ui::ScopedTextCapture output;
    CplCOASpecsFile deck(path.c_str(), 2220);
    EXPECT_EQ(deck.Load(), 0) << text;
    EXPECT_NE(deck.LoadRefusal().find("is no card of a code-of-accounts deck"), std::string::npos) << text;
    EXPECT_EQ(deck.Commit(), 0);
    EXPECT_EQ(Read(path), text);
  }
}

TEST_F(CoaDeckTest, DeckThatCannotBeWrittenAnswersZero) {
  // The path text is a temporary that ends with this declaration. That is allowed because the
  // constructor keeps its own copy.
  CplCOASpecsFile deck((dir_ / "missing" / "COA.DAT").string().c_str(), 2220);
  // A file that does not exist counts as an empty deck, in contrast to one that exists but cannot
  // be read. The missing directory shows itself only when the commit tries to write.
  ASSERT_EQ(deck.Load(), 1);  // nothing to read
  EXPECT_EQ(deck.Commit(), 0);
}

// The editors' lists and the deck's cards keep a pipe diameter with six
// decimals: one they would keep as zero is refused by both, from the deck
// or from the editors, and the deck is left as it was.
TEST_F(CoaDeckTest, APipeDiameterKeptAsZeroIsNeitherHandedOnNorWritten) {
  struct Case {
    const char* what;
    int column;  // of the diameter on the card; 0: set by the editors
    const char* slot;
    const char* value;
    bool refused;
  };
  // With six decimals, 0.0000001 and 0.0000004 both round to 0.000000 and would be lost, while
  // 0.0000006 rounds to 0.000001 and is kept. The two card columns cover the lower and the upper
  // diameter.
  const Case cases[] = {
      {"lower diameter", 57, "AcPipeDiameterLower", "0.0000001", true},
      {"upper diameter", 68, "AcPipeDiameterUpper", "0.0000004", true},
      {"from the editors", 0, "AcPipeDiameterLower", "0.0000001", true},
      {"kept as 0.000001", 57, "AcPipeDiameterLower", "0.0000006", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string card = AllocationCard(310, 311, 300, 399);
    if (c.column != 0) Place(card, c.column, RightIn(c.value, 10));
    const std::string text = Lines({card});
    const std::string path = Put("COA.DAT", text);
    CplCOASpecsFile deck(path.c_str(), 2222);
    // Load accepts even the diameters that are too small. The refusal comes later, when the entry
    // is to be turned into text for the editors or for a card.
    ASSERT_EQ(deck.Load(), 1);
    unsigned long count = 0;
    CStrList names;
    CStrList values;
    CStrList units;
    if (c.column == 0) {
      ASSERT_EQ(deck.GetAllocData(count, names, values, units), 1);
      CStrList entry_names;
      CStrList entry_values;
      CStrList entry_units;
      entry_names.Append("AcCodeOfAccountAllocateMatlAccount");
      entry_values.Append("310");
      entry_names.Append(c.slot);
      entry_values.Append(c.value);
      CplGUILib::AddEntryToGUILists(0, entry_names, entry_values, CStrList(), names, values, units);
      // Saving takes the small diameter without complaint, as loading does, so the group now holds
      // a value that neither way out can express.
      ASSERT_EQ(deck.SaveAllocData(1, names, values, units), 1);
    }
    pl::ui::ScopedTextCapture output;
    EXPECT_EQ(deck.GetAllocData(count, names, values, units), c.refused ? 0 : 1);
    EXPECT_EQ(deck.Commit(), c.refused ? 0 : 1);
    const std::string said = output.Take();
    if (c.refused) {
      // The message names the entry by its account and the slot at fault. The captured output
      // covers the hand-over and the commit together, so this check does not tell which of the two
      // wrote it.
      EXPECT_NE(said.find(std::string("account 310: ") + c.slot), std::string::npos) << said;
      EXPECT_EQ(Read(path), text);
    }
  }
}

TEST_F(CoaDeckTest, HandingEntriesToTheEditorsShowsTheShareDone) {
  const std::string path =
      Put("COA.DAT", Lines({DefinitionCard(100, "EQ", "A"), DefinitionCard(200, "EQ", "B"), DefinitionCard(300, "P", "C")}));
  CplCOASpecsFile deck(path.c_str(), 2221);
  ASSERT_EQ(deck.Load(), 1);
  auto progress = std::make_shared<ItemPercentages>();
  // The sink is shared by the whole process, so the previous one is kept and put back before the
  // first assertion. A failing assertion leaves the test at once and would otherwise leave this
  // sink in place for later tests.
  auto previous = pl::ui::SetProgressSink(progress);
  unsigned long count = 0;
  CStrList names;
  CStrList values;
  CStrList units;
  const int answer = deck.GetDefData(count, names, values, units);
  pl::ui::SetProgressSink(previous);
  ASSERT_EQ(answer, 1);
  EXPECT_EQ(count, 3u);
  // The share done is rounded up: one of three entries is 33.3 and shows as 34, two are 66.7 and
  // show as 67, and the last one reaches 100.
  EXPECT_EQ(progress->percents, (std::vector<int>{34, 67, 100}));
  EXPECT_EQ(CplGUILib::GetNumInternalLists(names, values, units), 3);
}

// The same numbers 3, 1, 2 go into each group. Only the definitions come back sorted; the reports
// keep the editors' order here, although Load would sort them by number.
TEST_F(CoaDeckTest, SavedDefinitionsAreSortedAndOtherGroupsKeepTheEditorsOrder) {
  const std::string path = Put("COA.DAT", "");
  CplCOASpecsFile deck(path.c_str(), 2220);
  ASSERT_EQ(deck.Load(), 1);
  EditorEntries definitions({3, 1, 2});
  ASSERT_EQ(deck.SaveDefData(3, definitions.names, definitions.values, definitions.units), 1);
  EditorEntries allocations({3, 1, 2}, "AcCodeOfAccountAllocateMatlAccount");
  ASSERT_EQ(deck.SaveAllocData(3, allocations.names, allocations.values, allocations.units), 1);
  EditorEntries reports({3, 1, 2}, "AcAllocateToReportingAccount");
  ASSERT_EQ(deck.SaveRptData(3, reports.names, reports.values, reports.units), 1);
  CplCOADataList list;
  ASSERT_EQ(deck.GetCOADefList(list), 1);
  EXPECT_EQ(NumbersOf(list), (Numbers{1, 2, 3}));
  ASSERT_EQ(deck.GetCOAAllocList(list), 1);
  EXPECT_EQ(NumbersOf(list), (Numbers{3, 1, 2}));
  ASSERT_EQ(deck.GetCOARptsList(list), 1);
  EXPECT_EQ(NumbersOf(list), (Numbers{3, 1, 2}));

  // Round trip through the editors, then an empty save.
  unsigned long count = 0;
  CStrList names;
  CStrList values;
  CStrList units;
  ASSERT_EQ(deck.GetAllocData(count, names, values, units), 1);
  ASSERT_EQ(deck.SaveAllocData(count, names, values, units), 1);
  ASSERT_EQ(deck.GetCOAAllocList(list), 1);
  EXPECT_EQ(NumbersOf(list), (Numbers{3, 1, 2}));
  // The count decides what is taken, not the lists: they still hold the allocation entries, but a
  // count of 0 empties the definitions and answers 1.
  ASSERT_EQ(deck.SaveDefData(0, names, values, units), 1);
  EXPECT_EQ(deck.GetNumDefsInt(), 0u);
}

// Without the account templates a deck's cards cannot be read, nor written.
class CoaDeckWithoutTemplatesTest : public pl::project::testing::HomeTest {
 protected:
  // The fixture puts nothing into either list, so the deck finds no template for its groups and no
  // layout to read a card with.
  CplTemplateList templates_;
  CplCardParserArrayList layouts_;
};

TEST_F(CoaDeckWithoutTemplatesTest, CardsThatCannotBeReadAreNotWrittenAway) {
  const std::string text = Lines({DefinitionCard(100, "EQ", "EQUIPMENT"), ReportingCard(10, "", "REPORT A")});
  const std::string path = (dir_ / "COA.DAT").string();
  pl::fs::testing::PutFile(path, text);
  CplCOASpecsFile deck(path.c_str(), 2220);
  // Load compares the cards found with the lines counted, which needs no template, so it answers 1
  // while holding no entry. A caller cannot take this 1 as proof that the entries were read; the
  // deck remembers the unread cards, and Commit answers 0 to keep them in the file.
  EXPECT_EQ(deck.Load(), 1);  // the counts agree
  EXPECT_EQ(deck.GetNumDefsInt(), 0u);
  EXPECT_EQ(deck.Commit(), 0);
  EXPECT_EQ(pl::fs::testing::GetFile(path), text);
}

}  // namespace
}  // namespace pl::accounts::testing
