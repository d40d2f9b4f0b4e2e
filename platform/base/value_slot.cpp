/*
 * Keeps name/value pairs as the facets of one slot in an object file, and moves them between that
 * file and an optional held copy in m_loaded. The overridden value primitives look at m_loaded
 * first, then hand over to CplValueObject when the object is in memory, and otherwise open the
 * file through OnFile for that one call. loadSlot fills the held copy and unloadSlot writes it
 * back as the slot's whole content, so edits made in between reach the file only through that
 * second step. A value's own facets exist only in the held copy and, on disk, as a text blob in a
 * neighbouring slot whose name FacetSlotPrefix begins.
 */
#include "platform/base/value_slot.h"

#include <algorithm>
#include <memory>

#include "platform/base/facet.h"
#include "platform/base/file_use.h"
#include "platform/base/named.h"
#include "platform/lists/str_list_pair.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/object_file.h"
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

// A value's facet slot is this prefix, the value slot's name, the separator
// and the value's name. Slot names hold no "#", so the prefix of one value
// slot never begins the facet slots of another.
constexpr std::string_view kFacetSlotMark = "#FACETS#";
constexpr std::string_view kFacetSlotSeparator = "#";

// Turns a status into the 1/0 answer and records it with the loader. Success is recorded too, as
// kNone, so an earlier failure does not linger as the last error.
int Outcome(const Status& outcome) {
  if (outcome.ok()) {
    store::RecordOutcome(LoadError::kNone);
    return 1;
  }
  store::RecordOutcome(store::ErrorOf(outcome), outcome.message());
  return 0;
}

// The facet type is taken from the value's kind on each write, which is why held and listed pairs
// need to keep only a name and a value.
int FacetTypeOf(const store::SlotValue& value) { return static_cast<int>(value.kind); }

Status NoNestedFacets() { return Failure(LoadError::kWrongType, "the values of a slot carry no facets"); }

Status NoValue(std::string_view name) {
  return Failure(LoadError::kNoSlot, "no value '" + std::string(name) + "'");
}

Status NothingHeld() { return Failure(LoadError::kBadName, "the value slot holds no loaded pairs"); }

// The facets of a value as the text blob of its facet slot, and back.
std::string BlobOf(const std::vector<store::Facet>& facets) {
  // A blob entry is only a name and a text, so the facet's type travels as a prefix in front of
  // the value's text; FacetsOf parses it back out.
  CplStrListPair blob;
  for (const store::Facet& facet : facets) {
    const std::string value = std::string(CplFacet::ConstructTypePrefix(facet.type).Text()) + store::TextForm(facet.value);
    blob.SetValue(facet.name.c_str(), value.c_str());
  }
  return blob.GetTextBlob();
}

std::vector<store::Facet> FacetsOf(const std::string& text) {
  CplStrListPair blob;
  blob.AddTextBlob(text.c_str());
  std::vector<store::Facet> facets;
  for (unsigned long i = 0; i < blob.GetLength(); ++i) {
    CplFacet facet;
    // An entry whose text does not parse as a facet is left out, and the rest of the blob is still
    // read.
    if (!facet.SetValue(blob.GetValueAt(i), 0)) continue;
    store::Facet read = facet.facet();
    // The parsed text holds only type and value; the name comes from the blob entry.
    read.name = blob.GetNameAt(i);
    facets.push_back(std::move(read));
  }
  return facets;
}

}  // namespace

CplValueSlot::CplValueSlot(unsigned long user_instance, const char* file, const char* object, const char* slot,
                           int validate)
    : CplValueObject(user_instance, file, object), m_slotName(slot != nullptr ? slot : "") {
  SetBoundValueSlot();
  // m_slotName is set by the initializer list before this runs; Exists and Create answer 0 while
  // it is empty.
  Validate(validate);
}

CplValueSlot::CplValueSlot(unsigned long user_instance, const char* file, const char* object, const char* slot,
                           MadeWhenMissing)
    : CplValueObject(user_instance, file, object), m_slotName(slot != nullptr ? slot : "") {
  SetBoundValueSlot();
  // The tests run left to right, so with an empty name the file is not opened and made is false.
  const bool made = !m_slotName.empty() && !m_objectName.empty() && !m_fn.empty() &&
                    OnFile<void>(FnWithPath(), FileUse::Mode::kWriteOrCreate, [&](store::ObjectFile& file) {
                      return file.AddSlot(m_objectName, m_slotName, store::SlotValue::Text(""));
                    }).ok();
  // A file that cannot be written may still hold the slot.
  if (made) {
    SetValid(1);
  } else {
    Validate(1);
  }
}

