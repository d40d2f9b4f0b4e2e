// CplProjectObject: copying a component's installation bulks and attached
// files from a component of another project, converted through base units
// for an import and as stored for a merge.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/lists/str_list.h"
#include "platform/ui/message_box.h"
#include "platform/util/string_lib.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/attachments.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/nb_specs.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/upper_part_hooks.h"
#include "project/objecttree/valid_project.h"

namespace {

// Ties the bulk type read from a card line to the class its objects have. `set` is handed on
// together with the class to the copying and merging calls.
struct BulkClass {
  int type;
  unsigned long class_id;
  bool set;
};

// CopyComponentBulkInfo works through the rows in this order. The class cannot be computed from
// the type: numbers rise by 10 up to type 11 with 7205, but type 12 is 7225.
constexpr BulkClass kBulkClasses[] = {
    {1, 7105, false}, {2, 7115, true},   {3, 7125, false},  {4, 7135, true},   {5, 7145, true},   {6, 7155, false},
    {7, 7165, false}, {8, 7175, true},   {9, 7185, false},  {10, 7195, false}, {11, 7205, false}, {12, 7225, true},
};

// Null for a type that has no row; the merge then passes over it.
const BulkClass* ClassOfType(int type) {
  for (const BulkClass& bulk : kBulkClasses) {
    if (bulk.type == type) return &bulk;
  }
  return nullptr;
}

// Objects of these classes have their bulks copied class by class; others go through the card deck
// as a whole.
bool IsComponentClass(unsigned long class_id) { return class_id == 1705 || class_id == 9001 || class_id == 9501; }

using pl::objecttree::IsValidProject;

// The installation-bulk card deck of an object; "" when it has none.
std::string BulkCards(const CplValueObject& object) {
  // The returned buffer has to be freed here, so its text is copied into a string first. A null
  // deck becomes empty text.
  char* cards = pl::decks::GetObjectNBCards(object.FnWithPath().c_str(), object.ObjectName());
  std::string text = cards != nullptr ? cards : "";
  CplStringLib::Free(cards);
  return text;
}

bool CopyOver(const CplString& from, const CplString& to) {
  return pl::fs::CopyFile(from.str(), to.str()).ok();
}

}  // namespace

// The attached P&ID and the exchanger-design files of `source` follow it;
// a failed copy is told in a box and the marking slot is taken away again.
void CplProjectObject::CopyAttachedFiles(CplProjectObject& source) {
  CplString source_pid;
  if (pl::objecttree::IsPIDAttached(&source) != 0 && pl::objecttree::GetAttachedPIDWithPath(&source, source_pid) != 0) {
    // Kept as the number 1, which is how the attachment is read back.
    SetValue("__pl_PID_Is_Attached", 1.0, nullptr, 0);
    CplString own_pid;
    if (pl::objecttree::GetAttachedPIDWithPath(this, own_pid) != 0 && !CopyOver(source_pid, own_pid)) {
      MessageBoxA(nullptr, "Unable to copy P&ID Info to new component!", "Error in P&ID Copy", MB_ICONERROR);
      DeleteSlots("__pl_PID_Is_Attached");
    }
  }
  CplString tool;
  CplString source_temporary;
  CplString source_design;
  // A source without sizing data ends the work here, before any slot of this object is touched.
  if (pl::objecttree::IsSizedwithQXR(&source, tool, source_temporary, source_design) == 0) return;
  SetValue("CpHeatExchangerDesignTool", tool.str().c_str(), 0);
  CplString own_tool;
  CplString own_temporary;
  CplString own_design;
  // The same question is put to this object once its tool slot is written, this time to learn the
  // target paths. Both must be there, or nothing is copied and no box appears.
  if (pl::objecttree::IsSizedwithQXR(this, own_tool, own_temporary, own_design) == 0 || own_temporary.IsEmpty() != 0 ||
      own_design.IsEmpty() != 0) {
    return;
  }
  // The second copy is not tried when the first fails, so one box covers either failure.
  if (!CopyOver(source_temporary, own_temporary) || !CopyOver(source_design, own_design)) {
    MessageBoxA(nullptr, "Unable to copy Harvelt sizing files.", "Error in copying Harvelt data", MB_ICONERROR);
    DeleteSlots("CpHeatExchangerDesignTool");
  }
}

// Takes one of two ways. Components are copied by bulk class with both projects at hand for the
// conversion; any other object has its card deck turned into objects in one call. 0 means invalid
// input or a class that failed.
int CplProjectObject::CopyComponentBulkInfo(CplValueObject* source, CplProject* source_project, CplProject* project) {
  if (source == nullptr || source->IsValid() == 0 || !IsValidProject(source_project) || !IsValidProject(project)) {
    return 0;
  }
  // Null when the source is not a project object. It then takes the card way and has no attached
  // files to copy.
  auto* source_component = dynamic_cast<CplProjectObject*>(source);
  if (!IsComponentClass(source->ClassId()) || source_component == nullptr) {
    const std::string cards = BulkCards(*source);
    if (!CplString(cards.c_str()).IsBlank()) NBsToObjects(CplString(cards.c_str()));
  } else {
    for (const BulkClass& bulk : kBulkClasses) {
      // The first failure ends the copy but does not undo earlier classes: if 7125 fails, 7105 and
      // 7115 are already done and the attached files are not reached.
      if (pl::objecttree::CopyBulksConverted(*this, *source_component, bulk.class_id, bulk.set, *source_project,
                                             *project) == 0) {
        return 0;
      }
    }
  }
  if (source_component != nullptr) CopyAttachedFiles(*source_component);
  return 1;
}

// Merges only the bulk classes that occur in the other component's cards, each once and in order
// of first appearance. Cards of types 3, 1, 3 give the list 3, 1 and so classes 7125 and 7105. The
// projects are only checked for validity, since values are taken as stored.
int CplProjectObject::GetBulkInfoforMerge(CplProjectObject* other, CplProject* other_project, CplProject* project) {
  if (other == nullptr || other->IsValid() == 0 || !IsValidProject(other_project) || !IsValidProject(project)) {
    return 0;
  }
  CStrList lines;
  lines.AddTextList(BulkCards(*other).c_str(), '\n');
  std::vector<int> types;
  for (const std::string& line : lines.Texts()) {
    const int type = CplNBSpecs::GetBulkType(line.c_str());
    // Type 0 marks a line that names no bulk. The search keeps repeated types out, so no class is
    // merged twice.
    if (type != 0 && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  }
  for (const int type : types) {
    const BulkClass* bulk = ClassOfType(type);
    if (bulk != nullptr) pl::objecttree::MergeBulks(*this, *other, bulk->class_id, bulk->set);
  }
  CopyAttachedFiles(*other);
  return 1;
}
