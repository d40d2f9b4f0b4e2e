#include "project/objecttree/project_file_check.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/objstore/load_error.h"
#include "platform/objstore/open_files.h"
#include "project/core/object_file_slots.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"

namespace pl::objecttree {
namespace {

constexpr const char* kAreaItems = "List of area items";
// The installation-bulk file a scenario's first opening sets up last (of
// the classes 7105, 7115, 7135, 7175 and 7145, in that order).
constexpr const char* kLastSetUpBulkFile = "PROJNBD";

// The file on disk, as shown in messages.
std::string DiskPath(const std::string& file) {
  const std::string disk_name = file + std::string(objstore::kObjectFileExtension);
  const auto at = fs::ResolveForWrite(disk_name);
  return at.ok() ? at->string() : fs::NormalizeSeparators(disk_name);
}

// Opens the file for reading unless it is open: whether this call opened it,
// or why it cannot be read, naming it; a missing file included.
Result<bool> OpenReadable(const std::string& file) {
  if (core::IsFileOpen(file)) return false;
  const Status opened = core::OpenFileForReading(file);
  if (opened.ok()) return true;
  if (objstore::ErrorOf(opened) != objstore::LoadError::kNoFile) return opened;
  return objstore::Failure(objstore::LoadError::kNoFile, "the object file " + DiskPath(file) + " is missing");
}

Status CheckReadable(const std::string& file) {
  const Result<bool> opened_here = OpenReadable(file);
  if (!opened_here.ok()) return opened_here.status();
  return *opened_here ? core::CloseFile(file) : Status::Ok();
}

bool IsLinkToNothing(const std::string& file) {
  const auto at = fs::ResolveForWrite(file + std::string(objstore::kObjectFileExtension));
  std::error_code error;
  return at.ok() && std::filesystem::is_symlink(*at, error) && !std::filesystem::exists(*at, error);
}

// What a scenario's files that are there say about the others it must have.
struct ScenarioContents {
  std::set<std::string> present;
  bool lists_area = false;              // "proj": an area among its area items
  bool case_lists_stream = false;       // "proc": a simulator stream
  bool lists_simulator_stream = false;  // "ovrproj": a simulator stream's mirror
  bool lists_own_stream = false;        // "ovrproj": a stream the project added

  bool Has(const char* name) const { return present.count(name) != 0; }
  // Whether the scenario's installation-bulk files were all set up: the one
  // made last is there, or an area, which only an opened scenario takes. An
  // opening killed while making them leaves the first few and no area, and
  // the scenario is read as before.
  bool BulkFilesSetUp() const { return lists_area || Has(kLastSetUpBulkFile); }
  void Read(std::string_view name, const std::string& file) {
    if (name == "proj") {
      lists_area = Lists(file, {kAreaItems});
    } else if (name == "proc") {
      case_lists_stream = Lists(file, {"stream_list"});
    } else if (name == "ovrproj") {
      lists_simulator_stream = Lists(file, {"sim_list", "premap_list"});
      lists_own_stream = Lists(file, {"stream_list", "util_list"});
    }
  }