CplValueSlot::CplValueSlot(KnownToExist, unsigned long user_instance, const char* file, const char* object,
                           const char* slot)
    : CplValueObject(user_instance, file, object), m_slotName(slot != nullptr ? slot : "") {
  SetBoundValueSlot();
  // Only the names are checked. The slot itself is taken on the caller's word, and the file is not
  // opened.
  SetValid(!m_slotName.empty() && !m_objectName.empty() && !m_fn.empty() ? 1 : 0);
}

// unloadSlot leaves m_loaded in place, so the pairs are still held afterwards. With nothing held
// this answers 1 and leaves the last error as it was.
int CplValueSlot::Process() { return IsSlotLoaded() != 0 ? unloadSlot() : 1; }

Result<std::vector<store::SlotFacets>> CplValueSlot::ReadEverySlot(unsigned long user_instance, const char* file,
                                                                   const char* object) {
  // This static method has no object of its own; a temporary CplValueObject works out the path
  // from the instance and file name.
  const CplValueObject named(user_instance, file, object);
  if (!Named(object) || named.FnWithPath().empty()) {
    const Status unnamed = NoValue("");
    Outcome(unnamed);
    return unnamed;
  }
  auto slots = OnFile<std::vector<store::SlotFacets>>(
      named.FnWithPath(), FileUse::Mode::kRead,
      [&](store::ObjectFile& opened) { return opened.FacetsOfEverySlot(object); });
  // The result itself goes back to the caller, so its status is recorded separately, on success as
  // well as on failure.
  Outcome(slots.ok() ? pl::Status::Ok() : slots.status());
  return slots;
}

std::string CplValueSlot::FacetSlotPrefix(std::string_view slot) {
  // For slot "S" the prefix is "#FACETS#S#". The closing separator keeps slots apart:
  // "#FACETS#__$$__NB_ENTRY_1#" does not begin "#FACETS#__$$__NB_ENTRY_10#Rate", though without
  // the last "#" it would.
  return std::string(kFacetSlotMark) + std::string(slot) + std::string(kFacetSlotSeparator);
}

int CplValueSlot::Exists() {
  if (m_slotName.empty() || m_objectName.empty() || m_fn.empty()) return 0;
  // The slot is read only for its status, and that status is not passed to Outcome.
  return OnFile<store::SlotValue>(FnWithPath(), FileUse::Mode::kRead,
                                  [&](store::ObjectFile& file) { return file.GetSlot(m_objectName, m_slotName); })
                 .ok()
             ? 1
             : 0;
}

int CplValueSlot::Create() {
  if (m_slotName.empty() || m_objectName.empty() || m_fn.empty()) return 0;
  return OnFile<void>(
             FnWithPath(), FileUse::Mode::kWriteOrCreate,
             [&](store::ObjectFile& file) -> Status {
               // The object has to be there before a slot can be put into it.
               if (Status made = file.CreateObject(m_objectName); !made.ok()) return made;
               auto existing = file.GetSlot(m_objectName, m_slotName);
               // A slot already there is left alone, because putting the empty text would replace
               // its value.
               if (existing.ok()) return pl::Status::Ok();
               return file.PutSlot(m_objectName, m_slotName, store::SlotValue::Text(""));
             }).ok()
             ? 1
             : 0;
}

int CplValueSlot::Commit() {
  // Held pairs must be in the file before the base class commits it. If writing them fails, the
  // commit is not attempted and the pairs stay held.
  if (m_loaded && !InMemory() && unloadSlot() == 0) return 0;
  return CplValueObject::Commit();
}

