/*
 * Reads a registry number as a switch: a failed read gives false, nonzero true.
 */
#include "project/objecttree/stream_line_mapping.h"

#include "platform/settings/registry.h"

namespace pl::objecttree {

bool StreamToLineAutoMapping() {
  DWORD value = 0;
  return PlRegGetProductInfoNumeric("Settings\\Process", "StreamToLineAutoMapping", &value) != 0 && value != 0;
}

}  // namespace pl::objecttree
