// The names an import from another project asks of its target for each
// component and stream it brings: whether an item of the target has an
// object name (model key and user name), a user name free among the
// target's components and a line name free among its streams. The target's
// lists are read once, on the first question of each kind, and kept since
// with the names of the components and streams the import makes, so that
// importing a whole area reads the target's items and streams once rather
// than once for each component.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/lists/str_list.h"

class CplProject;

namespace pl::session {

class TargetNames {
 public:
  explicit TargetNames(CplProject& target) : target_(target) {}
  TargetNames(const TargetNames&) = delete;
  TargetNames& operator=(const TargetNames&) = delete;

  // Whether the target's items sorted (GetEquipment of the whole project)
  // hold `object_name`.
  bool HoldsObjectName(const std::string& object_name);
  // `name` (model key and user name) made free among the user names of the
  // target's components, as NamesGenerateNewCompName makes it (all areas,
  // name parts); none when it finds no free name.
  std::optional<std::string> FreeComponentName(const std::string& name);
  // `line_name` made free among the line names of the target's streams, as
  // NamesGenerateNewStreamName makes it; none when it finds no free name.
  std::optional<std::string> FreeStreamName(const std::string& line_name);

  // A component the import made in the target.
  void AddComponent(const char* object_name);
  // A stream the import made in the target.
  void AddStream(const char* line_name);

 private:
  // A list of names as its generator's own listing gives it, and whether
  // that listing succeeded (the components' fails on a target without items).
  struct Listed {
    bool listed;
    CStrList names;
  };

  CplProject& target_;
  std::optional<CStrList> object_names_;
  std::optional<Listed> user_names_;
  std::optional<Listed> line_names_;
};

// While one lives, the imports into `target` ask one TargetNames; a scope
// opened for the same target while another lives shares that one's names.
class TargetNamesScope {
 public:
  explicit TargetNamesScope(CplProject& target);
  ~TargetNamesScope();
  TargetNamesScope(const TargetNamesScope&) = delete;
  TargetNamesScope& operator=(const TargetNamesScope&) = delete;

  TargetNames& names() { return *names_; }

 private:
  CplProject& target_;
  TargetNames* names_ = nullptr;
  std::unique_ptr<TargetNames> own_;  // null when an outer scope holds the names
  TargetNamesScope* outer_;
};

}  // namespace pl::session
