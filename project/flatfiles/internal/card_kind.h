// What the card-line kinds of flat file (indirects, currency, civil, steel,
// their currency-conversion lines) share: their lines sorted by role, a
// template bound to an object for the time of one parse, the item set of a
// kind built and filled line by line, and the kind's file written back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lists/str_list.h"
#include "project/templates/bound_template.h"

class CplFlatFile;
class CplProjectConfigItemInMemory;
class CplProjectConfigItemSetInMemory;
class CplTemplate;
class CplValueObject;

namespace pl::flatfiles {

// A file's non-blank lines by role, each in file order. Lines of no role
// the kind knows are dropped.
struct KindLines {
  std::vector<std::string> comments;
  std::vector<std::string> units;
  std::vector<std::string> curConv;
  std::vector<std::string> cards;
};

// Which lines a kind reads besides its comments.
enum class LineKind {
  kIndirects,  // "IP" card lines, units lines
  kCurrency,   // "CU" card lines; "$" is a comment too; no units line
  kBarCards,   // civil and steel: "|" card lines, "|C" conversion lines, units lines
};

KindLines SortLines(std::string_view text, LineKind kind);

using pl::templates::BoundTemplate;

// The class of a flat file's entry set: the set class named for
// the file class, else the file class itself.
unsigned long SetClassOf(unsigned long file_class);

// An in-memory item set of `set_class` on the flat file's file and names;
// null when it is not valid.
std::unique_ptr<CplProjectConfigItemSetInMemory> NewItemSet(unsigned long set_class, const std::string& file,
                                                            const char* project, const char* scenario);

// Entries of a set parsed from their card lines whose commit is still to
// come: the values are read, the cards (and the values' copy in the set)
// not yet made. Committing them all gives the set exactly what committing
// each as it was parsed would have given. The entries point into their set:
// this must go before the set does.
class PendingEntries {
 public:
  PendingEntries() = default;
  PendingEntries(CplProjectConfigItemSetInMemory& set,
                 std::vector<std::unique_ptr<CplProjectConfigItemInMemory>> entries);
  PendingEntries(PendingEntries&&) noexcept;
  PendingEntries& operator=(PendingEntries&&) noexcept;
  ~PendingEntries();

  bool empty() const { return entries_.empty(); }
  // Commits the entries in their order, with the set's template bound to
  // the set as it was while they were parsed, and forgets them.
  void CommitAll();

 private:
  CplProjectConfigItemSetInMemory* set_ = nullptr;
  std::vector<std::unique_ptr<CplProjectConfigItemInMemory>> entries_;
};

// Fills a new, empty set: one entry per line, named "Item n" by the line's
// position in `lines` (from 1), the line parsed into it through
// `card_template`. Blank lines and entries that cannot be made are passed
// over (the numbering still counts them). `complete`, when given, sees each
// parsed entry. The set holds the entry list; the entries themselves wait
// for their commit in the answer.
PendingEntries ParseCardEntries(CplProjectConfigItemSetInMemory& set, CplTemplate& card_template,
                                const std::vector<std::string>& lines,
                                const std::function<void(CplProjectConfigItemInMemory&)>& complete = {});

// ParseCardEntries with every entry committed at once.
void AddCardEntries(CplProjectConfigItemSetInMemory& set, CplTemplate& card_template,
                    const std::vector<std::string>& lines,
                    const std::function<void(CplProjectConfigItemInMemory&)>& complete = {});

// Reads the units line of `lines` (one line) into `units` through
// `units_template`, holding its values to their fields' columns when
// `placed` (flat_card_placement.h); ProcessFlatFileCard's answer.
int ReadUnitsLine(CplTemplate& units_template, CStrList& lines, CplValueObject& units, bool placed);

// The blocks of a card-line kind's file, in the order they are written;
// an empty text is no block.
struct KindFileBlocks {
  std::optional<unsigned long> version;
  std::string remarks;  // the remark lines joined, written as one block
  std::string units;    // the units card
  std::string curConv;  // the currency-conversion cards
  std::string cards;    // the entries' cards
};

// Which parts besides the remarks and the entries a kind writes.
enum class KindParts { kEntriesOnly, kWithUnits, kWithUnitsAndCurConv };

// The blocks of `file` as its kind writes them: its version, the remark
// lines its remark writer gave (`remarks`), the units card and the
// currency-conversion cards as `parts` says, and the entries' cards.
KindFileBlocks BlocksOf(CplFlatFile& file, const CStrList& remarks, KindParts parts);

// Writes the blocks to `path` (replacing it whole, only when there is a
// line to write). 1 when anything besides the version line was written;
// 0 when only the version line was, or the file could not be written.
int WriteKindFile(const std::string& path, const KindFileBlocks& blocks);

}  // namespace pl::flatfiles
