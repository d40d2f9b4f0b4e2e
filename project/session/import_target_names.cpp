/*
 * Answers an import's questions about names in its target project from lists read on first need
 * and then kept. Each list sits in an optional whose empty state means "not read yet"; the Add
 * methods append what the import has made, so later questions see it without a new read.
 * TargetNamesScope decides which TargetNames an import uses, through a chain of living scopes that
 * starts at the innermost one.
 */
#include "project/session/import_target_names.h"

#include <cstring>

#include "platform/lists/str_list_index.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/name_generators.h"
#include "project/session/project_import_support.h"

namespace pl::session {
namespace {

constexpr std::size_t kGeneratedNameSize = 512;

// The innermost scope alive; the host imports on one thread.
TargetNamesScope*& InnermostScope() {
  static TargetNamesScope* innermost = nullptr;
  return innermost;
}

// `name` passed through a generator that writes the free name in place.
template <typename Generate>
std::optional<std::string> Generated(const std::string& name, const Generate& generate) {
  // The zero fill supplies the terminator that strncpy omits when it cuts a name at 511
  // characters.
  char buffer[kGeneratedNameSize] = {};
  std::strncpy(buffer, name.c_str(), sizeof buffer - 1);
  if (generate(buffer) == 0) return std::nullopt;
  return std::string(buffer);
}

}  // namespace

bool TargetNames::HoldsObjectName(const std::string& object_name) {
  if (!object_names_) {
    object_names_.emplace();
    target_.GetEquipment(*object_names_, nullptr, 1);
  }
  return pl::lists::IsMemberIndexed(*object_names_, object_name);
}

std::optional<std::string> TargetNames::FreeComponentName(const std::string& name) {
  const std::string file = target_.FnWithPath();
  // A merge's own list of names stands for the project's while it runs.
  if (CplProject::GetMergeParameter() != 0) {
    return Generated(name, [&](char* buffer) {
      return pl::objecttree::NamesGenerateNewCompName(file.c_str(), "", buffer, 0, &target_);
    });
  }
  if (file.empty()) return std::nullopt;
  // A failed listing is kept too, so further questions get none without another read until
  // AddComponent drops it.
  if (!user_names_) {
    user_names_.emplace();
    CStrList display_names;
    user_names_->listed =
        pl::objecttree::GetComponentNameLists(file.c_str(), "", user_names_->names, display_names, &target_) != 0;
  }
  if (!user_names_->listed) return std::nullopt;
  return Generated(
      name, [&](char* buffer) { return pl::objecttree::NamesGenerateNewCompNameAmong(buffer, user_names_->names); });
}

std::optional<std::string> TargetNames::FreeStreamName(const std::string& line_name) {
  if (!line_names_) {
    line_names_.emplace();
    line_names_->listed = pl::objecttree::GetStreamLineNames(&target_, line_names_->names) != 0;
  }
  if (!line_names_->listed) return std::nullopt;
  return Generated(line_name, [&](char* buffer) {
    return pl::objecttree::NamesGenerateNewStreamNameAmong(buffer, line_names_->names);
  });
}

void TargetNames::AddComponent(const char* object_name) {
  // A list not read yet is left alone.
  if (object_names_) pl::lists::AppendIndexed(*object_names_, object_name);
  if (!user_names_) return;
  // Names that could not be listed are listed again, the new component with them.
  if (!user_names_->listed) {
    user_names_.reset();
    return;
  }
  const std::string user_name = UserNameOf(object_name);
  if (!user_name.empty()) pl::lists::AppendIndexed(user_names_->names, user_name.c_str());
}

void TargetNames::AddStream(const char* line_name) {
  if (line_names_ && line_names_->listed) pl::lists::AppendIndexed(line_names_->names, line_name);
}

// Walks outwards to the nearest scope with the same target object, compared by address. With
// scopes open for A, then B, a new one for A passes over B and shares the first one's names.
TargetNamesScope::TargetNamesScope(CplProject& target) : target_(target), outer_(InnermostScope()) {
  for (TargetNamesScope* scope = outer_; scope != nullptr && names_ == nullptr; scope = scope->outer_) {
    if (&scope->target_ == &target) names_ = scope->names_;
  }
  if (names_ == nullptr) {
    own_ = std::make_unique<TargetNames>(target);
    names_ = own_.get();
  }
  InnermostScope() = this;
}

// Scopes must end in reverse order of creation: this puts back the outer scope, and a sharing
// scope points into names an outer one owns.
TargetNamesScope::~TargetNamesScope() { InnermostScope() = outer_; }

}  // namespace pl::session
