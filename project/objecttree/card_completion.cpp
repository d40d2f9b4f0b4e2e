/*
 * Overwrites fixed-column fields on one card within a text of newline-separated cards and returns
 * the result as a new string. Both entry points find their card, lift it out as a string of its
 * own, write columns through Put and PutColumn, and join it again with the text around it.
 * CompleteComponentCards steps over leading remark cards and takes the next card;
 * CompleteAreaCards searches for the first card with a given beginning. Nothing is kept between
 * calls.
 */
#include "project/objecttree/card_completion.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pl::objecttree {
namespace {

// The engine reads component cards 96 columns wide.
constexpr std::size_t kComponentCardWidth = 96;

// `first` counts from 1, so {70, 5} covers string indices 69 to 73.
struct Field {
  std::size_t first;
  std::size_t width;
};
constexpr Field kOrderField{70, 5};
constexpr Field kTitleField{43, 24};
constexpr Field kGroupField{70, 2};
constexpr Field kReferenceField{79, 2};
constexpr std::size_t kModelFlagColumn = 21;
constexpr std::size_t kSizingFlagColumn = 37;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void Put(std::string& card, Field field, std::string_view text) {
  const std::size_t end = field.first - 1 + field.width;
  if (card.size() < end) card.resize(end, ' ');
  // Blanking the whole width first clears what a shorter value would leave behind: "7" over
  // "99999" gives "7    ", not "79999".
  card.replace(field.first - 1, field.width, std::string(field.width, ' '));
  // A card is one line: a value's text ends at its first line break.
  const std::string_view cut = text.substr(0, std::min(field.width, text.find_first_of("\r\n")));
  card.replace(field.first - 1, cut.size(), cut);
}

void PutColumn(std::string& card, std::size_t column, char value) {
  if (card.size() < column) card.resize(column, ' ');
  card[column - 1] = value;
}

// A slot's text as the C rule of atoi reads it, written "%d".
std::string NumberText(const std::string& text) { return std::to_string(std::atoi(text.c_str())); }

}  // namespace

std::string CompleteComponentCards(std::string_view text, const ComponentCardValues& values) {
  std::size_t at = 0;
  std::string remarks;
  while (at < text.size() && text[at] == 'R') {
    const std::size_t end = text.find('\n', at);
    // A last remark without a line break has no card after it, so the text goes back as it came.
    if (end == std::string_view::npos) return std::string(text);
    remarks.append(text.substr(at, end - at + 1));
    at = end + 1;
  }
  if (at >= text.size()) return std::string(text);
  const std::size_t end = text.find('\n', at);
  std::string card(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
  const std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

  if (card.size() < kComponentCardWidth) card.resize(kComponentCardWidth, ' ');
  if (StartsWith(card, "Q")) {
    if (values.order) Put(card, kOrderField, NumberText(*values.order));
    if (values.pid_attached) {
      PutColumn(card, kModelFlagColumn, '1');
    } else if (values.volumetric_attached) {
      PutColumn(card, kModelFlagColumn, '2');
    }
    // `rest` starts just past this card's line break, so only the very next card is tested.
    if (StartsWith(rest, "SD")) PutColumn(card, kSizingFlagColumn, '4');
  }
  std::string completed = remarks;
  completed += card;
  // The break is written even when the card ended the text without one.
  completed += '\n';
  completed.append(rest);
  return completed;
}

std::string CompleteAreaCards(std::string_view deck, std::string_view code, const AreaCardValues& values) {
  // Only the first card of the code changes; every other byte of the deck
  // comes back as it was.
  for (std::size_t at = 0; at < deck.size();) {
    std::size_t end = deck.find('\n', at);
    if (end == std::string_view::npos) end = deck.size();
    std::size_t card_end = end;
    // A carriage return stays outside the card, so padding and fields land before it and the line
    // keeps its ending.
    if (card_end > at && deck[card_end - 1] == '\r') --card_end;
    std::string card(deck.substr(at, card_end - at));
    if (StartsWith(card, code)) {
      if (values.title) Put(card, kTitleField, *values.title);
      if (values.group) Put(card, kGroupField, NumberText(*values.group));
      if (values.reference) Put(card, kReferenceField, NumberText(*values.reference));
      std::string completed(deck);
      completed.replace(at, card_end - at, card);
      return completed;
    }
    at = end + 1;
  }
  return std::string(deck);
}

}  // namespace pl::objecttree
