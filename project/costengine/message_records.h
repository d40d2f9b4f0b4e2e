// The engine's message file and the reference cross file, as the error
// report reads them. Columns count from 1; a line shorter than a column range
// reads blanks there.
//
// Message record (one non-empty line of "<base>.MSG"):
//   2 marker ("|" project or area header, ">" component header, "+" the
//   continuation of the message before), 3-7 level, 9-14 area identifier,
//   15-17 message code, 19-23 component reference, 26-37 user tag, 39 to the
//   end the text; each field without its leading and trailing blanks.
//
// Reference cross file "ZPROJID": lines cut at "|" into fields, each with
// all its blanks removed; lines of fewer than five fields are skipped. An area
// line (first field beginning with "0") has the key of its third field and
// the object name of its fourth followed by one blank; a component line the
// key of its first field and the object name of its fourth. The display text
// is the fifth field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"

namespace pl::costengine {

enum class GroupKind { kNone, kProject, kArea, kComponent, kContinuation };

struct MessageRecord {
  char marker = ' ';
  std::string level;
  std::string area;
  std::string component;
  std::string user_tag;
  std::string text;
  // Columns 3-7 as they stand, "> '", columns 15-23 as they stand, "' ", the text.
  std::string message_line;

  GroupKind Kind() const;
};

MessageRecord ParseMessageRecord(std::string_view line);

// Columns `from` to `to` of `line` as they stand, blanks where the line is short.
std::string Columns(std::string_view line, std::size_t from, std::size_t to);

}  // namespace pl::costengine

// Fills the three parallel lists from the reference cross file at `path`
// (keys, object names, display texts; the last may be null). 1, or 0 when
// the path or one of the first two lists is missing or the file cannot be
// read.
PL_EXPORT int read_reference_cross_file(const char* path, CStrList* keys, CStrList* names, CStrList* displays);
