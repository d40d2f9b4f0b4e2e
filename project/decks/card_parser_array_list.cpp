/*
 * Keeps layouts in two string lists, one for each unit system, looked up by template name. Add,
 * Fetch and Delete all choose their list through ListOf, so one name can have a layout in both
 * lists. Fetch builds a layout through Add on a miss, and the static GetACardParserArray does the
 * same on the current list.
 */
#include "project/decks/card_parser_array_list.h"

#include <cstdint>
#include <memory>

#include "project/templates/cpl_template.h"

namespace {

CplCardParserArrayList* g_current = nullptr;

CplCardParserArray* LayoutOf(std::uint64_t data) { return reinterpret_cast<CplCardParserArray*>(data); }

bool IsValidCardTemplate(const CplTemplate* card_template) {
  return card_template != nullptr && card_template->IsValid() != 0;
}

}  // namespace

CplCardParserArrayList::CplCardParserArrayList() {
  if (g_current == nullptr) g_current = this;
}

CplCardParserArrayList::~CplCardParserArrayList() {
  RemoveAll();
  // A list that never became current must not clear the pointer, or destroying it would cut
  // lookups off from the one that is.
  if (g_current == this) g_current = nullptr;
}

CplCardParserArrayList* CplCardParserArrayList::Current() { return g_current; }

CStrList& CplCardParserArrayList::ListOf(CplTemplate& card_template) {
  return card_template.IsIP() != 0 ? m_ipLayouts : m_metricLayouts;
}

int CplCardParserArrayList::Add(CplTemplate* card_template) {
  if (!IsValidCardTemplate(card_template)) return 0;
  CStrList& list = ListOf(*card_template);
  if (list.GetIndex(card_template->ObjectName()) >= 0) return 0;
  // The unique_ptr frees the new layout if the append below fails; release is called only once the
  // entry holds the address.
  auto layout = std::make_unique<CplCardParserArray>(card_template);
  if (list.Append(card_template->ObjectName(), reinterpret_cast<std::uint64_t>(layout.get())) == 0) return 0;
  layout.release();  // owned by the list's entry from here on
  return 1;
}

CplCardParserArray* CplCardParserArrayList::Fetch(CplTemplate* card_template) {
  if (!IsValidCardTemplate(card_template)) return nullptr;
  CStrList& list = ListOf(*card_template);
  long index = list.GetIndex(card_template->ObjectName());
  if (index < 0) {
    if (Add(card_template) == 0) return nullptr;
    // Add answers only success or failure, so the position of the new entry has to be looked up
    // again.
    index = list.GetIndex(card_template->ObjectName());
  }
  std::uint64_t data = 0;
  if (index < 0 || list.GetTextAt(static_cast<unsigned long>(index), &data) == nullptr) return nullptr;
  return LayoutOf(data);
}

int CplCardParserArrayList::Delete(CplTemplate* card_template) {
  if (!IsValidCardTemplate(card_template)) return 0;
  CStrList& list = ListOf(*card_template);
  const long index = list.GetIndex(card_template->ObjectName());
  std::uint64_t data = 0;
  if (index < 0 || list.GetTextAt(static_cast<unsigned long>(index), &data) == nullptr) return 0;
  // The address lives only in the entry's data word, so it is read and its layout deleted before
  // the entry goes.
  delete LayoutOf(data);
  return list.Delete(card_template->ObjectName());
}

int CplCardParserArrayList::RemoveAll() {
  for (CStrList* list : {&m_ipLayouts, &m_metricLayouts}) {
    std::uint64_t data = 0;
    // GetTextAt answers null past the last entry, which ends the walk. The entries are removed
    // only after their layouts are deleted.
    for (unsigned long i = 0; list->GetTextAt(i, &data) != nullptr; ++i) delete LayoutOf(data);
    list->RemoveAll();
  }
  return 1;
}

int CplCardParserArrayList::GetACardParserArray(CplTemplate* card_template, CplCardParserArray** layout) {
  CplCardParserArray* found =
      IsValidCardTemplate(card_template) && g_current != nullptr ? g_current->Fetch(card_template) : nullptr;
  if (layout != nullptr) *layout = found;
  return found != nullptr ? 1 : 0;
}
