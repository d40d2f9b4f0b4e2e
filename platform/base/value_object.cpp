/*
 * Implements an object whose named slots, each with optional facets, live either in a file or in a
 * store held in memory. A small set of primitives (read, write and remove for slots and facets)
 * makes that choice for each call; the public methods check names, treat facet-slot names
 * specially, and build on the primitives. Nearly every result passes through Answer, which turns a
 * status into 1 or 0 and records it as the last outcome. LoadObject moves an object from its file
 * into memory and UnLoadObject writes it back, while Session spans runs of several primitives on
 * one file.
 */
#include "platform/base/value_object.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <set>
#include <typeinfo>
#include <utility>

#include "platform/base/file_use.h"
#include "platform/base/generic_object.h"
#include "platform/base/memory_slots.h"
#include "platform/base/named.h"
#include "platform/lists/str_list_pair.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/text_form.h"

namespace store = pl::objstore;
using pl::Result;
using pl::Status;
using pl::base::FileUse;
using pl::base::Named;
using pl::base::OnFile;
using store::Failure;
using store::LoadError;

namespace {

// Names the slot that carries another slot's facets.
constexpr std::string_view kFacetSlotPrefix = "__$FACETS$__";

// Also used for a facet that is not there. The code kNoSlot matters: AddSlots takes it, and no
// other failure, as leave to create the slot.
Status NoSlot(std::string_view slot) { return Failure(LoadError::kNoSlot, "no slot '" + std::string(slot) + "'"); }

// Also the answer to a null text and to a slot or facet value that is not valid.
Status BadName() { return Failure(LoadError::kBadName, "an object, file or slot name is missing or empty"); }

// The text up to its first null character, as a list of C texts keeps it.
std::string CutAtNull(std::string text) {
  if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
  return text;
}

// `text` as a list of C texts keeps it: itself, or when it holds a null
// character, what comes before it, cut into `cut`.
const std::string& UpToNull(const std::string& text, std::string& cut) {
  // The result refers to `text` or to `cut`, so it holds only until either changes; the next call
  // with the same `cut` overwrites it. The five characters a, b, null, c, d give "ab".
  const auto end = text.find('\0');
  if (end == std::string::npos) return text;
  cut.assign(text, 0, end);
  return cut;
}

// Whether `object` writes slots as CplValueObject does: these exact classes
// override neither SetValue nor WriteSlot, while a class derived from them
// may.
bool WritesAsValueObject(const CplValueObject& object) {
  // For a reference to a class with virtual functions, typeid gives the class of the actual
  // object, so a derived object does not pass as its base.
  const std::type_info& type = typeid(object);
  return type == typeid(CplGenericObjectInMemory) || type == typeid(CplGenericObject) || type == typeid(CplValueObject);
}

// A slot type other than PL_SLOT_TYPE_ANY is compared with the numeric value of the slot's kind,
// so the two numberings must stay in step.
bool KindMatches(const store::SlotValue& value, int slot_type) {
  return slot_type == PL_SLOT_TYPE_ANY || static_cast<int>(value.kind) == slot_type;
}

}  // namespace

// The contents of an object held in memory. Facets are kept apart from slots and refer to them by
// name, so a facet can be there without its slot, and removing a slot does not remove its facets.
struct CplValueObject::Memory {
  struct SlotFacet {
    std::string slot;
    store::Facet facet;
  };

  Memory() = default;
  // A copy is a store of its own: it takes a new number.
  Memory(const Memory& other) : slots(other.slots), facets(other.facets) {}
  Memory& operator=(const Memory&) = delete;

  // Counts from 1 for the whole process. Relaxed order is enough, as the numbers need only differ
  // and order no other memory.
  static std::uint64_t NextNumber() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  pl::base::MemorySlots slots;
  std::vector<SlotFacet> facets;
  // The store's mark: the number no other store takes, and its writes.
  std::uint64_t number = NextNumber();
  // Raised by Changed() on each write. A copy starts again at 0 beside its new number, because the
  // copy constructor names neither field.
  std::uint64_t writes = 0;
};

CplValueObject::CplValueObject(unsigned long user_instance, const char* file, const char* object,
                               unsigned long class_id)
    : CplBaseObject(user_instance, file, object, class_id) {}

// Copies the store itself, not the pointer to it. The open flag is left out because the opening
// belongs to the object that made it: with the flag copied, both destructors would close the file.
CplValueObject::CplValueObject(const CplValueObject& other)
    : CplBaseObject(other),
      m_memory(other.m_memory ? std::make_unique<Memory>(*other.m_memory) : nullptr),
      m_writeBack(other.m_writeBack),
      m_loaded(other.m_loaded),
      m_boundValueSlot(other.m_boundValueSlot),
      m_changed(other.m_changed) {}

CplValueObject& CplValueObject::operator=(const CplValueObject& other) {
  // Assigning an object to itself must not rebuild the store, since that would give it a new
  // number and make marks taken earlier stop matching.
  if (this != &other) {
    CplBaseObject::operator=(other);
    m_memory = other.m_memory ? std::make_unique<Memory>(*other.m_memory) : nullptr;
    m_writeBack = other.m_writeBack;
    m_loaded = other.m_loaded;
    m_boundValueSlot = other.m_boundValueSlot;
    m_changed = other.m_changed;
  }
  return *this;
}

