/*
 * Joins up to three template objects, main, extension and user, into one template and answers
 * questions over them together. The class of the value object, or the constructor used, decides
 * which are opened and which one lends its path, file and name. Code that walks the three has to
 * allow for null pointers. The walks go main, extension, user, so a later object overrides an
 * earlier one or adds to its lists. The template owns these objects but only points at the value
 * object, which must stay alive as long as it is set here.
 */
#include "project/templates/cpl_template.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/base/value_object.h"
#include "platform/status.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/object_file_slots.h"
#include "project/core/text_tests.h"
#include "project/templates/template_library_hooks.h"
#include "project/templates/template_subjects.h"

namespace {

constexpr unsigned long kMainClass = 8000;
constexpr unsigned long kExtensionClass = 8007;
constexpr unsigned long kExtensionByNameClass = 8001;
constexpr unsigned long kUserClass = 8008;

// Which template objects a class opens, and which of them gives the
// template its identity.
enum class Group {
  kNone,
  kAllMainIdentity,    // main, extension, user; identity from main
  kExtensionIdentity,  // extension, user; identity from extension
  kExtensionIfValid,   // extension, user; identity only when it opens
  kConfiguration,      // main, extension, user; main, then step below
};

// The first test that accepts the class decides, so the order matters wherever a class could pass
// more than one of them. A class that passes none gets kNone, and no template object is opened for
// it.
Group GroupOf(unsigned long c) {
  if (pl::classes::IsProjectComponentClass(c) != 0 || c == 165) return Group::kAllMainIdentity;
  if (pl::classes::IsProcessClassId(c) != 0) return Group::kExtensionIdentity;
  if (pl::classes::IsStreamClass(c) != 0) return Group::kExtensionIfValid;
  if (pl::classes::IsProjectConfigClass(c) != 0 || pl::classes::IsProjectConfigItemSetClass(c) != 0 ||
      pl::classes::IsTextFileClass(c) != 0 || pl::classes::IsTextFileSetClass(c) != 0 ||
      pl::classes::IsTextFileItemClass(c) != 0) {
    return Group::kConfiguration;
  }
  if (pl::classes::IsDesignCriteriaClass(c) != 0 || pl::classes::IsProjectStreamConfigClass(c) != 0) {
    return Group::kExtensionIdentity;
  }
  if (pl::classes::IsAreaConfigClass(c) != 0 || pl::classes::IsAreaConfigItemSetClass(c) != 0) {
    return Group::kAllMainIdentity;
  }
  if (pl::bulks::IsInstallBulkClass(c) != 0 || pl::bulks::IsInstallBulkFlatFileClass(c) != 0 || c == 7215 ||
      c == 7235 || pl::bulks::IsInstallBulkSetClass(c) != 0 || pl::bulks::IsInstallBulkSetFlatFileClass(c) != 0) {
    return Group::kAllMainIdentity;
  }
  if (c == 9000 || c == 9500 || c == 9003 || c == 9002 || pl::classes::IsMultipleComponentUIClass(c) != 0) {
    return Group::kAllMainIdentity;
  }
  if (c == 9004) return Group::kExtensionIdentity;
  return Group::kNone;
}

// The configuration classes whose template takes its identity from the
// extension object (after item sets and text files were replaced).
bool IdentityFromExtension(unsigned long c) {
  switch (c) {
    case 2205:
    case 2206:
    case 2219:
    case 2227:
    case 2230:
    case 2305:
    case 2326:
    case 2405:
    case 2419:
      return true;
    default:
      return false;
  }
}

// Turns an item set into the class of its entries and a text file into the class of its set, so
// that IdentityFromExtension needs to list only the resulting classes. When the lookup fails, the
// class itself is used.
unsigned long ConfigurationClassAfterReplacing(unsigned long c) {
  unsigned long replaced = 0;
  if (pl::classes::IsProjectConfigItemSetClass(c) != 0) {
    if (pl::config::GetProjConfSetEntryClass(c, replaced) != 0) return replaced;
  } else if (pl::classes::IsTextFileClass(c) != 0) {
    if (pl::config::GetFlatFileSetClassFromFileClass(c, replaced) != 0) return replaced;
  }
  return c;
}

using pl::core::HasText;

}  // namespace

