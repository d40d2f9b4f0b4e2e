// The reference cross file "ZPROJID" that the project writes into the
// current directory before a run: a line per area and item, its fields
// separated by '|', the reference number first (0 for an area).
#pragma once

#include <string>
#include <vector>

namespace pl::costengine {

inline constexpr const char* kCrossFile = "ZPROJID";

// The fields of each line of the file, in order; none without the file.
std::vector<std::vector<std::string>> CrossFileLines();

// The fields of one line of the file, each without the blanks around it.
std::vector<std::string> CrossFileFields(const std::string& line);

}  // namespace pl::costengine