// Closes the file only when this object's OpenFile opened it; a file found open already is left to
// whoever opened it.
CplValueObject::~CplValueObject() {
  if (m_opened) {
    pl::IgnoreFailure(store::OpenFiles::Instance().Close(FnWithPath()), "a destructor has no one to report to");
  }
}

// Success is recorded too, as kNone, so the record of an earlier failure does not outlive the next
// call that succeeds.
int CplValueObject::Answer(const Status& outcome) const {
  if (outcome.ok()) {
    store::RecordOutcome(LoadError::kNone);
    return 1;
  }
  store::RecordOutcome(store::ErrorOf(outcome), outcome.message());
  return 0;
}

// Gives null when there is no file to use: the object is held in memory or has no file name.
// Callers keep the result in a local for the length of their loop and test it before calling
// Finish().
std::unique_ptr<FileUse> CplValueObject::Session(FileUse::Mode mode) const {
  if (InMemory() || m_fn.empty()) return nullptr;
  return std::make_unique<FileUse>(FnWithPath(), mode);
}

// Needs a store, so it is called only after an in-memory branch was taken or a store was just
// made.
void CplValueObject::Changed() {
  m_changed = true;
  ++m_memory->writes;
}

// Equal marks mean the same store with no write between them. A store numbered 5 gives {5, 3}
// after three writes and {5, 4} after the next.
CplValueObject::StoreMark CplValueObject::MarkOfStore() const {
  if (!InMemory()) return {};
  return {m_memory->number, m_memory->writes};
}

// Replaces whatever store there was with an empty one; SetInMemory keeps an existing store
// instead.
void CplValueObject::HoldInMemory() { m_memory = std::make_unique<Memory>(); }

// Only switches the mode. Turning it off drops the held contents without writing them to the file,
// and turning it on starts empty; LoadObject and UnLoadObject are the calls that carry the
// contents over.
void CplValueObject::SetInMemory(int flag) {
  if (flag == 0) {
    m_memory.reset();
  } else if (!m_memory) {
    HoldInMemory();
  }
}

// Points into the store without copying, so the pointer must not be kept across a change to the
// slots. Null stands for three cases: not in memory, no such slot, or a slot that holds no text.
const std::string* CplValueObject::StoredText(std::string_view slot) const {
  if (!InMemory()) return nullptr;
  const store::SlotValue* found = m_memory->slots.Find(slot);
  return found != nullptr && found->kind == store::SlotKind::kText ? &found->text : nullptr;
}

// Goes straight to the store: a facet-slot name gets no special treatment here and no outcome is
// recorded.
int CplValueObject::StoreText(std::string_view slot, std::string text) {
  if (!InMemory()) return 0;
  m_memory->slots.Put(slot, store::SlotValue::Text(std::move(text)));
  Changed();
  return 1;
}

// "ab" with the tail "c" becomes "abc". A slot that is not there is created with the tail as its
// text, and a slot of another kind is refused unchanged.
int CplValueObject::AppendStoredText(std::string_view slot, std::string_view tail) {
  if (!InMemory()) return 0;
  store::SlotValue* found = m_memory->slots.Find(slot);
  if (found == nullptr) return StoreText(slot, std::string(tail));
  if (found->kind != store::SlotKind::kText) return 0;
  found->text.append(tail);
  Changed();
  return 1;
}

// Leaves the slot's facets where they are, and counts as a write only when a slot was really
// removed.
int CplValueObject::RemoveStored(std::string_view slot) {
  if (!InMemory() || !m_memory->slots.Remove(slot)) return 0;
  Changed();
  return 1;
}

// Puts a fresh store in place rather than emptying the old one, so facets go too and the store
// gets a new number.
int CplValueObject::ClearStore() {
  if (!InMemory()) return 0;
  m_memory = std::make_unique<Memory>();
  Changed();
  return 1;
}

// Replaces this object's contents, not just the slots both have. When `other` holds nothing in
// memory the answer is 0 and this object stays as it was; copying from itself succeeds without
// renumbering the store.
int CplValueObject::CopyInMemoryPairs(const CplValueObject& other) {
  if (!other.m_memory) return 0;
  if (this != &other) m_memory = std::make_unique<Memory>(*other.m_memory);
  return 1;
}

// ---- life cycle and file -------------------------------------------------

int CplValueObject::Exists() {
  if (InMemory()) return 1;
  if (m_objectName.empty() || m_fn.empty()) return Answer(BadName());
  auto exists = OnFile<bool>(FnWithPath(), FileUse::Mode::kRead,
                             [&](store::ObjectFile& file) { return file.ObjectExists(m_objectName); });
  if (!exists.ok()) return Answer(exists.status());
  // Absence is a plain 0 and records no failure; only a file that could not be asked does.
  return *exists ? Answer(pl::Status::Ok()) : 0;
}

// Creates the file as well when it is not there, which the slot writes, with plain kWrite, do not
// ask for. In memory there is nothing to create and existing slots stay.
int CplValueObject::Create() {
  if (InMemory()) return 1;
  if (m_objectName.empty() || m_fn.empty()) return Answer(BadName());
  return Answer(OnFile<void>(FnWithPath(), FileUse::Mode::kWriteOrCreate,
                             [&](store::ObjectFile& file) { return file.CreateObject(m_objectName); }));
}

