// The component deck: a "Q" card and the category card, the component's
// continuation cards labelled by number, its remark cards, and the cards of
// its installation-bulk (class 7215) and NB0 (class 7235) templates for
// slots of those templates.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/decks/card_columns.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_texts.h"
#include "project/decks/card_writers.h"
#include "project/decks/deck_writer_hooks.h"
#include "project/decks/field_layout.h"
#include "project/decks/set_value_cards.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace pl::decks {
namespace {

constexpr unsigned long kBulkTemplateClass = 7215;
constexpr unsigned long kNb0TemplateClass = 7235;
// A model splits here: "BC  CONCRETE" has the category "BC  " and the item type "CONCRETE".
constexpr std::size_t kCategoryLength = 4;

// The model key of a project object, else the start of the object's name.
std::string ModelOf(CplValueObject& object) {
  if (std::optional<std::string> model = ProjectObjectModel(object)) return *model;
  return std::string(std::string_view(object.ObjectName()).substr(0, kModelKeyLength));
}

// The template of another class for this object: the object's class is
// that class for the lookup only, and is restored on every path.
CplTemplate* TemplateAs(CplValueObject& object, unsigned long class_id) {
  // Takes the old class id before SetClassId below changes it, and its destructor puts it back on
  // the early return as well.
  struct ClassGuard {
    CplValueObject& object;
    unsigned long saved;
    ~ClassGuard() { object.SetClassId(saved); }
  } guard{object, object.ClassId()};
  object.SetClassId(class_id);
  CplTemplate* found = nullptr;
  if (CplTemplateList::GetATemplate(&object, &found) == 0 || found == nullptr || found->IsValid() == 0) return nullptr;
  return found;
}

// Slots with these beginnings are not looked up in the bulk and NB0 templates. The match is on the
// prefix and on exact case, so longer names such as "TypeX" are left out too.
bool IsBulkCandidate(std::string_view name) {
  for (const char* prefix : {"__", "cards", "Title", "Type"}) {
    if (name.starts_with(prefix)) return false;
  }
  return true;
}

Card CategoryCard(const std::string& code, const std::string& model, const CategoryRule& rule) {
  Card card = CodeCard(code);
  // The column counts from 1, and a value of 0 means that the category card shows no item type.
  // The text replaces as many characters as it has, which keeps the card's length.
  if (rule.itemTypeColumn > 0 && model.size() > kCategoryLength) {
    const std::string type = model.substr(kCategoryLength, kItemTypeWidth);
    card.text.replace(static_cast<std::size_t>(rule.itemTypeColumn - 1), type.size(), type);
  }
  return card;
}

// The card groups are collected apart because slots come in the object's order, not in deck order.
// The NB0 list starts with one bare card, so Assemble can look at its front even when no slot went
// there.
struct ComponentLists {
  Cards component;
  Cards bulk;
  Cards nb0{CodeCard("NB0")};
  Cards remarks;
};

// The card index the field went to; none when it went to none.
std::optional<std::size_t> PlaceComponent(Cards& cards, const FieldLayout& layout, const std::string& field,
                                          int label_base, const std::string& code) {
  // Here the layout's card number is the index itself, so 1 is the category card; the limit stops
  // an index past the last allowed card.
  if (layout.cardNumber >= kMaxComponentCards) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(layout.cardNumber);
  InsertComponentCard(cards, k, label_base, code);
  PlaceField(cards[k], layout, field, Placement::kComponent);
  return k;
}

// The deck: remarks, component cards with the bulk cards before the first
// that begins with a digit, then the NB0 cards.
std::string Assemble(ComponentLists& lists, bool fetched) {
  // The cards are moved out of `lists`, which must not be used for another deck afterwards.
  Cards deck = std::move(lists.remarks);
  // When the templates were not fetched there are no bulk cards, so they count as placed from the
  // start.
  bool bulk_placed = !fetched;
  for (Card& card : lists.component) {
    if (!bulk_placed && card.text[0] >= '0' && card.text[0] <= '9') {
      std::move(lists.bulk.begin(), lists.bulk.end(), std::back_inserter(deck));
      bulk_placed = true;
    }
    deck.push_back(std::move(card));
  }
  if (fetched) {
    CplString first(lists.nb0.front().text.c_str());
    first.Trim();
    // A bare "NB0" is three characters long after the trim, so the group goes into the deck only
    // when its first card carries something more.
    if (first.IsBlank() == 0 && first.GetLength() > 3) deck.insert(deck.end(), lists.nb0.begin(), lists.nb0.end());
  }
  return JoinCards(deck);
}

}  // namespace

void PlaceItemName(Card& naming_card, CplValueObject& object) {
  const std::string_view object_name = object.ObjectName() != nullptr ? object.ObjectName() : "";
  if (object_name.size() <= kModelKeyLength) return;
  PlaceItemName(naming_card, object_name.substr(kModelKeyLength));
}

