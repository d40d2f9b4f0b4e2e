/*
 * Exposes the object store as plain functions that take file, object and slot names and mostly
 * answer 1 or 0. A typical call checks its pointers and names, finds the open file through
 * OpenFiles, runs an ObjectFile operation and hands the status to Answer, which records it in one
 * shared outcome. Callers read the error number or message from there, before another call
 * replaces it. Object and slot calls need the file opened or created first; loading or adding a
 * text file opens and closes the object file itself.
 */
#include "platform/objstore/loader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/text.h"
#include "platform/lists/list2.h"
#include "platform/lists/text_codec.h"
#include "platform/objstore/object_text.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/text_form.h"

namespace pl::objstore {

namespace {

// The number and the message are set together, so the text belongs to the same call as the number.
struct LastOutcome {
  LoadError code = LoadError::kNone;
  std::string message;
};

// One instance, made at first use, serves the whole process. It is not kept per thread, so an
// outcome has to be read before any other call records its own.
LastOutcome& Last() {
  static LastOutcome last;
  return last;
}

// Records the outcome for _pl_ld_55 and answers 1 or 0.
int Answer(const Status& outcome) {
  // ErrorOf gives a failure without a store detail the number kStorage, so an answer of 0 from
  // here is not recorded as kNone.
  RecordOutcome(ErrorOf(outcome), outcome.message());
  return outcome.ok() ? 1 : 0;
}

Status NullArgument() { return Failure(LoadError::kBadName, "a name or buffer is missing"); }

// Runs an entry point's body; nothing thrown (out of memory) leaves it.
template <typename Body>
int Guarded(Body&& body) {
  try {
    return body();
  } catch (const std::exception& error) {
    // The exception's text becomes the recorded message. Nothing is rolled back: what the body
    // wrote before the throw stays written.
    return Answer(Failure(LoadError::kStorage, error.what()));
  }
}

bool CopyBounded(std::string_view text, char* buffer, std::size_t size) { return CopyText(text, buffer, size); }

// An answer of 1 means the whole text arrived. A text that does not fit still leaves its beginning
// in the buffer, but is answered with 0 and kTooLong.
int AnswerCopied(std::string_view text, char* buffer, std::size_t size, std::string_view what) {
  if (!CopyBounded(text, buffer, size)) {
    return Answer(
        Failure(LoadError::kTooLong, std::string(what) + " does not fit in " + std::to_string(size) + " bytes"));
  }
  RecordOutcome(LoadError::kNone);
  return 1;
}

// The open file of that name, or the failure to report.
Result<ObjectFile*> OpenFile(const char* file) {
  if (file == nullptr) return NullArgument();
  return OpenFiles::Instance().Find(file);
}

// The default "-" merely passes the slot test, for calls that name an object and no slot.
bool ValidNames(const char* object, const char* slot = "-") {
  return object != nullptr && *object != '\0' && slot != nullptr && *slot != '\0';
}

Status BadObjectOrSlot() { return Failure(LoadError::kBadName, "an object or slot name is missing or empty"); }

// Leaves the file open under its name. The pointer that Open answers is not passed on, since later
// calls look the file up again through OpenFile.
int OpenForUse(const char* file, bool for_write) {
  return Guarded([&] {
    if (file == nullptr) return Answer(NullArgument());
    auto opened = OpenFiles::Instance().Open(file, for_write);
    return opened.ok() ? Answer(Status::Ok()) : Answer(opened.status());
  });
}

int CloseFile(const char* file) {
  return Guarded([&] {
    if (file == nullptr) return Answer(NullArgument());
    return Answer(OpenFiles::Instance().Close(file));
  });
}

// An absent object answers 0 just as a failure does; the recorded kNoObject is what tells a caller
// that the file was read and the object was not there.
int ObjectExists(const char* file, const char* object) {
  return Guarded([&] {
    if (!ValidNames(object)) return Answer(BadObjectOrSlot());
    auto open = OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto exists = (*open)->ObjectExists(object);
    if (!exists.ok()) return Answer(exists.status());
    if (!*exists) return Answer(Failure(LoadError::kNoObject, "no object '" + std::string(object) + "'"));
    return Answer(Status::Ok());
  });
}

// Has no guard of its own: _pl_ld_12 and _pl_ld_13 call it, and build the value, inside theirs.
int PutSlot(const char* file, const char* object, const char* slot, const SlotValue& value) {
  if (!ValidNames(object, slot)) return Answer(BadObjectOrSlot());
  auto open = OpenFile(file);
  if (!open.ok()) return Answer(open.status());
  return Answer((*open)->PutSlot(object, slot, value));
}

}  // namespace

// One byte is set aside for the terminator: with size 4, "abc" fits, while "abcd" is cut to a
// prefix of at most 3 bytes and answered with false. A null buffer or a size of 0 answers false
// even for an empty text, with nothing written.
bool CopyText(std::string_view text, char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return false;
  const bool fits = text.size() < size;
  const std::string_view part = fits ? text : com::Utf8Prefix(text, size - 1);
  part.copy(buffer, part.size());
  // Relies on the prefix being no longer than size - 1 bytes; a longer one would put the
  // terminator outside the buffer.
  buffer[part.size()] = '\0';
  return fits;
}

void RecordOutcome(LoadError code, std::string message) {
  Last().code = code;
  Last().message = std::move(message);
}

LoadError LastError() { return Last().code; }

// Points into the recorded string, so the text holds until the next outcome is recorded, a success
// included. Copy it to keep it longer.
const char* LastErrorMessage() { return Last().message.c_str(); }

// Bad names, a file that is not open and a failed slot read all go through `fail`, which puts the
// default text into the buffer, or an empty one when the default is null. The answer is still 0,
// so a caller may use the buffer and ignore the answer.
int ReadSlotText(const char* file, const char* object, const char* slot, char* buffer, std::size_t size,
                 const char* default_text) {
  return Guarded([&] {
    if (buffer == nullptr) return Answer(NullArgument());
    const auto fail = [&](const Status& failure) {
      CopyBounded(default_text != nullptr ? default_text : "", buffer, size);
      return Answer(failure);
    };
    if (!ValidNames(object, slot)) return fail(BadObjectOrSlot());
    auto open = OpenFile(file);
    if (!open.ok()) return fail(open.status());
    auto value = (*open)->GetSlot(object, slot);
    if (!value.ok()) return fail(value.status());
    // A value that is too long does not bring in the default: the buffer keeps the beginning of
    // the value, and the answer is 0.
    return AnswerCopied(TextForm(*value), buffer, size, "the value of slot '" + std::string(slot) + "'");
  });
}

// Has no size limit and no default text: `text` is assigned once the slot was read, and keeps its
// earlier content when a check or the read fails.
int ReadSlotText(const char* file, const char* object, const char* slot, std::string& text) {
  return Guarded([&] {
    if (!ValidNames(object, slot)) return Answer(BadObjectOrSlot());
    auto open = OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto value = (*open)->GetSlot(object, slot);
    if (!value.ok()) return Answer(value.status());
    std::string form = TextForm(*value);
    // Ends the text at its first null byte, so that it equals what a caller of the buffer form
    // would read as a C string.
    if (const std::size_t end = form.find('\0'); end != std::string::npos) form.resize(end);
    text = std::move(form);
    return Answer(Status::Ok());
  });
}

int ReadSlotNames(const char* file, const char* object, char* buffer, std::size_t size) {
  return Guarded([&] {
    if (buffer == nullptr) return Answer(NullArgument());
    // Emptied ahead of the checks, so that a failure below leaves an empty string instead of
    // whatever the buffer held before.
    CopyBounded("", buffer, size);
    if (!ValidNames(object)) return Answer(BadObjectOrSlot());
    auto open = OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto names = (*open)->SlotNames(object);
    if (!names.ok()) return Answer(names.status());
    // These views point into the strings of `names`, which therefore has to outlive the join. A
    // joined list that does not fit is cut by length, so its last name may be incomplete.
    const std::vector<std::string_view> entries(names->begin(), names->end());
    return AnswerCopied(lists::JoinEntries(entries, kTextListSeparator), buffer, size, "the slot names");
  });
}

// An empty prefix is passed on; null is refused. On success `names` is replaced, not added to, and
// a failed lookup leaves it as it was.
int ReadSlotNamesWithPrefix(const char* file, const char* object, const char* prefix,
                            std::vector<std::string>& names) {
  return Guarded([&] {
    if (!ValidNames(object) || prefix == nullptr) return Answer(BadObjectOrSlot());
    auto open = OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto found = (*open)->SlotNamesWithPrefix(object, prefix);
    if (!found.ok()) return Answer(found.status());
    names = std::move(*found);
    return Answer(Status::Ok());
  });
}

int ReadParentNames(const char* file, const char* object, char* buffer, std::size_t size) {
  return Guarded([&] {
    if (buffer == nullptr) return Answer(NullArgument());
    CopyBounded("", buffer, size);
    if (!ValidNames(object)) return Answer(BadObjectOrSlot());
    auto open = OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    // The parents come as one text, so unlike the slot names they need no joining.
    auto parents = (*open)->Parents(object);
    if (!parents.ok()) return Answer(parents.status());
    return AnswerCopied(*parents, buffer, size, "the parent names");
  });
}

int ReadSlotTyped(const char* file, const char* object, const char* slot, char* text, std::size_t text_size,
                  char* type, double* number, char* units, std::size_t units_size) {
  return Guarded([&] {
    if (text == nullptr || type == nullptr || number == nullptr || units == nullptr) {
      return Answer(NullArgument());
    }
    if (!ValidNames(object, slot)) return Answer(BadObjectOrSlot());
    auto open = OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto value = (*open)->GetSlot(object, slot);
    if (!value.ok()) return Answer(value.status());
    switch (value->kind) {
      case SlotKind::kNumber:
        *type = 'f';
        break;
      case SlotKind::kList:
        *type = 'l';
        break;
      case SlotKind::kText:
        *type = 'x';
        break;
    }
    *number = value->kind == SlotKind::kNumber ? value->number : 0.0;
    // Copied first but judged last: AnswerCopied records an outcome of its own, which a units
    // failure then has to replace. When neither fits, the failure of the text is the one reported.
    const bool units_fit = CopyBounded(value->units, units, units_size);
    const int copied = AnswerCopied(TextForm(*value), text, text_size, "the value of slot '" + std::string(slot) + "'");
    if (copied && !units_fit) return Answer(Failure(LoadError::kTooLong, "the units do not fit"));
    return copied;
  });
}

int CopyFirstLine(const char* text, char* out, std::size_t size) {
  return Guarded([&] {
    if (text == nullptr || out == nullptr) return Answer(NullArgument());
    const std::string_view whole(text);
    // Without a newline, find answers npos and substr takes the whole text. "ab\ncd" gives "ab", a
    // leading newline gives an empty line, and a '\r' before the newline stays.
    return AnswerCopied(whole.substr(0, whole.find('\n')), out, size, "the first line");
  });
}

}  // namespace pl::objstore

