#include "project/session/library_file_check.h"

#include <string_view>
#include <vector>

#include "platform/base/file_use.h"
#include "platform/fs/regular_file.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/open_files.h"
#include "platform/units/project_files.h"
#include "project/flatfiles/cpl_flat_file.h"

namespace pl::session {

namespace {

// The objects by which a file of the class is told from files of other
// classes: a file of the class holds one of them. Design criteria hold
// their version stamp, or their values in the older layout's one object or
// the current layout's general object.
struct ClassObjects {
  unsigned long class_id;
  std::vector<std::string_view> objects;
};

const std::vector<ClassObjects>& ObjectsOfClasses() {
  static const std::vector<ClassObjects> table = {
      {2105, {"Design Criteria File Information", "Global", "Design Criteria"}},
      {2205, {"Standard Basis Input File"}},
      {2305, {"Operating Unit Costs"}},
      {2505, {pl::units::kSimulatorUnitsObject}},
  };
  return table;
}

const std::vector<std::string_view>* ObjectsOfClass(unsigned long class_id) {
  for (const ClassObjects& entry : ObjectsOfClasses()) {
    if (entry.class_id == class_id) return &entry.objects;
  }
  return nullptr;
}

// The flat-file kinds that have a reader, which knows a file of its kind.
bool HasFlatFileReader(unsigned long class_id) {
  switch (class_id) {
    case 22004:
    case 22005:
    case 22010:
    case 22011:
    case 24026:
      return true;
    default:
      return false;
  }
}

Status CheckObjectLibraryFile(unsigned long class_id, const std::string& library) {
  // Opened through the store, whose open refuses what is no whole object
  // file, with its reason.
  const std::vector<std::string_view>* objects = ObjectsOfClass(class_id);
  auto holds = pl::base::OnFile<bool>(library, pl::base::FileUse::Mode::kRead,
                                      [&](pl::objstore::ObjectFile& file) -> pl::Result<bool> {
                                        if (objects == nullptr) return true;
                                        for (std::string_view object : *objects) {
                                          auto exists = file.ObjectExists(object);
                                          if (!exists.ok() || *exists) return exists;
                                        }
                                        return false;
                                      });
  if (!holds.ok()) return holds.status();
  if (!*holds) {
    return Status::InvalidArgument("'" + library + std::string(pl::objstore::kObjectFileExtension) + "' holds no \"" +
                                   std::string(objects->front()) + "\": it is no file of class " +
                                   std::to_string(class_id));
  }
  return Status::Ok();
}

Status CheckFlatLibraryFile(unsigned long class_id, const std::string& library) {
  if (!HasFlatFileReader(class_id)) return Status::Ok();
  // A file without a line of text reads as a flat file of any kind with no
  // entries: it would replace the scenario's entries with none.
  auto text = pl::fs::ReadRegularFile(library);
  if (!text.ok()) return text.status();
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
    return Status::InvalidArgument("'" + library + "' is no file of class " + std::to_string(class_id) +
                                   ": it holds nothing");
  }
  // The reader refuses a file of another kind before it needs the kind's
  // template, which may not be loaded here.
  CplFlatFile flat_file(0, class_id, library.c_str(), nullptr, nullptr);
  static_cast<void>(flat_file.Load());
  if (!flat_file.LoadRefused()) return Status::Ok();
  return Status::InvalidArgument("'" + library + "' is no file of class " + std::to_string(class_id) + ": " +
                                 flat_file.LoadRefusal());
}

}  // namespace

Status CheckLibraryFile(unsigned long class_id, const std::string& library, bool object_file) {
  return object_file ? CheckObjectLibraryFile(class_id, library) : CheckFlatLibraryFile(class_id, library);
}

}  // namespace pl::session
