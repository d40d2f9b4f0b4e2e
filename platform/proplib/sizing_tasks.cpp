/*
 * Moves a component's input and results through two objects of one work file: the work object and
 * the one named after it with " results" appended. Creating an input deletes earlier results, a
 * run writes the scripted ones after a note, and reading copies them into the caller's lists, so
 * the calls belong in that order. FileUse decides for each call whether the file is closed again.
 * The parent lookup is separate and answers from one parsed map kept between calls.
 */
#include "platform/proplib/sizing_tasks.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/proplib/proplib.h"
#include "platform/proplib/scripted_calls.h"

namespace pl::proplib {
namespace {

constexpr const char* kResultsSuffix = " results";
constexpr const char* kNoteSlot = "Sizing Note(s)";
constexpr const char* kMappedNames = "Mapped Names (Source-PELORIN)";

using OwnedList = std::unique_ptr<CStrList, void (*)(CStrList*)>;

// One use of an object file: a file found open stays open; one opened here
// is closed (keeping what was written) when the use ends.
class FileUse {
 public:
  enum class Mode { kRead, kWrite, kWriteOrCreate };

  // A file already open is used as it is, whatever the mode, and opened_ stays false so that the
  // destructor leaves it to whoever opened it.
  FileUse(std::string file, Mode mode) : file_(std::move(file)) {
    if (_pl_ld_57(file_.c_str()) != 0) {
      ok_ = true;
      return;
    }
    const char* name = file_.c_str();
    if (mode == Mode::kRead) {
      ok_ = _pl_ld_31(name) != 0;
    } else {
      // Creation is tried only after opening for writing failed, and only for kWriteOrCreate; with
      // kWrite an absent file stays absent.
      ok_ = _pl_ld_32(name) != 0 || (mode == Mode::kWriteOrCreate && _pl_ld_22(name) != 0);
    }
    opened_ = ok_;
  }
  // A copy would close the same file a second time.
  FileUse(const FileUse&) = delete;
  FileUse& operator=(const FileUse&) = delete;
  ~FileUse() {
    if (opened_) _pl_ld_33(file_.c_str());
  }

  bool ok() const { return ok_; }

 private:
  std::string file_;
  bool ok_ = false;
  bool opened_ = false;
};

std::string ResultsObject(const std::string& work) { return work + kResultsSuffix; }

// Makes `object` anew with the slots of the two lists.
bool WriteObject(const char* file, const std::string& object, const CStrList& names, const CStrList& values) {
  // The old object goes first, so that slots absent from the new lists do not survive; when a
  // later step fails it is not brought back.
  if (_pl_ld_27(file, object.c_str()) != 0 && _pl_ld_25(file, object.c_str()) == 0) return false;
  return _pl_ld_20(file, object.c_str(), "") != 0 && lo_unload_list2_all(file, object.c_str(), &names, &values) != 0;
}

// The unit operation of each component the map lists, read from one version
// of the map: a batch sizes every component against the same map, and reads
// it once rather than once a component.
struct MappedParents {
  std::string file;
  objstore::ObjectFile::ObjectVersion version;
  std::unordered_map<std::string, std::string> parent_of;
};

// The map of the open `map_file` as it is now; nothing when it cannot be
// read. The first unit operation whose list holds a component is its parent.
const MappedParents* CurrentMappedParents(const std::string& map_file) {
  // Holds one map at a time: asking for another file replaces it, and a pointer returned earlier
  // is then no longer valid.
  static std::optional<MappedParents> known;
  auto open = objstore::OpenFiles::Instance().Find(map_file);
  if (!open.ok()) return nullptr;
  objstore::ObjectFile& file = **open;
  auto version = file.VersionOf(kMappedNames);
  if (!version.ok()) return nullptr;
  if (known && known->file == file.path().string() && known->version == *version) return &*known;
  known.reset();
  CStrList* unit_ops = nullptr;
  CStrList* mapped = nullptr;
  if (lo_load_list2_all(map_file.c_str(), kMappedNames, &unit_ops, &mapped) == 0) return nullptr;
  const OwnedList held_unit_ops(unit_ops, list2_delete);
  const OwnedList held_mapped(mapped, list2_delete);
  MappedParents read{file.path().string(), *version, {}};
  for (unsigned long i = 0; i < unit_ops->GetLength(); ++i) {
    CStrList names;
    names.AddTextList(mapped->GetTextAt(i));
    // emplace keeps the first entry: with PUMPS listing P-1 and P-2, and SPARES listing P-2 and
    // P-3, P-2 stays with PUMPS.
    for (unsigned long j = 0; j < names.GetLength(); ++j) read.parent_of.emplace(names.GetTextAt(j), unit_ops->GetTextAt(i));
  }
  known = std::move(read);
  return &*known;
}

}  // namespace

bool RunSizing(const std::string& work_file, const std::string& work) {
  const FileUse use(work_file, FileUse::Mode::kWrite);
  const char* file = work_file.c_str();
  // No file or no work object means nothing to size, which counts as success; kWrite also keeps
  // the run from creating the file.
  if (!use.ok() || _pl_ld_27(file, work.c_str()) == 0) return true;
  CStrList* input_names = nullptr;
  CStrList* input_values = nullptr;
  if (lo_load_list2_all(file, work.c_str(), &input_names, &input_values) == 0) return true;
  const OwnedList held_names(input_names, list2_delete);
  const OwnedList held_values(input_values, list2_delete);

  CStrList names;
  CStrList values;
  names.Append(kNoteSlot);
  values.Append(("Sized from " + std::to_string(input_names->GetLength()) + " input value(s)").c_str());
  for (const auto& [name, value] : ScriptedSizingResults()) {
    names.Append(name.c_str());
    values.Append(value.c_str());
  }
  return WriteObject(file, ResultsObject(work), names, values);
}

}  // namespace pl::proplib

