// The compiled-in tables of the card writer: the card code and form of each
// object class, the codes of the installation-bulk decks, and the rules by
// which a component's category picks its deck code and labels.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pl::decks {

// Who writes a class's deck.
enum class DeckWriter {
  kGeneric,       // one object's fields in one card form
  kDefaultTexts,  // the generic deck after the template's "Def Text" values are set
  kCivilSteel,    // the G CIVIL / G STEEL composite
  kProjectHeader, // no cards here: the project card writer writes them
  kArea,
  kComponent,
  kUclItem,
  kBulk,
};

// A correction applied to a finished generic deck.
enum class FixUp { kNone, kProcessControl, kCostLibrary };

// How a class's cards are made and numbered.
struct CardForm {
  std::string_view code;
  std::string_view continuationCode;  // second and later cards of a full deck; empty: `code`
  int prune = 1;                      // 1: blank cards as fields need them, unwritten ones dropped
  int numbered = 0;
  int firstNumber = 0;
  int unnumberedValue = 0;  // the sequence number not written; -1 for none
  int numberOffset = 0;     // columns after the end of the code where the number starts
};

struct CardCodeRow {
  unsigned long firstClass;
  unsigned long lastClass;
  DeckWriter writer;
  CardForm form;
  FixUp fixUp = FixUp::kNone;
};

// The code card `index` (from 0) of a deck of `form` begins with: the
// form's code (after the first card its continuation code, when it has one)
// with the card's number placed in it.
std::string CodeOfCard(const CardForm& form, std::size_t index);

// The codes of the two cards of the G CIVIL / G STEEL composite.
inline constexpr std::string_view kCivilCardCode = "G CIVIL";
inline constexpr std::string_view kSteelCardCode = "G STEEL";

std::span<const CardCodeRow> CardCodeTable();
// The row of a class, or null for a class that writes no cards.
const CardCodeRow* FindCardCodeRow(unsigned long class_id);

struct NbCodeRow {
  unsigned long projectClass;
  unsigned long flatFileClass;  // 0: none
  std::string_view code;
};

std::span<const NbCodeRow> NbCodeTable();
// The NB code of an installation-bulk class; empty for another class.
std::string_view NbCode(unsigned long class_id);

// How a category (the first four characters of a model, trailing blanks
// removed) matches a rule.
enum class CategoryMatch { kStartsWith, kEquals };

struct CategoryRule {
  std::string_view category;
  CategoryMatch match;
  int labelBase;
  int itemTypeColumn;  // 0: the item type is not written
  bool withEquipmentClass = false;  // the code carries "CpEquipmentClass"
};

std::span<const CategoryRule> CategoryTable();
// The first rule the category matches, or null.
const CategoryRule* FindCategoryRule(std::string_view category);

// Every item-type field spans ten columns.
inline constexpr int kItemTypeWidth = 10;

}  // namespace pl::decks
