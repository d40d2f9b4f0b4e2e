// The name an area shows to the user.
#include <cstddef>
#include <string>

#include "project/core/buffers.h"
#include "project/objecttree/project_object.h"

namespace {

// An area's object name starts with "__AREA__".
constexpr std::size_t kAreaPrefixLength = 8;

}  // namespace

int CplProjectObject::GetDisplayName(char* name) {
  if (name == nullptr) return 0;
  name[0] = '\0';
  if (!IsArea()) return 0;
  char shown[pl::facade::kNameBufferSize] = {};
  std::string display;
  if (GetValue("Display Name", shown, sizeof shown) != 0) {
    display = shown;
  } else if (const std::string object = ObjectName(); object.size() > kAreaPrefixLength) {
    display = object.substr(kAreaPrefixLength);
  }
  if (display.empty() || !pl::facade::CopyOut(display, name, pl::facade::kNameBufferSize)) return 0;
  return 1;
}
