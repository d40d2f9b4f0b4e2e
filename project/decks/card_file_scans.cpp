/*
 * Counts cards and copies out groups of them from a plain card file, and shortens its long lines
 * in place. The scans read the whole file anew on each call and keep nothing between calls,
 * comparing line beginnings through card_starts_with. The cutter builds the new text in memory,
 * writes it to a temporary file and copies that over the card file.
 */
#include "project/decks/card_file_scans.h"

#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/util/text_lines.h"
#include "project/decks/temp_card_file.h"

namespace {

// The lines of a card file without their line breaks; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(CplFile* file) {
  if (file == nullptr) return std::nullopt;
  auto content = pl::fs::ReadFile(file->Path());
  if (!content.ok()) return std::nullopt;
  std::vector<std::string> lines;
  pl::util::ForEachTextLine(*content, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool StartsWith(const std::string& line, const char* prefix) { return card_starts_with(line.c_str(), prefix) != 0; }

}  // namespace

// Case counts in the comparison. "U0" does not start with "U01", and an empty prefix matches each
// line.
int card_starts_with(const char* line, const char* prefix) {
  if (line == nullptr || prefix == nullptr) return 0;
  const std::size_t length = std::strlen(prefix);
  return std::strlen(line) >= length && std::strncmp(line, prefix, length) == 0 ? 1 : 0;
}

int cardfile_count_prefixed(CplFile* file, const char* prefix) {
  const auto lines = ReadLines(file);
  if (!lines || prefix == nullptr) return 0;
  int count = 0;
  for (const std::string& line : *lines) count += StartsWith(line, prefix) ? 1 : 0;
  return count;
}

int cardfile_count_areas(CplFile* file) { return cardfile_count_prefixed(file, "U01"); }

int cardfile_get_nth_group(CplFile* file, int n, CStrList* list, const char* prefix, CStrList* stops) {
  // An n of 0 passes this test but finds nothing, since `seen` is at least 1 whenever it is
  // compared.
  if (n < 0 || list == nullptr || prefix == nullptr) return 0;
  const auto lines = ReadLines(file);
  if (!lines) return 0;
  const auto is_stop = [stops](const std::string& line) {
    if (stops == nullptr) return false;
    for (unsigned long i = 0; i < stops->GetLength(); ++i) {
      if (StartsWith(line, stops->GetTextAt(i))) return true;
    }
    return false;
  };
  int seen = 0;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    // `seen` rises only on lines with the prefix, because the left test cuts the expression short
    // on others. For n = 2 the first such line makes it 1 and is passed over; the second makes it
    // 2 and is taken.
    if (!StartsWith((*lines)[i], prefix) || ++seen != n) continue;
    list->Append((*lines)[i].c_str());
    // The walk starts after the group's first line, which must not be tested: for an area "U01" is
    // both the prefix and a stop.
    for (std::size_t j = i + 1; j < lines->size() && !is_stop((*lines)[j]); ++j) list->Append((*lines)[j].c_str());
    return 1;
  }
  return 0;
}

int cardfile_get_area(CplFile* file, int n, CStrList* list) {
  CStrList stops;
  for (const char* stop : {"R", "Q", "U01"}) stops.Append(stop);
  return cardfile_get_nth_group(file, n, list, "U01", &stops);
}

int cardfile_cut_long_lines(CplFile* file) {
  constexpr std::size_t kKeptColumns = 81;
  if (file == nullptr) return 0;
  auto content = pl::fs::ReadFile(file->Path());
  if (!content.ok()) return 0;
  std::string cut;
  std::istringstream in(pl::util::WithLineFeeds(std::move(*content)));
  for (std::string line; std::getline(in, line);) {
    // getline meets the end of the file only on a last line without a line feed, so no line feed
    // is added there.
    const bool ended = !in.eof();
    if (line.size() > kKeptColumns) line.resize(kKeptColumns);
    cut += line;
    if (ended) cut += '\n';
  }
  const pl::facade::TempCardFile temporary("LMTL");
  if (!temporary.ok() || !pl::fs::AtomicWriteFile(temporary.path(), cut).ok()) return 0;
  return file->copyFrom(temporary.path());
}
