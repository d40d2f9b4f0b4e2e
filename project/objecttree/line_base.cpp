#include "project/objecttree/line_base.h"

#include <cstring>

int CplStream::GetLineName(char* name) {
  const char* object = ObjectName();
  const std::size_t length = std::strlen(object);
  if (name == nullptr || length == 0 || length >= 512) return 0;
  std::memcpy(name, object, length + 1);
  return 1;
}
