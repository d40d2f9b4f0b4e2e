// The scrambled text-file codec: text files kept scrambled on disk, read
// record by record (one record a line of text). One file is open for
// reading at a time.
//
// NOTE: a declaration-level stand-in until the flat files are built: a
// record is a plain line of the file and decoding copies it.
#pragma once

#include <cstddef>

#include "platform/export.h"

// Record and line buffers hold this many bytes; longer lines are cut.
inline constexpr std::size_t kScrTextRecordSize = 512;

// 0 when the file is open for reading, -1 when it cannot be opened.
PL_EXPORT int scrtext_open_read(const char* path);
// The next record into `record` (kScrTextRecordSize bytes); 0, or -1 at the end.
PL_EXPORT int scrtext_read_record(char* record);
// The text line of a record into `line` (kScrTextRecordSize bytes).
PL_EXPORT void scrtext_decode_record(const char* record, char* line);
PL_EXPORT void scrtext_close();