int CplValueSlot::Delete() {
  // The held pairs go first, so they are dropped even when the removal below fails.
  m_loaded.reset();
  if (InMemory()) return CplValueObject::Delete();
  if (m_slotName.empty() || m_objectName.empty() || m_fn.empty()) return 0;
  const std::string prefix = FacetSlotPrefix(m_slotName);
  return Outcome(OnFile<void>(FnWithPath(), FileUse::Mode::kWrite, [&](store::ObjectFile& file) -> Status {
    // The facet slots are separate slots of the object, so deleting the value slot would not reach
    // them; they are found by prefix and removed one by one. The first failure ends the work and
    // is the status recorded.
    auto names = file.SlotNamesWithPrefix(m_objectName, prefix);
    if (!names.ok()) return names.status();
    for (const std::string& name : *names) {
      if (Status removed = file.DeleteSlot(m_objectName, name); !removed.ok()) return removed;
    }
    if (Status cleared = file.DeleteFacets(m_objectName, m_slotName); !cleared.ok()) return cleared;
    return file.DeleteSlot(m_objectName, m_slotName);
  }));
}

// ---- held pairs ----------------------------------------------------------------

int CplValueSlot::loadSlot() {
  // Dropping the old pairs first means that any failure below leaves nothing held rather than the
  // pairs of an earlier load.
  m_loaded.reset();
  if (m_slotName.empty() || m_objectName.empty()) return Outcome(NoValue(m_slotName));
  if (InMemory()) {
    m_loaded.emplace();
    return 1;
  }
  auto read = OnFile<Pairs>(FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) -> Result<Pairs> {
    // Only the status matters here: a missing slot fails the load instead of passing for a slot
    // with no pairs. The slot's own text is not held.
    if (auto slot = file.GetSlot(m_objectName, m_slotName); !slot.ok()) return slot.status();
    auto facets = file.Facets(m_objectName, m_slotName);
    if (!facets.ok()) return facets.status();
    const std::string prefix = FacetSlotPrefix(m_slotName);
    auto names = file.SlotNamesWithPrefix(m_objectName, prefix);
    if (!names.ok()) return names.status();
    Pairs pairs;
    // The file's facet order becomes the order of the pairs. The facet type is dropped, since
    // unloadSlot derives it again from the value.
    for (store::Facet& facet : *facets) pairs.values.push_back({std::move(facet.name), std::move(facet.value)});
    for (const std::string& name : *names) {
      auto blob = file.GetSlot(m_objectName, name);
      if (!blob.ok()) return blob.status();
      std::vector<store::Facet> value_facets = FacetsOf(store::TextForm(*blob));
      // Cutting off the prefix leaves the value's name: for slot "S" the prefix is 10 characters,
      // so "#FACETS#S#Rate" gives "Rate". A blob that yields no facets gets no entry, which keeps
      // the rule that listed values have at least one.
      if (!value_facets.empty()) pairs.facets.emplace_back(name.substr(prefix.size()), std::move(value_facets));
    }
    return pairs;
  });
  if (!read.ok()) return Outcome(read.status());
  // The pairs are held only now, after every read has succeeded, so a partly read slot is not
  // kept.
  m_loaded = std::move(*read);
  return Outcome(pl::Status::Ok());
}

int CplValueSlot::unloadSlot() {
  if (!m_loaded) return Outcome(NothingHeld());
  if (InMemory()) return 1;
  if (m_slotName.empty() || m_objectName.empty() || m_fn.empty()) return Outcome(NoValue(m_slotName));
  const std::string prefix = FacetSlotPrefix(m_slotName);
  return Outcome(OnFile<void>(FnWithPath(), FileUse::Mode::kWriteOrCreate, [&](store::ObjectFile& file) -> Status {
    if (Status made = file.CreateObject(m_objectName); !made.ok()) return made;
    // The empty text is put only when the slot cannot be read, so text already in the slot
    // survives the write-back.
    if (!file.GetSlot(m_objectName, m_slotName).ok()) {
      if (Status put = file.PutSlot(m_objectName, m_slotName, store::SlotValue::Text("")); !put.ok()) return put;
    }
    // All old facets go before the held ones are put. That removes pairs deleted while held and
    // makes the stored order follow the held one: with A, B, C in the file and C, A held, the slot
    // ends as C, A.
    if (Status cleared = file.DeleteFacets(m_objectName, m_slotName); !cleared.ok()) return cleared;
    for (const store::NamedSlot& pair : m_loaded->values) {
      const store::Facet facet{pair.name, FacetTypeOf(pair.value), pair.value};
      if (Status put = file.PutFacet(m_objectName, m_slotName, facet); !put.ok()) return put;
    }
    auto names = file.SlotNamesWithPrefix(m_objectName, prefix);
    if (!names.ok()) return names.status();
    for (const std::string& name : *names) {
      // A facet slot in the file whose value has no held facets is stale and is deleted. This
      // relies on m_loaded->facets having no entries with empty lists.
      if (HeldFacets(name.substr(prefix.size())) == nullptr) {
        if (Status removed = file.DeleteSlot(m_objectName, name); !removed.ok()) return removed;
      }
    }
    for (const ValueFacets& held : m_loaded->facets) {
      // The whole blob is written anew for each value that has facets, so single facets removed
      // while held disappear with it.
      const store::SlotValue blob = store::SlotValue::Text(BlobOf(held.second));
      if (Status put = file.PutSlot(m_objectName, prefix + held.first, blob); !put.ok()) return put;
    }
    return pl::Status::Ok();
  }));
}

