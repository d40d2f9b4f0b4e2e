// Tests of the libraries: an installed home with the template list, a
// library file in the test's directory, and equipment model library text
// built record by record.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "project/libraries/eml_library.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace pl::libraries::testing {

// `text` placed at column `column` (from 1) of `line`, padded to `width`.
inline std::string Put(std::string line, int column, const std::string& text, int width) {
  const auto at = static_cast<std::size_t>(column - 1);
  const auto size = static_cast<std::size_t>(width);
  // The line only grows, so fields may be placed in any order and those further right survive.
  if (line.size() < at + size) line.resize(at + size, ' ');
  // Text longer than the width is cut and shorter text is blank-filled, so earlier content of the
  // field is wiped. Column 15 with width 10 covers indexes 14 to 23.
  line.replace(at, size, text.substr(0, size) + std::string(size - std::min(size, text.size()), ' '));
  return line;
}

// Gaps remain at columns 7-14 and 25; tests put stray text there.
inline std::string Header(const std::string& keyword = "HEADER", const std::string& date = "2026-01-15",
                          const std::string& basis = "USD") {
  return Put(Put(Put("", 1, keyword, 6), 15, date, 10), 26, basis, 3);
}

// One record of ten lines; every field may be changed before Lines().
struct EmlRecord {
  // The defaults hold the required pairs. Fields left empty become blanks in the text and give no
  // pair.
  std::string start = "START";
  std::string id = "A00001";
  int id_column = 7;
  std::string description = "TEST SKID";
  std::string equipment_class = "PKG";
  std::string type = "SKID";
  std::string remarks1;
  std::string parameter = "FLOW";
  std::string parameter_a;
  std::string parameter_b;
  std::string material = "CS";
  std::string code_of_account = "150";
  std::string unit = "GPM";
  std::string unit_a;
  std::string unit_b;
  std::string method = "LINEAR";
  std::vector<std::string> sizes = {"10", "20"};
  std::vector<std::string> costs = {"1000", "2000"};
  std::vector<std::string> labor = {"10", "20"};
  std::vector<std::string> weight = {"100", "200"};
  std::string alternate_a;
  std::string adjustment_a;
  std::string alternate_b;
  std::string adjustment_b;

  // Point i starts at column i * width + 1, so with width 8 the third cost begins at 17. An empty
  // text leaves its point blank and keeps the later ones in place.
  static std::string Points(const std::vector<std::string>& points, int width) {
    std::string line;
    for (std::size_t i = 0; i < points.size(); ++i) line = Put(line, static_cast<int>(i) * width + 1, points[i], width);
    return line;
  }

  // The result has ten lines whatever the fields hold; tests find a line by counting from this.
  // The third is always blank.
  std::vector<std::string> Lines() const {
    std::string line1 = Put(Put("", 1, start, 5), id_column, id, 6);
    line1 = Put(Put(Put(line1, 17, description, 24), 43, equipment_class, 3), 50, type, 10);
    const std::string line4 =
        Put(Put(Put(Put("", 9, description, 24), 34, parameter, 12), 47, parameter_a, 12), 61, parameter_b, 12);
    // From column 1 to 55 the fields touch, apart from column 22, so a wrong width here would run
    // into the next field.
    std::string line5 = Put(Put(Put("", 1, equipment_class, 3), 4, type, 10), 14, material, 5);
    line5 = Put(Put(Put(Put(Put(line5, 19, code_of_account, 3), 23, unit, 8), 31, unit_a, 8), 39, unit_b, 8), 47,
                method, 9);
    const std::string line10 =
        Put(Put(Put(Put("", 1, alternate_a, 5), 6, adjustment_a, 6), 12, alternate_b, 5), 17, adjustment_b, 6);
    return {line1,           Put("", 1, remarks1, 60), "",
            line4,           line5,
            Points(sizes, 7), Points(costs, 8),
            Points(labor, 7), Points(weight, 7),
            line10};
  }
};

// The recorder lives as long as the fixture and is not emptied between imports, so tests that
// import more than once see the boxes of all of them.
class LibraryTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    library_file_ = (dir_ / "TESTLIB").string();
  }

  // Opens or makes the library at library_file_, so a test that needs a second, empty one changes
  // that path first.
  std::unique_ptr<CplEMLLibrary> Library(int is_ip = 1) {
    return std::make_unique<CplEMLLibrary>(0, library_file_.c_str(), is_ip, 1);
  }

  std::string WriteText(const std::string& name, const std::vector<std::string>& lines, bool final_newline = true) {
    const std::filesystem::path path = dir_ / name;
    // Binary mode keeps line ends exactly as given, on Windows too, where "\r\n" would otherwise
    // become "\r\r\n". The stream is closed on return, before the caller imports the file.
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out << lines[i];
      if (i + 1 < lines.size() || final_newline) out << '\n';
    }
    return path.string();
  }

  static std::vector<std::string> FileOf(const std::vector<EmlRecord>& records, const std::string& header = Header()) {
    std::vector<std::string> lines = {header};
    for (const EmlRecord& record : records) {
      for (const std::string& line : record.Lines()) lines.push_back(line);
    }
    return lines;
  }

  // The pairs of one entry by name; empty when the entry does not load.
  static std::map<std::string, std::string> Entry(CplLibrary& library, const char* id) {
    CStrList names;
    CStrList values;
    CStrList facets;
    std::map<std::string, std::string> pairs;
    if (library.GetEntryValues(id, names, values, facets) == 0) return pairs;
    // A name that occurs twice keeps its last value, and the order of the pairs is lost.
    for (unsigned long i = 0; i < names.GetLength(); ++i) pairs[names.GetTextAt(i)] = values.GetTextAt(i);
    return pairs;
  }

  // The entry names of a library, in order.
  static std::vector<std::string> Entries(CplLibrary& library) {
    CStrList slots;
    library.GetObjectSlots(slots);
    std::vector<std::string> entries;
    for (const std::string& name : slots.Texts()) {
      // Slots beginning with '_' or '#' are left out, so a library with only its header data
      // counts as empty.
      if (!name.empty() && name[0] != '_' && name[0] != '#') entries.push_back(name);
    }
    return entries;
  }

  // The texts of the boxes shown that begin with `start`.
  int BoxesBeginningWith(const std::string& start) const {
    int count = 0;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    for (const auto& box : boxes_.boxes()) count += box.text.rfind(start, 0) == 0 ? 1 : 0;
    return count;
  }

  CplTemplateList templates_;
  pl::ui::ScopedBoxRecorder boxes_;
  std::string library_file_;
};

}  // namespace pl::libraries::testing
