#include "platform/relations/simulation_items.h"

#include <string>
#include <string_view>

#include "platform/fs/path_text.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/value.h"

namespace {

using pl::objstore::ObjectFile;
using pl::objstore::OpenFiles;

constexpr const char* kStreamFile = "ovrproj";
constexpr const char* kClassIdSlot = "__CLASS_ID__";

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

// `name` beside `proc_file` unless it carries a directory of its own.
std::string Beside(const char* proc_file, std::string_view name) {
  if (name.find_first_of("/\\") != std::string_view::npos) return std::string(name);
  return pl::fs::Join(pl::fs::ParentPath(proc_file), name);
}

// Runs `write` on the file `name`, opened for writing (made when missing)
// and closed again when it was not open before; true when all went well.
template <typename Write>
bool WriteInFile(const std::string& name, Write&& write) {
  OpenFiles& files = OpenFiles::Instance();
  const bool was_open = files.IsOpen(name);
  auto file = files.Open(name, true);
  if (!file.ok()) file = files.Create(name);
  if (!file.ok()) return false;
  const bool written = write(**file);
  const bool closed = was_open || files.Close(name).ok();
  return written && closed;
}

}  // namespace

int ovr_proc_add_connector_component(const char* proc_file, const char* component, const char* connection_file) {
  if (!Given(proc_file) || !Given(component) || !Given(connection_file)) return 0;
  if (!OpenFiles::LocateExisting(proc_file).ok()) return 0;
  return WriteInFile(Beside(proc_file, connection_file),
                     [&](ObjectFile& file) { return file.CreateObject(component).ok(); })
             ? 1
             : 0;
}

int ovr_add_stream_data(const char* proc_file, const char* prefix, const char* list_object, const char* name,
                        unsigned long class_id) {
  if (!Given(proc_file) || !Given(list_object) || !Given(name)) return 0;
  const std::string mirror = std::string(prefix != nullptr ? prefix : "") + name;
  return WriteInFile(Beside(proc_file, kStreamFile),
                     [&](ObjectFile& file) {
                       return file.CreateObject(list_object).ok() &&
                              file.PutSlot(list_object, mirror, pl::objstore::SlotValue::Text("")).ok() &&
                              file.CreateObject(mirror).ok() &&
                              file.PutSlot(mirror, kClassIdSlot,
                                           pl::objstore::SlotValue::Number(static_cast<double>(class_id)))
                                  .ok();
                     })
             ? 1
             : 0;
}
