// The texts of a scenario's external files as older builds left them, beside
// the object-file writers of old_scenario.h: flat files with a version line
// of a chosen build (or none), the steel materials with a chosen number of
// items, and the combined insulation file with its units lines and lettered
// sections.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "project/testing/old_scenario.h"

namespace pl::project::testing::old_scenario {

// "#VERSION_NUM<n>\n", or nothing for an unstamped file.
inline std::string VersionLine(Build version) {
  return version ? "#VERSION_NUM" + std::to_string(*version) + "\n" : std::string();
}

// A card line: `code` at column 1 and each text at its column (from 1).
inline std::string OldCard(const std::string& code, const std::vector<std::pair<int, std::string>>& fields) {
  std::string line = code;
  for (const auto& [column, text] : fields) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  return line;
}

// "STLMAT.DAT" with `items` steel items "S0001", "S0002", ...; the first
// three carry the descriptions older builds shipped (in lower case).
inline std::string OldSteelFile(Build version, int items) {
  static const char* const kOldDescriptions[] = {"handrails (10 lb/ft)", "grating 1x3/16 in [25x5 mm] cs welded bar",
                                                 "platforms (20.62 lb/sf)"};
  std::string text = VersionLine(version) + "LM1 I-P\n";
  for (int i = 1; i <= items; ++i) {
    char number[16] = {};
    std::snprintf(number, sizeof number, "S%04d", i);
    const std::string description = i <= 3 ? kOldDescriptions[i - 1] : "Wide flange beam";
    text += OldCard("|", {{3, number}, {10, description}, {41, "        10"}, {52, "         1"}}) + "\n";
  }
  return text;
}

// "INDIRECT.DAT" with one indirect account.
inline std::string OldIndirectsFile(Build version) {
  return VersionLine(version) + "LM1 I-P\n" +
         OldCard("IP", {{4, "01"}, {7, "9110"}, {12, "Field office"}, {37, "   10000"}}) + "\n";
}

// "CIVMATMH.DAT" with one civil material, no units line.
inline std::string OldCivilFile(Build version) {
  return VersionLine(version) + OldCard("|", {{3, "C0010"}, {10, "Concrete"}, {41, "CY"}, {50, "       120"}}) + "\n";
}

// "PIPESPEC.DAT" without units line.
inline std::string OldPipeSpecFile(Build version) { return VersionLine(version); }

// "INSSPC.DAT": units lines O (unit option) and D (label), then light,
// medium, heavy, cold and equivalent-length sections of one row each.
inline std::string OldCombinedInsulationFile(const std::string& option, const std::string& label) {
  return "|O|" + option + "\n|D|" + label + "\n" +
         "|L|\n|2|A|1|1.5|2|2.5|3|3.5|4|4.5|5|5.5|11\n"
         "|M|\n|4|B|1|2|3|4|5|6|7|8|9|10|11|12\n"
         "|H|\n|6|D|1|2|3|4|5|6|7|8|9|10|11|12|13\n"
         "|C|\n|1|2|3\n"
         "|E|\n|10|20\n";
}

}  // namespace pl::project::testing::old_scenario
