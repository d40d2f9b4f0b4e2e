/*
 * Packs a scenario directory into a .pzp and a .szp archive that lie in the directory itself, and
 * unpacks them again. The global functions at the end wrap the namespace's functions and add a
 * progress window, while FindArchive in turn uses two of them to choose and rename a misnamed
 * archive. Objects are committed before a project archive is packed and before anything is
 * unpacked. The .pzp is handled before the .szp in both directions, and a failure with the first
 * stops the second.
 */
#include "project/session/scenario_packing.h"

#include <cstring>

#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/objstore/loader.h"
#include "platform/services/display_mapper.h"
#include "platform/settings/registry.h"
#include "platform/ui/file_choice_dialog.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/text_tests.h"
#include "project/session/archive_progress.h"
#include "project/session/zip_functions.h"

namespace pl::session {
namespace {

using pl::archive::ArchiveKind;
using pl::archive::ArchiveProgress;
using pl::archive::PackArchive;
using pl::archive::UnpackArchive;

constexpr const char* kDefaultMasks = "*.d0?;*.pl?;*.xls;*.dat;*.xml;*.tbl;*.aee";

// The size test keeps a lone separator, so "/" stays the root instead of becoming an empty path;
// "/a//" gives "/a".
std::string WithoutTrailingSeparators(std::string dir) {
  while (dir.size() > 1 && pl::fs::IsSeparator(dir.back())) dir.pop_back();
  return dir;
}

std::string ArchivePath(const std::string& dir, const char* scenario, const char* extension) {
  return pl::fs::Join(dir, std::string(scenario) + "." + extension);
}

// The archive of `extension` for the scenario in `dir`: the scenario's own,
// else the one misnamed archive there, offered for renaming first.
std::string FindArchive(const std::string& dir, const char* scenario, const char* rename_directory,
                        const char* extension) {
  if (!core::IsEmptyText(scenario) && pl::fs::IsValidName(scenario)) {
    const std::string own = ArchivePath(dir, scenario, extension);
    if (pl::fs::Exists(own)) return own;
  }
  const CplString found = Get_ZipFile(dir.c_str(), extension);
  if (*found.Text() == '\0') return {};
  // A nonzero answer says only that a copy under the new name was made in rename_directory. The
  // file found being gone as well shows that it was renamed where it lay. If rename_directory is
  // another directory, or the old file could not be removed, it still exists and is unpacked under
  // its old name below.
  if (!core::IsEmptyText(scenario) && !core::IsEmptyText(rename_directory) &&
      Prompt_ToChangeFileName(found.Text(), rename_directory, scenario, extension) != 0 &&
      !pl::fs::Exists(found.Text())) {
    // Renamed where it lay: it is unpacked under its new name.
    const std::string renamed = ArchivePath(dir, scenario, extension);
    return pl::fs::Exists(renamed) ? renamed : std::string();
  }
  return pl::fs::Exists(found.Text()) ? std::string(found.Text()) : std::string();
}

}  // namespace

// Only the ends are trimmed: "  *.dat;*.xml;  " gives "*.dat" and "*.xml", while a blank after an
// inner ';' stays part of its mask.
std::vector<std::string> ParseZipFileMasks(std::string_view setting) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!setting.empty() && blank(setting.front())) setting.remove_prefix(1);
  while (!setting.empty() && (blank(setting.back()) || setting.back() == ';')) setting.remove_suffix(1);
  if (setting.empty()) setting = kDefaultMasks;
  std::vector<std::string> masks;
  while (!setting.empty()) {
    const std::size_t cut = setting.find(';');
    masks.emplace_back(setting.substr(0, cut));
    // The last mask has no ';' after it. Without the npos case, cut + 1 would wrap to 0 and the
    // loop would take the same text for ever.
    setting = cut == std::string_view::npos ? std::string_view() : setting.substr(cut + 1);
  }
  return masks;
}

std::vector<std::string> CoreZipFileMasks() {
  char setting[1024] = {};
  // Emptying the text on an answer of 0 makes the parser fall back to the default masks, whatever
  // the read left in the buffer.
  if (PlRegGetUserInfo("Settings", "CoreZipFileTypes", setting, sizeof setting) == 0) setting[0] = '\0';
  return ParseZipFileMasks(setting);
}

int PackScenario(const char* base_directory, const char* project, const char* scenario, int flags,
                 const ArchiveProgress& progress) {
  if (core::IsEmptyText(base_directory) || (core::IsEmptyText(project) && core::IsEmptyText(scenario))) return 0;
  // Both names become directories under base_directory, so a bad one ends the call before a path
  // is formed or anything is committed.
  if (core::IsEmptyText(project) || core::IsEmptyText(scenario) || !pl::fs::IsPortableName(project) ||
      !pl::fs::IsPortableName(scenario)) {
    return 0;
  }
  const std::string dir = pl::fs::Join(pl::fs::Join(WithoutTrailingSeparators(base_directory), project), scenario);
  const std::vector<std::string> masks = CoreZipFileMasks();
  const std::string project_archive = ArchivePath(dir, scenario, "pzp");
  int result = 1;
  if (flags & 1) {
    // The commit runs before the files are read, so that what it writes can go into the archive.
    // With flags 2 alone the directory is packed as it lies.
    l_obj_commit(1);
    DisplayMapper::Store();
    result = PackArchive(project_archive, dir, masks, ArchiveKind::kProject, progress).ok() ? 1 : 0;
  }
  // The result starts at 1, so flags 2 alone gets here, and flags 0 packs nothing and answers 1.
  // With flags 3 a failed first archive skips the second. The cleanup looks at flag 1 so that a
  // .pzp this call did not write stays.
  if ((flags & 2) && result == 1) {
    result = PackArchive(ArchivePath(dir, scenario, "szp"), dir, masks, ArchiveKind::kSecond, progress).ok() ? 1 : 0;
    // Never leave half a pair behind.
    if (result == 0 && (flags & 1)) {
      pl::IgnoreFailure(pl::fs::RemoveFile(project_archive), "cleanup; the call answers 0");
    }
  }
  return result;
}

