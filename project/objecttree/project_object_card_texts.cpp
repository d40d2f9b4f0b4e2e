// CplProjectObject: the full card text of an item as a card file holds it,
// its first card completed from the item's slots; and whether a component's
// text is complete.
#include <optional>
#include <string>

#include "platform/util/string_lib.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/decks/card_texts.h"
#include "project/objecttree/attachments.h"
#include "project/objecttree/card_completion.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stored_decks.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;

char* NewText(const std::string& text) { return CplStringLib::Duplicate(text.c_str()); }

std::optional<std::string> SlotText(CplProjectObject& item, const char* slot) {
  CplSlot value;
  CplString text;
  if (item.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return text.str();
}

// The stored deck with its first card of `code` ("U01", "GP1") completed; a
// pipeline area's card has no report group title.
char* CompletedAreaDeck(CplProjectObject& item, const char* code, bool with_title) {
  const auto deck = pl::objecttree::StoredDeck(item, "cards");
  if (!deck) return nullptr;
  pl::objecttree::AreaCardValues values;
  if (with_title) values.title = SlotText(item, "ArReportGroupTitle");
  values.group = SlotText(item, "ArReportGroupNumber");
  values.reference = SlotText(item, "ArAreaReferenceNumber");
  return NewText(pl::objecttree::CompleteAreaCards(*deck, code, values));
}

}  // namespace

char* CplProjectObject::gFC(int number, PL_SPECS_TYPE type) {
  const unsigned long class_id = ClassId();
  if (pl::classes::IsProjectComponentClass(class_id) == 0) {
    return class_id == kAreaClass ? gFAC(number, type) : gFPC(number, type);
  }
  char* text = pl::decks::GetObjectandNBCards(FnWithPath().c_str(), ObjectName());
  if (text == nullptr) return nullptr;
  pl::objecttree::ComponentCardValues values;
  values.order = ReadText("__pl__ORDER_NUMBER");
  values.pid_attached = pl::objecttree::IsPIDAttached(this) != 0;
  values.volumetric_attached = pl::objecttree::IsVolModAttached(this) != 0;
  const std::string completed = pl::objecttree::CompleteComponentCards(text, values);
  CplStringLib::Free(text);
  return NewText(completed);
}

char* CplProjectObject::gFAC(int /*number*/, PL_SPECS_TYPE /*type*/) {
  return ClassId() == kAreaClass ? CompletedAreaDeck(*this, "U01", true) : nullptr;
}

char* CplProjectObject::gFPC(int /*number*/, PL_SPECS_TYPE /*type*/) {
  return ClassId() == kPipelineAreaClass ? CompletedAreaDeck(*this, "GP1", false) : nullptr;
}

int CplProjectObject::IsStatusOK(bool remarks_ignored) {
  if (IsValid() == 0) return 0;
  char* text = gFC(1, PL_SPECS_SCAN);
  const int complete = pl::decks::IsComponentCardComplete(text, remarks_ignored);
  CplStringLib::Free(text);
  return complete;
}