using pl::objstore::Answer;
using pl::objstore::Failure;
using pl::objstore::Guarded;
using pl::objstore::LoadError;
using pl::objstore::OpenFiles;
using pl::objstore::SlotKind;
using pl::objstore::SlotValue;

int _pl_ld_3() { return 1; }

int _pl_ld_57(const char* file) {
  // Records no outcome unless something is thrown, so asking does not disturb the last error. A
  // null name counts as not open.
  return Guarded([&] { return file != nullptr && OpenFiles::Instance().IsOpen(file) ? 1 : 0; });
}

int _pl_ld_31(const char* file) { return pl::objstore::OpenForUse(file, /*for_write=*/false); }

int _pl_ld_32(const char* file) { return pl::objstore::OpenForUse(file, /*for_write=*/true); }

int _pl_ld_33(const char* file) { return pl::objstore::CloseFile(file); }

// Does the same as _pl_ld_33; a file may be closed with either.
int _pl_ld_34(const char* file) { return pl::objstore::CloseFile(file); }

// The new file is left open, so objects can be created in it without an open call in between.
int _pl_ld_22(const char* file) {
  return Guarded([&] {
    if (file == nullptr) return Answer(pl::objstore::NullArgument());
    auto created = OpenFiles::Instance().Create(file);
    return created.ok() ? Answer(pl::Status::Ok()) : Answer(created.status());
  });
}