// In memory this empties the store but the object stays in memory, so later reads find no slots
// rather than going to the file.
int CplValueObject::Delete() {
  if (InMemory()) {
    m_memory = std::make_unique<Memory>();
    Changed();
    return 1;
  }
  if (m_objectName.empty() || m_fn.empty()) return Answer(BadName());
  return Answer(OnFile<void>(FnWithPath(), FileUse::Mode::kWrite,
                             [&](store::ObjectFile& file) { return file.DeleteObject(m_objectName); }));
}

int CplValueObject::Commit() {
  if (InMemory()) return 1;
  auto open = store::OpenFiles::Instance().Find(FnWithPath());
  // A file that is not in the table of open files has nothing waiting to be committed, so this
  // counts as success.
  return open.ok() ? Answer((*open)->Commit()) : 1;
}

// Locks are counted, so each Lock() needs its own UnLock() before CloseFile works again without
// `force`.
int CplValueObject::Lock() {
  ++m_locks;
  return 1;
}

int CplValueObject::UnLock() {
  if (m_locks == 0) return 0;
  --m_locks;
  return 1;
}

int CplValueObject::OpenFile(int write) {
  if (m_fn.empty()) return Answer(BadName());
  store::OpenFiles& table = store::OpenFiles::Instance();
  // Already open, through another object or an earlier call: success, but m_opened is not set
  // here, so this object does not take on closing a file it did not open.
  if (table.IsOpen(FnWithPath())) return 1;
  auto opened = table.Open(FnWithPath(), write != 0);
  if (!opened.ok()) return Answer(opened.status());
  m_opened = true;
  return Answer(pl::Status::Ok());
}

int CplValueObject::CloseFile(int /*save*/, int force) {
  // A locked object refuses to close its file unless forced. The refusal comes first, so m_opened
  // stays set and the file can be closed later.
  if (IsLocked() && !force) return 0;
  if (!m_opened) return 1;
  // Cleared before closing so that the destructor does not try a second time, even when this close
  // fails.
  m_opened = false;
  return Answer(store::OpenFiles::Instance().Close(FnWithPath()));
}

// Asks the shared table, so it is also 1 when another object opened the file.
int CplValueObject::IsOpen() const { return !m_fn.empty() && store::OpenFiles::Instance().IsOpen(FnWithPath()); }

// ---- primitives ------------------------------------------------------------

Result<store::SlotValue> CplValueObject::ReadSlot(std::string_view slot) {
  // The in-memory branch returns a copy of the value, so the caller can keep it across later
  // writes.
  if (InMemory()) {
    if (const store::SlotValue* found = m_memory->slots.Find(slot)) return *found;
    return NoSlot(slot);
  }
  if (m_objectName.empty()) return BadName();
  return OnFile<store::SlotValue>(FnWithPath(), FileUse::Mode::kRead,
                                  [&](store::ObjectFile& file) { return file.GetSlot(m_objectName, slot); });
}

// Replaces the slot's value whole and leaves its facets alone. In the file branch the value is
// passed by reference to the call, which ends before this function returns.
Status CplValueObject::WriteSlot(std::string_view slot, store::SlotValue value) {
  if (InMemory()) {
    m_memory->slots.Put(slot, std::move(value));
    Changed();
    return pl::Status::Ok();
  }
  if (m_objectName.empty()) return BadName();
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite,
                      [&](store::ObjectFile& file) { return file.PutSlot(m_objectName, slot, value); });
}

// Facets are not removed with the slot; a caller that wants both gone also calls RemoveFacet with
// an empty facet name, as Unload does.
Status CplValueObject::RemoveSlot(std::string_view slot) {
  if (InMemory()) {
    if (!m_memory->slots.Remove(slot)) return NoSlot(slot);
    Changed();
    return pl::Status::Ok();
  }
  if (m_objectName.empty()) return BadName();
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite,
                      [&](store::ObjectFile& file) { return file.DeleteSlot(m_objectName, slot); });
}

Result<std::vector<store::NamedSlot>> CplValueObject::ReadSlots() {
  if (InMemory()) return m_memory->slots.All();
  if (m_objectName.empty()) return BadName();
  return OnFile<std::vector<store::NamedSlot>>(FnWithPath(), FileUse::Mode::kRead,
                                               [&](store::ObjectFile& file) { return file.Slots(m_objectName); });
}

Result<std::vector<std::string>> CplValueObject::ReadSlotNames() {
  if (InMemory()) return m_memory->slots.Names();
  if (m_objectName.empty()) return BadName();
  return OnFile<std::vector<std::string>>(FnWithPath(), FileUse::Mode::kRead,
                                          [&](store::ObjectFile& file) { return file.SlotNames(m_objectName); });
}

// Takes the names from ReadSlots() rather than from ReadSlotNames(), moving each one out of the
// slot that was read.
Result<std::vector<std::string>> CplValueObject::NamesOfReadSlots() {
  auto slots = ReadSlots();
  if (!slots.ok()) return slots.status();
  std::vector<std::string> names;
  names.reserve(slots->size());
  for (store::NamedSlot& slot : *slots) names.push_back(std::move(slot.name));
  return names;
}

// In memory, a slot without facets, or one that does not exist, gives an empty list and no error,
// unlike ReadSlot.
Result<std::vector<store::Facet>> CplValueObject::ReadFacets(std::string_view slot) {
  if (InMemory()) {
    std::vector<store::Facet> facets;
    for (const Memory::SlotFacet& entry : m_memory->facets) {
      if (entry.slot == slot) facets.push_back(entry.facet);
    }
    return facets;
  }
  if (m_objectName.empty()) return BadName();
  return OnFile<std::vector<store::Facet>>(
      FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) { return file.Facets(m_objectName, slot); });
}

