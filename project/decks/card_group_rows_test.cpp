/*
 * Checks how sample cards are sorted into rows, how unit type numbers map to their groups, and how
 * numbers are read from card columns. Cards go through ChooseCardGroupRow, and Described flattens
 * the resulting row into one line of text, so an expected row is a single string in a table and a
 * mismatch shows the whole row. That text leaves out `line` and `chosen_through`; `line` has a
 * test of its own, while `chosen_through` is not compared here. The tests share no state and can
 * run in any order.
 */
#include "project/decks/card_group_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pl::decks::CardAction;
using pl::decks::CardGroupRow;

// A row as one line: what is done and, for a grouped card, where it goes.
std::string Described(const CardGroupRow& row) {
  // The cases that return here show just what matters for their action, so a stray set or card
  // number in such a row would go unnoticed.
  switch (row.action) {
    case CardAction::kSkip: return "skip";
    case CardAction::kUnknown: return "unknown";
    case CardAction::kMessage: return std::string("box ") + row.message;
    // The prefix is what tells this action from kMessage, since both carry the same style of text:
    // an unmatched PD card is printed, an unmatched PX card goes to a box. The "%s" stays unfilled
    // in both, because the row holds the message before the card text is put in.
    case CardAction::kOutputLine: return std::string("print ") + row.message;
    // M2 and M4 have no single object at this point; the type number of each entry selects it
    // later, so the group is all there is to show.
    case CardAction::kUnitTypes: return std::string("units ") + row.group;
    // kGroup and kSeveralSets leave the switch and share the longer text built below.
    default: break;
  }
  // With `keeps_object` set, the row's own object is hidden behind "<before>", as for PC1CTL. An
  // object left empty still shows as a gap between the slashes, which is how the "PC CTL
  // OTHER" case expects it.
  std::string text = std::string(row.group) + " / " + (row.keeps_object ? "<before>" : row.object) +
                     (row.numbered ? " / numbered" : " / single") + " / set " + std::to_string(row.set) + " / card " +
                     std::to_string(row.card);
  // Skipping leading blanks is the default, so just the exception is written out; among the cases
  // below it is the R card.
  if (!row.skip_leading_blanks) text += " / keeps blanks";
  // The set layout is shown for this action alone. "A1      1000" ends in "2 x 35 from 9": two
  // entry sets of 35 columns, at columns 9-43 and 44-78.
  if (row.action == CardAction::kSeveralSets) {
    text += " / " + std::to_string(row.sets) + " x " + std::to_string(row.sets_width) + " from " +
            std::to_string(row.sets_start);
  }
  return text;
}