int CplValueSlot::emptySlot() {
  // This leaves an empty list held, unlike Init, which holds nothing. Reads then find no values,
  // and a following unloadSlot would clear the slot's pairs in the file.
  m_loaded.emplace();
  return 1;
}

std::vector<store::Facet>* CplValueSlot::HeldFacets(std::string_view value) {
  // Null stands both for nothing held and for a value without facets. A pointer returned here
  // stays good only until entries are added to or removed from m_loaded->facets.
  if (!m_loaded) return nullptr;
  for (ValueFacets& held : m_loaded->facets) {
    if (held.first == value) return &held.second;
  }
  return nullptr;
}

// ---- object-level slots ----------------------------------------------------------

int CplValueSlot::gSV(const char* slot, CplString& value) {
  if (!Named(slot) || m_objectName.empty()) return Outcome(NoValue(slot != nullptr ? slot : ""));
  // The base method is named outright because this class's own ReadSlot looks among the values
  // inside the slot, not among the object's slots.
  auto read = InMemory() ? CplValueObject::ReadSlot(slot)
                         : OnFile<store::SlotValue>(FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) {
                             return file.GetSlot(m_objectName, slot);
                           });
  // On failure the caller's string is left as it was.
  if (!read.ok()) return Outcome(read.status());
  value = store::TextForm(*read).c_str();
  return Outcome(pl::Status::Ok());
}

int CplValueSlot::sSV(const char* slot, const char* value, int /*flag*/) {
  if (!Named(slot) || value == nullptr || m_objectName.empty()) return Outcome(NoValue(slot != nullptr ? slot : ""));
  if (InMemory()) return Outcome(CplValueObject::WriteSlot(slot, store::SlotValue::Text(value)));
  return Outcome(OnFile<void>(FnWithPath(), FileUse::Mode::kWriteOrCreate, [&](store::ObjectFile& file) -> Status {
    // Makes the object when it is missing, so a first slot can be written into a new object.
    if (Status made = file.CreateObject(m_objectName); !made.ok()) return made;
    return file.PutSlot(m_objectName, slot, store::SlotValue::Text(value));
  }));
}

int CplValueSlot::dS(const char* slot) {
  if (!Named(slot) || m_objectName.empty()) return Outcome(NoValue(slot != nullptr ? slot : ""));
  if (InMemory()) return Outcome(CplValueObject::RemoveSlot(slot));
  return Outcome(OnFile<void>(FnWithPath(), FileUse::Mode::kWrite, [&](store::ObjectFile& file) -> Status {
    // A value slot's pairs are its facets: they go with it.
    if (Status cleared = file.DeleteFacets(m_objectName, slot); !cleared.ok()) return cleared;
    return file.DeleteSlot(m_objectName, slot);
  }));
}

int CplValueSlot::dS(CStrList& slots) {
  int all = 1;
  // One use of the file for all of them, when there is a file.
  const std::unique_ptr<FileUse> use =
      InMemory() || m_fn.empty() ? nullptr : std::make_unique<FileUse>(FnWithPath(), FileUse::Mode::kWrite);
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    // A failed name does not stop the rest. Each call records its own outcome, so the last error
    // afterwards is that of the last name, while the answer is 0 if any failed. An empty list
    // answers 1.
    if (dS(slots.GetTextAt(i)) == 0) all = 0;
  }
  return all;
}