// In memory a slot and facet name together occur once: a second write replaces the facet where it
// stands and so keeps the order, and a new one goes to the end. Nothing checks that the slot
// itself exists.
Status CplValueObject::WriteFacet(std::string_view slot, const store::Facet& facet) {
  if (InMemory()) {
    for (Memory::SlotFacet& entry : m_memory->facets) {
      if (entry.slot == slot && entry.facet.name == facet.name) {
        entry.facet = facet;
        Changed();
        return pl::Status::Ok();
      }
    }
    m_memory->facets.push_back(Memory::SlotFacet{std::string(slot), facet});
    Changed();
    return pl::Status::Ok();
  }
  if (m_objectName.empty()) return BadName();
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite,
                      [&](store::ObjectFile& file) { return file.PutFacet(m_objectName, slot, facet); });
}

// An empty facet name means all facets of the slot. In memory that succeeds even when there were
// none, which lets WriteFacetBlob clear first without asking; a named facet that is not there is
// an error.
Status CplValueObject::RemoveFacet(std::string_view slot, std::string_view facet) {
  if (InMemory()) {
    // The size before and after tells whether anything went, so removing nothing does not count as
    // a write.
    const auto before = m_memory->facets.size();
    std::erase_if(m_memory->facets, [&](const Memory::SlotFacet& entry) {
      return entry.slot == slot && (facet.empty() || entry.facet.name == facet);
    });
    if (m_memory->facets.size() < before) Changed();
    if (facet.empty() || m_memory->facets.size() < before) return pl::Status::Ok();
    return NoSlot(facet);
  }
  if (m_objectName.empty()) return BadName();
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite, [&](store::ObjectFile& file) {
    return facet.empty() ? file.DeleteFacets(m_objectName, slot) : file.DeleteFacet(m_objectName, slot, facet);
  });
}

// In memory each slot is named once, in the order of its first facet: facets on A, B and A again
// give A, B.
Result<std::vector<std::string>> CplValueObject::ReadSlotsWithFacets() {
  if (InMemory()) {
    std::vector<std::string> names;
    for (const Memory::SlotFacet& entry : m_memory->facets) {
      if (std::find(names.begin(), names.end(), entry.slot) == names.end()) names.push_back(entry.slot);
    }
    return names;
  }
  if (m_objectName.empty()) return BadName();
  return OnFile<std::vector<std::string>>(FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) {
    return file.SlotsWithFacets(m_objectName);
  });
}

// ---- facet slots -------------------------------------------------------------

int CplValueObject::GetSlotFacetName(const char* slot, CplString& name) const {
  // Slot "Units" gives "__$FACETS$__Units", the name under which GetValue and SetValue handle all
  // facets of "Units" as one text.
  if (!Named(slot)) return 0;
  name = (std::string(kFacetSlotPrefix) + slot).c_str();
  return 1;
}

// The inverse of GetSlotFacetName: steps over the 12 characters of the prefix. `slot` is left
// alone when the name is no facet slot.
int CplValueObject::GetSlotNameFromFacetName(const char* facet_slot, CplString& slot) const {
  if (!IsFacetSlot(facet_slot)) return 0;
  slot = facet_slot + kFacetSlotPrefix.size();
  return 1;
}

// The prefix alone is no facet slot, as it names no slot. The last test runs only after all 12
// prefix characters matched, so the character it looks at is still within the text or is its
// ending zero.
int CplValueObject::IsFacetSlot(const char* name) const {
  // Compared without measuring the name first: every write asks.
  return name != nullptr && std::strncmp(name, kFacetSlotPrefix.data(), kFacetSlotPrefix.size()) == 0 &&
         name[kFacetSlotPrefix.size()] != '\0';
}

// Packs all facets of a slot into one text of name and value pairs, each value with its type
// prefix in front, the form that WriteFacetBlob takes apart again.
Result<std::string> CplValueObject::ReadFacetBlob(std::string_view slot) {
  auto facets = ReadFacets(slot);
  if (!facets.ok()) return facets.status();
  CplStrListPair blob;
  for (const store::Facet& facet : *facets) {
    const std::string value = std::string(CplFacet::ConstructTypePrefix(facet.type).Text()) + store::TextForm(facet.value);
    blob.SetValue(facet.name.c_str(), value.c_str());
  }
  return blob.GetTextBlob();
}

// Replaces the slot's facets with those of the blob; facets it does not mention are gone
// afterwards. When a write fails, the ones written before it stay.
Status CplValueObject::WriteFacetBlob(std::string_view slot, std::string_view text) {
  CplStrListPair blob;
  // Copied into a string first, because a string_view need not end in a zero and AddTextBlob is
  // given a C text.
  blob.AddTextBlob(std::string(text).c_str());
  if (Status cleared = RemoveFacet(slot, ""); !cleared.ok()) return cleared;
  for (unsigned long i = 0; i < blob.GetLength(); ++i) {
    CplFacet facet;
    // A value that the facet does not accept is left out and the rest are still written.
    if (!facet.SetValue(blob.GetValueAt(i), 0)) continue;
    store::Facet stored = facet.facet();
    // The typed value has no name in it; the name comes from the other half of the pair.
    stored.name = blob.GetNameAt(i);
    if (Status written = WriteFacet(slot, stored); !written.ok()) return written;
  }
  return pl::Status::Ok();
}

