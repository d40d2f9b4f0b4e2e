// The scrambled card-file handle: a card file kept in the scrambled text
// format (project/flatfiles/scrtext.h), turned into a plain copy and back,
// read as text, and patched at fixed columns of its first card (the project
// header card: column 34 the colour flag, column 38 "R" or a blank, columns
// 75-80 the project identifier). Patches work on a temporary plain copy in
// the current directory, removed before they return; a file that cannot be
// decoded is left as it was.
#pragma once

#include "platform/export.h"
#include "platform/util/file.h"

using SpecsFileHandle = CplFile*;

// Makes a handle on `path` (nothing is checked) and destroys it (null after).
PL_EXPORT void specs_file_open(SpecsFileHandle* handle, const char* path);
PL_EXPORT void specs_file_close(SpecsFileHandle* handle);
// The plain text of the handle's file into `path`, one card a line; and the
// plain card file at `path` into the handle's file, scrambled. 0 for a null
// handle or an empty path, else 1.
PL_EXPORT int specs_file_decode_to(SpecsFileHandle handle, const char* path);
PL_EXPORT int specs_file_encode_from(SpecsFileHandle handle, const char* path);
// Column 38 "R" (flag) or a blank, and "PROJID" and a line break from column 75.
PL_EXPORT int specs_file_set_header_flags(SpecsFileHandle handle, int flag);
// The first six characters of `id` and a line break from column 75; a
// shorter id is written alone.
PL_EXPORT int specs_file_set_project_id(SpecsFileHandle handle, const char* id);
// Column 34 "Y" (flag) or "N".
PL_EXPORT int specs_file_set_colour_flag(SpecsFileHandle handle, int flag);
// Blanks column 10 of the first card that begins "W1" and is longer than nine.
PL_EXPORT int specs_file_clear_w1_column(SpecsFileHandle handle);
// The cards of the handle's file joined by line breaks (a new copy, freed
// with CplStringLib::Free); null when the file cannot be read.
PL_EXPORT char* specs_file_read_text(SpecsFileHandle handle);
