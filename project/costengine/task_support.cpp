#include "project/costengine/task_support.h"

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/list2.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"

namespace pl::costengine {

namespace {

constexpr int kProductNameSize = 256;
constexpr int kProgressLine = 3;

}  // namespace

std::string SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return {};
  return text.Text();
}

std::string ProductName() {
  char name[kProductNameSize] = {};
  return PlRegGetProductName(name, sizeof name) != 0 ? name : "";
}

void StrListDeleter::operator()(CStrList* list) const { list2_delete(list); }

void ShowTaskProgress(int percent, const char* text) { status_write(percent, kProgressLine, text); }

}  // namespace pl::costengine
