/*
 * Qualifies a name with its parent's display text, cutting once before and once after the two are
 * joined. The display buffer starts empty, so a parent without a display text still leaves the
 * separator, as in ".P1".
 */
#include "simimport/flowsheet/subflowsheet_name.h"

#include <cstring>

#include "platform/com/text.h"
#include "platform/services/display_mapper.h"

namespace {

constexpr std::size_t kNameLimit = 255;

void CutToLimit(std::string& name) { name.resize(pl::com::Utf8Prefix(name, kNameLimit).size()); }

}  // namespace

void MakeSubflowsheetName(std::string& name, const char* parent, PL_SIMULATOR_TYPE type) {
  if (parent != nullptr && std::strcmp(parent, "Main") == 0) return;
  CutToLimit(name);
  // One byte beyond the limit holds the terminating null.
  char display[kNameLimit + 1] = {};
  DisplayMapper::GetNodeData(parent, display, sizeof display);
  if (type == PL_SIMULATOR_A) {
    name = std::string(display) + "." + name;
  } else {
    name += "_@";
    name += display;
  }
  CutToLimit(name);
}