int CplValueSlot::gS(CStrList& names) {
  if (m_objectName.empty()) return Outcome(NoValue(""));
  if (InMemory()) {
    auto slots = CplValueObject::ReadSlots();
    if (!slots.ok()) return Outcome(slots.status());
    for (const store::NamedSlot& slot : *slots) names.Append(slot.name.c_str());
    return 1;
  }
  auto read = OnFile<std::vector<std::string>>(FnWithPath(), FileUse::Mode::kRead,
                                               [&](store::ObjectFile& file) { return file.SlotNames(m_objectName); });
  // Names are appended only after the whole read has succeeded, and whatever the caller's list
  // already held stays in front of them.
  if (!read.ok()) return Outcome(read.status());
  for (const std::string& name : *read) names.Append(name.c_str());
  return Outcome(pl::Status::Ok());
}

int CplValueSlot::gSFN(const char* name, CplString& facet_slot) const {
  if (!Named(name)) return 0;
  // Only builds the name, without checking that the value or its facet slot exists: value "Rate"
  // of slot "S" gives "#FACETS#S#Rate".
  facet_slot = (FacetSlotPrefix(m_slotName) + name).c_str();
  return 1;
}

// ---- value primitives --------------------------------------------------------------

const std::vector<store::NamedSlot>* CplValueSlot::Listed(store::ObjectFile& file) {
  std::optional<Listing>& listing = m_listed.listing;
  // The change count below covers this process only, so a listing can be relied on only while the
  // open write transaction keeps other processes out. Null sends the caller to the file itself.
  if (m_listed.holds == 0 || !file.has_uncommitted_writes()) return nullptr;
  const std::uint64_t changes = store::ObjectFile::ChangesInProcess();
  // A listing taken at count 7 serves reads while the count is 7; once a write moves it on, the
  // next read lists again. The count is process-wide, so a change to another object file also
  // causes a new listing.
  if (listing && listing->changes == changes) return &listing->values;
  // The outdated listing is dropped before the read, so a failed read leaves none behind. This
  // also ends the life of pointers returned earlier.
  listing.reset();
  auto facets = file.Facets(m_objectName, m_slotName);
  if (!facets.ok()) return nullptr;
  listing.emplace(Listing{changes, {}});
  listing->values.reserve(facets->size());
  for (store::Facet& facet : *facets) listing->values.push_back({std::move(facet.name), std::move(facet.value)});
  return &listing->values;
}

Result<store::SlotValue> CplValueSlot::ReadSlot(std::string_view slot) {
  if (m_loaded) {
    for (const store::NamedSlot& pair : m_loaded->values) {
      if (pair.name == slot) return pair.value;
    }
    // While pairs are held they are the whole truth: a name absent from them is missing, even if
    // the file still has it.
    return NoValue(slot);
  }
  if (InMemory()) return CplValueObject::ReadSlot(slot);
  return OnFile<store::SlotValue>(
      FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) -> Result<store::SlotValue> {
        // A listing read is of an object that exists.
        if (const std::vector<store::NamedSlot>* listed = Listed(file)) {
          for (const store::NamedSlot& pair : *listed) {
            if (pair.name == slot) return pair.value;
          }
          // The file builds the failure, so a miss found in the listing reports the same error as
          // one found by GetFacet.
          return file.MissingFacet(m_objectName, m_slotName, slot);
        }
        auto facet = file.GetFacet(m_objectName, m_slotName, slot);
        if (!facet.ok()) return facet.status();
        return std::move(facet->value);
      });
}

Status CplValueSlot::WriteSlot(std::string_view slot, store::SlotValue value) {
  if (m_loaded) {
    for (store::NamedSlot& pair : m_loaded->values) {
      if (pair.name == slot) {
        // Replacing in place keeps the pair's position; a new name goes to the end. Facets held
        // for the value are not touched.
        pair.value = std::move(value);
        return pl::Status::Ok();
      }
    }
    m_loaded->values.push_back({std::string(slot), std::move(value)});
    return pl::Status::Ok();
  }
  if (InMemory()) return CplValueObject::WriteSlot(slot, std::move(value));
  // The object and slot are not made here, unlike in unloadSlot; they are expected to exist
  // already.
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite, [&](store::ObjectFile& file) {
    return file.PutFacet(m_objectName, m_slotName, store::Facet{std::string(slot), FacetTypeOf(value), value});
  });
}

