// Text lists in caller buffers: zero-terminated texts whose entries are
// separated by line feeds (the form the connections library and the card
// decks use). Entries are escaped as CStrList::GetTextList escapes them, so
// an entry may hold a line break.
//
// The unsized entry points keep the calling forms of the project layer; each
// writes at most the size its callers give (stated below), cutting a longer
// entry on a UTF-8 character boundary. New code uses the sized forms.
#pragma once

#include <cstddef>

#include "platform/export.h"

inline constexpr std::size_t kListEntrySize = 512;
inline constexpr std::size_t kListEntrySizeLong = 2048;
inline constexpr std::size_t kListAppendBufferSize = 2048;

// Takes the first entry off `list` (the rest moves to the front) into
// `entry`, a buffer of `entry_size` bytes, zero-terminated and cut to fit.
// 1 when an entry was taken; 0 for an empty or null list (`entry` then empty
// when it can hold a byte).
PL_EXPORT int list_pop_first_n(char* list, char* entry, std::size_t entry_size);
// The same into a buffer of 512 bytes.
PL_EXPORT int list_pop_first(char* list, char* entry);
// The same into a buffer of 2048 bytes.
PL_EXPORT int list_pop_first_s(char* list, char* entry);

// 1 when one entry of `list` equals the first `length` bytes of `name`.
PL_EXPORT int list_is_one_sublist(const char* list, const char* name, int length);

// Appends `text` as a new entry to the list in `buffer` (`buffer_size` bytes
// in all). 1, or 0 with the buffer unchanged when the entry does not fit.
// An empty text adds nothing (and answers 1).
PL_EXPORT int list_append_n(char* buffer, std::size_t buffer_size, const char* text);
// The same for a buffer of 2048 bytes.
PL_EXPORT int list_append(char* buffer, const char* text);
