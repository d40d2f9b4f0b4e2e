#include "project/decks/project_card_groups.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/odb.h"
#include "platform/lists/cpl_string.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_output.h"
#include "platform/util/quoted_value.h"
#include "project/decks/card_group_rows.h"
#include "project/decks/card_grouping.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/group_card_codes.h"
#include "project/decks/number_field_watch.h"

namespace {

// The groups in the order "Card Summary" lists them.
constexpr std::array<const char*, 20> kGroups = {
    "T Cards",  "I Cards",  "R Cards",  "A Cards",    "X Cards", "Input Units", "Output Units",
    "G Cards",  "CD Cards", "CS Cards", "EN Cards",   "ER Cards", "DRWG Cards", "W Cards",
    "PD Cards", "PS Cards", "PC Cards", "U Cards",    "GP Cards", "PB Cards"};

std::size_t GroupIndex(std::string_view group) {
  for (std::size_t i = 0; i < kGroups.size(); ++i) {
    if (group == kGroups[i]) return i;
  }
  return kGroups.size();
}

// The state of one run over a deck.
struct GroupingRun {
  std::array<int, kGroups.size()> counters{};
  int unknown = 0;
  CplString object;
  CplString last_group;
  int last_set = 0;
  unsigned int entry_counter = 0;
};

// `format` with the card for its "%s".
std::string WithCard(const char* format, const std::string& card) {
  const int size = std::snprintf(nullptr, 0, format, card.c_str());
  if (size <= 0) return format;
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, card.c_str());
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// Notes a card of a known letter that no row takes: a card of a kind the
// deck is read by, damaged so that its values would be passed over ("G
// PIPE7", "T 6"), but for the scheduler deck's cards, which are another
// deck's. What the row's message tells of it follows the card's code as
// written, up to the last column its choice looked at.
void NoteOddCard(const pl::decks::CardGroupRow& row) {
  if (!pl::decks::IsNotingFields() || pl::decks::IsScheduleDeckCard(row.line)) return;
  const std::string_view line = row.line;
  const std::size_t through = std::min(static_cast<std::size_t>(row.chosen_through), line.size());
  const std::size_t first = pl::decks::PlaceOnCard(line, 1).column;
  const std::size_t last = pl::decks::PlaceOnCard(line, through).column;
  const std::string_view message = row.message;
  std::string said(message.substr(0, message.find("\n")));
  if (said.ends_with('.')) said.pop_back();
  pl::decks::NoteCardFault(line, (first == last ? "column " + std::to_string(first)
                                                : "columns " + std::to_string(first) + "-" + std::to_string(last)) +
                                     ": " + pl::util::QuotedValue(line.substr(0, through)) +
                                     " is the code of no kind of card (" + said + ")");
}

// Notes a card of no known letter that is a card of a kind the deck is read
// by with its first column damaged: its code begun after blanks, or its
// code letter in lower case ("  X4 LOCN", "g EQUIP"). Cards of the other
// letters, other decks' cards, are only counted.
void NoteDamagedCodeLetter(std::string_view card) {
  if (!pl::decks::IsNotingFields()) return;
  const std::size_t at = std::min(card.find_first_not_of(' '), card.size());
  std::string repaired(card.substr(at));
  if (repaired.empty()) return;
  const bool lower = repaired.front() >= 'a' && repaired.front() <= 'z';
  if (at == 0 && !lower) return;
  if (lower) repaired.front() = static_cast<char>(repaired.front() - 'a' + 'A');
  const pl::decks::CardGroupRow row = pl::decks::ChooseCardGroupRow(repaired);
  if (row.action != pl::decks::CardAction::kGroup && row.action != pl::decks::CardAction::kSeveralSets &&
      row.action != pl::decks::CardAction::kUnitTypes) {
    return;
  }
  // The code as its kind's writers write it, or the card's first word.
  const std::optional<std::string> code = pl::decks::GroupCardCode(row.object, row.card);
  const std::size_t length = code && !code->empty() ? code->size() : std::min(repaired.find(' '), repaired.size());
  const std::string quoted = pl::util::QuotedValue(card.substr(at, length));
  if (at > 0) {
    pl::decks::NoteCardFault(card, (at == 1 ? "column 1" : "columns 1-" + std::to_string(at)) +
                                       ": blanks stand before the card's code " + quoted);
  } else {
    pl::decks::NoteCardFault(card, "column 1: the card's code " + quoted + " begins in lower case");
  }
}

// Without a file the card is read, and nothing stored or shown.
void GroupCard(GroupingRun& run, std::string_view card, CplODB* file, int units) {
  const pl::decks::CardGroupRow row = pl::decks::ChooseCardGroupRow(card);
  // An index card is read without the blanks around it.
  std::optional<pl::decks::CardPiece> stripped;
  if (row.line != card) stripped.emplace(card, row.line, 1, card.find(row.line));
  switch (row.action) {
    case pl::decks::CardAction::kSkip: return;
    case pl::decks::CardAction::kUnknown:
      NoteDamagedCodeLetter(card);
      ++run.unknown;
      return;
    case pl::decks::CardAction::kMessage:
      NoteOddCard(row);
      if (file != nullptr) m_printf("%s", WithCard(row.message, row.line).c_str());
      return;
    case pl::decks::CardAction::kOutputLine:
      NoteOddCard(row);
      if (file != nullptr) pl::ui::WriteText(WithCard(row.message, row.line));
      return;
    default: break;
  }
  int& counter = run.counters[GroupIndex(row.group)];
  if (row.action == pl::decks::CardAction::kUnitTypes) {
    GenericLineProcessAndGroup_ForM24s(counter, row.group, run.object, run.last_set, row.line.c_str(), file, units);
    return;
  }
  if (!row.keeps_object) run.object = row.object.c_str();
  if (row.action == pl::decks::CardAction::kSeveralSets) {
    GenericLineProcessAndGroup_For_Multiple_Entry_Sets_On_One_Line(
        counter, row.group, run.last_group, run.object, row.numbered ? 1 : 0, row.set, run.last_set,
        run.entry_counter, row.line.c_str(), file, units, row.skip_leading_blanks ? 1 : 0, row.card, row.sets,
        row.sets_start, row.sets_width);
    return;
  }
  GenericLineProcessAndGroup(counter, row.group, run.last_group, run.object, row.numbered ? 1 : 0, row.set,
                             run.last_set, run.entry_counter, row.line.c_str(), file, units,
                             row.skip_leading_blanks ? 1 : 0, row.card);
}

void PrintTotals(int unknown) {
  std::string totals;
  if (unknown == 0) {
    totals = "\n";
  } else {
    totals = "\n\n-------------------------------\nNumber of Unknown Entries = " + std::to_string(unknown) +
             ".\n-------------------------------\n";
  }
  // The count is the library's, not this run's: it goes on from call to call.
  totals += "Number of Items Written: " + std::to_string(pl::decks::ValuesWrittenToGroupEntries()) + ".\n";
  pl::ui::WriteText(totals);
}

void GroupCards(GroupingRun& run, const CStrList& cards, CplODB* file, int units) {
  for (const std::string& text : cards.Texts()) {
    std::string card = text;
    std::erase(card, '\r');
    GroupCard(run, card, file, units);
  }
}

}  // namespace

void pl::decks::ReadProjectCards(const CStrList& cards, int units) {
  GroupingRun run;
  GroupCards(run, cards, nullptr, units);
}

int ProcessProjectCardUsingGroups(CStrList* cards, CplODB* file, int units) {
  pl::ui::WriteText("Progress Status: ");
  if (cards == nullptr || file == nullptr) {
    m_printf("Null passed in as one of the required parameters!.\nIn .ProcessProjectCard.\n");
    return 1;
  }
  GroupingRun run;
  GroupCards(run, *cards, file, units);
  PrintTotals(run.unknown);

  file->CreateObject("Card Summary");
  for (std::size_t i = 0; i < kGroups.size(); ++i) {
    file->SetValue("Card Summary", kGroups[i], std::to_string(run.counters[i]).c_str(), 0, 0);
  }
  return 1;
}