// ---- reads -------------------------------------------------------------------

int CplValueObject::GetValue(const char* slot, CplSlot& value) {
  // `value` is assigned only once the read has succeeded, so on 0 the caller keeps what it had. A
  // facet-slot name is answered with the blob of that slot's facets instead of a stored value.
  if (!Named(slot)) return Answer(BadName());
  if (IsFacetSlot(slot)) {
    auto blob = ReadFacetBlob(slot + kFacetSlotPrefix.size());
    if (!blob.ok()) return Answer(blob.status());
    // A slot without facets has no facet slot, so an empty blob is reported as a slot that is not
    // there.
    if (blob->empty()) return Answer(NoSlot(slot));
    value = CplSlot(store::SlotValue::Text(*blob));
    return Answer(pl::Status::Ok());
  }
  auto read = ReadSlot(slot);
  if (!read.ok()) return Answer(read.status());
  value = CplSlot(std::move(*read));
  return Answer(pl::Status::Ok());
}

int CplValueObject::GetValue(const char* slot, char* text, std::size_t size) {
  if (text == nullptr) return Answer(BadName());
  CplSlot value;
  // The inner call has recorded its failure already. Past this point `slot` is known not to be
  // null, which the message below relies on.
  if (!GetValue(slot, value)) return 0;
  if (!store::CopyText(store::TextForm(value.value()), text, size)) {
    return Answer(Failure(LoadError::kTooLong, "the value of slot '" + std::string(slot) + "' does not fit"));
  }
  return 1;
}

// The caller's buffer must have room for kSlotTextBufferSize bytes, as nothing here can check it.
int CplValueObject::GetValue(const char* slot, char* text) { return GetValue(slot, text, kSlotTextBufferSize); }

// `units` may be null when the caller does not want them; otherwise it needs kUnitsBufferSize
// bytes. When only the units do not fit, the answer is 0 but `number` has been set.
int CplValueObject::GetValue(const char* slot, double& number, char* units) {
  CplSlot value;
  if (!GetValue(slot, value)) return 0;
  if (!value.IsNumber()) {
    return Answer(Failure(LoadError::kWrongType, "slot '" + std::string(slot) + "' holds no number"));
  }
  number = value.Number();
  if (units != nullptr && !store::CopyText(value.Units(), units, kUnitsBufferSize)) {
    return Answer(Failure(LoadError::kTooLong, "the units of slot '" + std::string(slot) + "' do not fit"));
  }
  return 1;
}

int CplValueObject::GetValue(const char* slot, const char* facet, CplFacet& value) {
  if (!Named(slot) || !Named(facet)) return Answer(BadName());
  auto facets = ReadFacets(slot);
  if (!facets.ok()) return Answer(facets.status());
  for (const store::Facet& found : *facets) {
    if (found.name == facet) {
      value = CplFacet(found);
      return Answer(pl::Status::Ok());
    }
  }
  // The facets could be read but none has this name; that is reported with the same code as a slot
  // that is not there.
  return Answer(Failure(LoadError::kNoSlot, "no facet '" + std::string(facet) + "' on slot '" + slot + "'"));
}

// Reads the object's own slot only, so `inherited` is 0 whenever the caller asks for it, also when
// the read fails.
int CplValueObject::GetValueWithInheritance(const char* slot, CplSlot& value, int* inherited) {
  if (inherited != nullptr) *inherited = 0;
  return GetValue(slot, value);
}

int CplValueObject::GetValueWithInheritance(const char* slot, char* text, int* inherited) {
  if (inherited != nullptr) *inherited = 0;
  return GetValue(slot, text);
}

int CplValueObject::GetValueWithInheritance(const char* slot, double& number, char* units, int* inherited) {
  if (inherited != nullptr) *inherited = 0;
  return GetValue(slot, number, units);
}

// ---- writes ------------------------------------------------------------------

int CplValueObject::SetValue(const char* slot, const char* text, int flag) {
  // With `flag` 1 the text is added as a further line to what the slot holds; with other flags it
  // replaces the value.
  if (!Named(slot) || text == nullptr) return Answer(BadName());
  // Writing to a facet slot replaces all facets of the slot it names, whatever the flag.
  if (IsFacetSlot(slot)) return Answer(WriteFacetBlob(slot + kFacetSlotPrefix.size(), text));
  if (flag == 1) {
    // When the slot cannot be read, usually because it is new, the text is written by itself
    // below.
    if (auto existing = ReadSlot(slot); existing.ok()) {
      const std::string lines = store::TextForm(*existing) + std::string(store::kTextListSeparator) + text;
      // The joined text is parsed again, so the slot's kind follows from the whole text and not
      // from what it was before.
      return Answer(WriteSlot(slot, store::FromTextForm(lines)));
    }
  }
  return Answer(WriteSlot(slot, store::SlotValue::Text(text)));
}

