// Template objects: the slots a kind of object has and each slot's
// attributes, read from the template database.
//
// The kind of object chooses the file, whatever the class identifier:
//   CplTemplateObject      main objects       <TemplatesDir>/{ip,met}/TPLMAIN
//   CplTemplateExtObject   extension objects  <TemplatesDir>/{ip,met}/TPLEXT
//   CplTemplateUserObject  user objects       <UserDataDir>/templates/{ip,met}/TPLUSER
// "ip" holds the inch-pound templates (ip flag not 0), "met" the metric ones.
// In a template file every object is a template, named by its template name;
// its slots (file order, "__CLASS_ID__" aside) are the template's slots and
// each slot's facets its attributes. Every attribute is read as text: a
// number as its shortest decimal text.
//
// Lists beside the templates (in the template file's directory, else the
// directory above it, so the installation's lists serve ip/ and met/ alike):
//   NOTES       object "Notes", slot "<n>": the notes text number n
//   SCROLLS     object "<n>": lists "Codes", "Texts" and "Sub Lists" (the
//               number of each code's sub-list, "0" for none)
//   SUBSCROLLS  object "<n>": list "Codes"
//
// Every file is read whole once per process and shared read-only among the
// objects: after an object has found its file, an attribute or slot read
// touches no file, nor does a list read after the first of that list file.
// A file is read again only when it changed on disk (a user file after it
// was made), seen when an object is constructed.
//
// An object is valid when its template exists in its file (by its exact
// name, else by the name in another letter case). It keeps the name it was
// opened with, and answers Path(), Fn() ("TPLMAIN", ...), ObjectName(),
// ClassId() and IsIP() for it. An object whose identity is changed later
// (SetPath, SetFn, SetObjectName) reads the template its identity names. Answers are 1/0; out-parameters
// are left untouched on 0 unless said otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

namespace pl::base {
struct TemplateFile;
struct TemplateEntry;
struct TemplateSlot;
}  // namespace pl::base

// Size of the buffer that the unsized GetSlotAttribute fills: a longer text
// (with its terminating zero) is refused.
inline constexpr std::size_t kTemplateTextBufferSize = 6144;

class PL_EXPORT CplTemplateObject : public CplValueSlot {
 public:
  enum class Kind { kMain, kExtension, kUser };

  // An empty, invalid object (a template fills in its identity later).
  CplTemplateObject();
  // The main template `object` of the installation for the unit system of
  // `ip` (not 0: inch-pound). `class_id` is kept as the object's class;
  // `option` does not change what is read.
  CplTemplateObject(unsigned long class_id, const char* object, int ip, int option);
  // The template `object` of the template file `file` (a path as FnWithPath
  // gives it; null or empty: this kind's file for `ip`), used to copy an
  // object of this kind. The last two arguments are not used.
  CplTemplateObject(unsigned long class_id, const char* file, const char* object, int ip, int option, int, int);
  CplTemplateObject(const CplTemplateObject&) = delete;
  CplTemplateObject& operator=(const CplTemplateObject&) = delete;
  ~CplTemplateObject() override;

  // 1 for the inch-pound unit system.
  int IsIP() const { return m_ip; }

  // The unit a kind of user-defined unit (its "Unit Type ID") is stated in
  // by the unit system of `ip` (not 0: inch-pound); 1, or 0 with `unit`
  // untouched for a kind the system does not know.
  static int LookUpUnitInfo(long unit_type_id, int ip, CplString& unit);

  // The attribute's text; 1 when the slot has it.
  int GetSlotAttribute(const char* slot, const char* attribute, CplString& value);
  // The same into a buffer of `size` bytes; 0 (buffer untouched) when the
  // text and its terminating zero do not fit.
  int GetSlotAttribute(const char* slot, const char* attribute, char* value, std::size_t size);
  // The same into a buffer of kTemplateTextBufferSize bytes.
  int GetSlotAttribute(const char* slot, const char* attribute, char* value);

