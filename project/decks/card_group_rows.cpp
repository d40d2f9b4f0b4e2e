/*
 * Decides from the text of one card which template group and object it belongs to, which set and
 * card number it takes there, and how it is to be read. ChooseCardGroupRow is the way in: it
 * passes over empty and PCOST cards, and RowOfLetter then picks a chooser by the first letter. The
 * chooser looks at further columns, counted from 1, and builds its row with the small helpers at
 * the top. A card that fits no row still gets an answer, whose action tells to skip it, to give a
 * message or that its letter is unknown. Nothing is kept between calls.
 */
#include "project/decks/card_group_rows.h"

#include <string>
#include <string_view>
#include <utility>

#include "project/decks/card_reading.h"

namespace pl::decks {
namespace {

// Cards of this length or more carry an index or exception table as one
// record rather than as entry sets.
constexpr std::size_t kWholeCardLength = 81;

// Each row starts here from the defaults of CardGroupRow, so a helper sets only what differs.
CardGroupRow Action(CardAction action, const char* message = "") {
  CardGroupRow row;
  row.action = action;
  row.message = message;
  return row;
}

// A card of a known letter that no row takes: `message` tells of it, and
// its columns up to `through` are those its row was chosen by.
CardGroupRow Odd(const char* message, int through, CardAction action = CardAction::kMessage) {
  CardGroupRow row = Action(action, message);
  row.chosen_through = through;
  return row;
}

// Mind the order of the two numbers, which the compiler cannot check: the set comes first, then
// the card. "Electrical Specs", 10, 2 is set 10 read by card 2.
CardGroupRow Single(const char* group, std::string object, int set, int card) {
  CardGroupRow row = Action(CardAction::kGroup);
  row.group = group;
  row.object = std::move(object);
  row.set = set;
  row.card = card;
  return row;
}

CardGroupRow Numbered(const char* group, std::string object, int set, int card) {
  CardGroupRow row = Single(group, std::move(object), set, card);
  row.numbered = true;
  return row;
}

// Goes around Single or Numbered, never inside, because those set the action to kGroup and this
// replaces it. Start and width are in columns: five sets of 14 from column 11, laid side by side,
// take columns 11 to 80.
CardGroupRow WithSets(CardGroupRow row, int sets, int start, int width) {
  row.action = CardAction::kSeveralSets;
  row.sets = sets;
  row.sets_start = start;
  row.sets_width = width;
  return row;
}

// Such a row names no object, set or card; only the group tells input units from output units.
CardGroupRow UnitTypes(const char* group) {
  CardGroupRow row = Action(CardAction::kUnitTypes);
  row.group = group;
  return row;
}

// Drops spaces only, not tabs. The result is a view into the caller's text, and a text of blanks
// gives an empty view. For "  PLC " the first kept index is 2 and the last 4, so 3 characters
// remain.
std::string_view StripBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

CardGroupRow AccountCard(std::string_view card) {
  switch (CardColumn(card, 2)) {
    case '1': return WithSets(Numbered("A Cards", "Account Definition", 1, 1), 2, 9, 35);
    case '2': return WithSets(Numbered("A Cards", "Account Allocation", 2, 1), 4, 9, 17);
    default:
      return Odd("An odd -A- card found. Neither A1 nor A2.\n-> %s", 2);
  }
}

// Contract cards that fit no row are skipped without a message, unlike account or wage cards.
CardGroupRow ContractCard(std::string_view card) {
  if (CardColumn(card, 2) == 'D') {
    const char set = CardColumn(card, 3);
    if (set < '1' || set > '3') return Action(CardAction::kSkip);
    // The digit serves as both set and card number, so "CD2" is set 2, card 2. The range test
    // above keeps both within 1 to 3.
    return Numbered("CD Cards", "Contract Description", set - '0', set - '0');
  }
  if (CardColumn(card, 2) != 'S') return Action(CardAction::kSkip);
  // Tested before column 4, so an exceptions card is never taken for one of the three scope cards,
  // whatever stands in that column.
  if (CardColumn(card, 3) == 'X') {
    if (card.size() >= kWholeCardLength) return Single("CS Cards", "Contract Scope Exceptions", 10, 1);
    return WithSets(Numbered("CS Cards", "Contract Scope Exceptions", 10, 1), 5, 12, 14);
  }
  switch (CardColumn(card, 4)) {
    case 'E': return Single("CS Cards", "Contract Engineering Scope", 10, 1);
    case 'P': return Single("CS Cards", "Contract Procurement Scope", 20, 1);
    case 'I': return Single("CS Cards", "Contract Erection Scope", 30, 1);
    default: return Action(CardAction::kSkip);
  }
}

CardGroupRow DrawingCard(std::string_view card) {
  // A card that does not begin with "DRW" is skipped silently; the message is kept for one whose
  // column 5 is neither 1 nor 2.
  if (CardColumn(card, 2) != 'R' || CardColumn(card, 3) != 'W') return Action(CardAction::kSkip);
  switch (CardColumn(card, 5)) {
    case '1': return Numbered("DRWG Cards", "Drawing Types", 1, 1);
    case '2': return Numbered("DRWG Cards", "Drawing Count", 2, 1);
    default:
      return Odd("An odd -DRWG- card found. Neither DRWG1 nor DRWG2.\n-> %s", 5);
  }
}

CardGroupRow EngineeringCard(std::string_view card) {
  if (CardColumn(card, 2) == 'R') return Numbered("ER Cards", "Equipment Rental", 1, 1);
  if (CardColumn(card, 2) != 'N') return Action(CardAction::kSkip);
  switch (CardColumn(card, 4)) {
    case 'D': return WithSets(Numbered("EN Cards", "Engineering Workforce Discipline", 2, 1), 4, 9, 18);
    case 'P': return Numbered("EN Cards", "Engineering Workforce Phase", 1, 1);
    default: return Action(CardAction::kSkip);
  }
}

// Shared by two ends of GeneralCard, one reached at column 3 and one at column 4, so each use
// gives its own last column.
constexpr const char* kOddGeneral =
    "An odd -G- card found. Neither G EQUIP nor G PIPE nor G CIVIL nor G ELEC.\n-> %s";

// "G ELEC" fills columns 1 to 6, which makes column 7 the place of the continuation digit. Blank,
// 1 and 2 give sets 9, 10 and 11 of the same object, as cards 1, 2 and 3.
CardGroupRow ElectricalCard(std::string_view card) {
  switch (CardColumn(card, 7)) {
    case ' ': return Single("G Cards", "Electrical Specs", 9, 1);
    case '1': return Single("G Cards", "Electrical Specs", 10, 2);
    case '2': return Single("G Cards", "Electrical Specs", 11, 3);
    default:
      return Odd("An odd -G- card found. Neither G ELEC nor G ELEC1, G ELEC2.\n-> %s", 7);
  }
}

CardGroupRow PipeCard(std::string_view card) {
  // Must come before the switch: "G PAINT" has a "T" in column 7 and would otherwise end as an odd
  // pipe card.
  if (CardColumn(card, 4) == 'A') return Single("G Cards", "Paint Specs", 13, 1);
  switch (CardColumn(card, 7)) {
    case ' ': return Single("G Cards", "Pipe Specs", 3, 1);
    case '1': return Single("G Cards", "Pipe Specs", 4, 2);
    case 'C': return Numbered("G Cards", "Piping Custom Specs", 6, 1);
    case 'D': return Numbered("G Cards", "Piping Material Specs", 5, 1);
    default:
      return Odd("An odd -G- card found. Neither G PIPE nor G PIPEC, G PIPED.\n-> %s", 7);
  }
}

CardGroupRow GeneralCard(std::string_view card) {
  if (CardColumn(card, 2) == 'P') {
    switch (CardColumn(card, 3)) {
      case '1': return Single("GP Cards", "Pipeline Area", 2, 1);
      case '2': return Single("GP Cards", "Pipeline Area", 3, 2);
      default:
        return Odd("An odd -GP- card found. Neither GP1 nor GP2.\n-> %s", 3);
    }
  }
  switch (CardColumn(card, 3)) {
    case 'C': return Single("G Cards", "Civil Specs", 6, 1);
    case 'E':
      if (CardColumn(card, 4) == 'Q') return Single("G Cards", "Equipment Specs", 1, 1);
      if (CardColumn(card, 4) == 'L') return ElectricalCard(card);
      return Odd(kOddGeneral, 4);
    case 'I':
      // "G INSTR" and "G INSUL" are alike up to column 5, so column 6 is the first that can tell
      // them apart.
      if (CardColumn(card, 6) == 'T') return Single("G Cards", "Instrument Specs", 8, 1);
      if (CardColumn(card, 6) == 'U') return Single("G Cards", "Inslulation Specs", 12, 1);
      return Odd("An odd -G I- card found. Neither G INSUL nor G INSTR.\n-> %s", 6);
    case 'P': return PipeCard(card);
    // The second card of the object that the "C" card above begins: set 7 follows set 6, and card
    // 2 follows card 1.
    case 'S': return Single("G Cards", "Civil Specs", 7, 2);
    default:
      return Odd(kOddGeneral, 3);
  }
}

CardGroupRow IndirectsCard(std::string_view card) {
  const char set = CardColumn(card, 3);
  if (set < '1' || set > '3') {
    return Odd("An odd -I- card found. Neither PCOST nor I1 nor I2 nor I3.\n-> %s", 3);
  }
  return Single("I Cards", "Indirects", set - '0', set - '0');
}

// Cards 1 and 2 describe the input units, 3 and 4 the output units. In each pair the first carries
// the special units and the second the unit types.
CardGroupRow UnitsCard(std::string_view card) {
  switch (CardColumn(card, 2)) {
    case '1': return Single("Input Units", "Special Units", 1, 1);
    case '2': return UnitTypes("Input Units");
    case '3': return Single("Output Units", "Special Units", 1, 1);
    case '4': return UnitTypes("Output Units");
    default:
      return Odd("An odd -M- card found. Neither M1 nor M2, M3, M4.\n-> %s", 2);
  }
}

// The object of a control-center card by its control type (columns 16-20);
// empty for a type of no center, whose card then writes nothing.
std::string ControlCenterOf(std::string_view card) {
  std::string type;
  // All five columns are taken and the blanks stripped afterwards, so "PLC" matches wherever it
  // stands in the field, while "DDCTL" fills it.
  for (int column = 16; column <= 20; ++column) type.push_back(CardColumn(card, column));
  const std::string_view kind = StripBlanks(type);
  // The empty text in this list makes a card with a blank control type a conventional center. Only
  // a type that is filled in but unknown gets the empty answer at the end.
  for (const char* conventional : {"", "CONV", "SEMI", "FULL", "NONE", "DDCTL"}) {
    if (kind == conventional) return "Process Control Center";
  }
  if (kind == "PLC") return "Process Control PLC Center";
  for (const char* special : {"ESD", "MDC", "TGS", "MMN", "ACS", "FGS", "MMS", "OTH"}) {
    if (kind == special) return "Process Control Special Center";
  }
  return {};
}

constexpr const char* kOddPlant = "An odd -P- card found. Not PD nor PC OPS nor PC CTL nor PB.\n-> %s";

CardGroupRow ControlCard(std::string_view card) {
  const char continuation = CardColumn(card, 3);
  if (CardColumn(card, 4) == 'C') {
    if (continuation == ' ') return Single("PC Cards", ControlCenterOf(card), 3, 1);
    if (continuation != '1') return Odd(kOddPlant, 4);
    // The continuation card "PC1CTL" does not look at the control type. Its object is empty as
    // well, so keeps_object is what sets it apart from a first card whose type has no center.
    CardGroupRow row = Single("PC Cards", "", 4, 2);
    row.keeps_object = true;
    return row;
  }
  // Operator cards are numbered as control cards are: a blank in column 3 is the first card, a 1
  // the second.
  if (CardColumn(card, 4) == 'O') {
    if (continuation == ' ') return Single("PC Cards", "Process Control Operator Center", 1, 1);
    if (continuation == '1') return Single("PC Cards", "Process Control Operator Center", 2, 2);
    return Odd("An odd -P- card found. Not PC OPS nor PC1OPS.\n-> %s", 4);
  }
  return Odd(kOddPlant, 4);
}

CardGroupRow PlantCard(std::string_view card) {
  switch (CardColumn(card, 2)) {
    case 'B': return Single("PB Cards", "Panel Board", 1, 1);
    case 'C': return ControlCard(card);
    case 'D':
      // The three kinds of "PD" card are told apart only at column 10, by the first letter of
      // LINE, MAIN or UNIT.
      switch (CardColumn(card, 10)) {
        case 'L': return Numbered("PD Cards", "Power Distribution Transmission Line", 1, 1);
        case 'M': return Numbered("PD Cards", "Power Distribution Main Substation", 2, 1);
        case 'U': return Numbered("PD Cards", "Power Distribution Unit Substation", 3, 1);
        default:
          // The only odd card that asks for an action other than kMessage.
          return Odd("Unknown -PD- card found. Not MAIN/UNIT/LINE.\n-> %s", 10, CardAction::kOutputLine);
      }
    case 'S':
      switch (CardColumn(card, 4)) {
        case '1': return Single("PS Cards", "Schedule Adjustments", 1, 1);
        case '2': return Single("PS Cards", "Schedule Equipment Classes", 2, 1);
        case '3': return Single("PS Cards", "Schedule Equipment Items", 3, 1);
        case '4': return Numbered("PS Cards", "Schedule Barchart Items", 4, 1);
        default:
          return Odd("An odd -PS- card found. Not PS1 nor PS2, PS3, PS4.\n-> %s", 4);
      }
    default:
      return Odd(kOddPlant, 2);
  }
}

// No further column is tested, so any card that begins with "R" is a remark. Leading blanks are
// not skipped, so that an indented remark keeps its indent.
CardGroupRow RemarkCard() {
  CardGroupRow row = Numbered("R Cards", "Project Remarks", 1, 1);
  row.skip_leading_blanks = false;
  return row;
}

CardGroupRow TitleCard(std::string_view card) {
  const char number = CardColumn(card, 3);
  if (number < '1' || number > '5') {
    return Odd("An odd -T- card found. Neither T1 nor T2, T3, T4 nor T5.\n-> %s", 3);
  }
  // The set runs one ahead of the card number: a 1 in column 3 gives set 2, card 1, and a 5 gives
  // set 6, card 5.
  return Single("T Cards", "T Cards", number - '0' + 1, number - '0');
}

CardGroupRow AreaCard(std::string_view card) {
  static constexpr const char* kAreaObjects[] = {"Area Title Info",  "Area Equipment",  "Area Piping",
                                                 "Area Civil",       "Area Steel",      "Area Instrument",
                                                 "Area Electrical",  "Area Insulation", "Area Paint"};
  const int number = CardNumber(card, 2, 3);
  // The range test keeps the index within the nine names: "U01" reads index 0 and "U09" index 8. A
  // number of 0, also the result when no digit is found, falls through to the message at the end.
  if (number >= 1 && number <= 9) return Single("U Cards", kAreaObjects[number - 1], number, 1);
  if (number == 10) {
    // The length is tested first because substr throws when its start lies past the end of the
    // text, as it would for a bare "U10". Index 10 is column 11.
    const bool modules = card.size() >= 13 && card.substr(10, 3) == "MOD";
    return Single("U Cards", modules ? "Area Modules" : "Area Specs", number, 1);
  }
  if (number == 11) {
    switch (CardColumn(card, 7)) {
      // Cards "U11MOD1" and "U11MOD2" continue the modules object begun by a "U10" card as its
      // cards 2 and 3, so card 1 is not given out here.
      case '1': return Single("U Cards", "Area Modules", number, 2);
      case '2': return Single("U Cards", "Area Modules", number, 3);
      default:
        return Odd("An odd -U11- card found. Not U11MOD1 nor U11MOD2.\n-> %s", 7);
    }
  }
  return Odd("An odd -U- slot found, not in range U1-U11!\n-> %s\n", 3);
}

CardGroupRow WageCard(std::string_view card) {
  switch (CardColumn(card, 2)) {
    case '1': return Numbered("W Cards", "General Wage Rates", 1, 1);
    case '2': return WithSets(Numbered("W Cards", "Craft Wage Rates", 2, 1), 5, 11, 14);
    // Seven crew entries of 10 columns from column 11 take columns 11 to 80, as do the five craft
    // entries of 14 above.
    case '3': return WithSets(Numbered("W Cards", "Crew Mixtures", 3, 1), 7, 11, 10);
    case '4': return WithSets(Numbered("W Cards", "Craft Names", 4, 1), 3, 9, 24);
    default:
      return Odd("An odd -W- card found. Neither W1 nor W2, W3, W4.\n-> %s", 2);
  }
}

// Index cards are read stripped; a long X2/X3 card is one record.
CardGroupRow IndexCard(std::string_view card) {
  // The length is that of the stripped card, so blanks at the end do not count: 70 characters
  // padded to 90 still make a card of entry sets.
  const bool whole = card.size() >= kWholeCardLength;
  switch (CardColumn(card, 2)) {
    case '1': return Single("X Cards", "Escalation Specs", 1, 1);
    case '2':
      return whole ? Single("X Cards", "Material Index", 2, 1)
                   : WithSets(Numbered("X Cards", "Material Index", 2, 1), 4, 8, 17);
    case '3':
      return whole ? Single("X Cards", "Manhour Index", 3, 1)
                   : WithSets(Numbered("X Cards", "Manhour Index", 3, 1), 4, 8, 17);
    // Read as entry sets at any length, and without the numbered flag that short X2 and X3 cards
    // carry.
    case '4': return WithSets(Single("X Cards", "Location Index", 4, 1), 4, 8, 17);
    default:
      return Odd("An odd -X- card found. Neither X1 nor X2 nor X3.\n-> %s", 2);
  }
}

// The card must not be empty, since front() needs a character; ChooseCardGroupRow sees to that.
// The letter must stand in column 1 as a capital, so a card that starts with a blank comes out as
// kUnknown.
CardGroupRow RowOfLetter(std::string_view card) {
  switch (card.front()) {
    case 'A': return AccountCard(card);
    case 'C': return ContractCard(card);
    case 'D': return DrawingCard(card);
    case 'E': return EngineeringCard(card);
    case 'G': return GeneralCard(card);
    case 'I': return IndirectsCard(card);
    case 'M': return UnitsCard(card);
    case 'P': return PlantCard(card);
    case 'R': return RemarkCard();
    case 'T': return TitleCard(card);
    case 'U': return AreaCard(card);
    case 'W': return WageCard(card);
    case 'X': return IndexCard(card);
    default: return Action(CardAction::kUnknown);
  }
}

}  // namespace


// Reads a whole number from columns first to last: blanks are passed over, one sign may follow,
// and the digits end at the first other character. " 7" gives 7, "-5" gives -5, "1A" gives 1, and
// columns without a digit give 0. The columns must be few enough for the number to fit an int.
int CardNumber(std::string_view card, int first, int last) {
  int column = first;
  while (column <= last && CardColumn(card, column) == ' ') ++column;
  bool negative = false;
  if (column <= last && (CardColumn(card, column) == '-' || CardColumn(card, column) == '+')) {
    negative = CardColumn(card, column) == '-';
    ++column;
  }
  long number = 0;
  for (; column <= last; ++column) {
    const char c = CardColumn(card, column);
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return static_cast<int>(negative ? -number : number);
}

// Type 0 gives an empty name, while a number outside 0 to 48 gives null, so a caller must test for
// null before using the text as a string. Type 48 belongs to the volumes although it stands apart
// from their run of 7 to 11.
const char* UnitGroupOfType(int type_number) {
  if (type_number == 0) return "";
  if (type_number >= 1 && type_number <= 6) return "Length and Area";
  if ((type_number >= 7 && type_number <= 11) || type_number == 48) return "Volume";
  if (type_number >= 12 && type_number <= 17) return "Mass and Unit Mass";
  if (type_number >= 18 && type_number <= 22) return "Pressure";
  if (type_number >= 23 && type_number <= 33) return "Velocity and Flow Rate";
  if (type_number >= 34 && type_number <= 40) return "Electrical";
  if (type_number >= 41 && type_number <= 45) return "Power";
  if (type_number == 46 || type_number == 47) return "Viscosity";
  return nullptr;
}

CardGroupRow ChooseCardGroupRow(std::string_view card) {
  // PCOST has to be caught before the letters are looked at: as a "PC" card with "S" in column 4
  // it would get the message for an odd plant card. Rows returned here carry no line.
  if (card.empty() || card.starts_with("PCOST")) return Action(CardAction::kSkip);
  // The card already begins with "X", so stripping takes away only blanks at its end. Other cards
  // are passed on unchanged.
  const std::string_view read = card.front() == 'X' ? StripBlanks(card) : card;
  CardGroupRow row = RowOfLetter(read);
  // The line is copied as the chooser saw it, so an index card is kept without its trailing blanks
  // and the row does not point into the caller's text.
  row.line = std::string(read);
  return row;
}

}  // namespace pl::decks
