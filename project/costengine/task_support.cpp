#include "project/costengine/task_support.h"

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/fs/directory_holds.h"
#include "platform/fs/resolve.h"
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

bool MayChangeScenario(const char* dir) {
  // The accessor's path is in the module's own form (separators of either
  // kind, any case); one that names no directory has nothing to hold.
  const auto resolved = pl::fs::ResolveExisting(dir != nullptr ? dir : "");
  return !resolved.ok() || pl::fs::HoldForChanges(*resolved).ok();
}

}  // namespace pl::costengine
