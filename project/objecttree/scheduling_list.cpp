/*
 * Builds the list from the top down: the output stream is opened first, then the project, and each
 * valid child of the project goes to the area walk, which passes each valid child of an area to
 * one filter that prints at most one line. The stream travels down as a plain FILE pointer, and
 * only the entry point opens and commits it. Each relatives list and each object instantiated from
 * it has a unique_ptr as its owner, so an object lasts for one turn of its loop.
 */
#include "project/objecttree/scheduling_list.h"

#include <memory>
#include <optional>

#include "platform/fs/output_file.h"
#include "platform/objstore/loader.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

constexpr unsigned long kChildRelation = 1000001;


// Looks at the first character only and is case-sensitive: "D-101" passes and "d-101" does not. An
// empty name fails because its first character is the terminator.
bool IsScheduledKind(const char* name) {
  return name != nullptr && (name[0] == 'D' || name[0] == 'E' || name[0] == 'C' || name[0] == 'Y');
}

// The name is tested first, so slots are read just for candidates. An item is left out when either
// slot cannot be read or the flag is not exactly 1.0. The reference is read as a double and cut to
// an integer: 1042.0 is written as "1042".
void WriteIfScheduled(CplProjectObject& item, std::FILE* output) {
  if (!IsScheduledKind(item.ObjectName())) return;
  double flag = 0.0;
  double reference = 0.0;
  char units[kUnitsBufferSize] = {};
  if (item.GetValue("CpScheduleDetails", flag, units) == 0 || flag != 1.0) return;
  if (item.GetValue("__pl__REFERENCE_NUMBER", reference, units) == 0) return;
  std::fprintf(output, "%d\n", static_cast<int>(reference));
}

}  // namespace

void WriteAllAreaEquipment(CplProject* project, std::FILE* output) {
  if (project == nullptr || output == nullptr || project->IsValid() == 0) return;
  std::unique_ptr<TList<CplObjectInfoNode>> children(project->GetRelatives(kChildRelation, 0));
  if (!children) return;
  for (unsigned long i = 0; i < children->GetLength(); ++i) {
    std::unique_ptr<CplProjectObject> child(children->ItemAt(i)->Instantiate(*project, 0));
    // Children of other classes are passed on too; the class test in WriteOneAreaEquipment makes
    // them write nothing.
    if (child && child->IsValid() != 0) WriteOneAreaEquipment(project, child.get(), output);
  }
}

void WriteOneAreaEquipment(CplProject* /*project*/, CplObject* area, std::FILE* output) {
  // The cast gives null both for a null pointer and for an object of another type, so the test
  // below covers the two cases.
  auto* area_object = dynamic_cast<CplProjectObject*>(area);
  if (area_object == nullptr || output == nullptr || area_object->IsValid() == 0 ||
      area_object->ClassId() != pl::classes::kAreaClass) {
    return;
  }
  std::unique_ptr<TList<CplObjectInfoNode>> children(area_object->GetRelatives(kChildRelation, 0));
  if (!children) return;
  for (unsigned long i = 0; i < children->GetLength(); ++i) {
    std::unique_ptr<CplProjectObject> item(children->ItemAt(i)->Instantiate(*area_object, 0));
    if (item && item->IsValid() != 0) WriteIfScheduled(*item, output);
  }
}

void CreateEquipmentListForScheduling(const char* project, const char* scenario, const char* output) {
  // Stays empty for a null path and for a failed open, and both then end in the message box below.
  std::optional<pl::fs::OutputStream> file;
  if (output != nullptr) {
    if (auto stream = pl::fs::OpenOutputStream(output); stream.ok()) file.emplace(std::move(*stream));
  }
  if (file) {
    // The project is opened only once there is a stream to write to. If it is not valid, nothing
    // is written, and the commit below still runs.
    CplProject opened(0, project, scenario, 0, nullptr, nullptr, 0);
    if (opened.IsValid() != 0) WriteAllAreaEquipment(&opened, file->get());
  }
  // The list replaces the file whole, so a list that cannot be put in place
  // is one that could not be created.
  if (!file || !file->Commit().ok()) MessageBoxA(nullptr, "Cannot create equipment file", "Message", MB_OK);
}
