// The GUID text with which every record class builds its `Empty` object.
#pragma once

namespace pl::runtime {

inline constexpr char kNilGuid[] = "00000000-0000-0000-0000-000000000000";

}  // namespace pl::runtime