CplTemplate::CplTemplate() = default;

CplTemplate::CplTemplate(CplValueObject* object, int option) : m_option(option) {
  if (object == nullptr || object->IsValid() == 0) return;
  // Must come before the next line, because Init sets m_pValObject to null.
  Init();
  m_pValObject = object;
  CplString name;
  int ip_flag = 1;
  // Without a name no template object is opened, but the value object stays set, so GetProjectName
  // and GetScenarioName can still use it.
  if (GetIDIOMObjName(object, name, ip_flag) == 0) return;
  OpenForValueObject(*object, name, ip_flag, option);
}

// Opens the objects the class group asks for, then copies the identity from one of them. The main
// object is made only for the two groups that read it below; for the others m_pTplObject stays
// null.
void CplTemplate::OpenForValueObject(CplValueObject& object, const CplString& name, int ip_flag, int option) {
  const unsigned long c = object.ClassId();
  const Group group = GroupOf(c);
  if (group == Group::kNone) return;
  if (group == Group::kAllMainIdentity || group == Group::kConfiguration) {
    m_pTplObject = std::make_unique<CplTemplateObject>(kMainClass, name, ip_flag, option);
  }
  // A unit-cost library's extension object takes the open option in the
  // unit flag's place.
  m_pExtTplObject = c == 9000 ? std::make_unique<CplTemplateExtObject>(kExtensionClass, name, option, 0)
                              : std::make_unique<CplTemplateExtObject>(kExtensionClass, name, ip_flag, option);
  m_pUserTplObject = std::make_unique<CplTemplateUserObject>(kUserClass, name, ip_flag, option);
  switch (group) {
    case Group::kAllMainIdentity:
      TakeIdentity(*m_pTplObject);
      break;
    case Group::kExtensionIdentity:
      TakeIdentity(*m_pExtTplObject);
      break;
    case Group::kExtensionIfValid:
      // Unlike the group above, a stream class takes nothing from an extension object that did not
      // open, so path, file and name are then not set here.
      if (m_pExtTplObject->IsValid() != 0) TakeIdentity(*m_pExtTplObject);
      break;
    case Group::kConfiguration:
      TakeIdentity(*m_pTplObject);
      // The main object's identity is taken first and replaced only when the class is listed and
      // its extension object is valid. An invalid extension therefore leaves the main identity
      // standing.
      if (IdentityFromExtension(ConfigurationClassAfterReplacing(c)) && m_pExtTplObject->IsValid() != 0) {
        TakeIdentity(*m_pExtTplObject);
      }
      break;
    case Group::kNone:
      break;
  }
}

// Opens a new object from the file, name and class of the given one. The argument is only read and
// stays with the caller.
CplTemplate::CplTemplate(CplTemplateObject* object, int option) : m_option(option) {
  if (object == nullptr || object->IsValid() == 0) return;
  m_pTplObject = std::make_unique<CplTemplateObject>(object->ClassId(), object->FnWithPath().c_str(),
                                                     object->ObjectName(), object->IsIP(), option, 0, 0);
  TakeIdentity(*m_pTplObject);
}

CplTemplate::CplTemplate(CplTemplateExtObject* object, int option) : m_option(option) {
  if (object == nullptr || object->IsValid() == 0) return;
  m_pExtTplObject = std::make_unique<CplTemplateExtObject>(object->ClassId(), object->FnWithPath().c_str(),
                                                           object->ObjectName(), object->IsIP(), option, 0, 0);
  TakeIdentity(*m_pExtTplObject);
}

// The user object's constructor takes its arguments in another order than the other two: the user
// instance comes first and the class follows the name.
CplTemplate::CplTemplate(CplTemplateUserObject* object, int option) : m_option(option) {
  if (object == nullptr || object->IsValid() == 0) return;
  m_pUserTplObject =
      std::make_unique<CplTemplateUserObject>(object->UserInstance(), object->FnWithPath().c_str(),
                                              object->ObjectName(), object->ClassId(), object->IsIP(), 0, option);
  TakeIdentity(*m_pUserTplObject);
}