int CplValueObject::SetTextsInPlace(std::span<const TextWrite> writes) {
  // On 0 nothing has been written and the caller has to use SetValue. The exact-class test is
  // needed because the loop goes past SetValue and WriteSlot, and a class that overrides them
  // would miss its writes.
  if (!InMemory() || !WritesAsValueObject(*this)) return 0;
  // Whether the last write's outcome is on record already.
  bool recorded = true;
  for (const TextWrite& write : writes) {
    // Most names are told apart from a facet slot by their first character.
    if (!Named(write.slot) || (write.slot[0] == kFacetSlotPrefix[0] && IsFacetSlot(write.slot))) {
      // A facet slot or an empty name takes the ordinary path, which writes or refuses it and
      // records the outcome itself.
      SetValue(write.slot, std::string(write.text).c_str(), 0);
      recorded = true;
      continue;
    }
    m_memory->slots.PutText(write.slot, write.text);
    Changed();
    recorded = false;
  }
  // Plain writes are put on record once, after the loop, instead of once per write; this is
  // skipped when SetValue came last and recorded its own outcome.
  if (!recorded) return Answer(pl::Status::Ok());
  return 1;
}

void CplValueObject::ReserveInMemory(std::size_t slots) {
  if (InMemory()) m_memory->slots.Reserve(slots);
}

int CplValueObject::SetValue(const char* slot, CplSlot& value, int flag) {
  if (!Named(slot) || !value.IsValid()) return Answer(BadName());
  // Facets are written from a blob, so the value is turned into text and sent through the text
  // form of SetValue.
  if (IsFacetSlot(slot)) {
    CplString text;
    value.GetValue(text);
    return SetValue(slot, text.Text(), flag);
  }
  return Answer(WriteSlot(slot, value.value()));
}

int CplValueObject::SetValue(const char* slot, CStrList& list, int /*flag*/) {
  if (!Named(slot)) return Answer(BadName());
  return Answer(WriteSlot(slot, store::SlotValue::List(list.Texts())));
}

int CplValueObject::SetValue(const char* slot, double number, const char* units, int /*flag*/) {
  if (!Named(slot)) return Answer(BadName());
  return Answer(WriteSlot(slot, store::SlotValue::Number(number, units != nullptr ? units : "")));
}

int CplValueObject::SetValue(const char* slot, const char* facet, CplFacet& value, int /*flag*/) {
  if (!Named(slot) || !Named(facet) || !value.IsValid()) return Answer(BadName());
  store::Facet stored = value.facet();
  // The facet is stored under the name in the argument, whatever name `value` has. The change is
  // made on a copy, so the caller's facet keeps its own name.
  stored.name = facet;
  return Answer(WriteFacet(slot, stored));
}

// A slot that already has units keeps them: the number, stated in `units`, is converted into the
// slot's units before it is stored. A slot that is absent or has no units takes the number and
// units as given.
int CplValueObject::SetValueWithConversion(const char* slot, double number, const char* units) {
  CplSlot current;
  if (GetValue(slot, current) && current.HasUnits()) {
    // The conversion works on a copy of the slot, so a failure here leaves the stored value as it
    // was.
    if (!current.ConvertValue(number, units)) {
      return Answer(
          Failure(LoadError::kWrongType, "cannot convert into the units of slot '" + std::string(slot) + "'"));
    }
    return SetValue(slot, current, 0);
  }
  return SetValue(slot, number, units, 0);
}

int CplValueObject::SetValueWithConversion(const char* slot, CplSlot& value) {
  if (!value.IsNumber()) return SetValue(slot, value, 0);
  return SetValueWithConversion(slot, value.Number(), value.Units());
}

// A facet-slot name removes all facets of that slot and keeps its value; a plain name removes the
// value and keeps the facets.
int CplValueObject::DeleteAttribute(const char* slot) {
  if (!Named(slot)) return Answer(BadName());
  if (IsFacetSlot(slot)) return Answer(RemoveFacet(slot + kFacetSlotPrefix.size(), ""));
  return Answer(RemoveSlot(slot));
}

// Goes on after a slot that could not be deleted, so 0 means at least one failed and not that
// nothing was removed.
int CplValueObject::DeleteAttribute(CStrList& slots) {
  const auto session = Session(FileUse::Mode::kWrite);
  int all = 1;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    if (!DeleteAttribute(slots.GetTextAt(i))) all = 0;
  }
  return all;
}

// Adds only the names that are not there yet, as empty texts; existing slots keep their values.
// Null and empty names are passed over.
int CplValueObject::AddSlots(CStrList& names) {
  const auto session = Session(FileUse::Mode::kWrite);
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    if (name == nullptr || *name == '\0') continue;
    auto existing = ReadSlot(name);
    if (existing.ok()) continue;
    // Only a slot known to be absent may be written. After another read error it might exist, and
    // the empty text would overwrite its value.
    if (store::ErrorOf(existing.status()) != store::LoadError::kNoSlot) return Answer(existing.status());
    if (Status put = WriteSlot(name, store::SlotValue::Text("")); !put.ok()) return Answer(put);
  }
  return 1;
}

int CplValueObject::DeleteFacet(const char* slot, const char* facet) {
  if (!Named(slot) || !Named(facet)) return Answer(BadName());
  return Answer(RemoveFacet(slot, facet));
}

// 0 means either no facets or a failed read; only the failure is put on record.
int CplValueObject::HasFacets(const char* slot) {
  if (!Named(slot)) return Answer(BadName());
  auto facets = ReadFacets(slot);
  if (!facets.ok()) return Answer(facets.status());
  return facets->empty() ? 0 : 1;
}

// ---- whole object --------------------------------------------------------------

