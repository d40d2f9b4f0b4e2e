// A deck of the older ZP layout into a specs deck: header card, T cards from
// the ZP header cards, a default area, the shared rewrites, and the
// code-of-accounts and pipe specification cards into their side files.
#include <array>
#include <string>
#include <string_view>

#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/conversion_files.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/convert/deck_converters.h"

namespace pl::decks {
namespace {

// The text is fixed and takes nothing from the input deck. Columns count from 1, so "PCOST" fills
// columns 1 to 5.
std::string ProjectHeaderCard() {
  std::string card(80, ' ');
  Put(card, 1, "PCOST");
  Put(card, 7, "ITEM");
  Put(card, 12, "DX+");
  Put(card, 21, "SYSTEM");
  Put(card, 27, "QMRT");
  Put(card, 38, "R");
  Put(card, 58, "REPORT");
  Put(card, 75, "PROJID");
  return card;
}

// Builds ten U cards and passes them through WriteCard like converted cards, so they land in the
// deck at the point of the call. The caller must therefore call this before it writes the card the
// area has to precede.
void WriteDefaultArea(RewriteRun& run, std::string_view units) {
  std::array<std::string, 10> cards;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i] = std::string(80, ' ');
    // Indexes 0 to 8 give "U01" to "U09"; index 9 needs its own text because the "U0" prefix would
    // make it "U010".
    Put(cards[i], 1, i < 9 ? "U0" + std::to_string(i + 1) : "U10");
  }
  Put(cards[0], 10, "Main Area");
  Put(cards[0], 43, "Main Area");
  Put(cards[0], 70, "1");
  Put(cards[0], 73, "1");
  Put(cards[2], 41, "-0");
  Put(cards[4], 12, "0");
  // The grade depends on the units in force at the call: "15" for METRIC, "50" otherwise, set at
  // columns 17 and 22 of the U10 card.
  const std::string_view grade = units == "METRIC" ? "15" : "50";
  Put(cards[9], 11, "GRADE");
  Put(cards[9], 17, grade);
  Put(cards[9], 22, grade);
  for (const std::string& card : cards) WriteCard(run, card);
}

// Cards that describe the whole project; the default area goes after them.
bool IsProjectLevel(std::string_view card) {
  const char first = Col(card, 1);
  return first == 'A' || first == 'X' || first == 'M' || first == 'G' || first == 'W' || first == 'I' ||
         Begins(card, "ER");
}

// The latest ZP header card of each kind (1, 2, 5, 6); blank until one comes.
struct ZpHeaders {
  // A kind that never comes still has a card to cut columns from, so WriteTCards needs no test for
  // a missing header.
  std::string zp1 = NormaliseCard("");
  std::string zp2 = zp1;
  std::string zp5 = zp1;
  std::string zp6 = zp1;
};

// Builds each T card by copying column ranges out of the kept header cards, as kFields lists them.
// All five cards are written, even when their headers are still blank.
void WriteTCards(RewriteRun& run, const ZpHeaders& headers) {
  struct Field {
    int t_card;
    int to;
    const std::string ZpHeaders::*from;
    int first;
    int last;
  };
  // A row reads: T card, column to write at, header card, first and last column to copy. The first
  // row moves columns 9 to 68 of zp1, 60 characters, to columns 7 to 66 of "T 1". Columns 8 to 15
  // of zp2 go to "T 2" twice, at 35 and at 43.
  static constexpr Field kFields[] = {
      {1, 7, &ZpHeaders::zp1, 9, 68},   {2, 7, &ZpHeaders::zp1, 69, 70},  {2, 12, &ZpHeaders::zp2, 63, 68},
      {2, 32, &ZpHeaders::zp2, 5, 7},   {2, 35, &ZpHeaders::zp2, 8, 15}, {2, 43, &ZpHeaders::zp2, 8, 15},
      {2, 67, &ZpHeaders::zp2, 16, 23}, {2, 75, &ZpHeaders::zp1, 72, 77}, {3, 7, &ZpHeaders::zp6, 5, 11},
      {3, 17, &ZpHeaders::zp6, 12, 15}, {3, 22, &ZpHeaders::zp5, 38, 44}, {3, 32, &ZpHeaders::zp5, 45, 48},
      {3, 51, &ZpHeaders::zp6, 16, 22}, {3, 61, &ZpHeaders::zp6, 23, 26}, {3, 66, &ZpHeaders::zp6, 27, 33},
      {3, 76, &ZpHeaders::zp6, 34, 37}, {4, 7, &ZpHeaders::zp6, 49, 55}, {4, 17, &ZpHeaders::zp6, 56, 59},
      {4, 66, &ZpHeaders::zp6, 38, 44}, {4, 76, &ZpHeaders::zp6, 45, 48}, {5, 7, &ZpHeaders::zp2, 25, 32},
      {5, 17, &ZpHeaders::zp2, 58, 61}, {5, 27, &ZpHeaders::zp2, 34, 39}, {5, 37, &ZpHeaders::zp2, 41, 56},
  };
  for (int t_card = 1; t_card <= 5; ++t_card) {
    std::string card(80, ' ');
    Put(card, 1, "T " + std::to_string(t_card));
    for (const Field& field : kFields) {
      if (field.t_card == t_card) Put(card, field.to, Cols(headers.*field.from, field.first, field.last));
    }
    // The only copied field of this card ends at column 66, so columns 70 to 72 are free.
    if (t_card == 1) Put(card, 70, "129");
    // The card code is never blank, so a last character is always found and a card without fields
    // shrinks to its code.
    card.erase(card.find_last_not_of(' ') + 1);
    WriteCard(run, card);
  }
}

