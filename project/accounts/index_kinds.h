// The kinds of index set by class id: which slots of an entry hold the index
// and the range of accounts, which set type holds the entries, and the
// categories of accounts the index data lays out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/export.h"

namespace pl::accounts {

// How the entries of an index set are held.
enum class IndexSetType { kNone, kProjectSet, kAreaSet, kMemorySet };

struct IndexKind {
  const char* index_slot;
  const char* first_slot;
  const char* last_slot;
  IndexSetType set_type;
};

// The kind of an index set class; nothing for a class that is no index set.
std::optional<IndexKind> IndexKindOf(unsigned long class_id);

// An index set keeps its values with two decimals ("%.2f"): a value other
// than zero that this would keep as zero, or as any other value, is no
// index a set holds. (Nor is one its card cannot show whole; the set's
// commit finds those on its entries' cards, made before it writes.)
inline constexpr int kIndexDecimals = 2;
PL_EXPORT bool IndexKeptAsZero(double value);
PL_EXPORT bool IndexKeptWhole(double value);
// The value's text as the set keeps it ("104.50").
PL_EXPORT std::string IndexText(double value);

// The class of a location index entry of an indexing flat file, whose entries
// without value count as 1.0.
inline constexpr unsigned long kFileLocationIndexEntry = 24030;

// A category of accounts: its key (null for the ninth), the account group
// and the default index given to its accounts.
struct IndexCategory {
  const char* key;
  const char* group;
};

// Categories 1 to 9 at [0] to [8].
extern const IndexCategory kIndexCategories[9];

// The default index of the accounts of categories 1 to 8.
inline constexpr double kDefaultIndex = 100.0;

// Orders in which the categories are walked (1-based category numbers): the
// groups and defaults; the search for an account; the merged list.
extern const int kGroupOrder[8];
extern const int kSearchOrder[9];
extern const int kMergeOrder[8];

}  // namespace pl::accounts
