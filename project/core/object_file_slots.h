// Inside the project layer: the object-file loader by name. Each call is one
// loader entry point, answers a pl::Status (or Result) carrying the loader's
// error number as its detail, and leaves the loader's last error as the entry
// point does, so C callers that ask _pl_ld_55 see no difference.
//
// A file name has no extension and is bare or carries a path; object and slot
// names are exact texts. A "list object" is an object whose slot names are its
// entries (an area's item list, a parent's child list).
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

namespace pl::core {

// A zero-terminated text given by either a C string (null reads as "") or a
// std::string, so callers pass what they hold without copying.
class CText {
 public:
  CText(const char* text) : text_(text != nullptr ? text : "") {}        // NOLINT(google-explicit-constructor)
  CText(const std::string& text) : text_(text.c_str()) {}                // NOLINT(google-explicit-constructor)
  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

// The loader has nothing to start; kept so start-up says where it starts.
Status StartLoader();

// Files.
bool IsFileOpen(CText file);
Status OpenFileForReading(CText file);  // NotFound when missing
Status OpenFileForWriting(CText file);  // fails when missing or read-only
Status CloseFile(CText file);           // keeps what was written
// Takes the write transaction of an open file now, before the reads a change
// rests on: another process's writes to the file wait for this one's next
// commit point instead of coming between the reads and the writes.
Status BeginChange(CText file);
Status SaveAndCloseFile(CText file);
Status CreateObjectFile(CText file);  // on disk at once and left open; fails when it exists
Status DeleteObjectFile(CText file);  // closed first, without saving
Status CopyObjectFile(CText source, CText target);
// Commits every open object file, so that their files on disk hold what was
// written (a file closed by name keeps its writes uncommitted until then).
Status CommitOpenFiles();

// Objects of an open file.
bool ObjectExists(CText file, CText object);
// Creates the object with `parents` (one name a line); an existing one is kept.
Status CreateObject(CText file, CText object, CText parents = "");
// Creates the object unless it exists.
Status EnsureObject(CText file, CText object);
Status DeleteObject(CText file, CText object);  // with its slots
Result<std::vector<std::string>> ParentNames(CText file, CText object);

// Slots.
Status PutText(CText file, CText object, CText slot, CText text);
Status PutNumber(CText file, CText object, CText slot, double value, CText units = "");
Status DeleteSlot(CText file, CText object, CText slot);
// The slot's whole text form, however long (NotFound with kNoSlot detail for a
// missing slot).
Result<std::string> ReadText(CText file, CText object, CText slot);
// The slot's text form, or `default_text` when it cannot be read.
std::string ReadTextOr(CText file, CText object, CText slot, const std::string& default_text);
// A number slot's number; a text or list slot fails with kWrongType.
Result<double> ReadNumber(CText file, CText object, CText slot);
// The names of the object's slots that begin with `prefix`, in write order.
Result<std::vector<std::string>> SlotNamesWithPrefix(CText file, CText object, CText prefix);

// A slot read with its kind: a number with its units, or a text or list in
// its whole text form.
struct TypedSlot {
  enum class Kind { kNumber, kText, kList };
  Kind kind = Kind::kText;
  double number = 0;  // 0 unless a number
  std::string units;
  std::string text;  // the text form, for a number too
};
Result<TypedSlot> ReadTypedSlot(CText file, CText object, CText slot);

// List objects.
// Adds `entry` (as a slot holding `value`) to the list object, making the
// object when it is missing.
Status AddListEntry(CText file, CText list, CText entry, CText value = "");
// Removes `entry`; an entry that is not there is NotFound.
Status RemoveListEntry(CText file, CText list, CText entry);

}  // namespace pl::core