TEST(CardGroupRowsTest, EachCardCodeChoosesItsRow) {
  // Two code columns, 78 blanks and the 9 put a value in column 81, one past an 80-column card.
  const std::string long_card = "X2" + std::string(78, ' ') + "9";  // 81 columns
  struct Case {
    // A std::string, not a pointer, because some cards are built by concatenation.
    std::string card;
    const char* row;
  };
  // Length decides some rows: X2 alone has four entry sets, but with a value in column 81 it is a
  // single entry. Three blanks after that value change nothing, and the X3 card, 83 characters
  // long with its last value in column 80, keeps its sets because the blanks are stripped first.
  // CSX likewise turns single at 3 + 78 = 81 columns. In the last case the literal is split so
  // that the digit 1 is not taken into the hex escape; the byte above 127 must match no letter.
  const Case cases[] = {
      {"", "skip"},
      {"PCOST HEADER", "skip"},
      {"A1      1000", "A Cards / Account Definition / numbered / set 1 / card 1 / 2 x 35 from 9"},
      {"A2", "A Cards / Account Allocation / numbered / set 2 / card 1 / 4 x 17 from 9"},
      {"A3", "box An odd -A- card found. Neither A1 nor A2.\n-> %s"},
      {"CD1 07", "CD Cards / Contract Description / numbered / set 1 / card 1"},
      {"CD3", "CD Cards / Contract Description / numbered / set 3 / card 3"},
      {"CD4", "skip"},
      {"CSX", "CS Cards / Contract Scope Exceptions / numbered / set 10 / card 1 / 5 x 14 from 12"},
      {"CSX" + std::string(78, 'E'), "CS Cards / Contract Scope Exceptions / single / set 10 / card 1"},
      {"CS E", "CS Cards / Contract Engineering Scope / single / set 10 / card 1"},
      {"CS P", "CS Cards / Contract Procurement Scope / single / set 20 / card 1"},
      {"CS I", "CS Cards / Contract Erection Scope / single / set 30 / card 1"},
      {"CS Q", "skip"},
      {"CX", "skip"},
      {"DRWG1", "DRWG Cards / Drawing Types / numbered / set 1 / card 1"},
      {"DRWG2", "DRWG Cards / Drawing Count / numbered / set 2 / card 1"},
      {"DRWG3", "box An odd -DRWG- card found. Neither DRWG1 nor DRWG2.\n-> %s"},
      {"DX", "skip"},
      {"EN D", "EN Cards / Engineering Workforce Discipline / numbered / set 2 / card 1 / 4 x 18 from 9"},
      {"EN P", "EN Cards / Engineering Workforce Phase / numbered / set 1 / card 1"},
      {"EN X", "skip"},
      {"ER", "ER Cards / Equipment Rental / numbered / set 1 / card 1"},
      {"EX", "skip"},
      {"GP1", "GP Cards / Pipeline Area / single / set 2 / card 1"},
      {"GP2", "GP Cards / Pipeline Area / single / set 3 / card 2"},
      {"GP3", "box An odd -GP- card found. Neither GP1 nor GP2.\n-> %s"},
      {"G CIVIL", "G Cards / Civil Specs / single / set 6 / card 1"},
      {"G EQUIP", "G Cards / Equipment Specs / single / set 1 / card 1"},
      {"G ELEC", "G Cards / Electrical Specs / single / set 9 / card 1"},
      {"G ELEC1", "G Cards / Electrical Specs / single / set 10 / card 2"},
      {"G ELEC2", "G Cards / Electrical Specs / single / set 11 / card 3"},
      {"G ELEC3", "box An odd -G- card found. Neither G ELEC nor G ELEC1, G ELEC2.\n-> %s"},
      {"G EX", "box An odd -G- card found. Neither G EQUIP nor G PIPE nor G CIVIL nor G ELEC.\n-> %s"},
      {"G INSTR", "G Cards / Instrument Specs / single / set 8 / card 1"},
      {"G INSUL", "G Cards / Inslulation Specs / single / set 12 / card 1"},
      {"G IXXXX", "box An odd -G I- card found. Neither G INSUL nor G INSTR.\n-> %s"},
      {"G PAINT", "G Cards / Paint Specs / single / set 13 / card 1"},
      {"G PIPE", "G Cards / Pipe Specs / single / set 3 / card 1"},
      {"G PIPE1", "G Cards / Pipe Specs / single / set 4 / card 2"},
      {"G PIPEC", "G Cards / Piping Custom Specs / numbered / set 6 / card 1"},
      {"G PIPED", "G Cards / Piping Material Specs / numbered / set 5 / card 1"},
      {"G PIPEX", "box An odd -G- card found. Neither G PIPE nor G PIPEC, G PIPED.\n-> %s"},
      {"G STEEL", "G Cards / Civil Specs / single / set 7 / card 2"},
      {"G X", "box An odd -G- card found. Neither G EQUIP nor G PIPE nor G CIVIL nor G ELEC.\n-> %s"},
      {"I 2", "I Cards / Indirects / single / set 2 / card 2"},
      {"I 4", "box An odd -I- card found. Neither PCOST nor I1 nor I2 nor I3.\n-> %s"},
      {"M1", "Input Units / Special Units / single / set 1 / card 1"},
      {"M2", "units Input Units"},
      {"M3", "Output Units / Special Units / single / set 1 / card 1"},
      {"M4", "units Output Units"},
      {"M5", "box An odd -M- card found. Neither M1 nor M2, M3, M4.\n-> %s"},
      {"PB", "PB Cards / Panel Board / single / set 1 / card 1"},
      {"PC CTL         PLC", "PC Cards / Process Control PLC Center / single / set 3 / card 1"},
      {"PC CTL          ESD ", "PC Cards / Process Control Special Center / single / set 3 / card 1"},
      {"PC CTL", "PC Cards / Process Control Center / single / set 3 / card 1"},
      {"PC CTL         DDCTL", "PC Cards / Process Control Center / single / set 3 / card 1"},
      {"PC CTL         OTHER", "PC Cards /  / single / set 3 / card 1"},
      {"PC1CTL", "PC Cards / <before> / single / set 4 / card 2"},
      {"PC2CTL", "box An odd -P- card found. Not PD nor PC OPS nor PC CTL nor PB.\n-> %s"},
      {"PC OPS", "PC Cards / Process Control Operator Center / single / set 1 / card 1"},
      {"PC1OPS", "PC Cards / Process Control Operator Center / single / set 2 / card 2"},
      {"PC2OPS", "box An odd -P- card found. Not PC OPS nor PC1OPS.\n-> %s"},
      {"PC X", "box An odd -P- card found. Not PD nor PC OPS nor PC CTL nor PB.\n-> %s"},
      {"PD       LINE", "PD Cards / Power Distribution Transmission Line / numbered / set 1 / card 1"},
      {"PD       MAIN", "PD Cards / Power Distribution Main Substation / numbered / set 2 / card 1"},
      {"PD       UNIT", "PD Cards / Power Distribution Unit Substation / numbered / set 3 / card 1"},
      {"PD       XXXX", "print Unknown -PD- card found. Not MAIN/UNIT/LINE.\n-> %s"},
      {"PS 4", "PS Cards / Schedule Barchart Items / numbered / set 4 / card 1"},
      {"PS 5", "box An odd -PS- card found. Not PS1 nor PS2, PS3, PS4.\n-> %s"},
      {"PX", "box An odd -P- card found. Not PD nor PC OPS nor PC CTL nor PB.\n-> %s"},
      {"R  REMARK", "R Cards / Project Remarks / numbered / set 1 / card 1 / keeps blanks"},
      {"T 1", "T Cards / T Cards / single / set 2 / card 1"},
      {"T 5", "T Cards / T Cards / single / set 6 / card 5"},
      {"T 6", "box An odd -T- card found. Neither T1 nor T2, T3, T4 nor T5.\n-> %s"},
      {"U01", "U Cards / Area Title Info / single / set 1 / card 1"},
      {"U 9", "U Cards / Area Paint / single / set 9 / card 1"},
      {"U10       MOD", "U Cards / Area Modules / single / set 10 / card 1"},
      {"U10", "U Cards / Area Specs / single / set 10 / card 1"},
      {"U11MOD2", "U Cards / Area Modules / single / set 11 / card 3"},
      {"U11MOD3", "box An odd -U11- card found. Not U11MOD1 nor U11MOD2.\n-> %s"},
      {"U12", "box An odd -U- slot found, not in range U1-U11!\n-> %s\n"},
      {"W2", "W Cards / Craft Wage Rates / numbered / set 2 / card 1 / 5 x 14 from 11"},
      {"W3", "W Cards / Crew Mixtures / numbered / set 3 / card 1 / 7 x 10 from 11"},
      {"W4", "W Cards / Craft Names / numbered / set 4 / card 1 / 3 x 24 from 9"},
      {"W5", "box An odd -W- card found. Neither W1 nor W2, W3, W4.\n-> %s"},
      {"X1", "X Cards / Escalation Specs / single / set 1 / card 1"},
      {"X2", "X Cards / Material Index / numbered / set 2 / card 1 / 4 x 17 from 8"},
      {long_card, "X Cards / Material Index / single / set 2 / card 1"},
      {long_card + "   ", "X Cards / Material Index / single / set 2 / card 1"},
      {"X3" + std::string(77, ' ') + "9   ", "X Cards / Manhour Index / numbered / set 3 / card 1 / 4 x 17 from 8"},
      {"X4", "X Cards / Location Index / single / set 4 / card 1 / 4 x 17 from 8"},
      {"X5", "box An odd -X- card found. Neither X1 nor X2 nor X3.\n-> %s"},
      {"Q", "unknown"},
      {"Y", "unknown"},
      {"t 1", "unknown"},
      {"\xC1" "1", "unknown"},
  };
  for (const Case& c : cases) {
    // The quotes around the card make leading and trailing blanks visible in a failure, and a
    // mismatch does not stop the remaining cases.
    EXPECT_EQ(Described(pl::decks::ChooseCardGroupRow(c.card)), c.row) << '"' << c.card << '"';
  }
}

