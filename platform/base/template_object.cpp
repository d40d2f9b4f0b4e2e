/*
 * Gives access to one object of a template file: its slots, their attributes, and the notes and
 * scroll lists it refers to by number. The constructors choose a file by kind and unit system
 * unless one is given, and are valid when the object is found. Lookups go through Entry(), which
 * loads the file through the shared cache and remembers the result; SlotOf() does the same for the
 * last slot asked for. Numbered notes and lists come from separate files found by ListFile().
 */
#include "platform/base/template_object.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/facet.h"
#include "platform/base/file_use.h"
#include "platform/base/template_files.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list_pair.h"
#include "platform/objstore/text_form.h"
#include "platform/settings/registry.h"

using pl::base::TemplateEntry;
using pl::base::TemplateFile;
using pl::base::TemplateSlot;

namespace {

// In the order of the three indexes below, which also index m_lists and m_listsFound.
constexpr const char* kListFiles[] = {"NOTES", "SCROLLS", "SUBSCROLLS"};
constexpr int kNotes = 0;
constexpr int kScrolls = 1;
constexpr int kSubScrolls = 2;

const char* FileOfKind(CplTemplateObject::Kind kind) {
  switch (kind) {
    case CplTemplateObject::Kind::kMain:
      return "TPLMAIN";
    case CplTemplateObject::Kind::kExtension:
      return "TPLEXT";
    case CplTemplateObject::Kind::kUser:
      return "TPLUSER";
  }
  return "";
}

// A directory that is not set and one set to an empty text both come back as "".
std::string InstallDir(const char* key) {
  char dir[1024] = {};
  return PlRegGetInstallDir(key, dir, sizeof dir) != 0 ? std::string(dir) : std::string();
}

// The template file of `kind` for the unit system `ip`; "" when the
// directory it lies in is not set.
std::string DefaultFile(CplTemplateObject::Kind kind, int ip) {
  // For example, kMain with `ip` 0 gives TPLMAIN in "met" under TemplatesDir, and kUser with `ip`
  // 1 gives TPLUSER in "templates", "ip" under UserDataDir.
  const char* units = ip != 0 ? "ip" : "met";
  if (kind == CplTemplateObject::Kind::kUser) {
    const std::string user = InstallDir("UserDataDir");
    if (user.empty()) return {};
    return pl::fs::Join(pl::fs::Join(pl::fs::Join(user, "templates"), units), FileOfKind(kind));
  }
  const std::string templates = InstallDir("TemplatesDir");
  if (templates.empty()) return {};
  return pl::fs::Join(pl::fs::Join(templates, units), FileOfKind(kind));
}

// Makes the file `file` and the object in it when either is missing.
void MakeUserObject(const std::string& file, const char* object) {
  if (object == nullptr || *object == '\0' || file.empty()) return;
  // The directories must be there before the file can be created in them.
  if (const std::string dir = pl::fs::ParentPath(file); !dir.empty()) {
    if (!pl::fs::MakeDirectories(dir).ok()) return;
  }
  pl::base::FileUse use(file, pl::base::FileUse::Mode::kWriteOrCreate);
  if (!use.ok()) return;
  auto exists = use.file()->ObjectExists(object);
  // An object already there is left as it is; nothing was written, so the cached copy still holds.
  if (!exists.ok() || *exists) return;
  pl::IgnoreFailure(use.file()->CreateObject(object), "an object that cannot be made leaves the user object invalid");
  // Finished before the cached copy is forgotten, so that the next load reads the file as it was
  // kept.
  pl::IgnoreFailure(use.Finish(), "an object that was not kept leaves the user object invalid");
  // Written within the file's last time stamp, the change may not show in it.
  pl::base::ForgetTemplateFile(file);
}

// Null both for a missing slot and for one that is no list. The pointer leads into `entry`.
const std::vector<std::string>* ListOf(const TemplateEntry& entry, std::string_view slot) {
  const TemplateSlot* found = entry.Slot(slot);
  if (found == nullptr || found->value.kind != pl::objstore::SlotKind::kList) return nullptr;
  return &found->value.list;
}

}  // namespace

