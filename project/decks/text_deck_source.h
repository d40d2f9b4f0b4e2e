// A text specification deck file kept in memory between the calls of one
// reader, with the cards and positions its readers have found so far. A
// specs import asks for every component of every area in turn; reading the
// file from its start for each of them would make that walk quadratic. Read
// once, the first version stays; else every
// call looks at the file: the kept text is taken again whenever the file no
// longer holds the version read (see FileVersion: another stamp, or, while
// the stamp is too young to tell, other content) or, for a relative name,
// the current directory changed. A file holding bytes no text holds is refused (every
// operation answers as for a file that cannot be opened), and the text
// output says where, once for each version of the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/file_version.h"
#include "project/decks/text_deck_lines.h"

namespace pl::flatfiles {

// One version of a deck: its text and, found on first use and then kept,
// its cards in both piece lengths, its areas and their components.
class TextDeckIndex {
 public:
  // Most readers take at most 329 characters of a line at a time; the
  // cutting of components takes 511.
  static constexpr std::size_t kCardLength = 329;
  static constexpr std::size_t kComponentCardLength = 511;

  explicit TextDeckIndex(std::string text);
  TextDeckIndex(const TextDeckIndex&) = delete;
  TextDeckIndex& operator=(const TextDeckIndex&) = delete;

  const std::string& text() const { return text_; }
  const TextDeckLines& cards() const { return cards_; }
  const TextDeckLines& component_cards() const { return long_cards_ ? *long_cards_ : cards_; }

  // The number of areas as the deck's area count finds them.
  int AreaCount();
  // The components of area `area` (1 to AreaCount()).
  int ComponentCount(int area);
  // The first card (of component_cards()) of each component of area
  // `area`, from 1; empty when the deck has no such area.
  const std::vector<std::size_t>& ComponentStarts(int area);

 private:
  const std::string text_;
  const TextDeckLines cards_;
  // Only when a line is longer than kCardLength; else cards_ serves both.
  const std::optional<TextDeckLines> long_cards_;
  std::optional<std::vector<std::size_t>> areas_for_counting_;
  std::optional<std::vector<std::size_t>> areas_for_cutting_;
  std::map<int, int> component_counts_;
  std::map<int, std::vector<std::size_t>> component_starts_;
};

class TextDeckSource {
 public:
  // With `once`, the file is read at the first call only, and that version
  // (or its refusal) answers every later call.
  TextDeckSource(std::string file_name, bool once);
  ~TextDeckSource();
  TextDeckSource(const TextDeckSource&) = delete;
  TextDeckSource& operator=(const TextDeckSource&) = delete;

  // The deck as the file holds it now, or null when it cannot be opened.
  // Valid until the next call. Why a deck that is there is not read (no
  // regular file, no text) is told once on the text output.
  TextDeckIndex* Current();

 private:
  bool StillCurrent();
  // "Deck <name>, <reason>. The deck is not read.", unless told last.
  void Report(const std::string& reason);

  std::string file_name_;
  const bool once_;
  bool read_ = false;
  std::filesystem::path resolved_;
  std::optional<std::filesystem::path> directory_;  // for a relative name
  std::optional<fs::FileVersion> version_;
  std::unique_ptr<TextDeckIndex> index_;  // null for a refused file
  std::string reported_;                  // the last refusal told
};

}  // namespace pl::flatfiles