int size_task_create_input(const char* work_file, const char* component, const char* work, CStrList* names,
                           CStrList* values, const char* sim_parent, const char* sim_source) {
  using pl::proplib::Text;
  // Recorded before the arguments are checked, so refused calls show up in the record too.
  if (pl::proplib::Answered("size_task_create_input", {Text(component)}) == 0) return 0;
  if (!pl::proplib::Given(work_file) || !pl::proplib::Given(work) || names == nullptr || values == nullptr) return 0;
  const pl::proplib::FileUse use(work_file, pl::proplib::FileUse::Mode::kWriteOrCreate);
  if (!use.ok()) return 0;
  const std::string results = pl::proplib::ResultsObject(work);
  // Results of an earlier run go before the new input is written, so they cannot be taken for
  // results of it.
  if (_pl_ld_27(work_file, results.c_str()) != 0 && _pl_ld_25(work_file, results.c_str()) == 0) return 0;
  if (!pl::proplib::WriteObject(work_file, work, *names, *values)) return 0;
  pl::proplib::RecordSizingInput({Text(work_file), Text(component), Text(work), Text(sim_parent), Text(sim_source)});
  return 1;
}

int size_task_get_result(const char* work_file, const char* work, CStrList* names, CStrList* values) {
  // The scripted answer is not used here; what the file holds decides the return value.
  pl::proplib::Answered("size_task_get_result", {pl::proplib::Text(work)});
  if (!pl::proplib::Given(work_file) || !pl::proplib::Given(work) || names == nullptr || values == nullptr) return 0;
  const pl::proplib::FileUse use(work_file, pl::proplib::FileUse::Mode::kRead);
  if (!use.ok()) return 0;
  CStrList* result_names = nullptr;
  CStrList* result_values = nullptr;
  if (lo_load_list2_all(work_file, pl::proplib::ResultsObject(work).c_str(), &result_names, &result_values) == 0) {
    return 0;
  }
  const pl::proplib::OwnedList held_names(result_names, list2_delete);
  const pl::proplib::OwnedList held_values(result_values, list2_delete);
  for (unsigned long i = 0; i < result_names->GetLength(); ++i) {
    names->Append(result_names->GetTextAt(i));
    values->Append(result_values->GetTextAt(i));
  }
  return 1;
}

int size_get_sim_parent(const char* map_file, const char* component, char* parent, std::size_t size) {
  if (parent == nullptr || size == 0) return 0;
  // Cleared before the checks, so each failure below leaves an empty text, except a name too long
  // for the buffer.
  parent[0] = '\0';
  if (!pl::proplib::Given(map_file) || !pl::proplib::Given(component)) return 0;
  const pl::proplib::FileUse use(map_file, pl::proplib::FileUse::Mode::kRead);
  if (!use.ok()) return 0;
  const pl::proplib::MappedParents* map = pl::proplib::CurrentMappedParents(map_file);
  if (map == nullptr) return 0;
  const auto found = map->parent_of.find(component);
  if (found == map->parent_of.end()) return 0;
  // COLUMN into 3 bytes leaves CO and returns 0.
  return pl::objstore::CopyText(found->second, parent, size) ? 1 : 0;
}
