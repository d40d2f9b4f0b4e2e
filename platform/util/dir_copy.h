// File and directory copies of the utility library, as the legacy import
// uses them. Nothing runs a command: each copy is done by the file-system
// layer (platform/fs), paths in either form and any letter case, and every
// write stays inside the target it names.
#pragma once

#include "platform/export.h"

// Copies the regular file `source` over `target`, atomically: the old target
// stays whole when the copy fails. A directory, a missing file or anything
// but a regular file as source is refused. 1/0.
PL_EXTERN_C PL_EXPORT int dir_copy_file(const char* source, const char* target);

// Copies every entry of the directory `source` into the directory `target`
// (created when missing), files of the same name in any letter case
// overwritten. The copy is confined to `target`: a source holding a symbolic
// link or a special file is refused before anything is written, and no name
// can lead a write out of `target`. A source pl::fs::CheckTreeSource refuses
// (the file system's root, a system directory, `target` or a directory that
// holds it) is refused before anything is read. 1 when every entry was copied, else 0.
PL_EXTERN_C PL_EXPORT int dir_copy_dir(const char* source, const char* target);