 private:
  static bool Lists(const std::string& file, std::initializer_list<const char*> list_objects) {
    return std::any_of(list_objects.begin(), list_objects.end(), [&](const char* list) {
      const auto names = core::SlotNamesWithPrefix(file, list, "");
      return names.ok() && !names->empty();
    });
  }
};

// The object files a scenario reads, and when it must have each. A file not
// needed yet may be missing: a scenario made from its template has only the
// first five; the relation file comes with the first area, the streams file
// with the first stream, the simulator case "proc" with the first simulator
// import, and the connection files with the first connections (a component
// with ports but no connection, or a case not yet exploded, has none). The
// first opening of a scenario sets up five installation-bulk files one
// after another, before any area can be added; the list bulks' file comes with the first
// list bulk. Any of them that is there must open: a link whose target is
// gone is refused.
struct ScenarioFileRule {
  const char* name;
  bool (*needed)(const ScenarioContents&);
};

constexpr ScenarioFileRule kScenarioFileRules[] = {
    {"proj", [](const ScenarioContents&) { return true; }},
    {"projinfo", [](const ScenarioContents&) { return true; }},
    {"STD", [](const ScenarioContents&) { return true; }},
    {"DESIGN", [](const ScenarioContents&) { return true; }},
    {"ZYRUNTUN", [](const ScenarioContents&) { return true; }},
    {"PROJNAZ", [](const ScenarioContents& c) { return c.lists_area; }},
    // The components' halves of the streams' connections.
    {"PROJNCN", [](const ScenarioContents& c) { return c.Has("ovrprojCN"); }},
    {"ovrproj",
     [](const ScenarioContents& c) { return c.Has("ovrprojAZ") || c.Has("ovrprojCN") || c.case_lists_stream; }},
    {"ovrprojAZ", [](const ScenarioContents& c) { return c.lists_own_stream; }},
    {"ovrprojCN", [](const ScenarioContents&) { return false; }},
    {"proc",
     [](const ScenarioContents& c) {
       return c.Has("procAZ") || c.Has("procCN") || c.Has("ovrproc") || c.lists_simulator_stream;
     }},
    {"procAZ", [](const ScenarioContents& c) { return c.case_lists_stream; }},
    {"procCN", [](const ScenarioContents&) { return false; }},
    {"ovrproc", [](const ScenarioContents&) { return false; }},
    {"PROJNBG", [](const ScenarioContents& c) { return c.BulkFilesSetUp(); }},
    {"PROJNBM", [](const ScenarioContents& c) { return c.BulkFilesSetUp(); }},
    {"PROJNBP", [](const ScenarioContents& c) { return c.BulkFilesSetUp(); }},
    {"PROJNBI", [](const ScenarioContents& c) { return c.BulkFilesSetUp(); }},
    {"PROJNBD", [](const ScenarioContents& c) { return c.BulkFilesSetUp(); }},
    {"PROJNBL", [](const ScenarioContents&) { return false; }},
};

}  // namespace

bool IsRefusedObjectFile(const std::string& file) {
  if (core::IsFileOpen(file)) return false;
  const Status opened = core::OpenFileForReading(file);
  if (opened.ok()) {
    IgnoreFailure(core::CloseFile(file), "the file opened, which is all this asks");
    return false;
  }
  return objstore::ErrorOf(opened) == objstore::LoadError::kStorage;
}

Status CheckScenarioFilesReadable(const std::string& directory) {
  if (!fs::IsDirectory(directory)) return Status::Ok();
  ScenarioContents contents;
  std::vector<std::pair<const ScenarioFileRule*, Status>> missing;
  for (const ScenarioFileRule& row : kScenarioFileRules) {
    const std::string file = JoinDir(directory, row.name);
    const Result<bool> opened_here = OpenReadable(file);
    if (!opened_here.ok()) {
      if (objstore::ErrorOf(opened_here.status()) == objstore::LoadError::kNoFile) {
        missing.emplace_back(&row, opened_here.status());
      } else if (IsLinkToNothing(file)) {
        return objstore::Failure(objstore::LoadError::kStorage,
                                 "the object file " + DiskPath(file) + " is a link whose target is gone");
      }
      // Other damage is refused where the file is read, naming it.
      continue;
    }
    contents.present.insert(row.name);
    contents.Read(row.name, file);
    if (*opened_here) IgnoreFailure(core::CloseFile(file), "the file was only read");
  }
  for (const auto& [row, why] : missing) {
    if (row->needed(contents)) return why;
  }
  return Status::Ok();
}

Status CheckProjectFilesReadable(CplProject& project) {
  const std::string project_file = project.FnWithPath();
  const Result<bool> opened_here = OpenReadable(project_file);
  if (!opened_here.ok()) return opened_here.status();
  const auto areas = core::SlotNamesWithPrefix(project_file, kAreaItems, "");
  if (*opened_here) IgnoreFailure(core::CloseFile(project_file), "the file was only read");
  if (areas.ok() && !areas->empty()) {
    const auto relation_file = NamedFile([&](char* out) { return project.GetRF(out); });
    if (Status readable = relation_file ? CheckReadable(*relation_file) : Status::Ok(); !readable.ok()) {
      return readable;
    }
  }
  return CheckScenarioFilesReadable(project.Path());
}

}  // namespace pl::objecttree