int CplValueObject::GetSlots(CStrList& names, int /*flag*/, int with_facet_slots) {
  // Appends to `names` without clearing it. When asked for, the facet-slot names follow after all
  // plain names, so the two do not line up by index.
  const auto session = Session(FileUse::Mode::kRead);
  auto slots = ReadSlotNames();
  if (!slots.ok()) return Answer(slots.status());
  for (const std::string& slot : *slots) names.Append(slot.c_str());
  if (with_facet_slots != 0) {
    auto with_facets = ReadSlotsWithFacets();
    if (!with_facets.ok()) return Answer(with_facets.status());
    for (const std::string& slot : *with_facets) names.Append((std::string(kFacetSlotPrefix) + slot).c_str());
  }
  return Answer(pl::Status::Ok());
}

Result<std::vector<std::string>> CplValueObject::SlotNames() {
  const auto session = Session(FileUse::Mode::kRead);
  return ReadSlotNames();
}

int CplValueObject::LoadAllSlots(CStrList& names, CStrList& values, int flag, int slot_type) {
  CStrList unused;
  return LoadAllSlots(names, values, unused, flag, slot_type);
}

// Fills three lists in step: entry i of each belongs to the same slot, with an empty blob for a
// slot without facets. After a failure the lists keep the slots appended before it.
int CplValueObject::LoadAllSlots(CStrList& names, CStrList& values, CStrList& facets, int /*flag*/, int slot_type) {
  const auto session = Session(FileUse::Mode::kRead);
  auto slots = ReadSlots();
  if (!slots.ok()) return Answer(slots.status());
  auto with_facets = ReadSlotsWithFacets();
  if (!with_facets.ok()) return Answer(with_facets.status());
  // Known beforehand, so that facets are read only for the slots that have some.
  const std::set<std::string> faceted(with_facets->begin(), with_facets->end());
  for (const store::NamedSlot& slot : *slots) {
    if (!KindMatches(slot.value, slot_type)) continue;
    std::string blob;
    if (faceted.count(slot.name) != 0) {
      auto read = ReadFacetBlob(slot.name);
      if (!read.ok()) return Answer(read.status());
      blob = std::move(*read);
    }
    names.Append(slot.name.c_str());
    values.Append(store::TextForm(slot.value).c_str());
    facets.Append(blob.c_str());
  }
  return Answer(pl::Status::Ok());
}

int CplValueObject::VisitAllSlots(
    const std::function<void(const std::string& name, const std::string& text, const std::string& facets)>& visit) {
  const auto session = Session(FileUse::Mode::kRead);
  auto with_facets = ReadSlotsWithFacets();
  if (!with_facets.ok()) return Answer(with_facets.status());
  const std::set<std::string> faceted(with_facets->begin(), with_facets->end());
  Status read = Status::Ok();
  // These buffers are shared by all visits to save allocations, so the texts given to `visit` hold
  // only during that call and must be copied to be kept.
  std::string blob;
  std::string text_form;
  std::string name_cut;
  std::string text_cut;
  const auto visit_slot = [&](const store::NamedSlot& slot) {
    blob.clear();
    if (!faceted.empty() && faceted.count(slot.name) != 0) {
      auto facets = ReadFacetBlob(slot.name);
      if (!facets.ok()) {
        read = facets.status();
        // Returning false ends the walk; `read` carries the reason out to the answer at the end.
        return false;
      }
      blob = CutAtNull(std::move(*facets));
    }
    // Both branches name an existing string, so a text slot is used where it stands, and only
    // other kinds are converted, into the shared buffer.
    const std::string& text =
        slot.value.kind == store::SlotKind::kText ? slot.value.text : (text_form = store::TextForm(slot.value));
    visit(UpToNull(slot.name, name_cut), UpToNull(text, text_cut), blob);
    return true;
  };
  // Held in memory, the slots are visited where they are rather than copied
  // first: the entries of the in-memory sets are read this way by the
  // thousand.
  if (ReadsHeldSlots()) {
    // The slots are walked inside the store itself, so `visit` must not add or remove slots of
    // this object.
    m_memory->slots.AllOf(visit_slot);
    return Answer(read);
  }
  auto slots = ReadSlots();
  if (!slots.ok()) return Answer(slots.status());
  for (const store::NamedSlot& slot : *slots) {
    if (!visit_slot(slot)) break;
  }
  return Answer(read);
}

// Adds to and overwrites the target's slots; those that only the target has stay. A read failure
// is recorded by this object, a write failure by the target, and slots written before either one
// remain.
int CplValueObject::CopyAllSlotsTo(CplValueObject& target) {
  const auto session = target.Session(FileUse::Mode::kWrite);
  Status written = pl::Status::Ok();
  const int read = VisitAllSlots([&](const std::string& name, const std::string& text, const std::string& facets) {
    // After the first failed write the visits go on but write nothing, so the first failure is the
    // one reported.
    if (written.ok()) written = target.UnloadPair(name.c_str(), text, facets.c_str());
  });
  if (read == 0) return 0;
  if (!written.ok()) return target.Answer(written);
  if (session) {
    // The last step of writing can fail as well, so success is answered only after Finish() has
    // agreed.
    if (Status finished = session->Finish(); !finished.ok()) return target.Answer(finished);
  }
  return target.Answer(pl::Status::Ok());
}

int CplValueObject::UnLoadAllSlots(CStrList& names, CStrList& values, int replace) {
  return Unload(names, values, nullptr, replace);
}

