/*
 * Gives object-level access to one object file, named by m_db, through the process's shared
 * OpenFiles table. Most operations pass a lambda to AnswerOnFile, which obtains the file, runs the
 * lambda and finishes the use; slot listing and bulk loading go through a temporary CplValueObject
 * instead. Answer turns a status into the 1 or 0 callers see and records the reason as the
 * loader's last outcome. Whether a file is open is a property of the table, not of one CplODB, and
 * m_opened notes only that this object's own Open opened it.
 */
#include "platform/base/odb.h"

#include <sys/stat.h>

#include <memory>

#include "platform/base/file_use.h"
#include "platform/base/generic_object.h"
#include "platform/base/named.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/object_file_entry.h"
#include "platform/objstore/object_text.h"
#include "platform/objstore/open_files.h"

namespace store = pl::objstore;
using pl::base::FileUse;
using pl::base::Named;

namespace {

// Success is recorded too, so an earlier failure does not linger as the last error.
int Answer(const pl::Status& outcome) {
  if (outcome.ok()) {
    store::RecordOutcome(store::LoadError::kNone);
    return 1;
  }
  store::RecordOutcome(store::ErrorOf(outcome), outcome.message());
  return 0;
}

// Finish runs even when `op` failed, and the failure of `op` is then the one reported. A failure
// in Finish alone still turns the answer into 0, so a 1 means that both the work and its
// completion succeeded.
template <typename Op>
int AnswerOnFile(const std::string& file, FileUse::Mode mode, Op op) {
  FileUse use(file, mode);
  if (!use.ok()) return Answer(use.status());
  pl::Status result = op(*use.file());
  pl::Status finished = use.Finish();
  return Answer(result.ok() ? finished : result);
}

// Whether the file of that name is a whole object file (one connected here,
// open or idle, was checked when it was opened, and is not opened again).
pl::Status CheckWholeFile(const std::string& name) {
  store::OpenFiles& files = store::OpenFiles::Instance();
  if (files.IsOpen(name)) return pl::Status::Ok();
  auto path = store::OpenFiles::LocateExisting(name);
  if (!path.ok()) return path.status();
  // The first test goes by name and catches open files; this one goes by the located path and also
  // catches files kept connected while idle.
  if (files.IsConnected(*path)) return pl::Status::Ok();
  struct stat info {};
  return store::CheckWholeObjectFile(*path, info);
}

}  // namespace

CplODB::CplODB(unsigned long user_instance, const char* file, int create)
    : CplBase(user_instance), m_db(file != nullptr ? file : "") {
  // Called in this constructor's body, once m_db is set and virtual calls reach the Exists and
  // Create of this class.
  if (Validate(create) == 0) return;
  if (pl::Status whole = CheckWholeFile(m_db); !whole.ok()) {
    // A file can be there and still not be a whole object file, so validity is withdrawn here.
    // Answer is called only to record the reason.
    SetValid(0);
    Answer(whole);
  }
}

CplODB::~CplODB() {
  // A file that was already open when Open was called is left for whoever opened it.
  if (m_opened) pl::IgnoreFailure(store::OpenFiles::Instance().Close(m_db), "a destructor has no one to report to");
}

// Asks only whether the name can be located; whether the file is whole is checked by the
// constructor.
int CplODB::Exists() { return !m_db.empty() && store::OpenFiles::LocateExisting(m_db).ok() ? 1 : 0; }

int CplODB::Create() {
  if (m_db.empty()) return 0;
  auto created = store::OpenFiles::Instance().Create(m_db);
  if (!created.ok()) return Answer(created.status());
  // Creating leaves the file open in the table, so it is closed again at once and callers still
  // need Open to hold it.
  return Answer(store::OpenFiles::Instance().Close(m_db));
}

void CplODB::SetDB(const char* file) {
  m_db = file != nullptr ? file : "";
  // The flag spoke of the former file. Left set, it would make the destructor close the new one,
  // which this object did not open.
  m_opened = false;
}

int CplODB::Fix() { return Answer(store::OpenFiles::Instance().Repair(m_db)); }

int CplODB::Open(int write) {
  store::OpenFiles& table = store::OpenFiles::Instance();
  // An open file is shared as it stands: `write` has no effect on it, m_opened is not set, and the
  // last recorded outcome stays.
  if (table.IsOpen(m_db)) return 1;
  auto opened = table.Open(m_db, write != 0);
  if (!opened.ok()) return Answer(opened.status());
  m_opened = true;
  return Answer(pl::Status::Ok());
}

int CplODB::Close(int /*save*/) {
  // Cleared before the close is tried, so the destructor does not try again after a failure.
  m_opened = false;
  if (!IsOpen()) return 1;
  return Answer(store::OpenFiles::Instance().Close(m_db));
}

int CplODB::IsOpen() const { return !m_db.empty() && store::OpenFiles::Instance().IsOpen(m_db); }

int CplODB::ObjectExists(const char* object) {
  if (!Named(object)) return 0;
  int exists = 0;
  // The answer comes back through `exists`, as AnswerOnFile's result tells only whether the lookup
  // worked. An absent object and a failed lookup both give 0; the recorded outcome tells them
  // apart.
  AnswerOnFile(m_db, FileUse::Mode::kRead, [&](store::ObjectFile& file) -> pl::Status {
    auto found = file.ObjectExists(object);
    if (!found.ok()) return found.status();
    exists = *found ? 1 : 0;
    return pl::Status::Ok();
  });
  return exists;
}

