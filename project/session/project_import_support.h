// What the importers from another project share: opening an area of either
// kind, the progress window around a loop of component imports, slot texts
// and the parts of a component's object name.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/model_key.h"
#include "project/objecttree/project_object.h"

namespace pl::session {

// A component's object name is its 14-character model key and its user name.
using pl::objecttree::kModelKeyLength;
// The caption of every failure an import shows.
inline constexpr const char* kImportFailedCaption = "Import Failed";

// The area of that name in `project`: an area (155), else a pipeline area
// (165). Null when neither is valid.
std::unique_ptr<CplProjectObject> OpenAnyArea(const char* name, CplProject& project);

// The text of a slot; empty when it has none.
std::string SlotText(CplValueObject& object, const char* slot);

// The part of a name after its model key; empty for a name no longer than the key.
std::string UserNameOf(const std::string& name);

// The last (or first) area of `source`, in stored order, whose components
// include `item`; empty when none does.
std::string AreaHoldingItem(CplProject& source, const char* item, bool last);

// The progress window "Importing Component" while it lives.
class ImportProgressWindow {
 public:
  ImportProgressWindow();
  ~ImportProgressWindow();
  ImportProgressWindow(const ImportProgressWindow&) = delete;
  ImportProgressWindow& operator=(const ImportProgressWindow&) = delete;
};

}  // namespace pl::session
