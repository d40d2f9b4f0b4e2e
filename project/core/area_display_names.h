// The list "Area display names" of a project file: for each area its
// internal name (a slot of the list) and its display name (the slot's text),
// in the order the areas were first written.
//
// The list of one file is kept with the version the open file gave the list
// when it was read (see ObjectFile::VersionOf) and read again once the list
// has changed in any other way than through the writes below, which keep
// what is kept in step. So opening or making many areas one after another
// reads the list once rather than once an area.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/status.h"

namespace pl::core {

inline constexpr const char* kAreaDisplayNames = "Area display names";

class AreaDisplayNames {
 public:
  // The internal name of the first area, in order, whose display name is
  // exactly `display`; null when none has it.
  const std::string* InternalNameOf(std::string_view display) const;
  bool HasInternalName(std::string_view internal) const;
  bool HasDisplayName(std::string_view display) const;

  // The area's display name written: a new area goes last.
  void Put(const std::string& internal, const std::string& display);
  void Remove(const std::string& internal);

 private:
  std::uint64_t next_ = 0;
  // By place; internal name and display name.
  std::map<std::uint64_t, std::pair<std::string, std::string>> order_;
  std::unordered_map<std::string, std::uint64_t> by_internal_;
  std::unordered_map<std::string, std::set<std::uint64_t>> by_display_;
};

// The list of the open or closed `project_file` as the file holds it now
// (valid until the next call here); null when the file or the list cannot be
// read.
const AreaDisplayNames* CurrentAreaDisplayNames(const std::string& project_file);

// Writes the display name of the area `internal` into the list, made when
// missing.
Status PutAreaDisplayName(const std::string& project_file, const std::string& internal, const std::string& display);
// Takes the area out of the list.
Status RemoveAreaDisplayName(const std::string& project_file, const std::string& internal);

}  // namespace pl::core