int UnpackScenario(const char* directory, const char* scenario, const char* rename_directory,
                   const ArchiveProgress& progress) {
  if (directory == nullptr) return 0;
  const std::string dir = WithoutTrailingSeparators(directory);
  // No object file keeps a transaction (and its journal) beside a file the
  // unpack replaces.
  l_obj_commit(1);
  const auto unpacked = [&](const std::string& archive) {
    const Status status = UnpackArchive(archive, dir, progress);
    if (!status.ok()) {
      const std::string text = "The archive \"" + archive + "\" could not be unpacked: " + status.message();
      MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR);
    }
    return status.ok();
  };
  // An empty path means that no archive was there or the user chose none. Neither is a failure:
  // the step is passed over and the call can still answer 1.
  if (const std::string project_archive = FindArchive(dir, scenario, rename_directory, "pzp");
      !project_archive.empty()) {
    if (!unpacked(project_archive)) return 0;
    DisplayMapper::OpenCreate(dir.c_str());
  }
  // A refused .szp answers 0 but undoes nothing: the files already unpacked from the .pzp stay in
  // the directory.
  if (const std::string second = FindArchive(dir, scenario, rename_directory, "szp"); !second.empty()) {
    if (!unpacked(second)) return 0;
  }
  return 1;
}

}  // namespace pl::session

void Get_CoreZipFileTypes(CStrList* masks) {
  if (masks == nullptr) return;
  masks->RemoveAll();
  for (const std::string& mask : pl::session::CoreZipFileMasks()) masks->Append(mask.c_str());
}

CplString Get_ZipFile(CplString directory, CplString extension) {
  if (*directory.Text() == '\0' || *extension.Text() == '\0' || !pl::fs::IsValidName(extension.Text())) return {};
  const auto names = pl::fs::ListDirectory(directory.Text());
  if (!names.ok()) return {};
  std::vector<std::string> found;
  for (const std::string& name : *names) {
    // The comparison includes the dot and ignores case, so "BASE.PZP" is found for the extension
    // "pzp".
    if (pl::fs::EqualsIgnoreCase(pl::fs::Extension(name), std::string(".") + extension.Text())) found.push_back(name);
  }
  if (found.empty()) return {};
  // Of several, the user says which is the scenario's.
  const std::string chosen =
      found.size() == 1 ? found.front() : pl::ui::ChooseFile(directory.Text(), extension.Text(), found);
  // A cancelled choice arrives as an empty name and leaves as an empty path, which FindArchive
  // treats like no archive at all.
  return chosen.empty() ? CplString() : CplString(pl::fs::Join(directory.Text(), chosen).c_str());
}

int Prompt_ToChangeFileName(const char* found, const char* directory, const char* scenario, const char* extension) {
  if (pl::core::IsEmptyText(found) || pl::core::IsEmptyText(directory) || pl::core::IsEmptyText(scenario) ||
      pl::core::IsEmptyText(extension) ||
      !pl::fs::IsValidName(scenario) || !pl::fs::IsValidName(extension)) {
    return 0;
  }
  const std::string dir = pl::session::WithoutTrailingSeparators(directory);
  if (!pl::fs::IsDirectory(dir)) return 0;
  // Only the file name of `found` is used, looked for in `directory`, which need not be the place
  // it was found in.
  const std::string old_name = pl::fs::Join(dir, pl::fs::FileName(found));
  const std::string new_name = pl::fs::Join(dir, std::string(scenario) + "." + extension);
  const std::string question = "The file name should be identical to the scenario name.\nDo you want to change the "
                               "file name from \"" + old_name + "\" to \"" + new_name + "\"";
  if (MessageBoxA(nullptr, question.c_str(), "Question", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  // A file already under the new name is not replaced, and the old one is removed only once the
  // copy has succeeded. If that removal fails, both files remain and the answer is still 1.
  if (pl::fs::Exists(new_name) || !pl::fs::CopyFile(old_name, new_name).ok()) return 0;
  pl::IgnoreFailure(pl::fs::RemoveFile(old_name), "the file under the new name is whole");
  return 1;
}

// Goes by the scenario's own name only, so a misnamed archive in the directory stays.
void Delete_ZippedFiles(const char* directory, const char* scenario) {
  if (pl::core::IsEmptyText(directory) || pl::core::IsEmptyText(scenario) || !pl::fs::IsValidName(scenario)) return;
  const std::string dir = pl::session::WithoutTrailingSeparators(directory);
  for (const char* extension : {"pzp", "szp"}) {
    pl::IgnoreFailure(pl::fs::RemoveFile(pl::session::ArchivePath(dir, scenario, extension)), "answers nothing");
  }
}

int CorePlZip(const char* base_directory, const char* project, const char* scenario, int flags) {
  // A null scenario is replaced by empty text, as a std::string must not be built from null. The
  // window is a local so that it outlives the call that reports to it.
  pl::session::ArchiveProgressWindow window("Packing", std::string("Packing ") + (scenario ? scenario : ""));
  return pl::session::PackScenario(base_directory, project, scenario, flags, window.Reporter());
}

int CorePlUnzip(const char* directory, const char* scenario, const char* rename_directory) {
  pl::session::ArchiveProgressWindow window("Unpacking", std::string("Unpacking ") + (scenario ? scenario : ""));
  return pl::session::UnpackScenario(directory, scenario, rename_directory, window.Reporter());
}