  // Appends the template's slot names in file order (without
  // "__CLASS_ID__"); 1, or 0 when the object is not valid. The two numbers
  // are not used.
  int GetSlots(CStrList& slots, int, int);
  // A number drawn afresh, from one process-wide count, each time the
  // object finds its template again (its identity changed): equal numbers
  // mean the same slots with the same attributes. 0 when there is none.
  std::uint64_t EntryStamp();
  // Appends, per slot in file order, its name and the blob of its
  // attributes (pairs of name and typed value: "_$T$_C" text, "_$T$_D"
  // real, "_$T$_N" integer, "_$T$_B" flag, "_$T$_L" list); 1, or 0 when the
  // object is not valid or has no slot. The two numbers are not used.
  int LoadAllSlotData(CStrList& names, CStrList& blobs, int, int);

  // The slot's "Notes" attribute.
  int GetSlotNotes(const char* slot, CplString& notes);
  // The notes text number `number` (NOTES).
  int GetNotesByPointer(long number, CplString& notes);
  // Appends the codes and texts of scroll list `number` (SCROLLS), each
  // code with the number of its sub-list (0 for none) as its data word;
  // 1 when the list exists.
  int GetScrollListsByPointer(long number, CStrList& codes, CStrList& texts);
  // Appends the codes of sub-list `number` (SUBSCROLLS); 1 when it exists.
  int GetSubScrollListsByNumber(long number, CStrList& codes);
  // 1 when the code at `index` of `codes` (as GetScrollListsByPointer gave
  // them) has a sub-list.
  int HasSubScroll(unsigned int index, CStrList codes);

 protected:
  // Opens `object` of `file` (null or empty: the file of `kind` for `ip`);
  // with `make` a missing file and object are made first.
  CplTemplateObject(Kind kind, unsigned long user_instance, unsigned long class_id, const char* file,
                    const char* object, int ip, bool make);

  void SetIP(int ip) { m_ip = ip != 0 ? 1 : 0; }

 private:
  // The template named ObjectName() in the file FnWithPath(): found again
  // only when either changed since the last call. Null when there is none.
  const pl::base::TemplateEntry* Entry();
  // The slot `name` of `entry` (as Entry() gave it), remembered for the
  // next reads: a card is written by reading a slot's attributes in a row.
  const pl::base::TemplateSlot* SlotOf(const pl::base::TemplateEntry& entry, std::string_view name);
  // A list file (NOTES, SCROLLS, SUBSCROLLS) of this object's templates.
  const pl::base::TemplateFile* ListFile(int which);

  int m_ip = 0;
  // The path, file and object name that m_entry was found for.
  bool m_entryFound = false;
  std::string m_entryPath;
  std::string m_entryFn;
  std::string m_entryName;
  std::shared_ptr<const pl::base::TemplateFile> m_file;
  const pl::base::TemplateEntry* m_entry = nullptr;
  std::uint64_t m_entryStamp = 0;
  // The slot of m_entry last asked for; reset when m_entry is found again.
  bool m_slotFound = false;
  std::string m_slotName;
  const pl::base::TemplateSlot* m_slot = nullptr;
  std::string m_listDir;  // directory that m_lists were found for
  std::shared_ptr<const pl::base::TemplateFile> m_lists[3];
  bool m_listsFound[3] = {false, false, false};
};

class PL_EXPORT CplTemplateExtObject : public CplTemplateObject {
 public:
  CplTemplateExtObject() = default;
  // As for CplTemplateObject, from the extension file TPLEXT.
  CplTemplateExtObject(unsigned long class_id, const char* object, int ip, int option);
  CplTemplateExtObject(unsigned long class_id, const char* file, const char* object, int ip, int option, int, int);
};

class PL_EXPORT CplTemplateUserObject : public CplTemplateObject {
 public:
  CplTemplateUserObject() = default;
  // The user template `object` of TPLUSER for `ip`; not valid when absent.
  CplTemplateUserObject(unsigned long class_id, const char* object, int ip, int option);
  // The user template `object` of `file` (null or empty: this user's
  // TPLUSER for `ip`). With `user` not 0 a missing file (with its
  // directories) and object are made first. `option` is not used.
  CplTemplateUserObject(unsigned long user_instance, const char* file, const char* object, unsigned long class_id,
                        int ip, int user, int option);
};

namespace pl::base {

// How many times a template or list file was read from disk in this
// process (each read loads the whole file).
PL_EXPORT std::uint64_t TemplateFileReads();

}  // namespace pl::base
