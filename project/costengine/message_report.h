// The project error-message report of an engine run and the error index.
//
// The report ("<base>.MG1") lists every message group of the message file in
// its order, each under a header of its area or component, fatal groups
// first. The error index, the object file "Errors" of the current scenario's
// cache directory, holds every message by number (object "Errors", slots
// "Fatal n", "Error n", "Warn n", "Info n", and "CpNextIndex", the next
// number) and, for the project ("Project Errors") and each area or component
// with messages (named by its object name in "ZPROJID"), the list of its
// message names in "CpErrors". A project or scan run starts the index
// afresh; an item run keeps it, drops the messages of the project and of the
// items its input echo names, and numbers on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/costengine/message_records.h"

namespace pl::costengine {

// A "CpErrors" list stays below this length, with room of 100 to spare.
inline constexpr std::size_t kErrorListField = 6144;
inline constexpr std::size_t kErrorListRoom = 100;

// One header record with its continuation records, as the walk of the
// message file hands it over.
struct MessageGroup {
  std::string level;
  GroupKind kind = GroupKind::kNone;
  std::string user_tag;
  bool same_as_previous = false;  // same area or component as the header before
  std::size_t header = 0;         // index of the header record
  std::size_t continuations = 0;
  int project_groups = 0;  // groups of each kind so far, this one included
  int area_groups = 0;
  int component_groups = 0;
  int message_number = 0;
};

// The position of each key of a list (the first where a key is listed
// twice), made at the first lookup and made anew when the list changed: a
// lookup for each group costs no search of the whole list.
struct KeyPositions {
  const CStrList* list = nullptr;
  std::uint64_t stamp = 0;
  std::unordered_map<std::string, unsigned long> positions;
};

// Where a group goes: the report and fatal texts being built, the open error
// index and the reference cross file's three lists.
struct ReportTargets {
  std::string* report = nullptr;
  std::string* fatal = nullptr;
  std::string index;
  const CStrList* keys = nullptr;
  const CStrList* names = nullptr;
  const CStrList* displays = nullptr;
  KeyPositions key_positions;  // of `keys`
};

}  // namespace pl::costengine

// Builds the report at `report_path` and the error index from the input echo,
// the message file and the fatal file (a work file merged into the report
// and removed). -1 when a file cannot be opened or the echo is no engine
// echo; 0 when no project and scenario are current (nothing touched), the
// error index cannot be opened, or there was no message (report and fatal
// file removed); 2 for messages none of them fatal; 1 with fatal messages.
PL_EXPORT int write_error_message_report(const char* report_path, const char* echo_path, const char* message_path,
                                         const char* fatal_path);

// Writes one group into the report (or, for a fatal one, the fatal text) and
// the error index; 1 when the message was listed under its object, 0 when
// the group was dropped or its message not listed.
PL_EXPORT int write_message_group(const pl::costengine::MessageGroup& group,
                                  const std::vector<pl::costengine::MessageRecord>& records,
                                  pl::costengine::ReportTargets& targets);
