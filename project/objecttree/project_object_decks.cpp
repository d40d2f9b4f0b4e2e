// CplProjectObject: an item's card deck and its slots kept in step. Commit
// writes the deck from the slots (a component's by its template, an area's
// with its index sets' cards after its own, a pipeline area's); exploding
// derives the slots from the stored deck again.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/decks/card_pieces.h"
#include "project/decks/card_processors.h"
#include "project/decks/cpl_text_specs_file.h"
#include "project/decks/create_cards.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/object_cards.h"
#include "project/decks/project_card_groups.h"
#include "project/objecttree/area_index_sets.h"
#include "project/objecttree/explosion_templates.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stored_decks.h"
#include "project/objecttree/upper_part_hooks.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kEmlItemClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kUclItemClass;
using pl::objecttree::StoredDeck;

constexpr const char* kReferenceNumber = "__pl__REFERENCE_NUMBER";
// An object name is a 14-character model followed by the item's own name.
constexpr std::size_t kModelLength = 14;
// The work files the deck editor leaves behind.
constexpr const char* kEditorWorkFiles[] = {"ZYR10000", "ZYR10111", "ZYR102OK"};

bool IsComponent(unsigned long class_id) { return pl::classes::IsProjectComponentClass(class_id) != 0; }

int StoreDeck(CplProjectObject& object, const std::string& deck) {
  return pl::decks::SetObjectCards(object.FnWithPath().c_str(), object.ObjectName(), deck.c_str());
}

// The deck the object's template gives, whole; none when there is no
// template or no deck.
std::optional<std::string> TemplateDeck(CplProjectObject& object) {
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(&object, &slot_template) == 0 || slot_template == nullptr) return std::nullopt;
  std::string deck;
  if (pl::decks::CreateCards(&object, slot_template, deck) == 0 || deck.empty()) return std::nullopt;
  return deck;
}

// Why the area cards `cards` an editor wrote to `edited` are not taken, as
// "Deck <file>, line 3: ...": a byte that is no card text, or a card whose
// value its readers cannot keep whole; none for cards read whole.
std::optional<std::string> AreaEditFault(CplTextSpecsFile& edited, const char* cards, int units) {
  struct FreeText {
    void operator()(char* text) const { CplStringLib::Free(text); }
  };
  const std::unique_ptr<char, FreeText> whole(edited.GetAllCards());
  const std::string_view text = whole ? std::string_view(whole.get()) : std::string_view();
  const std::string deck = "Deck " + std::string(edited.FileName()) + ", ";
  if (const auto fault = pl::flatfiles::DeckTextFault(text)) return deck + *fault;
  CStrList lines;
  lines.AddTextList(cards);
  pl::decks::NumberFieldWatch faults;
  pl::decks::ReadProjectCards(lines, units);
  if (const auto fault = faults.Take()) return deck + pl::decks::WhereIn(text, *fault);
  return std::nullopt;
}

}  // namespace

int CplProjectObject::saveEC() { return IsComponent(ClassId()) ? writeEC() : 0; }

int CplProjectObject::saveAC() { return ClassId() == kAreaClass ? writeAC() : 0; }

int CplProjectObject::savePC() { return ClassId() == kPipelineAreaClass ? writePC() : 0; }

int CplProjectObject::writeEC() {
  if (!IsComponent(ClassId())) return 0;
  const auto deck = TemplateDeck(*this);
  return deck ? StoreDeck(*this, *deck) : 0;
}

int CplProjectObject::writeAC() {
  if (ClassId() != kAreaClass) return 0;
  std::string own;
  if (pl::decks::CreateCards(this, nullptr, own) == 0 || own.empty()) return 0;
  CStrList lines;
  lines.AddTextList(own.c_str());
  pl::objecttree::AppendIndexSetCards(*this, lines);
  StoreDeck(*this, lines.GetTextList('\n'));
  return 1;
}

int CplProjectObject::writePC() {
  if (ClassId() != kPipelineAreaClass) return 0;
  const auto deck = TemplateDeck(*this);
  if (!deck) return 0;
  CStrList lines;
  lines.AddTextList(deck->c_str());
  return StoreDeck(*this, lines.GetTextList('\n'));
}