// Opens no main object, and uses a class number for the extension that differs from the one used
// for value objects. The identity comes from the extension whether or not it opened.
CplTemplate::CplTemplate(CplString name, int ip_flag, int option) : m_option(option) {
  if (name.IsEmpty() != 0) return;
  m_pExtTplObject = std::make_unique<CplTemplateExtObject>(kExtensionByNameClass, name, ip_flag, option);
  m_pUserTplObject = std::make_unique<CplTemplateUserObject>(kUserClass, name, ip_flag, option);
  TakeIdentity(*m_pExtTplObject);
}

CplTemplate::CplTemplate(unsigned long class_id, const char* name, int ip_flag, int option) : m_option(option) {
  if (name == nullptr || *name == '\0') return;
  m_pTplObject = std::make_unique<CplTemplateObject>(class_id, name, ip_flag, option);
  m_pExtTplObject = std::make_unique<CplTemplateExtObject>(class_id, name, ip_flag, option);
  m_pUserTplObject = std::make_unique<CplTemplateUserObject>(class_id, name, ip_flag, option);
  CplTemplateObject* first = nullptr;
  // The casts give the list one element type, which a braced list in a range-for needs.
  for (CplTemplateObject* candidate :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    // The first valid object in the order main, extension, user is kept; if only extension and
    // user opened, the extension gives path, file and unit flag.
    if (first == nullptr && candidate->IsValid() != 0) first = candidate;
  }
  if (first != nullptr) {
    SetPath(first->Path());
    SetFn(first->Fn());
    SetIP(first->IsIP());
  }
  // Objects that did not open are dropped, so later walks skip them by their null check alone.
  if (m_pTplObject->IsValid() == 0) m_pTplObject.reset();
  if (m_pExtTplObject->IsValid() == 0) m_pExtTplObject.reset();
  if (m_pUserTplObject->IsValid() == 0) m_pUserTplObject.reset();
  SetValid(first != nullptr ? 1 : 0);
  // The name comes from the argument and not from an opened object, so it is set even when none of
  // the three opened.
  SetObjectName(name);
}

// The value object belongs to someone else, so its pointer is only cleared, while the three
// template objects are destroyed.
CplTemplate::~CplTemplate() {
  m_pValObject = nullptr;
  m_pTplObject.reset();
  m_pExtTplObject.reset();
  m_pUserTplObject.reset();
}

void CplTemplate::Init() {
  m_pValObject = nullptr;
  m_pTplObject.reset();
  m_pExtTplObject.reset();
  m_pUserTplObject.reset();
}

// Validity is only ever raised here: an invalid source leaves the flag as it was but still hands
// over its path, file, name and unit flag. That is why a second call can replace the identity
// without losing the validity gained by the first.
void CplTemplate::TakeIdentity(CplTemplateObject& from) {
  if (from.IsValid() != 0) SetValid(1);
  SetPath(from.Path());
  SetFn(from.Fn());
  SetObjectName(from.ObjectName());
  SetIP(from.IsIP());
}

// Needs a file name and an object name. The answer 1 tells that the file was open or could be
// opened for writing; the steps after that do not change it.
int CplTemplate::Create() {
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  bool opened_here = false;
  // A file that is already open is used as it is and left open and unsaved, since whoever opened
  // it is still working with it.
  if (!pl::core::IsFileOpen(file)) {
    // When the file cannot be opened it is created, saved and closed, and then opened a second
    // time; only the failure of that second attempt ends the call.
    if (!pl::core::OpenFileForWriting(file).ok()) {
      if (pl::core::CreateObjectFile(file).ok()) {
        pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "a made file is reopened for writing below");
      }
      if (!pl::core::OpenFileForWriting(file).ok()) return 0;
    }
    opened_here = true;
  }
  pl::IgnoreFailure(pl::core::EnsureObject(file, ObjectName()), "the object is made as far as the store allows");
  if (*SlotName() != '\0') {
    pl::IgnoreFailure(pl::core::PutText(file, ObjectName(), SlotName(), ""), "the slot is made when it can be");
  }
  if (opened_here) pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "the file was only opened to make the object");
  return 1;
}