int _pl_ld_26(const char* file) {
  return Guarded([&] {
    if (file == nullptr) return Answer(pl::objstore::NullArgument());
    return Answer(OpenFiles::Instance().Remove(file));
  });
}

int _pl_ld_36(const char* source, const char* target) {
  return Guarded([&] {
    if (source == nullptr || target == nullptr) return Answer(pl::objstore::NullArgument());
    return Answer(OpenFiles::Instance().Copy(source, target));
  });
}

int _pl_ld_27(const char* file, const char* object) { return pl::objstore::ObjectExists(file, object); }

int _pl_ld_20(const char* file, const char* object, const char* parents) {
  return Guarded([&] {
    if (!pl::objstore::ValidNames(object)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    return Answer((*open)->CreateObject(object, parents != nullptr ? parents : ""));
  });
}

int _pl_ld_25(const char* file, const char* object) {
  return Guarded([&] {
    if (!pl::objstore::ValidNames(object)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    return Answer((*open)->DeleteObject(object));
  });
}

// Takes no size, as do the other entry points with a fixed buffer constant: the caller's buffer
// must have room for kParentsBufferSize bytes here.
int _pl_ld_7(const char* file, const char* object, char* buffer) {
  return pl::objstore::ReadParentNames(file, object, buffer, kParentsBufferSize);
}

int _pl_ld_10(const char* file, const char* object, const char* slot, char* buffer, const char* default_text) {
  return pl::objstore::ReadSlotText(file, object, slot, buffer, kSlotTextBufferSize, default_text);
}

int _pl_ld_9(const char* file, const char* object, const char* slot, double* value) {
  return Guarded([&] {
    if (value == nullptr) return Answer(pl::objstore::NullArgument());
    if (!pl::objstore::ValidNames(object, slot)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto read = (*open)->GetSlot(object, slot);
    if (!read.ok()) return Answer(read.status());
    // The stored kind decides, not the look of the value: a text slot holding "2" fails with
    // kWrongType, and `*value` is left untouched.
    if (read->kind != SlotKind::kNumber) {
      return Answer(Failure(LoadError::kWrongType, "slot '" + std::string(slot) + "' holds no number"));
    }
    *value = read->number;
    return Answer(pl::Status::Ok());
  });
}

int _pl_ld_13(const char* file, const char* object, const char* slot, const char* text) {
  return Guarded([&] {
    if (text == nullptr) return Answer(pl::objstore::NullArgument());
    return pl::objstore::PutSlot(file, object, slot, SlotValue::Text(text));
  });
}

int _pl_ld_12(const char* file, const char* object, const char* slot, double value, const char* units) {
  // Null units are taken as empty, whereas _pl_ld_13 refuses a null text.
  return Guarded(
      [&] { return pl::objstore::PutSlot(file, object, slot, SlotValue::Number(value, units != nullptr ? units : "")); });
}

// Makes sure the slot exists without touching a value it already has, so repeated calls do no harm
// to stored data.
int _pl_ld_21(const char* file, const char* object, const char* slot) {
  return Guarded([&] {
    if (!pl::objstore::ValidNames(object, slot)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto existing = (*open)->GetSlot(object, slot);
    if (existing.ok()) return Answer(pl::Status::Ok());
    // The empty text is written for kNoSlot alone. Any other failure, such as a read error, says
    // nothing about whether the slot exists, and writing then could replace a stored value.
    if (pl::objstore::ErrorOf(existing.status()) != LoadError::kNoSlot) return Answer(existing.status());
    return Answer((*open)->PutSlot(object, slot, SlotValue::Text("")));
  });
}

int _pl_ld_24(const char* file, const char* object, const char* slot) {
  return Guarded([&] {
    if (!pl::objstore::ValidNames(object, slot)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    return Answer((*open)->DeleteSlot(object, slot));
  });
}

int _pl_ld_6(const char* file, const char* object, char* buffer) {
  return pl::objstore::ReadSlotNames(file, object, buffer, kSlotNamesBufferSize);
}

int _pl_ld_8(const char* file, const char* object, const char* slot, char* text, char* type, double* number,
             char* units) {
  return pl::objstore::ReadSlotTyped(file, object, slot, text, kTypedTextBufferSize, type, number, units,
                                     kUnitsBufferSize);
}

int _pl_ld_55() { return static_cast<int>(pl::objstore::LastError()); }

int _pl_af3_2(const char* file) { return _pl_ld_31(file); }

int _pl_af3_4(const char* file) { return _pl_ld_34(file); }

int _pl_af3_5(const char* file) { return _pl_ld_33(file); }

int _pl_af3_32(const char* file, const char* object) { return _pl_ld_27(file, object); }

int _pl_af3_25(const char* text, char* out) { return pl::objstore::CopyFirstLine(text, out, kFirstLineBufferSize); }

// The number that Guarded answers is dropped here: a null list tells of the failure, and the
// recorded outcome gives the reason. An object without slots gives an empty list, not null.
CStrList* lo_load_list2(const char* file, const char* name) {
  CStrList* list = nullptr;
  Guarded([&] {
    if (!pl::objstore::ValidNames(name)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto names = (*open)->SlotNames(name);
    if (!names.ok()) return Answer(names.status());
    list = list2_create();
    for (const std::string& entry : *names) list->Append(entry.c_str());
    return Answer(pl::Status::Ok());
  });
  return list;
}

int lo_load_list2_all(const char* file, const char* object, CStrList** names, CStrList** values) {
  if (names == nullptr || values == nullptr) return Answer(pl::objstore::NullArgument());
  *names = nullptr;
  *values = nullptr;
  return Guarded([&] {
    if (!pl::objstore::ValidNames(object)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    auto slots = (*open)->Slots(object);
    if (!slots.ok()) return Answer(slots.status());
    // Both lists stay owned here until they are filled, so a throw in between frees them and
    // leaves the caller's pointers null. They grow in step: entry i of the values belongs to entry
    // i of the names.
    std::unique_ptr<CStrList, void (*)(CStrList*)> name_list(list2_create(), list2_delete);
    std::unique_ptr<CStrList, void (*)(CStrList*)> value_list(list2_create(), list2_delete);
    for (const pl::objstore::NamedSlot& slot : *slots) {
      name_list->Append(slot.name.c_str());
      value_list->Append(pl::objstore::TextForm(slot.value).c_str());
    }
    *names = name_list.release();
    *values = value_list.release();
    return Answer(pl::Status::Ok());
  });
}

// Turns the answer of _pl_ld_27 around, so it is 1 for an absent object and also when the check
// itself fails, as for a file that is not open. The last error tells the two apart.
int _pl_af3_7(const char* file, const char* object) { return _pl_ld_27(file, object) != 0 ? 0 : 1; }

int _pl_af3_9(const char* file, const char* object, const char* slot, char* buffer, std::size_t size) {
  return pl::objstore::ReadSlotText(file, object, slot, buffer, size, "");
}

CStrList* lo_load_list2_sorted(const char* file, const char* object) {
  CStrList* list = lo_load_list2(file, object);
  if (list == nullptr) return nullptr;
  std::vector<std::string> names = list->Texts();
  // Sorts by byte value: "B10" comes before "B2", and "Z" before "a". The names are sorted as
  // copies, so the list can be emptied and filled again.
  std::sort(names.begin(), names.end());
  list->RemoveAll();
  for (const std::string& name : names) list->Append(name.c_str());
  return list;
}

// Writes the slots that the names list, taking each value from the same position of `values`.
// Without a `values` list every slot is written from an empty text.
int lo_unload_list2_all(const char* file, const char* object, const CStrList* names, const CStrList* values) {
  if (names == nullptr) return Answer(pl::objstore::NullArgument());
  return Guarded([&] {
    if (!pl::objstore::ValidNames(object)) return Answer(pl::objstore::BadObjectOrSlot());
    auto open = pl::objstore::OpenFile(file);
    if (!open.ok()) return Answer(open.status());
    if (pl::Status made = (*open)->CreateObject(object, ""); !made.ok()) return Answer(made);
    for (unsigned long i = 0; i < names->GetLength(); ++i) {
      const char* name = names->GetTextAt(i);
      // Names are checked as their turn comes, so the slots put before a bad name or a failed
      // write remain in the object.
      if (!pl::objstore::ValidNames(object, name)) return Answer(pl::objstore::BadObjectOrSlot());
      const char* value = values != nullptr ? values->GetTextAt(i) : nullptr;
      const SlotValue slot = pl::objstore::FromTextForm(value != nullptr ? value : "");
      if (pl::Status put = (*open)->PutSlot(object, name, slot); !put.ok()) return Answer(put);
    }
    return Answer(pl::Status::Ok());
  });
}

// The argument has no effect: each call asks for a commit of everything OpenFiles holds, not of
// one file.
int l_obj_commit(int /*flag*/) {
  return Guarded([&] { return Answer(OpenFiles::Instance().CommitAll()); });
}

namespace pl::objstore {

namespace {

// Stops at the first failure and leaves what it has put so far. The callers differ in what
// follows: LoadAnew replaces the file with an empty one, Add keeps the part that was added.
Status PutObjects(ObjectFile& target, const std::vector<TextFormObject>& objects) {
  for (const TextFormObject& object : objects) {
    if (Status created = target.CreateObject(object.name); !created.ok()) return created;
    for (const NamedSlot& slot : object.slots) {
      if (Status put = target.PutSlot(object.name, slot.name, slot.value); !put.ok()) return put;
    }
  }
  return Status::Ok();
}

// A text file that cannot be loaded, as the loader reports it.
Status TextFileFailure(const Status& read) {
  return Failure(read.code() == StatusCode::kNotFound ? LoadError::kNoFile : LoadError::kStorage, read.message());
}

// Replaces the object file with the content of the text file. A text that cannot be read still
// leaves a new, empty object file behind, and its failure is the one answered; Add, in contrast,
// leaves the object file alone then.
Status LoadAnew(const char* file, const char* text_path) {
  if (file == nullptr || text_path == nullptr) return NullArgument();
  // Checked before anything is removed, so a refused name costs no file.
  if (Status name = CheckObjectFileName(file); !name.ok()) return name;
  const Result<std::vector<TextFormObject>> objects = ReadObjectTextFile(text_path);
  OpenFiles& files = OpenFiles::Instance();
  // No file to remove is fine, as the load is to make one; any other failure stops here, before
  // Create.
  if (Status removed = files.Remove(file); !removed.ok() && ErrorOf(removed) != LoadError::kNoFile) return removed;
  Result<ObjectFile*> target = files.Create(file);
  if (!target.ok()) return target.status();
  Status loaded = objects.ok() ? PutObjects(**target, *objects) : TextFileFailure(objects.status());
  // When the text could not be read, nothing was put and the new file is empty already, so it
  // needs no second making.
  if (!loaded.ok() && objects.ok()) {
    // A store failure midway: leave no part of the text behind.
    IgnoreFailure(files.Remove(file), "the load already failed; an empty file is made below");
    IgnoreFailure(files.Create(file), "the load already failed");
  }
  // Closes by name because `target` may point to the file removed above and must not be used any
  // more. A load failure takes precedence over one from this close.
  const Status closed = files.Close(file);
  return loaded.ok() ? closed : loaded;
}

Status Add(const char* file, const char* text_path) {
  if (file == nullptr || text_path == nullptr) return NullArgument();
  // Read before the object file is opened, so a bad text neither creates nor changes one.
  const Result<std::vector<TextFormObject>> objects = ReadObjectTextFile(text_path);
  if (!objects.ok()) return TextFileFailure(objects.status());
  OpenFiles& files = OpenFiles::Instance();
  // Has to be asked before Open, after which the file would count as open in any case. A file the
  // caller had open stays open; one opened here is closed again below.
  const bool was_open = files.IsOpen(file);
  Result<ObjectFile*> target = files.Open(file, true);
  if (!target.ok() && ErrorOf(target.status()) == LoadError::kNoFile) target = files.Create(file);
  if (!target.ok()) return target.status();
  const Status added = PutObjects(**target, *objects);
  if (was_open) return added;
  const Status closed = files.Close(file);
  return added.ok() ? closed : added;
}

}  // namespace

Status LoadObjectText(const char* file, const char* text_path) {
  // Stands if the body throws before assigning: the caller then gets this status, while the
  // recorded outcome carries the exception's text. Otherwise both tell the same.
  Status outcome = Failure(LoadError::kStorage, "the text file could not be loaded");
  Guarded([&] {
    outcome = LoadAnew(file, text_path);
    return Answer(outcome);
  });
  return outcome;
}

Status AddObjectText(const char* file, const char* text_path) {
  // Starts as a failure so that a throw inside Add cannot be answered as a success.
  Status outcome = Failure(LoadError::kStorage, "the text file could not be added");
  Guarded([&] {
    outcome = Add(file, text_path);
    return Answer(outcome);
  });
  return outcome;
}

}  // namespace pl::objstore

int _pl_ld_50(const char* file, const char* text_path) {
  return pl::objstore::LoadObjectText(file, text_path).ok() ? 1 : 0;
}

int _pl_ld_53(const char* file, const char* text_path) {
  return pl::objstore::AddObjectText(file, text_path).ok() ? 1 : 0;
}
