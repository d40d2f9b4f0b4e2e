// File helpers of the utility library: existence tests, object-file copies,
// unique temporary files, slots of text object files and the local time.
// Paths go through platform/fs (either separator, any letter case).
//
// Unsized entry points write at most the size their callers give (stated
// per function); the sized forms beside them are for new code.
#pragma once

#include <cstddef>

#include "platform/export.h"

inline constexpr std::size_t kTempNameBufferSize = 260;  // dir_get_temp_file_prefix_ext
inline constexpr std::size_t kLocalTimeBufferSize = 32;  // timefunc_get_local_time

// 1 when `path` names an existing file (not a directory).
PL_EXPORT int ffile_exists(const char* path);

// Copies object file `source` over `target` (names without ".aee", as the
// loader takes them), atomically; 1/0.
PL_EXPORT int ffile_obj_file_copy(const char* source, const char* target);

// Creates a new empty file in `dir`, named `prefix`, six random characters
// and `extension` (".TMP"), exclusively (never an existing file), and gives
// its path. The caller removes it. `prefix` and `extension` must make a valid
// bare name. 1/0.
PL_EXPORT int dir_get_temp_file_prefix_ext(const char* dir, const char* prefix, const char* extension, char* out);
PL_EXPORT int dir_get_temp_file_prefix_ext_n(const char* dir, const char* prefix, const char* extension, char* out,
                                             std::size_t size);

// The base names (less their extension) of the files of a directory whose
// names match the mask that ends `pattern` ("dir\\*.DAT": '*' any run, '?'
// any one character, letters in any case), one a line in byte order of the
// names, into `out` (`size` bytes with the zero; an empty text for none). 0
// with an empty text when the directory cannot be listed or the names do
// not fit.
PL_EXPORT int dir_get_filelist_basename(const char* pattern, char* out, std::size_t size);

// Slots of a text object file (see text_object_file.h). Both answer 0 on
// success. The read copies at most `length` bytes with the zero; a value that
// does not fit is cut and answers non-zero. The update creates the file, the
// object or the slot as needed and replaces the file atomically, under the
// file's lock so that concurrent writers lose no update.
PL_EXPORT int ascob_get_slot_value_l(const char* path, const char* object, const char* slot, char* buffer,
                                     int length);
PL_EXPORT int ascob_update_slot_value(const char* path, const char* object, const char* slot, const char* value);

// The local time as "YYYY-MM-DD HH:MM:SS" (kLocalTimeBufferSize); 1/0.
PL_EXPORT int timefunc_get_local_time(char* out);
PL_EXPORT int timefunc_get_local_time_n(char* out, std::size_t size);