// Answers 1 only when the file can be read, the object is in it and the text of the current slot
// can be read too.
int CplTemplate::Exists() {
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  bool opened_here = false;
  if (!pl::core::IsFileOpen(file)) {
    if (!pl::core::OpenFileForReading(file).ok()) return 0;
    opened_here = true;
  }
  int answer = 0;
  if (pl::core::ObjectExists(file, ObjectName())) {
    answer = pl::core::ReadText(file, ObjectName(), SlotName()).ok() ? 1 : 0;
  }
  // Closed only when it was opened here, so a file in use elsewhere stays open.
  if (opened_here) pl::IgnoreFailure(pl::core::CloseFile(file), "the file was only opened to look");
  return answer;
}

int CplTemplate::GetTitle(CplString& title) {
  for (CplTemplateObject* held :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    CplString found;
    // No early exit: a title in the extension replaces the main one, and a title in the user
    // object replaces both.
    if (held != nullptr && held->GetSlotAttribute("Title", "Title", found) != 0) title = found;
  }
  return title.IsEmpty() == 0 ? 1 : 0;
}

// Collects the lists of all held objects one behind the other instead of letting the last one win.
// In the end each name carries its type number as data, matched by position.
int CplTemplate::GetAttrOrderInfo(CStrList& names, CStrList& order, CStrList& write_flags) {
  names.RemoveAll();
  order.RemoveAll();
  write_flags.RemoveAll();
  CStrList types;
  const auto add = [](CplTemplateObject& held, const char* attribute, CStrList& into) {
    CplString value;
    if (held.GetSlotAttribute("Title", attribute, value) != 0 && HasText(value)) into.AddTextList(value, '\n');
  };
  for (CplTemplateObject* held :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    CplString probe;
    // An object without "AttrNames" is left out altogether, so its types cannot shift the
    // positions of the others.
    if (held == nullptr || held->GetSlotAttribute("Title", "AttrNames", probe) == 0) continue;
    add(*held, "AttrNames", names);
    add(*held, "AttrOrder", order);
    add(*held, "AttrWFlags", write_flags);
    add(*held, "AttrType", types);
  }
  // The counts are compared over all objects together. With 3 names in the main object and 2 in
  // the extension there must be 5 types, and type 3, counted from 0, belongs to the extension's
  // first name. The lists keep what was gathered when the answer is 0.
  if (names.GetLength() == 0 || names.GetLength() != types.GetLength()) return 0;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    names.SetData(i, static_cast<std::uint64_t>(std::atol(types.GetTextAt(i))));
  }
  return 1;
}

int CplTemplate::GetTemplateHelpId(long& help_id) {
  long candidate = 0;
  for (CplTemplateObject* held :
       {static_cast<CplTemplateObject*>(m_pTplObject.get()), static_cast<CplTemplateObject*>(m_pExtTplObject.get()),
        static_cast<CplTemplateObject*>(m_pUserTplObject.get())}) {
    CplString value;
    if (held != nullptr && held->GetSlotAttribute("Title", "Help Id", value) != 0 && HasText(value)) {
      // The last object with a text decides: 120 in the main object and 340 in the extension give
      // 340.
      candidate = std::atol(value);
    }
  }
  // 0 stands for no help id, and help_id then keeps the caller's value.
  if (candidate == 0) return 0;
  help_id = candidate;
  return 1;
}

