// The reference cross file "ZPROJID".
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/fs/atomic_file.h"
#include "project/core/object_file_slots.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace {

constexpr const char* kReferenceSlot = "__pl__REFERENCE_NUMBER";
constexpr const char* kCrossFile = "ZPROJID";
constexpr unsigned long kAreaClassId = 155;
constexpr unsigned long kPipelineAreaClassId = 165;

std::string Slot(CplProjectObject& object, const char* slot) {
  char text[4096] = {};
  return object.GetValue(slot, text) != 0 ? text : "";
}

}  // namespace

// Gathers component and area lines in two texts, so that the file lists the components first
// whatever the order of the objects. Answers 0 when the object list cannot be set up or the file
// cannot be written.
int CplProject::GenerateNumbersRef() {
  if (InitObjectList() == 0) return 0;
  std::string components;
  std::string areas;
  // The items of the look-up lists, then their areas.
  TList<CplObjectInfoNode> listed;
  if (GetObjList() != nullptr) listed = *GetObjList();
  if (m_picAreaObjList) listed.AppendList(*m_picAreaObjList, 0);
  TList<CplObjectInfoNode>* list = &listed;
  char line[2048];
  for (unsigned long i = 0; list != nullptr && i < list->GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> object(list->ItemAt(i)->Instantiate(*this, 0));
    // An entry that gives no object is left out, and the others are still written.
    if (!object) continue;
    // A number that cannot be read comes back as empty text, which strtol turns into 0.
    const long reference = std::strtol(Slot(*object, kReferenceSlot).c_str(), nullptr, 10);
    const unsigned long class_id = object->ClassId();
    if (class_id == kAreaClassId || class_id == kPipelineAreaClassId) {
      // Areas carry 0 in the first column and show their reference number only after the fixed
      // code AR0.
      std::snprintf(line, sizeof line, "%ld | %-4s | %-3s%3ld| %s | %s\n", 0L, "", "AR0", reference,
                    object->ObjectName(), Slot(*object, "Display Name").c_str());
      areas += line;
      continue;
    }
    char code[64] = {};
    object->GetCategoryCode(code);
    std::string description = Slot(*object, "CpItemDescription");
    if (description.empty()) description = "   ";
    // The first column has the whole number, the third its last three digits to fit the width:
    // reference 1012 with code CP starts the line with "1012 | CP   | CP  12| ".
    std::snprintf(line, sizeof line, "%ld | %-4s | %-3s%3ld| %s | %s\n", reference, code, code, reference % 1000,
                  object->ObjectName(), description.c_str());
    components += line;
  }
  return pl::fs::AtomicWriteFile(kCrossFile, components + areas).ok() ? 1 : 0;
}
