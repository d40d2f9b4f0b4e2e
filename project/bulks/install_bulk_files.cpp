// The installation-bulk files of a scenario: setting them up, creating one,
// and removing a component's bulks. Files are named by full paths in the
// scenario directory.
#include "project/bulks/install_bulk_files.h"

#include <cstdio>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/units/units_calls.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/decks/object_cards.h"

namespace {

using pl::facade::JoinPath;

// The bulk files a new scenario starts with, by their classes, in order.
constexpr unsigned long kSetUpClasses[] = {7105, 7115, 7135, 7175, 7145};
// The bulk files that hold a component's bulks (the list bulks of 7225 aside).
constexpr unsigned long kComponentBulkClasses[] = {7105, 7115, 7135, 7145, 7175};
// Older scenarios numbered their bulk files "PROJN01" to "PROJN11".
constexpr int kOldBulkFiles = 11;

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

pl::Result<std::string> ScenarioDir(const char* project, const char* scenario) {
  return pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
}

bool HoldsObject(const std::string& file, const char* object) {
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kRead);
  return use.ok() && pl::core::ObjectExists(file, object);
}

}  // namespace

int pl::bulks::IsProjectNBInitialized(const char* project, const char* scenario) {
  const auto dir = ScenarioDir(project, scenario);
  CplString file;
  if (!dir.ok() || pl::bulks::GetInstallBulkFile(7105, file) == 0) return 0;
  return pl::fs::Exists(JoinPath(*dir, file.str() + ".aee")) ? 1 : 0;
}

int pl::bulks::ProjectNBInitialize(const char* project, const char* scenario) {
  const auto dir = ScenarioDir(project, scenario);
  if (!dir.ok()) return 0;
  for (int n = 1; n <= kOldBulkFiles; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "PROJN%02d", n);
    pl::IgnoreFailure(pl::core::DeleteObjectFile(JoinPath(*dir, name)), "most scenarios have none of the old files");
  }
  for (const unsigned long bulk_class : kSetUpClasses) pl::bulks::CreateNBFile(project, scenario, bulk_class);
  return 1;
}

int pl::bulks::CreateNBFile(const char* project, const char* scenario, unsigned long bulk_class) {
  const auto dir = ScenarioDir(project, scenario);
  CplString name;
  if (!dir.ok() || pl::bulks::GetInstallBulkFile(bulk_class, name) == 0) return 0;
  const std::string file = JoinPath(*dir, name.str());
  if (pl::core::CreateObjectFile(file).ok()) {
    ob_display_rect2(file.c_str());
    pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "the file is on disk from its creation; the answer says so");
  }
  return pl::fs::Exists(file + ".aee") ? 1 : 0;
}

int pl::bulks::DeleteCompNBCards(unsigned long user_instance, const char* project, const char* scenario,
                                 const char* component) {
  const auto dir = ScenarioDir(project, scenario);
  if (!dir.ok() || IsEmpty(component)) return 0;
  // The files are named as the open-file table keys them, so that each of
  // the many looks into them finds its file at once.
  const std::string normal_dir = pl::fs::NormalizeSeparators(*dir);
  const std::string project_file = pl::fs::Join(normal_dir, "proj");
  // Most components hold no bulk cards: the file is only looked into.
  if (pl::decks::HasObjectNBCards(project_file.c_str(), component)) {
    pl::decks::DeleteObjectNBCards(project_file.c_str(), component);
  }
  for (const unsigned long bulk_class : kComponentBulkClasses) {
    CplString name;
    if (pl::bulks::GetInstallBulkFile(bulk_class, name) == 0) continue;
    const std::string file = pl::fs::Join(normal_dir, name.str());
    // Most components have no bulk of most kinds: such a file is only
    // looked into.
    if (!HoldsObject(file, component)) continue;
    CplGenericObject bulk(user_instance, file.c_str(), component);
    if (bulk.IsValid()) bulk.Delete();
  }
  return 1;
}