int CplValueObject::UnLoadAllSlots(CStrList& names, CStrList& values, CStrList& facets, int replace,
                                   int /*slot_type*/) {
  return Unload(names, values, &facets, replace);
}

// Writes name and value pairs by index and, with `replace` equal to 1, then removes the slots that
// were not listed. An object with A, B and C given A, C and D ends with A, C and D.
int CplValueObject::Unload(CStrList& names, CStrList& values, CStrList* facets, int replace) {
  const auto session = Session(FileUse::Mode::kWrite);
  std::set<std::string> listed;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    // An entry without a name is passed over, and its value and facets with it.
    if (!Named(name)) continue;
    listed.insert(name);
    const char* text = values.GetTextAt(i);
    if (Status written = UnloadPair(name, text != nullptr ? text : "", facets != nullptr ? facets->GetTextAt(i) : nullptr);
        !written.ok()) {
      return Answer(written);
    }
  }
  if (replace == 1) {
    // Read after the writes, so the new slots are among these too; they are in `listed` and
    // therefore stay.
    auto slots = ReadSlots();
    if (!slots.ok()) return Answer(slots.status());
    for (const store::NamedSlot& slot : *slots) {
      if (listed.count(slot.name) != 0) continue;
      if (Status removed = RemoveSlot(slot.name); !removed.ok()) return Answer(removed);
      // Removing a slot leaves its facets behind, so they are cleared separately.
      if (Status removed = RemoveFacet(slot.name, ""); !removed.ok()) return Answer(removed);
    }
  }
  if (session) {
    if (Status finished = session->Finish(); !finished.ok()) return Answer(finished);
  }
  return Answer(pl::Status::Ok());
}

// Writes one slot from its text form. A facet-slot name takes `value` as the blob and ignores
// `facets`; for a plain name a null `facets` leaves the slot's facets as they are.
Status CplValueObject::UnloadPair(const char* name, std::string_view value, const char* facets) {
  if (IsFacetSlot(name)) return WriteFacetBlob(name + kFacetSlotPrefix.size(), value);
  if (Status written = WriteSlot(name, store::FromTextForm(value)); !written.ok()) return written;
  if (facets == nullptr || !CarriesFacets()) return pl::Status::Ok();
  // An empty blob only clears the slot's facets.
  return *facets == '\0' ? RemoveFacet(name, "") : WriteFacetBlob(name, facets);
}

// An object already in memory is not read again, so changes held there are not overwritten from
// the file.
int CplValueObject::LoadObject() {
  if (InMemory()) return 1;
  const auto session = Session(FileUse::Mode::kRead);
  auto slots = ReadSlots();
  if (!slots.ok()) return Answer(slots.status());
  auto with_facets = ReadSlotsWithFacets();
  if (!with_facets.ok()) return Answer(with_facets.status());
  // Filled aside and put in place only at the end: while m_memory is empty the primitives read the
  // file, and a failed read leaves the object as it was. The slots go in without Changed(), so
  // loading does not count as a write.
  auto memory = std::make_unique<Memory>();
  for (store::NamedSlot& slot : *slots) memory->slots.Put(slot.name, std::move(slot.value));
  for (const std::string& slot : *with_facets) {
    auto facets = ReadFacets(slot);
    if (!facets.ok()) return Answer(facets.status());
    for (store::Facet& facet : *facets) memory->facets.push_back(Memory::SlotFacet{slot, std::move(facet)});
  }
  m_memory = std::move(memory);
  return Answer(pl::Status::Ok());
}

// Makes the object in the file match the store. With A and B in the file and B and C in memory, A
// is removed and then B and C are written. The object is no longer held in memory afterwards.
int CplValueObject::UnLoadObject() {
  if (!InMemory()) return 0;
  // Taking the store out is what turns the primitives below to the file. It has to come before
  // Session(), which gives null for an object held in memory.
  std::unique_ptr<Memory> memory = std::move(m_memory);
  const auto session = Session(FileUse::Mode::kWrite);
  auto existing = ReadSlots();
  auto with_facets = ReadSlotsWithFacets();
  Status outcome = !existing.ok()      ? Status(existing.status())
                   : !with_facets.ok() ? Status(with_facets.status())
                                       : pl::Status::Ok();
  // When the present contents of the file could not be read, nothing is removed or written.
  if (outcome.ok()) {
    for (const store::NamedSlot& slot : *existing) {
      if (!memory->slots.Find(slot.name) && outcome.ok()) outcome = RemoveSlot(slot.name);
    }
    // All facets in the file are cleared and then written again from the store, so those deleted
    // in memory disappear from the file too.
    for (const std::string& slot : *with_facets) {
      if (outcome.ok()) outcome = RemoveFacet(slot, "");
    }
    for (const store::NamedSlot& slot : memory->slots.All()) {
      if (outcome.ok()) outcome = WriteSlot(slot.name, slot.value);
    }
    for (const Memory::SlotFacet& entry : memory->facets) {
      if (outcome.ok()) outcome = WriteFacet(entry.slot, entry.facet);
    }
  }
  if (session) {
    // Finish() is called even after a failure, but its result counts only when all went well
    // before, so the first error is the one reported.
    if (Status finished = session->Finish(); outcome.ok()) outcome = finished;
  }
  if (!outcome.ok()) m_memory = std::move(memory);  // nothing lost: still held in memory
  return Answer(outcome);
}
