// CplProjectObject: Commit, which completes an item by its class and stores
// its card deck.
#include <memory>
#include <string>

#include "platform/ui/text_output.h"
#include "project/core/area_display_names.h"
#include "project/core/class_ids.h"
#include "project/core/object_factory.h"
#include "project/objecttree/counters.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream_line_mapping.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kUclItemClass;
using pl::classes::kEmlItemClass;
using pl::classes::kListedItemClass;
// Commit saves items of these classes as components and then gives them their own class back.
constexpr unsigned long kComponentLikeClasses[] = {7215, 7235};
// Pipeline areas report in their own group.
constexpr const char* kPipelineReportGroup = "91";

}  // namespace

// Fills in missing slots according to the item's class, then returns the result of the matching
// save. An invalid item or a class not handled here gives 0.
int CplProjectObject::Commit() {
  if (IsValid() == 0) return 0;
  const unsigned long class_id = ClassId();
  if (class_id == kAreaClass || class_id == kPipelineAreaClass) {
    const bool pipeline = class_id == kPipelineAreaClass;
    const auto title = ReadText(pipeline ? "ArPipelineTitle" : "ArAreaSubAreaTitle");
    if (title) {
      SetValue("Display Name", title->c_str(), 0);
      // The list is written only where it is.
      const std::string file = FnWithPath();
      // A failed write to the list does not stop the commit.
      if (pl::core::CurrentAreaDisplayNames(file) != nullptr) {
        pl::IgnoreFailure(pl::core::PutAreaDisplayName(file, ObjectName(), *title), "the area keeps its own title");
      }
    }
    // A group title already present is kept; without an area title the slot becomes empty text.
    if (!ReadText("ArReportGroupTitle")) SetValue("ArReportGroupTitle", title ? title->c_str() : "", 0);
    if (pipeline) {
      // The group is overwritten on every commit, while an existing reference number is kept.
      SetValue("ArReportGroupNumber", kPipelineReportGroup, 0);
      if (!ReadText("ArAreaReferenceNumber")) SetValue("ArAreaReferenceNumber", "1", 0);
      return savePC();
    }
    // The counter is asked only when the area has no group, so committing again draws no new
    // number.
    if (!ReadText("ArReportGroupNumber")) {
      const int group = pl::objecttree::GetNextReportGroupNumber(UserInstance(), ProjectName(), ScenarioName(), 1);
      // No group is written that the counter did not hand out.
      if (group <= 0) {
        pl::ui::WriteText("The counter \"NextNewReportGroupNumber\" of " + std::string(ProjectName()) + "/" +
                          ScenarioName() + " hands out no more numbers: the area \"" + ObjectName() +
                          "\" is given no report group and is not committed.\n");
        // Leaves before saveAC, though the display name and group title are already set on this
        // object.
        return 0;
      }
      SetValue("ArReportGroupNumber", std::to_string(group).c_str(), 0);
      // A newly drawn group restarts the area reference at 1, replacing any earlier value.
      SetValue("ArAreaReferenceNumber", "1", 0);
    }
    return saveAC();
  }
  if (class_id == kComponentClass) {
    if (pl::objecttree::StreamToLineAutoMapping()) DoConnectedPIDProcessing(0);
    return saveEC();
  }
  for (const unsigned long like : kComponentLikeClasses) {
    if (class_id != like) continue;
    // saveEC runs under the component class; the real class must be restored before returning,
    // whether or not the save succeeded.
    SetClassId(kComponentClass);
    const int saved = saveEC();
    SetClassId(class_id);
    return saved;
  }
  if (class_id == kListedItemClass) return saveEC();
  if (class_id == kEmlItemClass || class_id == kUclItemClass) {
    CplProjectObject* opened = nullptr;
    if (GetParentAreaObject(&opened) == 0) return 0;
    // Takes ownership of the opened area. Declared before the item, it is destroyed after it.
    const std::unique_ptr<CplProjectObject> area(opened);
    const auto make = pl::core::FindProjectObjectMaker(class_id);
    if (make == nullptr) return 0;
    const std::unique_ptr<CplProjectObject> item = make(ObjectName(), *area, 0);
    // The work passes to a new object of the same name, made by the class's own maker; its result
    // is returned, and this object is not saved itself.
    return item->IsValid() != 0 ? item->Commit() : 0;
  }
  return 0;
}