// The lines "COA.DAT" takes for an "A1 " or "A2 " card: the card, split into
// the current definition and allocation cards where it holds them.
std::string CodeOfAccountsLines(std::string card) {
  std::string lines;
  std::string extra;
  if (Begins(card, "A1 ")) {
    // Columns 45 to 76 move to columns 10 to 41 of a new "A1 DEFIN" card. They must be copied
    // before the old card is blanked from column 42.
    if (!ColsBlank(card, 45, 46)) {
      std::string definition(80, ' ');
      Put(definition, 1, "A1 DEFIN");
      Put(definition, 10, Cols(card, 45, 76));
      Blank(card, 42, 80);
      extra = definition + '\n';
    }
  } else if (Col(card, 30) != 'E' && !(ColsBlank(card, 27, 28) && ColsBlank(card, 44, 45) && ColsBlank(card, 61, 62))) {
    // Each field is 14 columns wide: 27 to 40, 44 to 57 and 61 to 74. A field whose first two
    // columns are not blank moves to columns 10 to 23 of its own "A2 ALLOC" card, so a card with
    // the first and third filled gives three lines: itself and two allocations.
    for (const int field : {27, 44, 61}) {
      if (ColsBlank(card, field, field + 1)) continue;
      std::string allocation(80, ' ');
      Put(allocation, 1, "A2 ALLOC");
      Put(allocation, 10, Cols(card, field, field + 13));
      Blank(card, field, field + 13);
      extra += allocation + '\n';
    }
  }
  return card + '\n' + extra;
}

}  // namespace

// `units` is read and written: a "ZP1" card in the deck replaces the caller's value, and a refused
// deck puts it back.
int convertZPtoT(std::string_view input, std::string_view output, std::string& units,
                 std::string_view side_directory) {
  if (units != "I-P" && units != "METRIC") return 0;
  // A deck of the ZP layout has its header cards.
  auto files = OpenConversion(input, output, [](std::string_view card) { return Begins(card, "ZP"); });
  if (!files) return 0;
  SideFile code_of_accounts(side_directory, "COA.DAT");
  SideFile pipe_specs(side_directory, "PIPESPEC.DAT");
  const std::string caller_units = units;
  RewriteRun run(units == "METRIC");
  // Room for one full line per card, plus some for the cards added here; only an estimate, since
  // the string can grow.
  run.deck.reserve(files->cards.size() * (kConvertedCardColumns + 1) + 2048);
  ZpHeaders headers;
  bool project_level_seen = false;
  bool area_written = false;
  WriteCard(run, ProjectHeaderCard());

  for (std::size_t i = 0; i < files->cards.size(); ++i) {
    std::string& card = files->cards[i];
    run.line = files->lines[i];
    // The area goes in before the first "R" or "Q" card that follows a project-level card, ahead
    // of that card itself. The flag keeps it to one area in the deck.
    if (!area_written && project_level_seen && (Col(card, 1) == 'R' || Col(card, 1) == 'Q')) {
      WriteDefaultArea(run, units);
      area_written = true;
    }
    if (IsProjectLevel(card)) project_level_seen = true;

    if (Begins(card, "ZP")) {
      // ZP cards are kept, not written. The "ZP6" card sets off the T cards, so only header cards
      // read up to then reach them.
      switch (Col(card, 3)) {
        case '1':
          headers.zp1 = card;
          // Anything but "I-P" at column 72 counts as METRIC. The run's flag changes with `units`,
          // so later cards are converted in the deck's own units.
          units = ColsAre(card, 72, "I-P") ? "I-P" : "METRIC";
          run.metric = units == "METRIC";
          break;
        case '2': headers.zp2 = card; break;
        case '5': headers.zp5 = card; break;
        case '6':
          headers.zp6 = card;
          WriteTCards(run, headers);
          break;
        default: break;
      }
      continue;
    }

    ApplySharedRules(run, card);
    WritePendingKCards(run, card);
    if (IsKCard(card)) {
      ApplyExistingKCards(run, card);
      WriteCard(run, card);
      continue;
    }
    if (Begins(card, "G CI")) Blank(card, 36, 39);
    if (Begins(card, "G ST")) Blank(card, 11, 13);
    // The converted line goes to the side file and the card stays out of the deck.
    if (Begins(card, "G PIPEC")) {
      if (pipe_specs.Open()) {
        std::string line;
        convertCustSpec(1, card, line);
        pipe_specs.Append(line + '\n');
      }
      continue;
    }
    // A card leaves the deck only when its side file opens; otherwise it falls through and is
    // written with the others.
    if ((Begins(card, "A1 ") || Begins(card, "A2 ")) && code_of_accounts.Open()) {
      code_of_accounts.Append(CodeOfAccountsLines(card));
      continue;
    }
    WriteCard(run, card);
    NoteWrittenCard(run, card);
  }

  // K cards still pending after the last card have no later card to bring them out. This comes
  // before the refusal test, so a refusal set here would count as well.
  FlushPendingKCards(run);
  if (run.refusal) {
    units = caller_units;
    RefuseDeck(input, *run.refusal);
    return 0;
  }
  // Reached without an area when no "R" or "Q" card followed a project-level card; the area then
  // ends the deck.
  if (!area_written) WriteDefaultArea(run, units);
  FinishConversion(*files, run.deck, {&code_of_accounts, &pipe_specs});
  return 0;
}

}  // namespace pl::decks
