// What is attached to a project item (a P&ID, a volumetric model, sizing by
// the heat-exchanger design program) and the files that follow from it.
// Those file names are built from the item's internal number, so only a
// number of digits is taken: anything else would let a slot's text choose
// which file is copied or deleted.
#include "project/objecttree/attachments.h"

#include <cctype>
#include <optional>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/util/whole_number.h"
#include "project/objecttree/project_object.h"

namespace {

bool IsValidItem(CplProjectObject* item) { return item != nullptr && item->IsValid(); }

// The whole part of a number slot; 0 when missing or not a number.
int WholeNumber(CplProjectObject& item, const char* slot) {
  double number = 0;
  char units[kUnitsBufferSize] = {};
  if (item.GetValue(slot, number, units) == 0) return 0;
  return pl::util::WholePart<int>(number).value_or(0);
}

// The item's internal number, trimmed; nothing unless it is all digits.
std::optional<std::string> InternalNumber(CplProjectObject& item) {
  CplSlot value;
  CplString text;
  if (item.GetValue("__pl__INTERNAL_NUMBER", value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  text.Trim();
  if (text.IsEmpty()) return std::nullopt;
  for (const char c : text.str()) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return text.str();
}

// The item's directory with a trailing separator.
std::string DirectoryOf(CplProjectObject& item) {
  std::string dir = item.Path();
  if (dir.empty() || !pl::fs::IsSeparator(dir.back())) dir += '\\';
  return dir;
}

}  // namespace

namespace pl::objecttree {

int IsPIDAttached(CplProjectObject* item) { return IsValidItem(item) ? WholeNumber(*item, "__pl_PID_Is_Attached") : 0; }

int IsVolModAttached(CplProjectObject* item) {
  return IsValidItem(item) ? WholeNumber(*item, "__pl_Vol_Mod_Is_Attached") : 0;
}

int GetAttachedPID(CplProjectObject* item, CplString& file) {
  if (IsValidItem(item) == 0 || IsPIDAttached(item) == 0) return 0;
  const auto number = InternalNumber(*item);
  if (!number) return 0;
  file = (*number + ".xml").c_str();
  return 1;
}

int GetAttachedPIDWithPath(CplProjectObject* item, CplString& path) {
  if (IsValidItem(item) == 0 || IsPIDAttached(item) == 0) return 0;
  const std::string dir = DirectoryOf(*item);
  const auto number = InternalNumber(*item);
  path = (number ? dir + *number + ".xml" : dir).c_str();
  return number ? 1 : 0;
}

int IsSizedwithQXR(CplProjectObject* item, CplString& tool, CplString& temporary_file, CplString& design_file) {
  if (!IsValidItem(item)) return 0;
  CplSlot value;
  CplString text;
  if (item->GetValue("CpHeatExchangerDesignTool", value) == 0 || value.GetValue(text) == 0) return 0;
  tool = text;
  if (text.Compare("C", 0) != 0 && text.Compare("T", 0) != 0) return 0;
  if (const auto number = InternalNumber(*item)) {
    const std::string dir = DirectoryOf(*item);
    temporary_file = (dir + *number + ".tmp").c_str();
    design_file = (dir + "PlT" + *number + ".QXR").c_str();
  }
  return 1;
}

}  // namespace pl::objecttree
