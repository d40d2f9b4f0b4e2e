// The scrambled text-file codec: text files kept on disk as one fixed record
// of 320 bytes per line, shifted and reordered with a key row that changes
// from record to record (the format is in scrtext_record.h). A file begins
// with 100 filler records, a stamp record carrying its creation time and a
// key block of 25 rows holding the file's permutation; data records follow
// from byte 40,320.
//
// One process-wide state: at most one scrambled file is open, records are
// numbered from its opening, and encoding and decoding must follow the order
// of the records in the file. Not reentrant; the host's thread only.
// Answers are 0 for success and -1 for failure unless a function says
// otherwise. A file whose key block does not hold a valid permutation is
// refused when opened, so no record is ever decoded with a corrupt key.
#pragma once

#include <cstddef>

#include "platform/export.h"

// Record buffers (320 bytes and a terminating zero) and decoded lines.
inline constexpr std::size_t kScrTextRecordSize = 321;

// Creates (or empties) `path` as a new scrambled file with new filler, stamp,
// key block and permutation, and leaves it open for writing records.
PL_EXPORT int scrtext_create(const char* path);
// Opens `path` for reading records; -1 when it cannot be opened, is no
// regular file, is shorter than its key block, ends inside a record or holds
// no valid permutation.
PL_EXPORT int scrtext_open_read(const char* path);
// Closes the open file and releases the key block; 0.
PL_EXPORT int scrtext_close();
// Closes the open file and restarts the numbering, keeping the key block; 0.
PL_EXPORT int scrtext_close_file();
// The next 320 bytes of the open file, zero-terminated, into `record`
// (kScrTextRecordSize bytes); -1 at the end or without an open file.
PL_EXPORT int scrtext_read_record(char* record);
// Writes the text's bytes (without terminator) to the open file.
PL_EXPORT int scrtext_write_text(const char* text);
// One line as the next record into `record` (`size` bytes, at least
// kScrTextRecordSize), zero-terminated after 320 bytes; -1 without a key
// block or room.
PL_EXPORT int scrtext_encode_record(const char* line, char* record, int size);
// The same into a buffer of kScrTextRecordSize bytes; answers 320 (-1 on failure).
PL_EXPORT int scrtext_encode_record_unsized(const char* line, char* record);
// The line of the next record (320 bytes at `record`) into `line`
// (kScrTextRecordSize bytes); answers `line` (empty without a key block).
PL_EXPORT char* scrtext_decode_record(const char* record, char* line);
// Plain text file to scrambled file, one record per line (lines longer than
// 329 characters are taken in pieces of 329, each one record); and back, one
// line per record. -1 when either file cannot be opened.
PL_EXPORT int scrtext_encode_file(const char* plain_path, const char* scrambled_path);
PL_EXPORT int scrtext_decode_file(const char* scrambled_path, const char* plain_path);
// The creation time held in the open file's stamp record; -1 when unreadable.
PL_EXPORT long scrtext_read_stamp();
// The key block in use (kKeyBlockSize bytes), or null when none is held.
PL_EXPORT const char* scrtext_key_block();

// The process-wide line list with a read cursor.
// Appends the decoded lines of a scrambled file; -1 when it cannot be opened.
PL_EXPORT int scrtext_read_lines(const char* path);
// Appends a copy of `text`; -1 when memory runs out.
PL_EXPORT int scrtext_append_line(const char* text);
// When the cursor stands on a line: copies it into `buffer` (`size` bytes,
// cut to fit), moves on and answers 1. When it stands nowhere (at the start
// or past the last line): puts it on the first line and answers 0.
PL_EXPORT int scrtext_next_line(char* buffer, int size);
// Reads both scrambled files into the line list and writes all its lines
// into a new scrambled `target`; the list is emptied afterwards.
PL_EXPORT int scrtext_merge_files(const char* first, const char* second, const char* target);
// Empties the line list; 0.
PL_EXPORT int scrtext_free_lines();
// 1 when `path` names an existing entry, else 0.
PL_EXPORT int scrtext_exists(const char* path);
