// The codec's line list: decoded lines gathered from scrambled files, read
// back one by one with a cursor, or written out together into a new file.
#include <algorithm>
#include <cstring>
#include <new>

#include "project/decks/scrtext.h"
#include "project/decks/scrtext_state.h"

using namespace pl::flatfiles;

// Takes over the codec's single open file and releases the key block at the end, so it cannot run
// in the middle of other reading or writing. Lines appended before a failure stay in the list.
int scrtext_read_lines(const char* path) {
  if (scrtext_open_read(path) != 0) return -1;
  int result = 0;
  char record[kScrTextRecordSize];
  char line[kScrTextRecordSize];
  while (result == 0 && scrtext_read_record(record) == 0) {
    result = scrtext_append_line(scrtext_decode_record(record, line));
  }
  scrtext_close();
  return result;
}

int scrtext_append_line(const char* text) {
  if (text == nullptr) return -1;
  try {
    State().lines.emplace_back(text);
  } catch (const std::bad_alloc&) {
    return ReportOutOfMemory();
  }
  return 0;
}

int scrtext_next_line(char* buffer, int size) {
  ScrTextState& state = State();
  // With two lines in the list, successive calls answer 0, 1, 1, 0, 1: the 0 after the last line
  // also rewinds.
  if (!state.cursor || *state.cursor >= state.lines.size()) {
    state.cursor = state.lines.empty() ? std::nullopt : std::optional<std::size_t>(0);
    return 0;
  }
  const std::string& line = state.lines[*state.cursor];
  if (buffer != nullptr && size > 0) {
    // One byte is kept for the terminator: size 5 cuts "ABCDEFG" to "ABCD".
    const std::size_t length = std::min(line.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, line.data(), length);
    buffer[length] = '\0';
  }
  ++*state.cursor;
  return 1;
}

// Both sources are read and closed before the target is created, so it may be one of them. Lines
// already in the list are written first.
int scrtext_merge_files(const char* first, const char* second, const char* target) {
  int result = scrtext_read_lines(first) == 0 && scrtext_read_lines(second) == 0 ? 0 : -1;
  if (result == 0 && scrtext_create(target) != 0) result = -1;
  if (result == 0) {
    char record[kScrTextRecordSize];
    for (const std::string& line : State().lines) {
      if (scrtext_encode_record(line.c_str(), record, sizeof record) != 0 ||
          scrtext_write_text(record) != 0) {
        result = -1;
        break;
      }
    }
    scrtext_close();
  }
  scrtext_free_lines();
  return result;
}

int scrtext_free_lines() {
  State().lines.clear();
  State().cursor.reset();
  return 0;
}