// Builds a second template for the items of the same value object, opening anew each kind of
// object held here. The caller owns the result and has to delete it; null is returned without a
// valid value object.
CplTemplate* CplTemplate::GetItemTemplate() {
  if (m_pValObject == nullptr || m_pValObject->IsValid() == 0) return nullptr;
  auto item = std::make_unique<CplTemplate>();
  item->SetValObject(m_pValObject);
  // For class 9001 the objects are opened under the fixed name "LIB Entry" instead of the names
  // held here.
  const bool library_item = m_pValObject->ClassId() == 9001;
  // A template may lack any of its objects: only those present are opened
  // again.
  if (m_pTplObject) {
    item->m_pTplObject = std::make_unique<CplTemplateObject>(
        kMainClass, library_item ? "LIB Entry" : m_pTplObject->ObjectName(), m_pTplObject->IsIP(), 0);
  }
  if (m_pExtTplObject) {
    item->m_pExtTplObject = std::make_unique<CplTemplateExtObject>(
        kExtensionClass, library_item ? "LIB Entry" : m_pExtTplObject->ObjectName(), m_pExtTplObject->IsIP(), 0);
  }
  if (m_pUserTplObject) {
    item->m_pUserTplObject = std::make_unique<CplTemplateUserObject>(
        kUserClass, library_item ? "LIB Entry" : m_pUserTplObject->ObjectName(), m_pUserTplObject->IsIP(), 0);
  }
  // Only the main object gives the item its validity and identity. Without a valid one the item is
  // still returned, so a caller has to check it as well as the pointer.
  if (item->m_pTplObject && item->m_pTplObject->IsValid() != 0) {
    item->SetValid(1);
    item->SetPath(item->m_pTplObject->Path());
    item->SetFn(item->m_pTplObject->Fn());
    item->SetObjectName(item->m_pTplObject->ObjectName());
  }
  // Until here the unique_ptr would free the item if opening one of its objects threw an
  // exception.
  return item.release();
}