CplTemplateObject::CplTemplateObject() : CplValueSlot(0, nullptr, nullptr, nullptr, 0) {}

CplTemplateObject::CplTemplateObject(unsigned long class_id, const char* object, int ip, int /*option*/)
    : CplTemplateObject(Kind::kMain, 0, class_id, nullptr, object, ip, false) {}

CplTemplateObject::CplTemplateObject(unsigned long class_id, const char* file, const char* object, int ip,
                                     int /*option*/, int, int)
    : CplTemplateObject(Kind::kMain, 0, class_id, file, object, ip, false) {}

// The other constructors with arguments end here. `kind` only picks the default file, so it has no
// effect when `file` is given.
CplTemplateObject::CplTemplateObject(Kind kind, unsigned long user_instance, unsigned long class_id, const char* file,
                                     const char* object, int ip, bool make)
    : CplValueSlot(user_instance,
                   (file != nullptr && *file != '\0' ? std::string(file) : DefaultFile(kind, ip)).c_str(), object,
                   nullptr, 0) {
  SetClassId(class_id);
  SetIP(ip);
  // Must come before Entry(), which remembers a miss too: asked first, it would go on answering
  // null for the object just made.
  if (make) MakeUserObject(FnWithPath(), object);
  SetValid(Entry() != nullptr ? 1 : 0);
}

CplTemplateObject::~CplTemplateObject() = default;

// The answer is kept, found or not, until the path, file name or object name changes. A change of
// the file on disk is therefore not seen by an object that has already looked. m_file holds the
// shared copy that m_entry and m_slot point into, so the three are reset together.
const TemplateEntry* CplTemplateObject::Entry() {
  if (m_entryFound && m_entryPath == m_path && m_entryFn == m_fn && m_entryName == m_objectName) return m_entry;
  m_entryFound = true;
  m_entryPath = m_path;
  m_entryFn = m_fn;
  m_entryName = m_objectName;
  m_entry = nullptr;
  m_slotFound = false;
  m_slot = nullptr;
  m_file.reset();
  if (m_fn.empty() || m_objectName.empty()) return nullptr;
  auto loaded = pl::base::LoadTemplateFile(FnWithPath());
  if (!loaded.ok()) return nullptr;
  m_file = std::move(*loaded);
  m_entry = m_file->Object(m_objectName);
  // One counter for the whole process, so two lookups never share a stamp, even across objects. It
  // is raised before use and starts at 1, which leaves 0 to mean no entry.
  static std::atomic<std::uint64_t> last_stamp{0};
  if (m_entry != nullptr) m_entryStamp = ++last_stamp;
  return m_entry;
}

// Entry() runs first because it may renew the stamp.
std::uint64_t CplTemplateObject::EntryStamp() { return Entry() != nullptr ? m_entryStamp : 0; }

// Remembers the last name asked for, also when it was not found, so reading several attributes of
// one slot searches once. Only the name is compared, so `entry` must be what Entry() just
// returned; Entry() drops the remembered slot when the entry changes.
const TemplateSlot* CplTemplateObject::SlotOf(const TemplateEntry& entry, std::string_view name) {
  if (!m_slotFound || m_slotName != name) {
    m_slotFound = true;
    m_slotName.assign(name);
    m_slot = entry.Slot(name);
  }
  return m_slot;
}

