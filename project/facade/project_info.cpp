// Single values of a scenario read without a project accessor: project
// information, the unit system of a project file and of its wire sizes, and
// the installation's special type.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "platform/util/str_helpers.h"
#include "project/core/buffers.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/core/text_tests.h"
#include "project/core/unit_system.h"
#include "project/decks/scrtext.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/units/wire_units.h"

namespace {

using pl::facade::JoinPath;
using pl::facade::ObjectFileUse;

// Project-information reads go into buffers of this size.
constexpr std::size_t kInfoTextSize = 6144;

using pl::core::IsEmptyText;

// Holds pointers to string literals chosen by LocateInfo, so it owns nothing and can be copied
// freely.
struct InfoLocation {
  const char* file;
  const char* object;
};

// The object file and object that hold a project-information slot.
InfoLocation LocateInfo(const char* slot) {
  // Case is ignored, so "nextnewcomponentnumber" is looked up in "proj" as well.
  if (pl::fs::EqualsIgnoreCase(slot, "NextNewComponentNumber") ||
      pl::fs::EqualsIgnoreCase(slot, "NextNewAreaInternalNumber")) {
    return {"proj", "__PROJECT_OBJECT"};
  }
  if (pl::fs::EqualsIgnoreCase(slot, "version")) return {"proj", "OVR Information"};
  // Any other slot name ends here, even an unknown one; that shows only later, when the slot is
  // read.
  return {"projinfo", "Project Information"};
}

// Clears `size` bytes of `out` and copies at most size - 1 bytes of `text`.
void CopyCut(std::string_view text, char* out, std::size_t size) {
  // Needs size to be at least 1, because size - 1 would wrap round at 0; both callers refuse a
  // length below 1. The clearing supplies the final zero, which string_view::copy does not write:
  // "ABCDE" with size 4 gives "ABC" and a zero.
  std::memset(out, 0, size);
  text.copy(out, size - 1);
}

// The text form of a slot of an object in an object file; false when unread.
bool ReadText(const std::string& file, const char* object, const char* slot, std::string& text) {
  // Stays in scope until the function returns, so the read below falls within the use of the file.
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return false;
  text.assign(kInfoTextSize, '\0');
  if (pl::objstore::ReadSlotText(file.c_str(), object, slot, text.data(), text.size(), "") == 0) return false;
  // Cuts the buffer at its first zero, so "abc" read into 6144 bytes becomes a string of length 3.
  text.resize(text.find('\0'));
  return true;
}

}  // namespace

// A nonzero cache reads from the cache directory, and 0 reads from the archive directory named in
// the registry. Both branches only choose dir; the read after them is the same.
int CplOVRLib::GetProjInfoValue(char* project, char* scenario, char* slot, char* value, int length, int cache) {
  if (IsEmptyText(slot) || value == nullptr || length < 1) return 0;
  const InfoLocation where = LocateInfo(slot);
  std::string dir;
  if (cache != 0) {
    const auto built = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
    if (!built.ok()) return 0;
    dir = *built;
  } else {
    // Both names become parts of a path joined by hand here, so they are tested before the join.
    if (IsEmptyText(project) || IsEmptyText(scenario) || !pl::fs::IsPortableName(project) ||
        !pl::fs::IsPortableName(scenario)) {
      return 0;
    }
    const auto base = pl::facade::InstallDirectory(PlRegGetProjectArchiveDir());
    if (!base.ok()) return 0;
    dir = JoinPath(JoinPath(*base, project), scenario);
  }
  const std::string file = JoinPath(dir, where.file);

  CplODB db(0, file.c_str(), 0);
  if (!db.IsValid() || db.Open(0) == 0) return 0;
  CplGenericObject object(0, file.c_str(), where.object);
  if (!object.IsValid()) return 0;
  // Returns above this line leave the caller's old text in place; from here on a failure leaves
  // value all zero.
  std::memset(value, 0, static_cast<std::size_t>(length));
  CplSlot read;
  if (object.GetValue(slot, read) == 0) return 0;
  // The read succeeded but gave no valid slot: the answer is 1 with an empty text, so 1 alone does
  // not prove that a value was found.
  if (!read.IsValid()) return 1;
  CplString text;
  read.GetValue(text);
  text.TrimTrailingZeroes();
  CopyCut(text.str(), value, static_cast<std::size_t>(length));
  return 1;
}

// Takes the project's directory instead of its name, and gets the text through ReadText.
int CplOVRLib::GetProjInfoValue(const char* slot, char* value, int length, const char* dir, const char* scenario) {
  if (IsEmptyText(slot) || value == nullptr || length < 1 || IsEmptyText(dir) || IsEmptyText(scenario) ||
      !pl::fs::IsValidName(scenario)) {
    return 0;
  }
  const InfoLocation where = LocateInfo(slot);
  std::string text;
  const bool read = ReadText(JoinPath(JoinPath(dir, scenario), where.file), where.object, slot, text);
  // Cleared before the result is tested, so a failed read leaves an empty text and not the old
  // one. Refused arguments leave value as it was.
  std::memset(value, 0, static_cast<std::size_t>(length));
  if (!read) return 0;
  CopyCut(text, value, static_cast<std::size_t>(length));
  return 1;
}

int CplOVRLib::GetProjFileUnits(const char* file, int& metric) { return pl::facade::GetProjFileUnits(file, metric); }

int CplOVRLib::GetProjectUnits(const char* project, const char* scenario, int& metric) {
  return pl::facade::GetProjectUnits(project, scenario, metric);
}

int CplOVRLib::GetProjectWireUnits(CplProject* project, int& metric) {
  return pl::project_units::GetProjectWireUnits(project, metric);
}

int CplOVRLib::GetCustomType(char* type) {
  if (type == nullptr) return 0;
  const auto base = pl::facade::InstallDirectory("ProjectsDir");
  // The open answers 0 on success. It is tried only when the directory is known, so this return
  // leaves no file to close.
  if (!base.ok() || scrtext_open_read(JoinPath(*base, "custom.dat").c_str()) != 0) return 0;
  char record[kScrTextRecordSize] = {};
  char line[kScrTextRecordSize] = {};
  int count = 0;
  // Each round overwrites line, so the fifth record is the one that remains. The count is tested
  // first, which keeps a sixth record from being read; a file of three records ends with count 3
  // and is refused below.
  while (count < 5 && scrtext_read_record(record) == 0) {
    scrtext_decode_record(record, line);
    ++count;
  }
  // Closed before the tests, so both returns below leave no open file behind.
  scrtext_close();
  constexpr std::string_view kFlag = "Custom Flag=";
  // The flag must start the record and match in case.
  if (count < 5 || std::string_view(line).substr(0, kFlag.size()) != kFlag) return 0;
  std::string rest(line + kFlag.size());
  // The blanks are removed in the string's own buffer, and the returned length cuts the string to
  // fit.
  rest.resize(static_cast<std::size_t>(str_del_blanks(rest.data())));
  return pl::facade::CopyOut(rest, type, pl::facade::kShortTextBufferSize) ? 1 : 0;
}
