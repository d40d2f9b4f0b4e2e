/*
 * Cuts the engine's text files into fields for the error report. A message line is taken apart by
 * fixed columns into one MessageRecord, whose Kind then decides how records are grouped. The
 * reference cross file is taken apart at its bars into lists that grow together, so one index
 * addresses the same item in each list.
 */
#include "project/costengine/message_records.h"

#include <vector>

#include "platform/lists/list2.h"
#include "project/core/text_tests.h"
#include "project/costengine/work_files.h"

namespace pl::costengine {

namespace {

using pl::core::TrimmedOfSpacesAndTabs;

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ' && c != '\t') out += c;
  }
  return out;
}

// Columns count from 1. Column 0 would wrap round to the largest size and give an empty view, as
// does a column past the end.
std::string_view From(std::string_view line, std::size_t column) {
  return column - 1 < line.size() ? line.substr(column - 1) : std::string_view();
}

}  // namespace

// The result has exactly to - from + 1 characters, so `to` must not lie below `from`: columns 1 to
// 4 of "ab" give "ab" and two blanks.
std::string Columns(std::string_view line, std::size_t from, std::size_t to) {
  std::string out(From(line, from).substr(0, to - from + 1));
  out.resize(to - from + 1, ' ');
  return out;
}

GroupKind MessageRecord::Kind() const {
  switch (marker) {
    case '|':
      return area.empty() ? GroupKind::kProject : GroupKind::kArea;
    case '>':
      return GroupKind::kComponent;
    case '+':
      return GroupKind::kContinuation;
    default:
      return GroupKind::kNone;
  }
}

MessageRecord ParseMessageRecord(std::string_view line) {
  MessageRecord record;
  record.marker = line.size() >= 2 ? line[1] : ' ';
  record.level = TrimmedOfSpacesAndTabs(Columns(line, 3, 7));
  record.area = TrimmedOfSpacesAndTabs(Columns(line, 9, 14));
  record.component = TrimmedOfSpacesAndTabs(Columns(line, 19, 23));
  record.user_tag = TrimmedOfSpacesAndTabs(Columns(line, 26, 37));
  record.text = TrimmedOfSpacesAndTabs(From(line, 39));
  // The uncut columns keep their padding, so code "003" and component "7" read "003 7    ".
  record.message_line = Columns(line, 3, 7) + "> '" + Columns(line, 15, 23) + "' " + record.text;
  return record;
}

}  // namespace pl::costengine

int read_reference_cross_file(const char* path, CStrList* keys, CStrList* names, CStrList* displays) {
  if (path == nullptr || *path == '\0' || keys == nullptr || names == nullptr) return 0;
  const auto lines = pl::costengine::ReadLines(path);
  if (!lines.ok()) return 0;
  for (const std::string& line : *lines) {
    std::vector<std::string> fields;
    std::string_view rest = line;
    while (true) {
      const auto bar = rest.find('|');
      fields.push_back(pl::costengine::WithoutBlanks(rest.substr(0, bar)));
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
    if (fields.size() < 5) continue;
    const bool area = !fields[0].empty() && fields[0][0] == '0';
    keys->Append(area ? fields[2].c_str() : fields[0].c_str());
    // WithoutBlanks has removed the field's own blanks, so the one that ends an area's object name
    // is added here.
    names->Append(area ? (fields[3] + " ").c_str() : fields[3].c_str());
    if (displays != nullptr) displays->Append(fields[4].c_str());
  }
  return 1;
}