// Looks beside the template file first, then one directory up: for a file in "T/met", NOTES is
// sought in "T/met" and then in "T". A miss is remembered as well, until m_path changes. `which`
// must be one of the three list indexes.
const TemplateFile* CplTemplateObject::ListFile(int which) {
  if (m_listDir != m_path) {
    m_listDir = m_path;
    for (int i = 0; i < 3; ++i) {
      m_lists[i].reset();
      m_listsFound[i] = false;
    }
  }
  if (!m_listsFound[which]) {
    m_listsFound[which] = true;
    for (const std::string& dir : {m_path, pl::fs::ParentPath(m_path)}) {
      const std::string name = dir.empty() ? std::string(kListFiles[which]) : pl::fs::Join(dir, kListFiles[which]);
      if (auto loaded = pl::base::LoadTemplateFile(name); loaded.ok()) {
        m_lists[which] = std::move(*loaded);
        break;
      }
      // With no path the bare name has been tried, and there is no parent to go on to.
      if (dir.empty()) break;
    }
  }
  return m_lists[which].get();
}

// On 0, `value` is left as it was.
int CplTemplateObject::GetSlotAttribute(const char* slot, const char* attribute, CplString& value) {
  if (slot == nullptr || attribute == nullptr) return 0;
  const TemplateEntry* entry = Entry();
  if (entry == nullptr) return 0;
  const TemplateSlot* found = SlotOf(*entry, slot);
  if (found == nullptr) return 0;
  const pl::base::TemplateAttribute* read = found->Attribute(attribute);
  if (read == nullptr) return 0;
  value = read->text.c_str();
  return 1;
}

int CplTemplateObject::GetSlotAttribute(const char* slot, const char* attribute, char* value, std::size_t size) {
  if (value == nullptr) return 0;
  CplString text;
  if (GetSlotAttribute(slot, attribute, text) == 0) return 0;
  const std::size_t length = std::strlen(text.Text());
  // A text that does not fit with its closing null is refused, not cut: five characters need a
  // `size` of at least 6. The buffer is then untouched.
  if (length >= size) return 0;
  std::memcpy(value, text.Text(), length + 1);
  return 1;
}

// Takes no size, so the caller's buffer must hold kTemplateTextBufferSize bytes.
int CplTemplateObject::GetSlotAttribute(const char* slot, const char* attribute, char* value) {
  return GetSlotAttribute(slot, attribute, value, kTemplateTextBufferSize);
}

// Appends to `slots` without clearing it. An object without slots still gives 1 here, whereas
// LoadAllSlotData gives 0.
int CplTemplateObject::GetSlots(CStrList& slots, int, int) {
  const TemplateEntry* entry = Entry();
  if (entry == nullptr) return 0;
  for (const TemplateSlot& slot : entry->slots) slots.Append(slot.name.c_str());
  return 1;
}

// Appends one name and one blob per slot, so entries at the same position belong together if the
// two lists were equally long before.
int CplTemplateObject::LoadAllSlotData(CStrList& names, CStrList& blobs, int, int) {
  const TemplateEntry* entry = Entry();
  if (entry == nullptr || entry->slots.empty()) return 0;
  for (const TemplateSlot& slot : entry->slots) {
    CplStrListPair blob;
    for (const pl::base::TemplateAttribute& attribute : slot.attributes) {
      // The prefix carries the type inside the text: a flag with the text "1" becomes "_$T$_B1", a
      // form CplFacet::SetValue can read back.
      const std::string typed = std::string(CplFacet::ConstructTypePrefix(attribute.type).Text()) + attribute.text;
      blob.SetValue(attribute.name.c_str(), typed.c_str());
    }
    names.Append(slot.name.c_str());
    blobs.Append(blob.GetTextBlob().c_str());
  }
  return 1;
}

int CplTemplateObject::GetSlotNotes(const char* slot, CplString& notes) {
  return GetSlotAttribute(slot, "Notes", notes);
}

// The notes are slots of one object, "Notes", named by number: 12 asks for the slot "12".
int CplTemplateObject::GetNotesByPointer(long number, CplString& notes) {
  const TemplateFile* file = ListFile(kNotes);
  const TemplateEntry* entry = file != nullptr ? file->Object("Notes") : nullptr;
  const TemplateSlot* slot = entry != nullptr ? entry->Slot(std::to_string(number)) : nullptr;
  if (slot == nullptr) return 0;
  notes = pl::objstore::TextForm(slot->value).c_str();
  return 1;
}

