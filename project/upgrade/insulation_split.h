// Older scenarios keep every insulation schedule in one combined file,
// "INSSPC.DAT", in lettered sections (L, M, H hot schedules, C cold, E
// equivalent lengths). The current layout keeps each section in a flat file
// of its own, records the files in the scenario's "Project Information" and
// tells the property library which display name, table and file belong
// together (the insulation maps).
//
// The split itself is a pure text transformation (SplitInsulationSpecs), so
// that it can be checked and fuzzed without files; ReadSplitInsulFiles
// writes its result into the current directory, which a project accessor
// has made the scenario's cache directory.
//
// Hot files are numbered by the section's place in the combined file with
// two digits ("INSHOT01.DAT" ... "INSHOT10.DAT"), the same names that the
// map rebuild looks for; lines are read whole, whatever their length.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pl::upgrade {

struct InsulationSplitFile {
  std::string name;     // bare file name, e.g. "INSHOT01.DAT"
  std::string content;  // the whole file, every line ending with "\n"
};

// The map lists of one kind: display names, table names and file names,
// item by item.
struct InsulationMapLists {
  std::vector<std::string> names;
  std::vector<std::string> tables;
  std::vector<std::string> files;
};

struct InsulationSplit {
  std::vector<InsulationSplitFile> files;  // in section order; a later file of a name replaces an earlier one
  InsulationMapLists hot;
  InsulationMapLists cold;
};

// The files and map lists that the combined file `text` splits into.
InsulationSplit SplitInsulationSpecs(std::string_view text);

// One old hot-schedule row (its first character, the row marker, is
// dropped) widened by the column template of section `letter` ('L', 'M' or
// 'H'); each column right-aligned in 4 characters, cut to 4, and followed
// by "|". These are the columns of the insulation row card, so that the hot
// files load as insulation flat files.
std::string ConvertHotScheduleRow(std::string_view row, char letter);

// Splits the combined file at `path` (a file that cannot be read counts as
// empty), writes the split files into the current directory, records them
// in "Project Information" of "projinfo" and sets the hot and cold maps.
// Always 1.
int ReadSplitInsulFiles(const char* path);

// Whether "Project Information" of "projinfo" records split hot or cold
// insulation files: the combined file was split before.
bool IsInsulationSplitRecorded();

// Rebuilds the insulation map of `class_id` (22021 hot, 22023 cold, 22018
// steel) from what "Project Information" of "projinfo" records and the split
// files present in the current directory. 0 when the project information
// cannot be opened, or for steel when "Steel Tables" is empty; else 1.
int SetInternalMapForInsulation(unsigned long class_id, unsigned long user_instance, const char* project,
                                const char* scenario, const char* scenario_dir);

}  // namespace pl::upgrade
