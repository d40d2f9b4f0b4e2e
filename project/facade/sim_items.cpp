// Lookups on items of the current scenario's simulator case, and trimming
// blanks from a text. The process file "proc" is named by its path in the
// current scenario's directory; without a current project, the one of the
// current directory.
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/project_path.h"
#include "platform/services/display_mapper.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/text_tests.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/costengine/vds_qxr_files.h"
#include "project/facade/cpl_ovr_lib.h"

namespace {

// Texts longer than this are left as they are by StripLeadingAndTrailingSpaces.
constexpr std::size_t kLongestStrippedText = 2049;
// Display names and identifiers go into buffers of 256 bytes.
constexpr std::size_t kItemTextSize = 256;

using pl::core::IsEmptyText;

// The process file of the current scenario; empty when its directory cannot be built.
std::string CurrentProcessFile() {
  const char* project = CplProjectPath::GetProject();
  if (IsEmptyText(project)) return "proc";
  const auto dir = pl::facade::ProjectDirectory(project, nullptr, pl::facade::ProjectBase::kCache);
  return dir.ok() ? pl::facade::JoinPath(*dir, "proc") : std::string();
}

// A text slot of an object of an open file; empty when unread.
std::string SlotTextOrEmpty(const std::string& file, const char* object, const char* slot) {
  return pl::core::ReadTextOr(file, object, slot, "");
}

}  // namespace

void CplOVRLib::ProcessVdsAndQXRFiles(CStrList& names) { pl::costengine::ProcessVdsAndQXRFiles(names); }

int CplOVRLib::GetSimulatorDisplayName(char* name, char* display) {
  if (IsEmptyText(name) || display == nullptr) return 0;
  const std::string proc = CurrentProcessFile();
  std::string text;
  {
    const pl::facade::ObjectFileUse use(proc, pl::facade::ObjectFileUse::Mode::kRead);
    if (use.ok()) {
      text = SlotTextOrEmpty(proc, name, "Simulator Display Name");
      if (text.empty()) text = SlotTextOrEmpty(proc, name, "Display Name");
    }
  }
  return pl::facade::CopyOut(text.empty() ? std::string(name) : text, display, kItemTextSize) ? 1 : 0;
}

int CplOVRLib::GetUnitopID(char* name, char* id) {
  if (IsEmptyText(name) || id == nullptr) return 0;
  const std::string proc = CurrentProcessFile();
  // Read only when the file is open already.
  const std::string text = pl::core::IsFileOpen(proc) ? SlotTextOrEmpty(proc, name, "__UNITOP_GUID") : std::string();
  const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
  return pl::facade::CopyOut(blank ? std::string(name) : text, id, kItemTextSize) ? 1 : 0;
}

void CplOVRLib::GetDataFromDisplayMapper(char* name, char* data) {
  if (IsEmptyText(name) || data == nullptr) return;
  if (DisplayMapper::GetNodeData(name, data, static_cast<int>(kItemTextSize)) == 0) {
    pl::facade::CopyOut(name, data, kItemTextSize);
  }
}

void CplOVRLib::StripLeadingAndTrailingSpaces(char* text) {
  if (text == nullptr) return;
  std::size_t length = strnlen(text, kLongestStrippedText + 1);
  if (length > kLongestStrippedText) return;
  while (length > 1 && text[length - 1] == ' ') --length;
  text[length] = '\0';
  std::size_t start = 0;
  while (start < length && text[start] == ' ') ++start;
  std::memmove(text, text + start, length - start + 1);
}