// Here the number names an object, not a slot. Its "Codes" list is required; without it nothing is
// appended and the result is 0. "Texts" and "Sub Lists" may be missing.
int CplTemplateObject::GetScrollListsByPointer(long number, CStrList& codes, CStrList& texts) {
  const TemplateFile* file = ListFile(kScrolls);
  const TemplateEntry* entry = file != nullptr ? file->Object(std::to_string(number)) : nullptr;
  const std::vector<std::string>* read_codes = entry != nullptr ? ListOf(*entry, "Codes") : nullptr;
  if (read_codes == nullptr) return 0;
  const std::vector<std::string>* read_texts = ListOf(*entry, "Texts");
  const std::vector<std::string>* sub_lists = ListOf(*entry, "Sub Lists");
  for (std::size_t i = 0; i < read_codes->size(); ++i) {
    // With codes A, B, C and sub lists "3", "-1", A carries 3 while B and C carry 0: a negative
    // number, a text that is no number and a missing entry all mean no sub list.
    const long sub_list = sub_lists != nullptr && i < sub_lists->size() ? std::atol((*sub_lists)[i].c_str()) : 0;
    codes.Append((*read_codes)[i].c_str(), sub_list > 0 ? static_cast<std::uint64_t>(sub_list) : 0);
  }
  if (read_texts != nullptr) {
    for (const std::string& text : *read_texts) texts.Append(text.c_str());
  }
  return 1;
}

// Works like GetScrollListsByPointer on the SUBSCROLLS file, but attaches no numbers to the codes.
int CplTemplateObject::GetSubScrollListsByNumber(long number, CStrList& codes) {
  const TemplateFile* file = ListFile(kSubScrolls);
  const TemplateEntry* entry = file != nullptr ? file->Object(std::to_string(number)) : nullptr;
  const std::vector<std::string>* read = entry != nullptr ? ListOf(*entry, "Codes") : nullptr;
  if (read == nullptr) return 0;
  for (const std::string& code : *read) codes.Append(code.c_str());
  return 1;
}

// Reads the number that GetScrollListsByPointer attached to the code, so `codes` must come from
// there. An index without a text gives 0.
int CplTemplateObject::HasSubScroll(unsigned int index, CStrList codes) {
  std::uint64_t sub_list = 0;
  if (codes.GetTextAt(index, &sub_list) == nullptr) return 0;
  return sub_list != 0 ? 1 : 0;
}

// Differs from the main template only in the default file, TPLEXT.
CplTemplateExtObject::CplTemplateExtObject(unsigned long class_id, const char* object, int ip, int /*option*/)
    : CplTemplateObject(Kind::kExtension, 0, class_id, nullptr, object, ip, false) {}

CplTemplateExtObject::CplTemplateExtObject(unsigned long class_id, const char* file, const char* object, int ip,
                                           int /*option*/, int, int)
    : CplTemplateObject(Kind::kExtension, 0, class_id, file, object, ip, false) {}

CplTemplateUserObject::CplTemplateUserObject(unsigned long class_id, const char* object, int ip, int /*option*/)
    : CplTemplateObject(Kind::kUser, 0, class_id, nullptr, object, ip, false) {}

// `class_id` comes after `object` here, unlike in the other constructors. A nonzero `user` has the
// file and object made when missing, before validity is decided.
CplTemplateUserObject::CplTemplateUserObject(unsigned long user_instance, const char* file, const char* object,
                                             unsigned long class_id, int ip, int user, int /*option*/)
    : CplTemplateObject(Kind::kUser, user_instance, class_id, file, object, ip, user != 0) {}

namespace pl::base {

std::uint64_t TemplateFileReads() { return CountedTemplateFileReads(); }

}  // namespace pl::base
