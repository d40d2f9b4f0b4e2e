// CplItemObject: the item's drawing references, one slot per drawing kind
// holding the class name of the drawing object and its reference text.
#include <string>

#include "platform/base/slot.h"
#include "platform/objstore/loader.h"
#include "project/core/model_names.h"
#include "project/objecttree/item_object.h"

namespace {

constexpr const char* kReferenceSlotBase = "Reference Object";
// Reference texts travel in buffers of this size.
constexpr std::size_t kReferenceSize = 256;

}  // namespace

int CplItemObject::GetDwgReferenceObject(PL_DWG_TYPE kind, PL_REF_CLASS_TYPE& ref_class, char* reference) {
  char slot[512] = {};
  if (pl::names::GetDwgSlot(kind, kReferenceSlotBase, slot) == 0) return 0;
  CplSlot value;
  if (GetValue(slot, value) == 0) return 0;
  std::string class_name;
  std::string text;
  if (value.IsList() != 0) {
    const CStrList entries = value.List();
    if (entries.GetLength() > 0) class_name = entries.GetTextAt(0);
    if (entries.GetLength() > 1) text = entries.GetTextAt(1);
  } else {
    CplString plain;
    value.GetValue(plain);
    class_name = plain.str();
  }
  PL_REF_CLASS_TYPE read = ref_class;
  if (pl::names::GetDwgRefClassType(class_name.c_str(), read) != 0) ref_class = read;
  // A reference that does not fit is not handed out cut: a cut reference
  // would name another drawing object.
  if (reference != nullptr) pl::objstore::CopyText(text.size() < kReferenceSize ? text : std::string(), reference, kReferenceSize);
  return 1;
}

int CplItemObject::SetDwgReferenceObject(PL_DWG_TYPE kind, const char* reference, PL_REF_CLASS_TYPE ref_class) {
  char slot[512] = {};
  if (pl::names::GetDwgSlot(kind, kReferenceSlotBase, slot) == 0) return 0;
  if (reference == nullptr) return SetValue(slot, "", 0);
  char class_name[512] = {};
  pl::names::GetDwgRefClassName(ref_class, class_name);
  CStrList entries;
  entries.Append(class_name);
  entries.Append(reference);
  return SetValue(slot, entries, 0);
}