TEST(CardGroupRowsTest, IndexCardsAreReadStrippedAndOthersAsTheyStand) {
  // Blanks inside the card must survive, since columns are counted from its start; here just the
  // two at the end go.
  EXPECT_EQ(pl::decks::ChooseCardGroupRow("X1  ESC  ").line, "X1  ESC");
  // A card of another letter keeps its trailing blanks.
  EXPECT_EQ(pl::decks::ChooseCardGroupRow("T 1  TITLE  ").line, "T 1  TITLE  ");
}

TEST(CardGroupRowsTest, UnitTypeNumbersSelectTheirGroup) {
  // Both ends of the number ranges are tried, so a limit shifted by one shows up. Volume is not
  // one run: it holds 7 to 11 and also 48, which lies beyond Viscosity at 46 and 47. The numbers
  // 49 and -1 stand just outside the known types.
  const std::pair<int, const char*> cases[] = {
      {0, ""},           {1, "Length and Area"},        {6, "Length and Area"}, {7, "Volume"},
      {11, "Volume"},    {48, "Volume"},                {12, "Mass and Unit Mass"}, {17, "Mass and Unit Mass"},
      {18, "Pressure"},  {22, "Pressure"},              {23, "Velocity and Flow Rate"}, {33, "Velocity and Flow Rate"},
      {34, "Electrical"}, {40, "Electrical"},           {41, "Power"},          {45, "Power"},
      {46, "Viscosity"}, {47, "Viscosity"},             {49, nullptr},          {-1, nullptr}};
  for (const auto& [type, group] : cases) {
    const char* found = pl::decks::UnitGroupOfType(type);
    // Null and the empty string mean different things: type 0 must give "" for a silent skip,
    // while a number without a group must give nullptr.
    if (group == nullptr) {
      EXPECT_EQ(found, nullptr) << type;
    } else {
      // Ends the test on null, so the text comparison below always has a string to read.
      ASSERT_NE(found, nullptr) << type;
      // Compares the characters, as equal literals in two source files need not share an address.
      EXPECT_STREQ(found, group) << type;
    }
  }
}

TEST(CardGroupRowsTest, NumbersAreReadFromColumnsWithBlanksPastTheEnd) {
  // Columns count from 1 and `last` is included: columns 5 to 6 of "CD1 07" hold "07", giving 7.
  // "CD1" ends before column 5, so it reads as blanks and gives 0. "U 3" and "U3 " both give 3,
  // wherever the digit stands in the field, and "M2 4X" stops at the X with 4.
  const struct {
    const char* card;
    int first;
    int last;
    int number;
  } cases[] = {{"CD1 07", 5, 6, 7}, {"CD1", 5, 6, 0}, {"U 3", 2, 3, 3}, {"U3 ", 2, 3, 3}, {"M2 -1", 4, 5, -1},
               {"M2 4X", 4, 5, 4}, {"M2 +7", 4, 5, 7}, {"M2 ", 4, 5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(pl::decks::CardNumber(c.card, c.first, c.last), c.number) << c.card;
  }
}

}  // namespace
