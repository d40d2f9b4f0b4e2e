// The name an area or a component shows to the user.
#include <cstddef>
#include <string>

#include "project/core/buffers.h"
#include "project/core/class_tests.h"
#include "project/objecttree/model_key.h"
#include "project/objecttree/project_object.h"

namespace {

// An area's object name starts with "__AREA__", a component's with its
// 14-character model key.
constexpr std::size_t kAreaPrefixLength = 8;
using pl::objecttree::kModelKeyLength;

}  // namespace

int CplProjectObject::GetDisplayName(char* name) {
  if (name == nullptr) return 0;
  std::size_t prefix = 0;
  if (IsArea()) {
    prefix = kAreaPrefixLength;
  } else if (pl::classes::IsProjectComponentClass(ClassId()) != 0) {
    prefix = kModelKeyLength;
  } else {
    return 0;
  }
  char shown[pl::facade::kNameBufferSize] = {};
  std::string display;
  if (GetValue("Display Name", shown, sizeof shown) != 0) {
    display = shown;
  } else if (const std::string object = ObjectName(); object.size() > prefix) {
    display = object.substr(prefix);
  } else {
    display = object;
  }
  if (display.empty()) return 0;
  return pl::facade::CopyOut(display, name, pl::facade::kNameBufferSize) ? 1 : 0;
}
