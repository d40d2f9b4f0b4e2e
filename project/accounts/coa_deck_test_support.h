// The fixture of the code-of-accounts deck tests: the default installation
// in a temporary home with the template and card-layout lists in place, and
// small decks written by the tests, card by card.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/test_files.h"
#include "project/config/coa_data_list.h"
#include "project/config/coa_data_list.h"
#include "project/decks/card_parser_array_list.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace pl::accounts::testing {

class CoaDeckTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // `text` as the file `name` of the test's directory; its path.
  std::string Put(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir_ / name;
    pl::fs::testing::PutFile(path, text);
    return path.string();
  }
  static std::string Read(const std::string& path) { return pl::fs::testing::GetFile(path); }

  CplTemplateList templates_;
  CplCardParserArrayList layouts_;
};

// `text` at `column` (from 1) of `line`, which grows as needed.
inline void Place(std::string& line, int column, const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

inline std::string RightIn(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A definition card: number in 10-13, group in 15-16, name from 18.
inline std::string DefinitionCard(int number, const std::string& group, const std::string& name) {
  std::string card = "A1 DEFIN";
  Place(card, 10, RightIn(std::to_string(number), 4));
  if (!group.empty()) Place(card, 15, group);
  Place(card, 18, name);
  return card;
}

// An allocation card: material account 10-13, labour account 15-18, range
// 20-23 to 27-30.
inline std::string AllocationCard(int material, int labour, int from, int to) {
  std::string card = "A2 ALLOC";
  Place(card, 10, RightIn(std::to_string(material), 4));
  Place(card, 15, RightIn(std::to_string(labour), 4));
  Place(card, 20, RightIn(std::to_string(from), 4));
  Place(card, 27, RightIn(std::to_string(to), 4));
  return card;
}

// A reporting card: account 10-13, group 15-16, name from 18.
inline std::string ReportingCard(int number, const std::string& group, const std::string& name) {
  std::string card = "A3 REPRT";
  Place(card, 10, RightIn(std::to_string(number), 4));
  if (!group.empty()) Place(card, 15, group);
  Place(card, 18, name);
  return card;
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline std::vector<std::uint32_t> NumbersOf(const CplCOADataList& list) {
  std::vector<std::uint32_t> numbers;
  for (unsigned long i = 0; i < list.GetLength(); ++i) numbers.push_back(list.GetCOAAt(static_cast<int>(i))->GetCOANumber());
  return numbers;
}

}  // namespace pl::accounts::testing