// Fills the name field only while it is blank, so a name that came from a slot wins. The columns
// are counted from 1 with both ends included: 21 to 30 gives offset 20 and width 10. A longer name
// is cut to the width, and the card is marked as written so that it counts as used.
void PlaceItemName(Card& naming_card, std::string_view name) {
  const auto columns = ItemNameColumns(naming_card.text);
  if (!columns || columns->second > naming_card.text.size()) return;
  const std::size_t first = columns->first - 1;
  const std::size_t width = columns->second - columns->first + 1;
  if (naming_card.text.find_first_not_of(' ', first) < first + width) return;
  const std::string_view shown = name.substr(0, width);
  naming_card.text.replace(first, shown.size(), shown);
  naming_card.written = true;
}

std::string EquipmentClassOf(CplValueObject& object) {
  CplSlot equipment_class;
  if (object.GetValue("CpEquipmentClass", equipment_class) == 0 || equipment_class.IsText() == 0) return {};
  return equipment_class.Text();
}

// Goes through the object's slots once. A slot the component's own template knows goes to a remark
// or a component card; another one is tried on the bulk template and on the NB0 template, and may
// land on both. An invalid object, or a category without a rule, gives an untouched result instead
// of an empty deck.
DeckResult ComponentDeck(CplValueObject& object, CplTemplate& slot_template) {
  if (object.IsValid() == 0) return DeckResult::Untouched();
  const std::string model = ModelOf(object);
  CplString category(model.substr(0, kCategoryLength));
  // Rules are looked up by the trimmed category, so "BC  " is found as "BC".
  category.TrimRight();
  const CategoryRule* rule = FindCategoryRule(category.str());
  if (rule == nullptr) return DeckResult::Untouched();
  std::string code = category.str();
  if (rule->withEquipmentClass) code += EquipmentClassOf(object);

  ComponentLists lists;
  lists.component = {CodeCard("Q"), CategoryCard(code, model, *rule)};
  WriterLayouts layouts(slot_template);
  bool fetched = false;
  CplTemplate* bulk_template = nullptr;
  CplTemplate* nb0_template = nullptr;
  SetValueFields set_values;
  for (const std::string& name : SlotNamesOf(object)) {
    if (name.empty()) continue;
    bool known = false;
    const auto layout = layouts.Find(name, known);
    if (known) {
      // A slot that is known but has no place ends here and is not offered to the other templates.
      if (!layout) continue;
      const auto field = FormatFieldValue(object, name.c_str(), *layout);
      if (!field) continue;
      if (IsRemarkSlot(name.c_str())) {
        lists.remarks.push_back(RemarkCard(*field, layout->cardPos));
      } else if (const auto k = PlaceComponent(lists.component, *layout, *field, rule->labelBase, code)) {
        set_values.Placed(lists.component, *k, name, object, *layout);
      }
      continue;
    }
    if (!IsBulkCandidate(name)) continue;
    // Fetched on the first slot that needs them and then kept, even when null, so the class switch
    // happens once per deck at most.
    if (!fetched) {
      bulk_template = TemplateAs(object, kBulkTemplateClass);
      nb0_template = TemplateAs(object, kNb0TemplateClass);
      fetched = true;
    }
    if (bulk_template != nullptr && bulk_template->HasSlot(name.c_str()) != 0) {
      const auto bulk_layout = GetFieldLayout(*bulk_template, name.c_str());
      const auto field = bulk_layout ? FormatFieldValue(object, name.c_str(), *bulk_layout) : std::nullopt;
      if (const auto k = field ? PlaceComponent(lists.bulk, *bulk_layout, *field, 0, code) : std::nullopt) {
        set_values.Placed(lists.bulk, *k, name, object, *bulk_layout);
      }
    }
    if (nb0_template != nullptr && nb0_template->HasSlot(name.c_str()) != 0) {
      const auto nb0_layout = GetFieldLayout(*nb0_template, name.c_str());
      const auto field = nb0_layout ? FormatFieldValue(object, name.c_str(), *nb0_layout) : std::nullopt;
      // Unlike the component cards, NB0 cards are numbered from 1: card 3 goes to index 2, and 0
      // is refused.
      if (field && nb0_layout->cardNumber > 0 && nb0_layout->cardNumber <= kMaxComponentCards) {
        const std::size_t k = static_cast<std::size_t>(nb0_layout->cardNumber - 1);
        NB_InsertAdditionalBlankCard(lists.nb0, k, "NB0");
        PlaceField(lists.nb0[k], *nb0_layout, *field, Placement::kBulk);
        set_values.Placed(lists.nb0, k, name, object, *nb0_layout);
      }
    }
  }
  // Runs after the slots, so the object's own name only fills a field they left blank.
  PlaceItemName(lists.component[1], object);
  // Comes before the removal below, while the cards still have the indexes given to Placed.
  set_values.Check();
  RemoveUnwrittenCards(lists.component);
  RemoveUnwrittenCards(lists.bulk);
  return DeckResult::Written(Assemble(lists, fetched));
}

}  // namespace pl::decks
