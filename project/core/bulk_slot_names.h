// Inside the bulks: the slot names the entries and cards of a bulk are kept
// under, in the scenario's bulk files ("NB") and in memory ("CFG").
#pragma once

namespace pl::bulks {

inline constexpr const char* kFileEntryPrefix = "__$$__NB_ENTRY_";
inline constexpr const char* kFileCardsSuffix = "__$$__NB_CARDS_";
inline constexpr const char* kInMemoryEntryPrefix = "__$$__CFG_ENTRY_";
inline constexpr const char* kInMemoryCardsSuffix = "__$$__CFG_CARDS_";

}  // namespace pl::bulks
