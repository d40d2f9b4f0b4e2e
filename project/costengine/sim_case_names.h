// The simulator case's object file and the lists in it that name its
// flowsheets and the objects outside any flowsheet.
#pragma once

namespace pl::costengine {

inline constexpr const char* kCaseFile = "proc";
inline constexpr const char* kFlowsheets = "_parent_object_";
inline constexpr const char* kOtherObjects = "_other_object_";

}  // namespace pl::costengine