int CplODB::CreateObject(const char* object) {
  if (!Named(object)) return 0;
  return AnswerOnFile(m_db, FileUse::Mode::kWrite, [&](store::ObjectFile& file) { return file.CreateObject(object); });
}

int CplODB::GetObjects(CStrList& objects) {
  return AnswerOnFile(m_db, FileUse::Mode::kRead, [&](store::ObjectFile& file) -> pl::Status {
    auto names = file.ObjectNames();
    if (!names.ok()) return names.status();
    for (const std::string& name : *names) objects.Append(name.c_str());
    return pl::Status::Ok();
  });
}

int CplODB::DeleteObjects(CStrList& objects) {
  return AnswerOnFile(m_db, FileUse::Mode::kWrite, [&](store::ObjectFile& file) -> pl::Status {
    for (const std::string& object : objects.Texts()) {
      if (object.empty()) continue;
      auto found = file.ObjectExists(object);
      if (!found.ok()) return found.status();
      // Looking first keeps an absent object from counting as a failure, which would end the loop
      // before the remaining names.
      if (!*found) continue;
      if (pl::Status deleted = file.DeleteObject(object); !deleted.ok()) return deleted;
    }
    return pl::Status::Ok();
  });
}

int CplODB::GetSlots(const char* object, CStrList& names, int /*option*/) {
  if (!Named(object)) return 0;
  CplValueObject target(UserInstance(), m_db.c_str(), object);
  return target.GetSlots(names, 0, 0);
}

int CplODB::GetValue(const char* object, const char* slot, char* text) {
  return GetValue(object, slot, text, kSlotTextBufferSize);
}

int CplODB::GetValue(const char* object, const char* slot, char* text, std::size_t size) {
  // ReadSlotText takes the file by name, so `use` is kept in scope until it has returned. Its
  // result is passed on directly, without going through Answer.
  FileUse use(m_db, FileUse::Mode::kRead);
  if (!use.ok()) return Answer(use.status());
  return store::ReadSlotText(m_db.c_str(), object, slot, text, size, "");
}

int CplODB::SetValue(const char* object, const char* slot, const char* text, int /*flag*/, int /*flag2*/) {
  if (!Named(object) || !Named(slot) || text == nullptr) return 0;
  return AnswerOnFile(m_db, FileUse::Mode::kWrite, [&](store::ObjectFile& file) {
    // The value is stored as text whatever it looks like: "12.5" does not become a number. An
    // empty text is accepted, a null one refused above.
    return file.PutSlot(object, slot, store::SlotValue::Text(text));
  });
}

int CplODB::AddSlots(const char* object, CStrList& names) {
  if (!Named(object)) return 0;
  return AnswerOnFile(m_db, FileUse::Mode::kWrite, [&](store::ObjectFile& file) -> pl::Status {
    for (const std::string& name : names.Texts()) {
      if (name.empty()) continue;
      auto existing = file.GetSlot(object, name);
      if (existing.ok()) continue;
      // Only the answer that the slot is missing leads to a write. Any other failure ends the
      // call, so a slot that could not be read is not overwritten with an empty text.
      if (store::ErrorOf(existing.status()) != store::LoadError::kNoSlot) return existing.status();
      if (pl::Status put = file.PutSlot(object, name, store::SlotValue::Text("")); !put.ok()) return put;
    }
    return pl::Status::Ok();
  });
}

int CplODB::LoadAllSlots(const char* object, CStrList& names, CStrList& values) {
  CplValueObject target(UserInstance(), m_db.c_str(), object);
  return target.LoadAllSlots(names, values, 0, 0);
}

int CplODB::UnLoadAllSlots(const char* object, CStrList& names, CStrList& values, int replace) {
  CplValueObject target(UserInstance(), m_db.c_str(), object);
  return target.UnLoadAllSlots(names, values, replace);
}

int CplODB::ReadObjects(const char* text_file) {
  if (!Named(text_file)) return 0;
  // The text file is read in full before the object file is opened for writing, so a malformed one
  // changes nothing.
  auto objects = store::ReadObjectTextFile(text_file, store::ObjectEnds::kImplied);
  if (!objects.ok()) return Answer(objects.status());
  return AnswerOnFile(m_db, FileUse::Mode::kWrite, [&](store::ObjectFile& file) -> pl::Status {
    for (const store::TextFormObject& object : *objects) {
      auto found = file.ObjectExists(object.name);
      if (!found.ok()) return found.status();
      if (*found) {
        // Deleting first drops slots the text does not list: an object with slots A and B, read
        // from a text that gives only A, ends up with A alone. If a name comes twice in the text,
        // the later object replaces the earlier.
        if (pl::Status deleted = file.DeleteObject(object.name); !deleted.ok()) return deleted;
      }
      if (pl::Status created = file.CreateObject(object.name); !created.ok()) return created;
      for (const store::NamedSlot& slot : object.slots) {
        if (pl::Status put = file.PutSlot(object.name, slot.name, slot.value); !put.ok()) return put;
      }
    }
    return pl::Status::Ok();
  });
}

CplGenericObject* CplODB::InstantiateObject(const char* object, int create, const char* parents) {
  auto instance = std::make_unique<CplGenericObject>(UserInstance(), m_db.c_str(), object, create, parents, 0);
  // An invalid instance is destroyed here by the unique_ptr; release hands a valid one to the
  // caller.
  return instance->IsValid() ? instance.release() : nullptr;
}

int CplODB::Copy(const char* target) {
  if (!Named(target)) return 0;
  return Answer(store::OpenFiles::Instance().Copy(m_db, target));
}