namespace {

enum class NameKind { kNone, kItem, kBulk, kConfiguration, kEntrySet, kSpreadsheet };

// As in GroupOf, the first test that fits decides, and the kind then selects which subject is
// asked for the names.
NameKind NameKindOf(unsigned long c) {
  if (pl::classes::IsProjectComponentClass(c) != 0) return NameKind::kItem;
  if (pl::bulks::IsInstallBulkClass(c) != 0 || pl::bulks::IsInstallBulkSetClass(c) != 0) return NameKind::kBulk;
  if (pl::classes::IsProjectConfigClass(c) != 0 || pl::classes::IsProjectConfigItemClass(c) != 0 ||
      pl::classes::IsProjectConfigItemSetClass(c) != 0 || pl::classes::IsTextFileSetClass(c) != 0 ||
      pl::classes::IsAreaConfigClass(c) != 0 || pl::classes::IsAreaConfigItemSetClass(c) != 0) {
    return NameKind::kConfiguration;
  }
  if (c == 9002) return NameKind::kEntrySet;
  if (pl::classes::IsProcessClassId(c) != 0) return NameKind::kItem;
  if (pl::classes::IsMultipleComponentUIClass(c) != 0) return NameKind::kSpreadsheet;
  return NameKind::kNone;
}

// The names of an object of that kind, asked of the part the kind's class
// belongs to; none when the object is not of that class.
std::optional<pl::templates::SubjectNames> NamesOf(NameKind kind, CplValueObject& object) {
  switch (kind) {
    case NameKind::kItem:
      return pl::templates::ObjectTreeSubject().item_names(object);
    case NameKind::kBulk:
      return pl::templates::BulkSubject().bulk_names(object);
    case NameKind::kConfiguration:
      return pl::templates::ConfigSubject().config_names(object);
    case NameKind::kSpreadsheet:
      return pl::templates::ObjectTreeSubject().spreadsheet_names(object);
    case NameKind::kEntrySet:
      // Both names are asked for directly here, so for this kind the optional is always filled,
      // though a name in it may be whatever the lookup gave.
      return pl::templates::SubjectNames{pl::templates::EntrySetProjectName(object),
                                         pl::templates::EntrySetScenarioName(object)};
    case NameKind::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace

const char* CplTemplate::GetProjectName() {
  if (m_pValObject == nullptr || m_pValObject->IsValid() == 0) return nullptr;
  // Looked up anew on every call, so the answer follows the value object when SetValObject changes
  // it.
  const auto names = NamesOf(NameKindOf(m_pValObject->ClassId()), *m_pValObject);
  return names ? names->project : nullptr;
}

const char* CplTemplate::GetScenarioName() {
  if (m_pValObject == nullptr || m_pValObject->IsValid() == 0) return nullptr;
  const auto names = NamesOf(NameKindOf(m_pValObject->ClassId()), *m_pValObject);
  return names ? names->scenario : nullptr;
}

// Both pairs of slot and unit are emptied together, so that no slot name is left standing beside a
// unit that was cleared.
int CplTemplate::ClearLastVar() {
  m_strUnitsSlot.Empty();
  m_strUnits.Empty();
  m_strBaseUnitsSlot.Empty();
  m_strBaseUnits.Empty();
  return 1;
}

// Swaps the pointer only: the opened template objects and the identity stay as they were.
// BoundTemplate relies on this to give a shared template its former object back. Null is allowed,
// and the name methods then return null.
int CplTemplate::SetValObject(CplValueObject* object) {
  m_pValObject = object;
  return 1;
}

// Gathers the card attributes and units of every named slot into m_mapSlotCardInfo and sorts the
// slots into the lists by their "Req Ind" number.
int CplTemplate::Addtomap() {
  // A name's position here is its index in the info array, so the order must follow the card info
  // indices, and kUnits must not be greater than the 8 names.
  static constexpr const char* kCardAttributes[] = {"Req Ind",  "Write To Card", "Slot Type",     "Card Number",
                                                    "Card Pos", "Data Length",   "Right Justify", "Unit ID"};
  m_cardWriterCache.reset();
  CStrList slots;
  GetSlots(slots, 0, 1);
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const CplString slot = slots.GetTextAt(i);
    if (slot.IsEmpty() != 0 || slot.IsBlank() != 0) continue;
    std::array<CplString, kCardInfoCount> info;
    for (int a = 0; a < kUnits; ++a) {
      // An attribute that is not found leaves an empty text, so a reader of the map meets an empty
      // entry and not a leftover.
      if (GetSlotAttribute(slot, kCardAttributes[a], info[a]) == 0) info[a].Empty();
    }
    if (GetSlotUnits(slot, info[kUnits]) == 0) info[kUnits].Empty();
    if (GetSlotBaseUnits(slot, info[kBaseUnits]) == 0) info[kBaseUnits].Empty();
    CplString req;
    // gSA only decides whether the number counts; the number itself is read from the info gathered
    // above. With -1 the slot goes into none of the lists.
    const int indicator = gSA(slot, "Req Ind", req) != 0 ? std::atoi(info[kReqInd]) : -1;
    m_mapSlotCardInfo.emplace(slot.str(), info);
    // 1 and 3 share one list, while 4, 5 and 6 have a list each; a slot with "5" lands only in
    // m_lstReqGroup5, and one with "0" or "2" in none, though its card info is still in the map.
    if (indicator == 1 || indicator == 3) m_lstReqSlots.Append(slot, 0);
    if (indicator == 4) m_lstReqGroup4.Append(slot, 0);
    if (indicator == 5) m_lstReqGroup5.Append(slot, 0);
    if (indicator == 6) m_lstReqGroup6.Append(slot, 0);
  }
  return 1;
}

CplTemplateUserObject* CplTemplate::GetUserTplObject(int user) {
  // An object already held is returned whatever number is asked for, and with 0 nothing is opened,
  // so the answer may be null. The template keeps ownership of what it returns.
  if (user == 0 || m_pUserTplObject) return m_pUserTplObject.get();
  m_cardReaderCache.reset();
  m_cardWriterCache.reset();
  m_pUserTplObject =
      std::make_unique<CplTemplateUserObject>(UserInstance(), nullptr, ObjectName(), ClassId(), IsIP(), user, m_option);
  // An object that did not open is not kept, so null is returned and the next call with a non-zero
  // number tries again.
  if (m_pUserTplObject->IsValid() == 0) m_pUserTplObject.reset();
  return m_pUserTplObject.get();
}

// Opens the user object again in every case, with 1 as the user argument, and keeps it without
// checking that it opened. Pointers obtained earlier from GetUserTplObject are no longer usable
// afterwards.
int CplTemplate::SetUserTplObject() {
  // The old object is destroyed before the new one is made, so the two never exist side by side.
  m_pUserTplObject.reset();
  m_cardReaderCache.reset();
  m_cardWriterCache.reset();
  m_pUserTplObject =
      std::make_unique<CplTemplateUserObject>(UserInstance(), nullptr, ObjectName(), ClassId(), IsIP(), 1, m_option);
  return 1;
}