Status CplValueSlot::RemoveSlot(std::string_view slot) {
  if (m_loaded) {
    const auto before = m_loaded->values.size();
    std::erase_if(m_loaded->values, [&](const store::NamedSlot& pair) { return pair.name == slot; });
    std::erase_if(m_loaded->facets, [&](const ValueFacets& held) { return held.first == slot; });
    // The sizes tell whether a pair went: 3 before and 2 after is success, 3 and 3 is a missing
    // value. Held facets under the name are erased in either case.
    return m_loaded->values.size() < before ? pl::Status::Ok() : Status(NoValue(slot));
  }
  if (InMemory()) return CplValueObject::RemoveSlot(slot);
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite,
                      [&](store::ObjectFile& file) { return file.DeleteFacet(m_objectName, m_slotName, slot); });
}

Result<std::vector<store::NamedSlot>> CplValueSlot::ReadSlots() {
  if (m_loaded) return m_loaded->values;
  if (InMemory()) return CplValueObject::ReadSlots();
  return OnFile<std::vector<store::NamedSlot>>(
      FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) -> Result<std::vector<store::NamedSlot>> {
        // The caller gets a copy, so changing the result does not alter the kept listing.
        if (const std::vector<store::NamedSlot>* listed = Listed(file)) return *listed;
        auto facets = file.Facets(m_objectName, m_slotName);
        if (!facets.ok()) return facets.status();
        std::vector<store::NamedSlot> slots;
        for (store::Facet& facet : *facets) {
          slots.push_back(store::NamedSlot{std::move(facet.name), std::move(facet.value)});
        }
        return slots;
      });
}

Result<std::vector<std::string>> CplValueSlot::ReadSlotNames() {
  if (!m_loaded && InMemory()) return CplValueObject::ReadSlotNames();
  return NamesOfReadSlots();
}

Result<std::vector<store::Facet>> CplValueSlot::ReadFacets(std::string_view slot) {
  if (m_loaded) {
    const std::vector<store::Facet>* held = HeldFacets(slot);
    // A value without facets and a name that is not held both answer with an empty list, not a
    // failure.
    return held != nullptr ? *held : std::vector<store::Facet>();
  }
  if (InMemory()) return CplValueObject::ReadFacets(slot);
  // Unloaded, the answer is empty even when the file has a facet slot for this value; loadSlot is
  // what brings those facets in.
  return std::vector<store::Facet>();
}

Status CplValueSlot::WriteFacet(std::string_view slot, const store::Facet& facet) {
  if (m_loaded) {
    std::vector<store::Facet>* held = HeldFacets(slot);
    if (held == nullptr) {
      m_loaded->facets.emplace_back(std::string(slot), std::vector<store::Facet>());
      // Taken after the entry is added, because growing the vector may move its elements.
      held = &m_loaded->facets.back().second;
    }
    for (store::Facet& existing : *held) {
      // Facet names are unique within a value: a second write under the same name replaces type
      // and value together, in place.
      if (existing.name == facet.name) {
        existing = facet;
        return pl::Status::Ok();
      }
    }
    held->push_back(facet);
    return pl::Status::Ok();
  }
  if (InMemory()) return CplValueObject::WriteFacet(slot, facet);
  return NoNestedFacets();
}

Status CplValueSlot::RemoveFacet(std::string_view slot, std::string_view facet) {
  if (m_loaded) {
    std::vector<store::Facet>* held = HeldFacets(slot);
    if (held != nullptr) {
      // An empty facet name matches every facet of the value.
      std::erase_if(*held, [&](const store::Facet& f) { return facet.empty() || f.name == facet; });
      // An entry left with no facets is removed as well; otherwise unloadSlot would find it, keep
      // the value's facet slot and write an empty blob there. Afterwards held must not be used.
      if (held->empty()) {
        std::erase_if(m_loaded->facets, [&](const ValueFacets& entry) { return entry.first == slot; });
      }
    }
    return pl::Status::Ok();
  }
  if (InMemory()) return CplValueObject::RemoveFacet(slot, facet);
  // Removing all facets succeeds, as an unloaded value has none to remove; asking for one by name
  // is refused.
  return facet.empty() ? Status(pl::Status::Ok()) : Status(NoNestedFacets());
}

Result<std::vector<std::string>> CplValueSlot::ReadSlotsWithFacets() {
  if (m_loaded) {
    std::vector<std::string> names;
    // Names come in the order of the facet entries, which may differ from the order of the pairs.
    for (const ValueFacets& held : m_loaded->facets) names.push_back(held.first);
    return names;
  }
  if (InMemory()) return CplValueObject::ReadSlotsWithFacets();
  return std::vector<std::string>();
}
