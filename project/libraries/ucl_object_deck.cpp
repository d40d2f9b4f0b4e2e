// CplUCLObject and CplUCLEntry: a deck read back into the item and its
// entries.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "platform/util/string_lib.h"
#include "project/decks/card_processors.h"
#include "project/decks/object_cards.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/libraries/ucl_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

// Each entry is three "K" cards.
constexpr std::size_t kCardsPerEntry = 3;

// The lines of a text; a line feed that ends the text starts no further
// line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t first, std::size_t count) {
  std::string text;
  for (std::size_t i = first; i < first + count; ++i) {
    if (i > first) text += "\n";
    text += lines[i];
  }
  return text;
}

// The index of the last line beginning with `code`; none: the line count.
std::size_t LastLine(const std::vector<std::string>& lines, const char* code) {
  for (std::size_t i = lines.size(); i > 0; --i) {
    if (lines[i - 1].rfind(code, 0) == 0) return i - 1;
  }
  return lines.size();
}

}  // namespace

int CplUCLEntry::updViaC(const char* cards) {
  if (cards == nullptr) return 0;
  CplTemplate* entry_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &entry_template) == 0 || entry_template == nullptr ||
      entry_template->IsValid() == 0) {
    return 0;
  }
  CStrList lines;
  for (const std::string& line : Lines(cards)) lines.Append(line.c_str());
  return ProcessKCards(entry_template, &lines, this) != 0 ? 1 : 0;
}

int CplUCLObject::updViaC(const char* cards) {
  if (IsValid() == 0 || cards == nullptr) return 0;
  const std::vector<std::string> lines = Lines(cards);
  const std::size_t q_line = LastLine(lines, "Q");
  const std::size_t lib_line = LastLine(lines, "LIB");
  if (q_line == lines.size() || lib_line == lines.size() || lib_line < q_line) return 0;

  const int updated = CplProjectObject::updViaC(Joined(lines, 0, lib_line + 1).c_str());
  const std::size_t entry_lines = lines.size() - lib_line - 1;
  const std::size_t groups = entry_lines / kCardsPerEntry;
  if (entry_lines % kCardsPerEntry != 0) {
    // An entry needs all three of its cards: the incomplete last one is
    // left out rather than read from lines the deck does not have.
    m_printf("The last %zu card(s) of the deck of \"%s\" make no whole entry and are left out.\nIn .updViaC.\n",
             entry_lines % kCardsPerEntry, ObjectName());
  }
  if (groups == 0) return updated;

  CplUCLEntrySet set(*this, 1);
  if (set.IsValid() == 0) return updated;
  set.DeleteAllEntries();
  for (std::size_t i = 0; i < groups; ++i) {
    const std::string name = "Item-" + std::to_string(i + 1);
    set.AddEntry(name.c_str());
    const std::unique_ptr<CplUCLEntry> entry(set.InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0) continue;
    entry->updViaC(Joined(lines, lib_line + 1 + i * kCardsPerEntry, kCardsPerEntry).c_str());
    entry->Commit();
  }
  set.Commit();
  return updated;
}

int CplUCLObject::ExplodeCards() {
  char* stored = pl::decks::GetObjectCards(FnWithPath().c_str(), ObjectName());
  const std::string deck = stored != nullptr ? stored : "";
  CplStringLib::Free(stored);
  return updViaC(deck.c_str());
}
