// Plain-text scans of a card file, one card a line: counting cards of a
// prefix, taking the n-th group of cards, and cutting lines to 81 columns.
// A line starts with a prefix when its first characters equal it exactly.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/util/file.h"

PL_EXPORT int card_starts_with(const char* line, const char* prefix);
// The number of lines that start with `prefix`; 0 when the file cannot be read.
PL_EXPORT int cardfile_count_prefixed(CplFile* file, const char* prefix);
// The number of areas: lines that start with "U01".
PL_EXPORT int cardfile_count_areas(CplFile* file);
// Appends the n-th line (from 1) that starts with `prefix` and the lines
// after it up to one that starts with a text of `stops` (not taken); 1 when
// the n-th line was found.
PL_EXPORT int cardfile_get_nth_group(CplFile* file, int n, CStrList* list, const char* prefix, CStrList* stops);
// The header cards of the n-th area: from its "U01" line to the next "R",
// "Q" or "U01" line.
PL_EXPORT int cardfile_get_area(CplFile* file, int n, CStrList* list);
// Cuts every line of 82 characters or more (its line break counted) to its
// first 81; the file is replaced whole. 0 when it cannot be read or written.
PL_EXPORT int cardfile_cut_long_lines(CplFile* file);
