/*
 * Finds free names for imported areas and items by opening an object under each candidate name and
 * taking the first that does not open as valid. Areas are tried by plain name, items by a name
 * built from their code. The area's components are listed separately, as two lists that stay in
 * step.
 */
#include "project/core/relation_types.h"
#include "project/objecttree/model_key.h"
#include "project/session/spec_import_names.h"

#include <memory>

#include "platform/lists/tlist.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace pl::session {
namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kEmlItemClass;
using pl::classes::kUclItemClass;

constexpr int kLastCandidate = 999;
constexpr std::size_t kCandidateLength = 25;
using pl::objecttree::kModelKeyLength;
using pl::relation_types::kChildrenRelation;
constexpr std::size_t kDisplayNameSize = 512;

// The number goes in front, so the cut takes the end of the name and candidates stay distinct: a
// 24-character name with "#1#" makes 27 and loses its last two. Candidate 0 is the name itself and
// is never cut.
std::string Candidate(const std::string& name, int i) {
  if (i == 0) return name;
  std::string candidate = "#" + std::to_string(i) + "#" + name;
  if (candidate.size() > kCandidateLength) candidate.resize(kCandidateLength);
  return candidate;
}

// The first candidate for which `taken` says no: written into `name`, 1
// when it is not the name itself.
template <typename Taken>
int FirstFree(std::string& name, Taken taken) {
  for (int i = 0; i <= kLastCandidate; ++i) {
    const std::string candidate = Candidate(name, i);
    if (taken(candidate)) continue;
    name = candidate;
    return i > 0 ? 1 : 0;
  }
  return 0;
}

std::string ObjectName(const std::string& code, const std::string& name) {
  std::string padded = code;
  // Only pads: a code already longer than the key is kept whole, where an unconditional resize
  // would cut it. "DCP CENTRIF" has 11 characters and gets three blanks.
  if (padded.size() < kModelKeyLength) padded.resize(kModelKeyLength, ' ');
  return padded + name;
}

}  // namespace

int GetUniqueImportAreaName(std::string& name, unsigned long class_id, CplProject& project) {
  if (name.empty() || project.IsValid() == 0 || class_id != kAreaClass) return 0;
  return FirstFree(name, [&](const std::string& candidate) {
    return CplProjectObject(candidate.c_str(), kAreaClass, project, 0).IsValid() != 0;
  });
}

int GetUniqueImportItemName(std::string& name, unsigned long class_id, CplProjectObject& area,
                            const std::string& code) {
  if (name.empty() || pl::classes::IsProjectComponentClass(class_id) == 0 || area.IsValid() == 0) return 0;
  return FirstFree(name, [&](const std::string& candidate) {
    return ProjectHoldsItem(area, class_id, ObjectName(code, candidate));
  });
}

bool ProjectHoldsItem(CplProjectObject& area, unsigned long class_id, const std::string& object) {
  std::unique_ptr<CplProjectObject> item;
  // The two library kinds are opened through their own classes, which take no class id; any other
  // id is passed on as it is.
  if (class_id == kEmlItemClass) {
    item = std::make_unique<CplEMLObject>(object.c_str(), area, 0);
  } else if (class_id == kUclItemClass) {
    item = std::make_unique<CplUCLObject>(object.c_str(), area, 0);
  } else {
    item = std::make_unique<CplProjectObject>(object.c_str(), class_id, area, 0);
  }
  return item->IsValid() != 0;
}

int GetAreaComponentNames(CplProject& project, CplProjectObject& area, CStrList& user_names,
                          CStrList& object_names) {
  const std::unique_ptr<TList<CplObjectInfoNode>> children(area.GetRelatives(kChildrenRelation, kComponentClass));
  if (!children || children->GetLength() == 0) return 0;
  for (unsigned long i = 0; i < children->GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> item(children->ItemAt(i)->Instantiate(project, 0));
    // A skipped child adds to neither list, which keeps the positions paired. The answer is still
    // 1 if every child is skipped.
    if (!item || item->IsValid() == 0 || item->ClassId() != kComponentClass) continue;
    char display[kDisplayNameSize] = {};
    item->GetValue("Display Name", display, sizeof display);
    const std::string shown = display;
    // "DCP CENTRIF   P-101" gives "P-101", while "P-9" is taken whole. A text of exactly 14
    // characters is also kept, not reduced to an empty name.
    user_names.Append(shown.size() < kModelKeyLength + 1 ? shown.c_str() : shown.c_str() + kModelKeyLength);
    object_names.Append(item->ObjectName());
  }
  return 1;
}

}  // namespace pl::session
