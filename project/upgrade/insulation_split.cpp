/*
 * Turns the text of a combined insulation file into the contents of separate schedule files plus
 * the lists that describe them, without touching the disk. SplitInsulationSpecs goes through the
 * lines once: units lines before the first section supply the header values, a section line opens
 * a new output file, and the lines after it are added to that file. Cold and equivalent-length
 * lines are copied, while hot rows go through ConvertHotScheduleRow, which widens them by a column
 * template chosen by the section letter.
 */
#include "project/upgrade/insulation_split.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/util/text_lines.h"

namespace pl::upgrade {
namespace {

// The O and D values of the combined file are kept to this length.
constexpr std::size_t kHeaderValueLength = 9;

struct Section {
  char letter;
  const char* name;
  const char* table;
};

constexpr Section kSections[] = {
    {'L', "LightSched.DAT", "LightSched"}, {'M', "MedSched.DAT", "MedSched"},
    {'H', "HeavySched.DAT", "HeavySched"}, {'C', "ColdSched.DAT", "ColdSched"},
    {'E', "EqLenSched.DAT", "EqLenSched"},
};

const Section* SectionOf(char letter) {
  for (const Section& section : kSections) {
    if (section.letter == letter) return &section;
  }
  return nullptr;
}

bool IsHot(char letter) { return letter == 'L' || letter == 'M' || letter == 'H'; }

// The column templates of the hot schedules: "x" takes an old column
// without carrying it, "0" repeats the carried value, anything else takes
// an old column and carries it.
const char* ColumnTemplate(char letter) {
  switch (letter) {
    case 'L': return "x,x,1,1.5,2,2.5,3,3.5,4,4.5,5,5.5,6,0,0,0,0,0,0,0,";
    case 'M': return "x,x,1,1.5,2,2.5,3,3.5,4,4.5,5,5.5,6,6.5,0,0,0,0,0,0,0,";
    default: return "x,x,0,1.5,2,2.5,3,3.5,4,4.5,5,5.5,6,0,7,0,8,0,0,0,0,";
  }
}

// Gives one part more than there are separators, so empty text yields one empty part and a
// trailing separator an empty last part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  pl::util::ForEachTextLine(text, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Only the bar and an exact capital letter count, so "|l|" opens no section, and the text after
// the letter is ignored.
bool IsSectionHeader(std::string_view line) {
  return line.size() >= 2 && line[0] == '|' && SectionOf(line[1]) != nullptr;
}

// An "|O|..." or "|D|..." line: the last non-empty field after the first
// one, if any, replaces the value.
void ReadHeaderValue(std::string_view line, std::string& value) {
  bool first = true;
  for (const std::string& field : SplitAt(line, '|')) {
    if (field.empty()) continue;
    if (!first) value = field;
    first = false;
  }
}

// The label is at most nine characters by now, so the line is at most 27 characters and fits the
// buffer.
std::string FileHeader(const std::string& units_option, const std::string& units_label) {
  const bool metric = pl::fs::EqualsIgnoreCase(units_option, "METRIC");
  char line[64] = {};
  std::snprintf(line, sizeof line, "%-5s%-15s%s\n", metric ? "LM1C" : "LM1F", units_label.c_str(),
                metric ? "METRIC" : "I-P");
  return line;
}

std::string HotFileName(int ordinal) {
  char name[32] = {};
  std::snprintf(name, sizeof name, "INSHOT%02d.DAT", ordinal);
  return name;
}

// "1.5" becomes " 1.5|" and "12345" becomes "1234|".
std::string Column(const std::string& value) {
  char column[8] = {};
  std::snprintf(column, sizeof column, "%4.4s|", value.c_str());
  return column;
}

}  // namespace

std::string ConvertHotScheduleRow(std::string_view row, char letter) {
  // An empty row has no marker to drop, and substr(1) on it would throw.
  const std::vector<std::string> fields = SplitAt(row.empty() ? row : row.substr(1), '|');
  std::size_t next = 0;
  // A "0" entry met before any carried value writes this zero, as the third column of an 'H' row
  // does.
  std::string carried = "0";
  std::string converted;
  for (const std::string& entry : SplitAt(ColumnTemplate(letter), ',')) {
    if (entry.empty()) continue;  // the template's trailing comma
    std::string value;
    if (entry == "0") {
      value = carried;
    } else {
      value = next < fields.size() ? fields[next] : std::string();
      ++next;
      // A blank or missing field uses up its template entry but writes no column and leaves the
      // carried value, so later columns move left: in section L, "|3|B|1| |2" gives 3, B, 1, 2 and
      // then seven more 2s.
      if (IsBlank(value)) continue;
    }
    converted += Column(value);
    if (entry != "x") carried = value;
  }
  return converted;
}

InsulationSplit SplitInsulationSpecs(std::string_view text) {
  InsulationSplit split;
  std::string units_option;
  std::string units_label;
  const Section* section = nullptr;
  int ordinal = 0;
  for (const std::string_view line : Lines(text)) {
    if (IsSectionHeader(line)) {
      section = SectionOf(line[1]);
      // Counts cold and equivalent-length sections too, so a hot section after one cold section is
      // number 2.
      ++ordinal;
      InsulationSplitFile file;
      if (IsHot(section->letter)) {
        file.name = HotFileName(ordinal);
        split.hot.names.emplace_back(section->name);
        split.hot.tables.emplace_back(section->table);
        split.hot.files.push_back(file.name);
      } else if (section->letter == 'C') {
        file.name = "INSCLD01.DAT";
        split.cold.names.emplace_back(section->name);
        split.cold.tables.emplace_back(section->table);
        split.cold.files.push_back(file.name);
      } else {
        file.name = "INSEQLEN.DAT";
      }
      file.content = FileHeader(units_option, units_label);
      // The three hot kinds share the marker '+'; the table name tells them apart.
      file.content += std::string("|") + (IsHot(section->letter) ? '+' : section->letter) + "|" + section->table + "\n";
      split.files.push_back(std::move(file));
      continue;
    }
    if (section == nullptr) {
      if (line.size() >= 2 && line[0] == '|' && (line[1] == 'O' || line[1] == 'D')) {
        // Starts from the present value, so a line without a value field keeps it.
        std::string value = line[1] == 'O' ? units_option : units_label;
        ReadHeaderValue(line, value);
        // Trimmed before the cut, so leading blanks do not use up the nine characters; a label of
        // blanks only becomes empty.
        if (line[1] == 'D') value.erase(0, value.find_first_not_of(' '));
        value.resize(std::min(value.size(), kHeaderValueLength));
        (line[1] == 'O' ? units_option : units_label) = value;
      }
      continue;
    }
    // Looked up for each line, because adding a file can move the earlier ones in memory.
    std::string& content = split.files.back().content;
    // An empty line in a hot section is not a comment and becomes a row of seven zeros.
    if (!IsHot(section->letter) || (!line.empty() && line.front() == '#')) {
      content.append(line).append("\n");
    } else {
      content += "|" + ConvertHotScheduleRow(line, section->letter) + "\n";
    }
  }
  return split;
}

}  // namespace pl::upgrade
