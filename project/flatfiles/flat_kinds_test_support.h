// Test support for the card-line kinds of flat file: the flat-file fixture
// with the units library started (steel weights convert through it), a
// flat file loaded from a text put into the sample scenario, and card lines
// built field by field.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/lists/str_list.h"
#include "project/core/units_startup.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_file_test_support.h"

namespace pl::flatfiles::testing {

class FlatKindsTest : public FlatFileTest {
 protected:
  void SetUp() override {
    FlatFileTest::SetUp();
    ASSERT_EQ(init_units_library(0), 1);
  }
  void TearDown() override {
    term_units_library();
    FlatFileTest::TearDown();
  }

  // Puts `text` as the file `name` of the scenario and loads it as a flat
  // file of `class_id`; `loaded` gets Load's answer.
  std::unique_ptr<CplFlatFile> Load(unsigned long class_id, const std::string& name, const std::string& text,
                                    int* loaded = nullptr) {
    auto file = Open(class_id, Put(name, text));
    const int answer = file->Load();
    if (loaded != nullptr) *loaded = answer;
    return file;
  }

  std::string ReadBack(const std::string& name) const { return Read((scenario_ / name).string()); }
};

// A card line: `code` at column 1 and each text at its column (from 1).
inline std::string Card(const std::string& code, const std::vector<std::pair<int, std::string>>& fields) {
  std::string line = code;
  for (const auto& [column, text] : fields) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  return line;
}

// `text` right-justified in a field of `width` columns.
inline std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

inline std::vector<std::string> EntriesOf(CplFlatFile& file) {
  CStrList names;
  file.GetEntries(names);
  return names.Texts();
}

// A flat file's text without its "#VERSION_NUM" line, which a commit stamps.
inline std::string WithoutVersionLine(const std::string& text) {
  return text.rfind("#VERSION_NUM", 0) == 0 ? text.substr(text.find('\n') + 1) : text;
}

}  // namespace pl::flatfiles::testing
