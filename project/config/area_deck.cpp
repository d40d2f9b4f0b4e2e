// The area deck: the ten area cards U01 to U10 (a module area: U10AREA and
// its U11MOD cards), each written from the area's own slots with the
// in-memory templates of its area cards when the project holds them, else
// from the area's configuration item of the card's class. A card that
// cannot be written stands as its placeholder ("U03").
#include "project/config/area_deck.h"

#include <array>
#include <string>
#include <vector>

#include "platform/lists/cpl_string.h"
#include "project/config/area_config_item.h"
#include "project/decks/card_deck.h"
#include "project/decks/create_cards.h"
#include "project/decks/process_fields.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_info.h"
#include "project/templates/cpl_template_list.h"

namespace pl::decks {
namespace {

// The first nine area cards, classes 2289 to 2297.
constexpr std::array<const char*, 9> kAreaCardCodes = {"U01TITLE", "U02EQUIP", "U03PIPE",  "U04CIVIL", "U05STEEL",
                                                       "U06INSTR", "U07ELEC",  "U08INSUL", "U09PAINT"};
constexpr unsigned long kFirstAreaCardClass = 2289;
constexpr unsigned long kAreaCardClass = 2298;
constexpr unsigned long kModuleCardClass = 2299;
// An area card is written into a buffer of this size, a module's U10AREA
// and U11MOD cards into one three cards long.
constexpr int kAreaCardSize = 321;
constexpr int kModuleCardsSize = 963;

std::string Placeholder(int card) { return (card < 10 ? "U0" : "U") + std::to_string(card); }

bool IsBlankDeck(const std::string& deck) { return CplString(deck).IsBlank() != 0; }

// An area card written from the area's own slots with an in-memory template.
std::string InMemoryCard(CplValueObject& area, CplTemplate* card_template, const char* code, int card) {
  if (card_template == nullptr) return Placeholder(card);
  ProcessFields(&area, card_template);
  char deck[kAreaCardSize] = {};
  const int written =
      CreateGenericCards(code, &area, card_template, deck, kAreaCardSize, 1, 0, 0, 0, 0, nullptr);
  return written == 0 || IsBlankDeck(deck) ? Placeholder(card) : std::string(deck);
}

// The deck of the area's configuration item of a class into a buffer of
// `size`; nothing when the item is missing.
std::optional<std::string> ItemDeck(CplProjectObject& area, unsigned long class_id, int size) {
  CplAreaConfigItem item(area, class_id, 0);
  if (item.IsValid() == 0) return std::nullopt;
  CplTemplate* item_template = nullptr;
  CplTemplateList::GetATemplate(&item, &item_template);
  std::vector<char> deck(static_cast<std::size_t>(size), '\0');
  if (CreateCards(&item, item_template, deck.data(), size) == 0) return std::string();
  return std::string(deck.data());
}

std::string ItemCard(CplProjectObject& area, unsigned long class_id, int card) {
  const auto deck = ItemDeck(area, class_id, kAreaCardSize);
  return !deck || IsBlankDeck(*deck) ? Placeholder(card) : *deck;
}

// Loads the area's slots for the writer's time when nobody has, and opens
// its file; undoes both at the end.
class AreaAtWork {
 public:
  explicit AreaAtWork(CplProjectObject& area) : m_area(area) {
    m_opened = m_area.OpenFile();
    if (m_area.IsLoaded() == 0 && !m_area.InMemory()) {
      m_area.SetLoaded(1);
      m_loaded = m_area.LoadObject() != 0;
      if (!m_loaded) m_area.SetLoaded(0);
    }
  }
  ~AreaAtWork() {
    if (m_loaded) {
      m_area.UnLoadObject();
      m_area.SetLoaded(0);
    }
    if (m_opened != 0) m_area.CloseFile(0, 0);
  }
  AreaAtWork(const AreaAtWork&) = delete;
  AreaAtWork& operator=(const AreaAtWork&) = delete;

 private:
  CplProjectObject& m_area;
  int m_opened = 0;
  bool m_loaded = false;
};

}  // namespace

DeckResult AreaDeck(CplValueObject& object) {
  auto* area = dynamic_cast<CplProjectObject*>(&object);
  if (area == nullptr || area->IsValid() == 0) return DeckResult::Untouched();
  AreaAtWork at_work(*area);
  const std::vector<CplTemplateInfo>* templates = CplProject::GetMemObjList();
  const bool in_memory = templates != nullptr && !templates->empty();
  const auto memory_template = [&](std::size_t index) -> CplTemplate* {
    return index < templates->size() ? (*templates)[index].GetTemplateInfo() : nullptr;
  };

  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kAreaCardCodes.size(); ++i) {
    const int card = static_cast<int>(i) + 1;
    if (in_memory) {
      lines.push_back(InMemoryCard(*area, memory_template(i), kAreaCardCodes[i], card));
      continue;
    }
    const auto deck = ItemDeck(*area, kFirstAreaCardClass + i, kAreaCardSize);
    if (!deck && i == 0) return DeckResult::Untouched();  // an area without its title card has no deck
    lines.push_back(!deck || IsBlankDeck(*deck) ? Placeholder(card) : *deck);
  }
  if (area->IsAreaModule() != 0) {
    const auto module = ItemDeck(*area, kModuleCardClass, kModuleCardsSize);
    if (!module) {
      lines.insert(lines.end(), {"U10", "U11MOD1", "U11MOD2"});
    } else if (!IsBlankDeck(*module)) {
      lines.push_back(*module);
    }
  } else if (in_memory) {
    lines.push_back(InMemoryCard(*area, memory_template(9), "U10AREA", 10));
  } else {
    lines.push_back(ItemCard(*area, kAreaCardClass, 10));
  }
  std::string deck;
  for (std::size_t i = 0; i < lines.size(); ++i) deck += (i > 0 ? "\n" : "") + lines[i];
  return DeckResult::Written(deck);
}

}  // namespace pl::decks
