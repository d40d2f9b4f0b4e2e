/*
 * Turns the object-file loader's int answers into Status and Result values. Most calls hand their
 * names to one loader entry point and pass its answer to Outcome, which reads the loader's last
 * error, so no other loader call may come between the two. BeginChange goes to the open files
 * directly and returns the status it gets there.
 */
#include "project/core/object_file_slots.h"

#include <cstring>

#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"

namespace pl::core {
namespace {

using pl::objstore::LastError;
using pl::objstore::LastErrorMessage;
using pl::objstore::LoadError;

// Zero means failure. A failure for which the loader recorded no error is reported as kStorage, so
// a failed call does not carry the number for no error.
Status Outcome(int answer) {
  if (answer != 0) return Status::Ok();
  const LoadError error = LastError();
  return pl::objstore::Failure(error == LoadError::kNone ? LoadError::kStorage : error, LastErrorMessage());
}

}  // namespace

Status StartLoader() { return Outcome(_pl_ld_3()); }

bool IsFileOpen(CText file) { return _pl_ld_57(file.c_str()) != 0; }
Status OpenFileForReading(CText file) { return Outcome(_pl_ld_31(file.c_str())); }
Status OpenFileForWriting(CText file) { return Outcome(_pl_ld_32(file.c_str())); }
Status CloseFile(CText file) { return Outcome(_pl_ld_33(file.c_str())); }
Status BeginChange(CText file) {
  auto open = pl::objstore::OpenFiles::Instance().Find(file.c_str());
  if (!open.ok()) return open.status();
  return (*open)->BeginWrite();
}
Status SaveAndCloseFile(CText file) { return Outcome(_pl_ld_34(file.c_str())); }
Status CreateObjectFile(CText file) { return Outcome(_pl_ld_22(file.c_str())); }
Status DeleteObjectFile(CText file) { return Outcome(_pl_ld_26(file.c_str())); }
Status CopyObjectFile(CText source, CText target) { return Outcome(_pl_ld_36(source.c_str(), target.c_str())); }
Status CommitOpenFiles() { return Outcome(l_obj_commit(1)); }

bool ObjectExists(CText file, CText object) { return _pl_ld_27(file.c_str(), object.c_str()) != 0; }

Status CreateObject(CText file, CText object, CText parents) {
  return Outcome(_pl_ld_20(file.c_str(), object.c_str(), parents.c_str()));
}

// A false answer from ObjectExists leads to the create, so if the test itself failed, the caller
// gets the status of CreateObject.
Status EnsureObject(CText file, CText object) {
  if (ObjectExists(file, object)) return Status::Ok();
  return CreateObject(file, object);
}

Status DeleteObject(CText file, CText object) { return Outcome(_pl_ld_25(file.c_str(), object.c_str())); }

Result<std::vector<std::string>> ParentNames(CText file, CText object) {
  std::string buffer(kParentsBufferSize, '\0');
  if (Status read = Outcome(pl::objstore::ReadParentNames(file.c_str(), object.c_str(), buffer.data(), buffer.size()));
      !read.ok()) {
    return read;
  }
  std::vector<std::string> names;
  const char* line = buffer.c_str();
  // One name a line: "A\nB" gives A and B. Empty lines are skipped, and a last line without a
  // newline is measured to the terminating zero and ends the loop.
  while (*line != '\0') {
    const char* end = std::strchr(line, '\n');
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
    if (length != 0) names.emplace_back(line, length);
    if (end == nullptr) break;
    line = end + 1;
  }
  return names;
}

Status PutText(CText file, CText object, CText slot, CText text) {
  return Outcome(_pl_ld_13(file.c_str(), object.c_str(), slot.c_str(), text.c_str()));
}

Status PutNumber(CText file, CText object, CText slot, double value, CText units) {
  // Empty units go to the loader as null rather than as an empty text.
  const char* unit_text = *units.c_str() != '\0' ? units.c_str() : nullptr;
  return Outcome(_pl_ld_12(file.c_str(), object.c_str(), slot.c_str(), value, unit_text));
}

Status DeleteSlot(CText file, CText object, CText slot) {
  return Outcome(_pl_ld_24(file.c_str(), object.c_str(), slot.c_str()));
}

Result<std::vector<std::string>> SlotNamesWithPrefix(CText file, CText object, CText prefix) {
  std::vector<std::string> names;
  if (pl::objstore::ReadSlotNamesWithPrefix(file.c_str(), object.c_str(), prefix.c_str(), names) == 0) {
    return Outcome(0);
  }
  return names;
}

Result<std::string> ReadText(CText file, CText object, CText slot) {
  std::string text;
  // Outcome(0) builds the failure from the last error that the read just left.
  if (pl::objstore::ReadSlotText(file.c_str(), object.c_str(), slot.c_str(), text) == 0) return Outcome(0);
  return text;
}

// Every failure gives the default, a file that is not open as well as a missing slot; the reason
// remains only in the loader's last error.
std::string ReadTextOr(CText file, CText object, CText slot, const std::string& default_text) {
  Result<std::string> text = ReadText(file, object, slot);
  return text.ok() ? std::move(text).value() : default_text;
}

Result<double> ReadNumber(CText file, CText object, CText slot) {
  double value = 0;
  if (Status read = Outcome(_pl_ld_9(file.c_str(), object.c_str(), slot.c_str(), &value)); !read.ok()) return read;
  return value;
}

Result<TypedSlot> ReadTypedSlot(CText file, CText object, CText slot) {
  std::string text(kTypedTextBufferSize, '\0');
  std::string units(kUnitsBufferSize, '\0');
  char type = '\0';
  double number = 0;
  // Only kTooLong is worth another try. Both buffers double each time, n to 2n to 4n, because the
  // error does not say which one was too short; any other error ends the read.
  while (pl::objstore::ReadSlotTyped(file.c_str(), object.c_str(), slot.c_str(), text.data(), text.size(), &type,
                                     &number, units.data(), units.size()) == 0) {
    if (LastError() != LoadError::kTooLong) return Outcome(0);
    text.assign(text.size() * 2, '\0');
    units.assign(units.size() * 2, '\0');
  }
  TypedSlot read;
  // A type letter other than 'f' or 'l' is read as text.
  read.kind = type == 'f' ? TypedSlot::Kind::kNumber : type == 'l' ? TypedSlot::Kind::kList : TypedSlot::Kind::kText;
  read.number = number;
  // Copying through c_str() stops at the first zero; assigning the buffers themselves would keep
  // their zero padding as part of the value.
  read.units = units.c_str();
  read.text = text.c_str();
  return read;
}

// The object comes first because the entry is a slot of it. If the write then fails, a list object
// made here stays behind.
Status AddListEntry(CText file, CText list, CText entry, CText value) {
  if (Status made = EnsureObject(file, list); !made.ok()) return made;
  return PutText(file, list, entry, value);
}

Status RemoveListEntry(CText file, CText list, CText entry) { return DeleteSlot(file, list, entry); }

}  // namespace pl::core
