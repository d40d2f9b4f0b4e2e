// Inside the libraries: a library import file opened for reading, and the
// checks of its lines.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/fs/regular_file.h"
#include "platform/util/number_field.h"
#include "platform/util/quoted_value.h"
#include "platform/util/text_lines.h"
#include "project/decks/match_field.h"

namespace pl::libraries {

// The regular file at `path`; null when it does not open or is no regular
// file (a device or a pipe would be read forever).
inline pl::fs::StdioFile OpenImportText(const char* path) {
  auto file = pl::fs::OpenRegularStream(path, "r");
  return file.ok() ? std::move(*file) : nullptr;
}

// A numeric field of an import line: its columns (from 1) and its pair.
struct NumberColumns {
  int first;
  int last;
  std::string pair;
};

// The next line of `stream` into `line` (a buffer of `size` bytes,
// blank-filled before the read and terminated after the line's text),
// without its line end; a line longer than the buffer keeps its first
// characters and the rest of it is skipped.
inline pl::util::LineRead ReadImportLine(std::FILE* stream, char* line, int size) {
  std::memset(line, ' ', static_cast<std::size_t>(size));
  if (stream == nullptr) return pl::util::LineRead::kEnd;
  return pl::util::ReadTextLine(stream, line, static_cast<std::size_t>(size));
}

// What is wrong with a line ReadImportLine left in `line` (a buffer of
// `size` bytes), or none: a NUL byte, which would cut every field after it,
// or a field of `numbers` that holds no number a value keeps as it stands
// ("CpMaterialCostPerUnit \"1e999\" is a number out of range"), which would
// be stored as a text that reads back as no number, or as another number.
inline std::optional<std::string> ImportLineFault(const char* line, int size, std::span<const NumberColumns> numbers) {
  const std::size_t buffer = static_cast<std::size_t>(size);
  const std::size_t length = strnlen(line, buffer);
  if (length + 1 < buffer && std::memchr(line + length + 1, '\0', buffer - length - 1) != nullptr) {
    return std::string("it holds a NUL byte");
  }
  const std::string_view text(line, length);
  for (const NumberColumns& field : numbers) {
    const std::size_t first = static_cast<std::size_t>(field.first - 1);
    if (first >= text.size()) continue;
    const std::string_view cut = text.substr(first, static_cast<std::size_t>(field.last - field.first + 1));
    if (cut.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (const auto number = pl::util::ReadNumberField(cut); !number.ok()) {
      return field.pair + " " + number.status().message();
    }
  }
  return std::nullopt;
}

// A field of an import line: its columns (from 1) and its pair.
struct FieldColumns {
  int first;
  int last;
  const char* pair;
};

// The first field of `fields` (all the fields of a line, in any order) whose
// value runs on past its last column into a column no field reads, as
// "CpLaborHoursPerUnit runs on past column 36": its end would be dropped.
inline std::optional<std::string> FieldOverrunFault(const char* line, int size,
                                                    std::span<const FieldColumns> fields) {
  const std::string_view text(line, strnlen(line, static_cast<std::size_t>(size)));
  const auto filled = [&text](int column) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    return at < text.size() && text[at] != ' ' && text[at] != '\t';
  };
  const auto read = [&fields](int column) {
    for (const FieldColumns& field : fields) {
      if (column >= field.first && column <= field.last) return true;
    }
    return false;
  };
  for (const FieldColumns& field : fields) {
    if (filled(field.last) && filled(field.last + 1) && !read(field.last + 1)) {
      return std::string(field.pair) + " runs on past column " + std::to_string(field.last);
    }
  }
  return std::nullopt;
}

// A value of the line that begins in a column no field of `fields` reads and
// runs into a field, as "CpUnitOfMeasure \"XM2\" at columns 37-39 begins
// before its field", whose head would be dropped, or one that stands wholly
// between two fields, which none reads; none when every value keeps to the
// fields (columns before the first field and after the last aside).
inline std::optional<std::string> StrayValueFault(const char* line, int size, std::span<const FieldColumns> fields) {
  const std::string_view text(line, strnlen(line, static_cast<std::size_t>(size)));
  const auto field_at = [&fields](std::size_t column) -> const FieldColumns* {
    for (const FieldColumns& field : fields) {
      if (static_cast<int>(column) >= field.first && static_cast<int>(column) <= field.last) return &field;
    }
    return nullptr;
  };
  std::size_t first = 0;
  std::size_t last = 0;
  for (const FieldColumns& field : fields) {
    if (first == 0 || static_cast<std::size_t>(field.first) < first) first = static_cast<std::size_t>(field.first);
    last = std::max(last, static_cast<std::size_t>(field.last));
  }
  const auto stray = pl::decks::FirstStrayValue(text, first, last, false,
                                                [&field_at](std::size_t column) { return field_at(column) != nullptr; });
  if (!stray) return std::nullopt;
  if (!stray->runs_in) return pl::decks::BetweenFieldsText(text, *stray);
  std::size_t into = stray->from;
  while (field_at(into) == nullptr) ++into;
  return std::string(field_at(into)->pair) + " " +
         pl::util::QuotedValue(text.substr(stray->from - 1, stray->to - stray->from + 1)) + " at columns " +
         std::to_string(stray->from) + "-" + std::to_string(stray->to) + " begins before its field";
}

// FieldOverrunFault, then StrayValueFault.
inline std::optional<std::string> FieldPlacementFault(const char* line, int size,
                                                      std::span<const FieldColumns> fields) {
  if (auto overrun = FieldOverrunFault(line, size, fields)) return overrun;
  return StrayValueFault(line, size, fields);
}

}  // namespace pl::libraries