int CplProjectObject::ExplodeCards() {
  const unsigned long class_id = ClassId();
  if (IsComponent(class_id)) {
    std::string deck = StoredDeck(*this, "cards").value_or("");
    // Bulk cards split off by an earlier explosion go back behind the deck,
    // so that they are built again rather than lost with the old bulks.
    const std::string bulks = pl::decks::HasObjectNBCards(FnWithPath().c_str(), ObjectName())
                                  ? StoredDeck(*this, "__$$__ALL_NB_CARDS_").value_or("")
                                  : "";
    if (!bulks.empty() && !pl::objecttree::HasBulkCards(deck)) {
      if (!deck.empty() && deck.back() != '\n') deck += '\n';
      deck += bulks;
    }
    if (IsValid() == 0) return 0;
    if (ReplaceComponentDeck(deck)) {
      ExplodeStoredBulkCards(deck);
    } else {
      explodeNBs();
    }
    return 1;
  }
  if (class_id == kAreaClass) {
    explodeAC();
    return 1;
  }
  return 0;
}

int CplProjectObject::updViaC(const char* cards) {
  if (IsValid() == 0) return 0;
  const unsigned long class_id = ClassId();
  if (IsComponent(class_id)) {
    if (cards == nullptr) {
      CStrList first;
      CStrList second;
      loadEC(&first, &second);
      return 1;
    }
    ReplaceComponentDeck(cards);
    return 1;
  }
  if (class_id != kAreaClass && class_id != kPipelineAreaClass) return 0;
  if (cards != nullptr) StoreDeck(*this, cards);
  if (class_id == kAreaClass) {
    explodeAC();
  } else {
    explodePC();
  }
  return 1;
}

bool CplProjectObject::ReplaceComponentDeck(const std::string& deck) {
  pl::objecttree::DeleteCompNBCards(UserInstance(), ProjectName(), ScenarioName(), ObjectName());
  // A deck stored whole in its slot reads back as it was given.
  if (StoreDeck(*this, deck) == 1 && deck.size() < pl::facade::kCardPieceLimit) {
    ParseStoredDeck(deck);
    return true;
  }
  CStrList first;
  CStrList second;
  loadEC(&first, &second);
  return false;
}

int CplProjectObject::loadEC(CStrList* first, CStrList* second) {
  const std::string deck = StoredDeck(*this, "cards").value_or("");
  if (first == nullptr || second == nullptr) return 0;
  return ParseStoredDeck(deck);
}

int CplProjectObject::ParseStoredDeck(const std::string& deck) {
  if (!IsComponent(ClassId())) return 0;
  char code[kModelLength + 1] = {};
  if (getEquipmentCode(code) == 0) return 0;
  std::unique_ptr<CplTemplate> own_template;
  CplTemplate& card_template = pl::objecttree::ExplosionTemplates::ForComponent(*this, 1, own_template);
  if (card_template.IsValid() == 0) return 0;

  // The reference number of a component never changes through its cards:
  // one they changed (or removed) is written back.
  CplSlot reference;
  const bool has_reference = GetValue(kReferenceNumber, reference) != 0;
  CStrList lines;
  lines.AddTextList(deck.c_str());
  const int processed = ProcessEquipCards(&card_template, &lines, this);
  if (has_reference) {
    CplSlot after;
    if (GetValue(kReferenceNumber, after) == 0 || !(after.value() == reference.value())) {
      SetValue(kReferenceNumber, reference, 0);
    }
  }
  return processed == 1 ? 1 : 0;
}

int CplProjectObject::getEquipmentCode(char* code) {
  const unsigned long class_id = ClassId();
  const std::string name = ObjectName() != nullptr ? ObjectName() : "";
  const bool has_code =
      class_id == kUclItemClass || class_id == kEmlItemClass || (class_id == kComponentClass && name.size() > kModelLength);
  if (!has_code) return 0;
  if (code != nullptr) {
    const std::string model = name.substr(0, kModelLength);
    model.copy(code, model.size());
    code[model.size()] = '\0';
  }
  return 1;
}

void CplProjectObject::PostEdit(const char* path) {
  CplTextSpecsFile edited(path);
  char* cards = nullptr;
  if (ClassId() == kComponentClass) {
    cards = edited.GetCompCards(1, 1);
  } else if (ClassId() == kAreaClass) {
    cards = edited.GetAreaCards(1);
  }
  if (cards != nullptr) {
    // An area's cards are taken whole or not at all.
    const auto fault =
        ClassId() == kAreaClass ? AreaEditFault(edited, cards, IsUnitMetric() != 0 ? 0 : 1) : std::nullopt;
    if (fault) {
      pl::ui::WriteText(*fault + ". The area's cards are not changed.\n");
    } else {
      updViaC(cards);
    }
    CplStringLib::Free(cards);
  }
  // The work files are kept beside the object's file, never in whatever
  // directory is current.
  for (const char* work_file : kEditorWorkFiles) {
    pl::IgnoreFailure(pl::fs::RemoveFile(pl::fs::Join(Path() != nullptr ? Path() : "", work_file)),
                      "the editor may not have left it");
  }
  ProcessAllConnections();
}
