// plhost library, the unit cost library's part: the library commands hand a
// unit cost library (a text imported with --ucl, or a library file that
// holds no equipment model library) to these. Each runs inside the
// command's session and answers the command's exit status.
#pragma once

#include <cstddef>
#include <string>

class CplProject;
class CplProjectObject;

namespace plhost {

// The longest date a library takes.
inline constexpr std::size_t kLibraryDateSize = 10;

// The libraries' unit flag: 1 for IP units, 0 for metric.
int IsIp(bool metric);

// The library file holds a unit cost library.
bool IsUclLibrary(const std::string& library, bool metric);
int ListUcl(const char* command, const std::string& library, bool metric);
// Scales material costs by `material_percent` and labour costs by
// `labor_percent`.
int EscalateUcl(const char* command, const std::string& library, bool metric, const std::string& date,
                double material_percent, double labor_percent);
// Makes the item `name` in `area` of `project`, takes the entry over,
// commits it and prints its cards; a refused placement leaves nothing.
int PlaceUcl(const char* command, CplProject& project, CplProjectObject& area, const std::string& name,
             const std::string& library, bool metric, const std::string& ref_id);

}  // namespace plhost
