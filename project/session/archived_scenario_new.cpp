// Creating an archived scenario from a template archive or from the default
// template project, replacing an existing one only once the new one opened.
#include <optional>
#include <string>

#include "platform/base/odb.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "platform/services/error_mode.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "project/api/pl_api.h"
#include "project/core/current_project.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_dirs.h"
#include "project/session/archive_paths.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/lock_files.h"
#include "project/session/tree_save.h"
#include "project/session/zip_functions.h"

namespace {

constexpr const char* kTemplateExtension = ".pzt";

// The template archive a name stands for: a text holding ".pzt" is the
// archive's path itself; a plain name N is the user template
// <UserTemplatesDir>/Templates/N/N.pzt. None for no name or no template
// directory; InvalidArgument for a name that is not plain.
pl::Result<std::optional<std::string>> TemplateArchive(const char* template_name) {
  if (pl::core::IsEmptyText(template_name)) return std::optional<std::string>();
  const std::string name(template_name);
  if (name.find(kTemplateExtension) != std::string::npos) return std::optional<std::string>(name);
  if (pl::Status checked = pl::fs::CheckName(name); !checked.ok()) return checked;
  const auto user_templates = pl::facade::InstallDirectory("UserTemplatesDir");
  if (!user_templates.ok()) return std::optional<std::string>();
  return std::optional<std::string>(pl::fs::Join(
      pl::fs::Join(pl::fs::Join(*user_templates, "Templates"), name), name + kTemplateExtension));
}

// 1 when the scenario's "projinfo" says its units are metric.
int MetricUnitsFlag(const char* project, const char* scenario) {
  const auto cache_dir = pl::session::CacheScenarioDirectory(project, scenario);
  if (!cache_dir.ok()) return 0;
  CplODB projinfo(0, pl::fs::Join(*cache_dir, "projinfo").c_str());
  char units[30] = {};
  if (projinfo.IsValid() == 0 ||
      projinfo.GetValue("Project Information", "units of measure", units, sizeof units) == 0) {
    return 0;
  }
  return pl::fs::EqualsIgnoreCase(units, "METRIC") ? 1 : 0;
}

// Whether the scenario may be replaced: no lock, or a stale lock of this
// user on this computer (deleted here). One this process or another holds
// keeps the scenario.
bool MayReplace(const std::string& scenario_dir, const std::string& root) {
  const auto lock = pl::session::ExistingScenarioLock(scenario_dir);
  return !lock.ok() || pl::session::ReleaseFoundLock(*lock, root).ok();
}

}  // namespace

int CplArchivedScenario::New_Project(const char* location, const char* project, const char* scenario,
                                     int unit_system, int /*unused*/, const char* template_name,
                                     const char* /*unused_text*/, int overwrite) {
  Quenlo_SetUserMode(1);
  status_set_handles(0, m_hostWindow);
  if (pl::core::IsEmptyText(location) || pl::facade::SetCurrentProjectLocation(location) == 0) return 0;
  // A scenario that a killed replacement set aside is back before anything
  // is tested of it.
  pl::session::RemoveAbandonedArchiveWork(project, nullptr);

  const int exists = pl::facade::ProjectExists(project, 0, scenario, 1);
  if (exists != 0 && overwrite == 0) {
    MessageBoxA(nullptr, "Project exists.Please choose another project", nullptr, MB_OK);
    return 0;
  }

  std::string trimmed(location);
  if (pl::fs::IsSeparator(trimmed.back())) trimmed.pop_back();
  const auto root = pl::session::ArchiveLocation(trimmed.c_str());
  const auto scenario_dir = pl::session::ArchiveScenarioDirectory(project, scenario, trimmed.c_str());
  const auto template_archive = TemplateArchive(template_name);
  if (!root.ok() || !scenario_dir.ok() || !template_archive.ok()) return 0;

  // Only this scenario is replaced, and only once the new one opened.
  std::optional<pl::session::SetAsideScenario> replaced;
  if (exists != 0) {
    if (!MayReplace(*scenario_dir, *root)) {
      MessageBoxA(pl::session::HostWindowOf(m_hostWindow), "Project is locked", "STATUS", MB_OK);
      return 0;
    }
    auto moved = pl::session::SetAsideScenario::Move(*scenario_dir, *root);
    if (!moved.ok()) return 0;
    replaced.emplace(std::move(*moved));
  }

  int opened = 0;
  if (!template_archive->has_value() || !pl::fs::Exists(**template_archive)) {
    opened = CreateFromDefault(trimmed.c_str(), project, scenario, unit_system);
  } else {
    const std::string packed = pl::fs::Join(*scenario_dir, std::string(scenario) + ".pzp");
    if (!pl::fs::MakeDirectories(*scenario_dir).ok() || !pl::fs::CopyFile(**template_archive, packed).ok()) {
      if (!replaced) pl::IgnoreFailure(pl::fs::DeleteTree(*scenario_dir, *root), "cleanup; the call answers 0");
      return 0;
    }
    m_createdFromTemplate = 1;
    opened = Open_Project(trimmed.c_str(), project, scenario);
    pl::facade::ToProjectDir(project, scenario, 0, 0);
    const int metric = MetricUnitsFlag(project, scenario);
    if (opened != 0) RunUpdater(1, metric);
  }
  if (opened != 0 && replaced) replaced->Discard();
  return opened;
}

int CplArchivedScenario::CreateFromDefault(const char* location, const char* project, const char* scenario,
                                           int unit_system) {
  const auto root = pl::session::ArchiveLocation(location);
  const auto target = pl::session::ArchiveScenarioDirectory(project, scenario, location);
  const auto templates = pl::facade::InstallDirectory("TemplateProjectsDir");
  const char* system = unit_system == 0 ? "US_IP" : unit_system == 1 ? "US_Metric" : nullptr;
  if (root.ok() && target.ok() && templates.ok() && system != nullptr && !pl::fs::Exists(*target)) {
    const std::string source = pl::fs::Join(pl::fs::Join(*templates, system), "BaseCase");
    // A copy that fails midway leaves nothing behind.
    if (!pl::fs::CopyTree(source, *target, *root).ok()) {
      pl::IgnoreFailure(pl::fs::DeleteTree(*target, *root), "cleanup of a failed copy");
    }
  }

  const int opened = Open_Project(location, project, scenario);
  if (opened != 0) {
    bool packed = false;
    if (Archive_InZipFormat() != 0) {
      const auto projects = pl::session::CacheRoot();
      packed = projects.ok() && CorePlZip(projects->c_str(), project, scenario, 3) != 0;
    }
    if (plCacheArchiveProject(project, project, scenario, scenario, nullptr, packed ? 0 : 1, 0) == 0) {
      // Not kept locked when it could not be saved.
      ovrlock_unlock_project(project, scenario, nullptr);
      return 0;
    }
    if (packed) {
      if (const auto archive_dir = pl::session::ArchiveScenarioDirectory(project, scenario, nullptr);
          archive_dir.ok()) {
        Delete_ZippedFiles(archive_dir->c_str(), scenario);
      }
    }
  }
  m_createdFromTemplate = 0;
  if (opened != 0) RunUpdater(1, unit_system);
  return opened;
}
