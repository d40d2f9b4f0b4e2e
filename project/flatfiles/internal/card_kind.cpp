/*
 * Turns the text of a card-line flat file into set entries, and writes such a file back from the
 * cards its parts hold. Reading, SortLines splits the text by role, NewItemSet makes the set and
 * ParseCardEntries reads one entry per card line, leaving the commits to PendingEntries. Writing,
 * BlocksOf gathers version, remarks and cards, and WriteKindFile puts them out in a fixed order.
 * The commits make the entries' cards, so CommitAll has to run before BlocksOf asks the set for
 * them.
 */
#include "project/flatfiles/internal/card_kind.h"

#include <cstdio>
#include <memory>
#include <string>

#include "project/config/config_in_memory.h"
#include "project/core/config_classes.h"
#include "project/core/unit_system.h"
#include "project/decks/card_processors.h"
#include "project/decks/flat_card_placement.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/templates/cpl_template.h"

namespace pl::flatfiles {

KindLines SortLines(std::string_view text, LineKind kind) {
  KindLines sorted;
  for (std::string& line : SplitLines(text)) {
    if (IsBlankLine(line)) continue;
    if (IsCommentLine(line, kind == LineKind::kCurrency)) {
      sorted.comments.push_back(std::move(line));
      continue;
    }
    switch (kind) {
      case LineKind::kIndirects:
        if (IsUnitsLine(line)) {
          sorted.units.push_back(std::move(line));
        } else if (IsCodeLine(line, "IP")) {
          sorted.cards.push_back(std::move(line));
        }
        break;
      case LineKind::kCurrency:
        if (IsCodeLine(line, "CU")) sorted.cards.push_back(std::move(line));
        break;
      case LineKind::kBarCards:
        if (IsUnitsLine(line)) {
          sorted.units.push_back(std::move(line));
        } else if (IsCurConvLine(line)) {
          // Tested before IsBarLine, because a "|C" line begins with a bar too and would otherwise
          // be sorted among the cards.
          sorted.curConv.push_back(std::move(line));
        } else if (IsBarLine(line)) {
          sorted.cards.push_back(std::move(line));
        }
        break;
    }
  }
  return sorted;
}

unsigned long SetClassOf(unsigned long file_class) {
  unsigned long set_class = 0;
  return pl::config::GetFlatFileSetClassFromFileClass(file_class, set_class) != 0 ? set_class : file_class;
}

std::unique_ptr<CplProjectConfigItemSetInMemory> NewItemSet(unsigned long set_class, const std::string& file,
                                                            const char* project, const char* scenario) {
  auto set = std::make_unique<CplProjectConfigItemSetInMemory>(set_class, file.c_str(), nullptr, project, scenario);
  // The constructor cannot answer a failure, so validity is asked afterwards; an invalid set is
  // freed on this return.
  if (set->IsValid() == 0) return nullptr;
  return set;
}

PendingEntries::PendingEntries(CplProjectConfigItemSetInMemory& set,
                               std::vector<std::unique_ptr<CplProjectConfigItemInMemory>> entries)
    : set_(&set), entries_(std::move(entries)) {}

// Defaulted here and not in the header, which only declares the item class: destroying the
// unique_ptrs needs the complete type. The destructor itself commits nothing.
PendingEntries::PendingEntries(PendingEntries&&) noexcept = default;
PendingEntries& PendingEntries::operator=(PendingEntries&&) noexcept = default;
PendingEntries::~PendingEntries() = default;

void PendingEntries::CommitAll() {
  // Also covers a default-made object, whose set_ is null and must not be dereferenced below.
  if (entries_.empty()) return;
  {
    // The inner block ends the binding and the units memo before the entries are destroyed.
    const BoundTemplate bound(*set_);
    // Each entry's commit chooses the set's card template by the project's
    // unit system: read once for all of them.
    const pl::facade::ProjectFileUnitsMemo units;
    for (const auto& entry : entries_) entry->Commit();
  }
  entries_.clear();
}

PendingEntries ParseCardEntries(CplProjectConfigItemSetInMemory& set, CplTemplate& card_template,
                                const std::vector<std::string>& lines,
                                const std::function<void(CplProjectConfigItemInMemory&)>& complete) {
  std::vector<std::unique_ptr<CplProjectConfigItemInMemory>> entries;
  entries.reserve(lines.size());
  CStrList template_slots;
  card_template.GetSlots(template_slots, 0, 0);
  const std::vector<pl::decks::CardValueField> fields = pl::decks::FlatCardFields(card_template, template_slots);
  for (std::size_t j = 0; j < lines.size(); ++j) {
    if (IsBlankLine(lines[j])) continue;
    char name[32];
    // Lines "IP a", blank, "IP b" give "Item 1" and "Item 3". The longest name, 5 characters and
    // 20 digits, fits the buffer.
    std::snprintf(name, sizeof name, "Item %zu", j + 1);
    // The set is new: entries numbered in turn are the lowest free ones,
    // and appending them costs no rereading of the growing entry list.
    std::unique_ptr<CplProjectConfigItemInMemory> item(set.QuickEntry(name));
    if (item == nullptr || item->IsValid() == 0) continue;
    CStrList card;
    card.Append(lines[j].c_str());
    ProcessFlatFileCard(&card_template, template_slots, &card, item.get());
    pl::decks::NoteMisplacedValues(card, fields);
    // Runs after the line is parsed and before any commit, so what it changes in the entry is
    // there when the cards are made.
    if (complete) complete(*item);
    entries.push_back(std::move(item));
  }
  return PendingEntries(set, std::move(entries));
}

void AddCardEntries(CplProjectConfigItemSetInMemory& set, CplTemplate& card_template,
                    const std::vector<std::string>& lines,
                    const std::function<void(CplProjectConfigItemInMemory&)>& complete) {
  // Every line is parsed before the first entry is committed.
  ParseCardEntries(set, card_template, lines, complete).CommitAll();
}

int ReadUnitsLine(CplTemplate& units_template, CStrList& lines, CplValueObject& units, bool placed) {
  CStrList slots;
  units_template.GetSlots(slots, 0, 0);
  const int read = ProcessFlatFileCard(&units_template, slots, &lines, &units);
  // The check only notes misplaced values; the answer stays the one the parse gave.
  if (placed) pl::decks::NoteMisplacedValues(lines, pl::decks::FlatCardFields(units_template, slots));
  return read;
}

namespace {

// Adds the lines of `cards` (a part's card text, lines joined by new lines)
// that are not blank; true when any was added.
bool AddCardLines(FlatFileText& out, const std::string& cards) {
  bool added = false;
  for (const std::string& line : SplitLines(cards)) {
    if (IsBlankLine(line)) continue;
    out.Add(line);
    added = true;
  }
  return added;
}

std::string Joined(const CStrList& lines) {
  std::string text;
  for (const std::string& line : lines.Texts()) {
    // A separator goes in only once there is text: "a", "", "b" keep their blank line, while an
    // empty first line leaves no trace.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string CardsOf(CplProjectConfigInMemory* part) {
  CplString cards;
  if (part == nullptr || part->GetCards(cards) == 0) return {};
  return cards.str();
}

std::string CardsOf(CplProjectConfigItemSetInMemory* part) {
  CplString cards;
  if (part == nullptr || part->GetCards(cards) == 0) return {};
  return cards.str();
}

}  // namespace

KindFileBlocks BlocksOf(CplFlatFile& file, const CStrList& remarks, KindParts parts) {
  KindFileBlocks blocks;
  unsigned long version = 0;
  // The version stays unset unless both calls succeed, which keeps "no version" apart from version
  // 0.
  if (file.HasVersion() != 0 && file.GetVersion(version) != 0) blocks.version = version;
  blocks.remarks = Joined(remarks);
  if (parts != KindParts::kEntriesOnly) blocks.units = CardsOf(file.GetUOMObject());
  if (parts == KindParts::kWithUnitsAndCurConv) blocks.curConv = CardsOf(file.GetCurConvSet());
  blocks.cards = CardsOf(file.GetSpecsSet());
  return blocks;
}

int WriteKindFile(const std::string& path, const KindFileBlocks& blocks) {
  FlatFileText out;
  if (blocks.version) out.Add(VersionLine(*blocks.version));
  bool content = false;
  // Remarks go out as one block, so blank lines between them survive, whereas AddCardLines drops
  // those among the cards.
  if (!IsBlankLine(blocks.remarks)) {
    out.Add(blocks.remarks);
    content = true;
  }
  for (const std::string* cards : {&blocks.units, &blocks.curConv, &blocks.cards}) {
    if (AddCardLines(out, *cards)) content = true;
  }
  // Returning before Write leaves a file already at the path as it is.
  if (!out.HasLines()) return 0;
  // Write stands first in the condition: with content first, a file of the version line alone
  // would never be written.
  return out.Write(path) != 0 && content ? 1 : 0;
}

}  // namespace pl::flatfiles
