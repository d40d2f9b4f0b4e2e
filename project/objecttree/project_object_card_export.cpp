// A component's or an area's card file for the engine: the project's cards,
// the area's cards and the component's cards (or the area's items), plain,
// scrambled and converted into the requested specification format; whether a
// component's deck is complete; and the stored connection records of a
// component as the sizing hands them on.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/atomic_file.h"
#include "platform/lists/str_list.h"
#include "platform/util/string_lib.h"
#include "project/core/class_ids.h"
#include "project/decks/card_texts.h"
#include "project/decks/object_cards.h"
#include "project/decks/project_cards.h"
#include "project/decks/specs_file.h"
#include "project/decks/temp_card_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

// Deleter for the card texts the deck functions hand back: they are released through
// CplStringLib::Free, not delete. unique_ptr does not call it for a null text, so a missing deck
// needs no test here.
struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

constexpr const char* kStreamLists[] = {"__STREAMS__IN", "__STREAMS__EX"};

// Joins decks so that a card never runs on from the last line of the deck before it. A null or
// empty deck adds nothing, not even a line break. "A" then "B" gives "A\nB", and "A\n" then "B"
// gives the same.
void AppendDeck(std::string& cards, const char* deck) {
  if (deck == nullptr || *deck == '\0') return;
  if (!cards.empty() && cards.back() != '\n') cards += '\n';
  cards += deck;
}

// The plain deck scrambled and converted into `path`; the conversion's answer.
int Convert(const char* directory, const std::string& cards, const char* path, PL_SPECS_TYPE type, int encode) {
  const pl::facade::TempCardFile plain("SPEC", directory, ".TMP");
  const pl::facade::TempCardFile scrambled("SPEC", directory, ".ENC");
  if (!plain.ok() || !scrambled.ok() || !pl::fs::AtomicWriteFile(plain.path(), cards).ok()) return 0;
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, scrambled.path());
  // The answer is kept until the handle is closed, so a failed encoding closes it too, and the
  // conversion below opens the scrambled file by path only after this handle has let go of it.
  const int encoded = specs_file_encode_from(handle, plain.path());
  specs_file_close(&handle);
  if (encoded == 0) return 0;
  return pl::decks::ExportSpecsFormat(scrambled.path(), path, type, encode);
}

// Either list may be null. When both are given they grow together, so an index means the same
// component in each; the display list receives the object name as well.
void Record(CplProjectObject& component, CStrList* names, CStrList* display_names) {
  if (names != nullptr) names->Append(component.ObjectName());
  if (display_names != nullptr) display_names->Append(component.ObjectName());
}

}  // namespace

// The decks go in from the general to the particular: project, parent area, component. Without a
// parent area nothing is written and the answer is 0. The name is recorded before the conversion
// runs, so the lists can hold it even when the answer is 0.
int CplProjectObject::eTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names,
                          int /*unused*/) {
  if (path == nullptr || *path == '\0' || (type != 4 && type != 6) || IsValid() == 0) return 0;
  std::string cards;
  AppendDeck(cards, Text(pl::decks::GetProjectCards(ProjectName(), ScenarioName())).get());
  CplProjectObject* opened = nullptr;
  if (GetParentAreaObject(&opened) == 0) return 0;
  // Takes ownership of the area object, which is deleted on return.
  const std::unique_ptr<CplProjectObject> area(opened);
  AppendDeck(cards, Text(pl::decks::GetObjectCards(area->FnWithPath().c_str(), area->ObjectName())).get());
  AppendDeck(cards, Text(pl::decks::GetObjectandNBCards(FnWithPath().c_str(), ObjectName())).get());
  Record(*this, names, display_names);
  return Convert(Path(), cards, path, type, encode);
}

int CplProjectObject::aTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names,
                          int allow_incomplete) {
  if (path == nullptr || *path == '\0' || (type != 4 && type != 6) || IsValid() == 0 || !IsArea()) return 0;
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  std::string cards;
  AppendDeck(cards, Text(pl::decks::GetProjectCards(ProjectName(), ScenarioName())).get());
  AppendDeck(cards, Text(pl::decks::GetObjectCards(FnWithPath().c_str(), ObjectName())).get());
  CStrList items;
  GetEquipment(items, 1);
  for (const std::string& name : items.Texts()) {
    CplProjectObject item(name.c_str(), pl::classes::kComponentClass, project, 0);
    // With allow_incomplete at 0, an item whose deck still holds a '?' is left out of both the
    // cards and the name lists. Other values let it through.
    if (item.IsValid() == 0 || (allow_incomplete == 0 && item.IsStatusOK(false) == 0)) continue;
    AppendDeck(cards, Text(pl::decks::GetObjectandNBCards(item.FnWithPath().c_str(), item.ObjectName())).get());
    Record(item, names, display_names);
  }
  return Convert(Path(), cards, path, type, encode);
}

// Names and values stay parallel: a slot that can't be read is skipped in both. The answer is 1
// once at least one slot was read, even if its text is empty.
int CplProjectObject::GetConnectedPortsAllInfo(CplProject& /*project*/, CStrList& names, CStrList& values) {
  if (IsValid() == 0) return 0;
  CStrList slots;
  GetConnectInfoSlots(slots);
  int found = 0;
  for (const std::string& slot : slots.Texts()) {
    const std::optional<std::string> text = ReadText(slot.c_str());
    if (!text) continue;
    names.Append(slot.c_str());
    values.Append(text->c_str());
    found = 1;
  }
  return found;
}

// Each line of a stored stream list is taken as a slot name, and the two list slots follow. If the
// first list holds "a\nb" and the second is missing, the result is a, b, __STREAMS__IN,
// __STREAMS__EX.
int CplProjectObject::GetConnectInfoSlots(CStrList& names) {
  for (const char* list : kStreamLists) {
    if (const std::optional<std::string> records = ReadText(list)) names.AddTextList(records->c_str());
  }
  for (const char* list : kStreamLists) names.Append(list);
  return 1;
}

int CplProjectObject::ProcessAllConnections() { return IsValid() != 0 ? 1 : 0; }

// A '?' anywhere in the stored deck marks it incomplete. A missing deck reads as empty and so
// counts as complete.
int CplProjectObject::IsStatusOK(bool /*full*/) {
  const std::string cards = ReadText("cards").value_or("");
  return cards.find('?') == std::string::npos ? 1 : 0;
}
