// The default deck of a new area and the area type and plot values on its
// "U10" card (columns 11-16 the type, 17-21, 22-26 and 27-30 the values).
#include "project/decks/area_cards.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/lists/text_compare.h"
#include "platform/util/string_lib.h"
#include "project/decks/card_pieces.h"

namespace {

// The width does not count the line break, so a card made here takes 81 characters in the deck.
constexpr std::size_t kAreaCardWidth = 80;
// The blanks are part of the search text: a card whose code is followed by other characters within
// the first eight columns is not taken for this one.
constexpr std::string_view kU10Card = "U10     ";
constexpr std::size_t kTypeLength = 6;

struct Field {
  std::size_t column;  // from 1
  std::string_view text;
};

// Overwrites a blank card in place, so the columns between the fields stay blank. A field at
// column 11 goes to offset 10. A field has to end within the 80 columns, or the replacement would
// lengthen the card.
std::string MakeCard(std::string_view code, std::initializer_list<Field> fields) {
  std::string card(kAreaCardWidth, ' ');
  card.replace(0, code.size(), code);
  for (const Field& field : fields) card.replace(field.column - 1, field.text.size(), field.text);
  return card + "\n";
}

struct AreaValues {
  // -1 stands for a blank field, which keeps it apart from a 0 that is really on the card.
  int values[3] = {-1, -1, -1};
  std::string type;
};

// The card's field, however short the deck is after it.
std::string_view FieldAt(std::string_view card, std::size_t offset, std::size_t length) {
  return offset < card.size() ? card.substr(offset, length) : std::string_view();
}

// A field that reads 0 without holding a "0" is blank: -1.
int FieldValue(std::string_view field) {
  // "50   " gives 50 and "0    " gives 0, but a blank field also reads as 0 and is told apart by
  // having no '0' in it.
  const long value = pl::facade::LeadingNumber(field);
  if (value == 0 && field.find('0') == std::string_view::npos) return -1;
  return static_cast<int>(value);
}

// The "U10" card from its code to its line break (or the deck's end).
std::string_view FindU10Card(std::string_view deck) {
  const std::size_t start = deck.find(kU10Card);
  if (start == std::string_view::npos) return {};
  const std::size_t end = deck.find('\n', start);
  // The result is a view into the caller's deck, not a copy. UpdateAreaCards relies on this to
  // find the place where it writes.
  return deck.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool ReadAreaValues(std::string_view deck, AreaValues& values) {
  const std::string_view card = FindU10Card(deck);
  if (card.empty()) return false;
  // Offsets count from 0, so columns 11, 17, 22 and 27 become 10, 16, 21 and 26. The type keeps
  // its padding blanks.
  values.type = std::string(FieldAt(card, 10, kTypeLength));
  values.values[0] = FieldValue(FieldAt(card, 16, 5));
  values.values[1] = FieldValue(FieldAt(card, 21, 5));
  values.values[2] = FieldValue(FieldAt(card, 26, 4));
  return true;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string ValueText(int value) { return value <= -1 ? std::string() : std::to_string(value); }

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool Is(std::string_view type, std::string_view name) { return pl::lists::CompareNoCase(type, name) == 0; }

}  // namespace

// Any value but 0 chooses "15" for both plot fields. The third value, columns 27-30, is left
// blank. The returned text is a duplicate that the caller releases with CplStringLib::Free.
char* pl::decks::GetNewAreaCards(int fifteen) {
  const std::string_view plot = fifteen != 0 ? "15" : "50";
  const std::string deck = MakeCard("U01", {{73, "1"}}) + MakeCard("U02", {}) + MakeCard("U03", {{41, "-0"}}) +
                           MakeCard("U04", {{66, "PILE"}}) + MakeCard("U05", {{12, "0"}}) +
                           MakeCard("U06", {{12, "01"}}) + MakeCard("U07", {{12, "010"}}) + MakeCard("U08", {}) +
                           MakeCard("U09", {}) + MakeCard("U10", {{11, "GRADE"}, {17, plot}, {22, plot}});
  return CplStringLib::Duplicate(deck.c_str());
}

// Returns 0 without touching the outputs when there is no deck or no card. Otherwise type, if
// given, needs room for seven characters: up to six from the card and the terminator.
int pl::decks::GetAreaCardValues(char* deck, int& first, int& second, int& third, char* type) {
  AreaValues values;
  if (deck == nullptr || !ReadAreaValues(deck, values)) return 0;
  first = values.values[0];
  second = values.values[1];
  third = values.values[2];
  if (type != nullptr) std::memcpy(type, values.type.c_str(), values.type.size() + 1);
  return 1;
}

// Reads the present fields, lays the given ones over them and writes the result back in place, so
// the deck keeps its length. It returns 0, with the deck unchanged, when the card is missing or
// too short.
int pl::decks::UpdateAreaCards(char* deck, int first, int second, int third, char* type) {
  if (deck == nullptr) return 0;
  AreaValues values;
  ReadAreaValues(deck, values);
  const int given[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    // A value of 0 or less means no change: the value on the card stays, and a field cannot be
    // blanked this way.
    if (given[i] > 0) values.values[i] = given[i];
  }
  if (type != nullptr && *type != '\0') {
    std::string new_type(type);
    // For a type of blanks alone the search finds nothing, and npos + 1 is 0, so the whole text is
    // erased. It then matches no known name and the type is cleared.
    new_type.erase(new_type.find_last_not_of(' ') + 1);
    if (Is(new_type, "GRADE") || Is(new_type, "PAD")) {
      values.type = new_type;
      // These two types carry no third value, so it is blanked even when the caller gave one: PAD
      // with 12 leaves columns 27-30 empty.
      values.values[2] = -1;
    } else if (Is(new_type, "OPEN") || Is(new_type, "EXOPEN")) {
      values.type = new_type;
    } else {
      values.type.clear();
    }
  }
  // The widths 6, 5, 5 and 4 add up to the 20 characters of columns 11 to 30, and the padding
  // wipes what stood there before.
  std::string fields = Padded(values.type, kTypeLength) + Padded(ValueText(values.values[0]), 5) +
                       Padded(ValueText(values.values[1]), 5) + Padded(ValueText(values.values[2]), 4);
  const std::string_view card = FindU10Card(deck);
  if (card.empty()) return 0;
  // The fields are written within the card, never into the next one.
  const std::size_t room = card.size() > 10 ? card.size() - 10 : 0;
  if (fields.size() > room) {
    // A card cut short may still hold the fields without their outer blanks: PAD with no values
    // shrinks from 20 characters to 3 and fits a room of 4.
    fields = Trimmed(fields);
    if (fields.size() > room) return 0;
  }
  char* const at = deck + (card.data() - deck) + 10;
  std::memcpy(at, fields.data(), fields.size());
  return 1;
}
