// Build numbers and the version stamps of files.
//
// The program's build is the version record's build-number text (written as
// the stamp) and its leading decimal integer. A file's stamp is the slot
// "Explosion Build Number" of its information object, read the same way; a
// missing stamp reads as -1, the oldest build. The upgrade steps that take
// the build as a parameter compare it as an unsigned 32-bit number, so a
// missing stamp (-1) arrives there as 4294967295 and no build-bound change
// applies to it: UnsignedBuild makes that conversion in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "project/core/object_file_slots.h"

namespace pl::core {

inline constexpr const char* kBuildStampSlot = "Explosion Build Number";
inline constexpr const char* kProjectFileInformation = "Project File Information";
inline constexpr const char* kStandardBasisFileInformation = "Standard Basis File Information";
inline constexpr const char* kDesignCriteriaFileInformation = "Design Criteria File Information";
inline constexpr const char* kScheduleFileInformation = "Schedule Basis File Information";

struct ProgramBuild {
  std::string text;  // the version record's build-number text, written as stamps
  int number = 0;    // its leading integer
};
ProgramBuild GetProgramBuild();

// The leading decimal integer of a stamp text, held within the 32-bit range;
// 0 for a text without one.
int BuildNumberOf(std::string_view text);

// The leading decimal integer of a stamp text; nothing when the text has
// none or its number lies beyond the 32-bit range, which no build stamps.
std::optional<int> ParseBuildNumber(std::string_view text);

// The stamp of `info_object` in an object file (open or closed); -1 when the
// stamp cannot be read (missing slot or object). A stamp that is no build
// number (ParseBuildNumber) fails, naming the stamp and the file: no build
// wrote it, so the steps it would choose cannot be known.
Result<int> ReadBuildStamp(CText file, CText info_object);

// Writes the program's build text as the stamp of `info_object`, making the
// object when the file lacks it; also over a higher stamp.
Status WriteBuildStamp(CText file, CText info_object);

// The build as the steps with an unsigned build parameter compare it.
constexpr std::uint32_t UnsignedBuild(int build) { return static_cast<std::uint32_t>(build); }

// The cost-basis year: the last two characters of the third blank-separated
// word of a version text ("Velora Pelorin 2024 Version 40.0" gives "24");
// empty when the text has no third word. A one-character word is taken whole.
std::string CostBasisYearOf(std::string_view version_text);
// The same of the program's own version text.
std::string CostBasisYear();

}  // namespace pl::core
