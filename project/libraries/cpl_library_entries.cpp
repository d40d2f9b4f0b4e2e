// CplLibrary: the work on entries: loading one, reading one pair, copying an
// entry under a new identifier, checking every entry, and the raw listing.
#include <cstring>
#include <string>

#include "platform/objstore/load_error.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/text_form.h"
#include "platform/ui/message_box.h"
#include "project/libraries/cpl_library.h"
#include "project/libraries/internal/held_file.h"

namespace {

constexpr unsigned long kUclLibraryClass = 9000;
constexpr unsigned long kEmlLibraryClass = 9500;
// A pair's value is read as far as this many bytes, its terminator included.
constexpr std::size_t kPairValueSize = 6144;
// The type marker that a value read from a facet blob may carry: the
// marker and one letter of type.
constexpr std::string_view kTypeMarker = "_$T$_";
constexpr std::size_t kTypeMarkerLength = kTypeMarker.size() + 1;

bool Unnamed(const char* name) { return name == nullptr || *name == '\0' || *name == '\n'; }

}  // namespace

int CplLibrary::LoadEntry(const char* entry) {
  EmptySlot();
  SetSlotName(entry);
  return loadSlot();
}

void CplLibrary::SelectEntry(const char* entry) {
  EmptySlot();
  SetSlotName(entry);
}

int CplLibrary::ReadPairs(CStrList& names, CStrList& values) {
  if (IsSlotLoaded() == 0) return LoadAllSlots(names, values, 0, 0);
  // Held pairs are listed straight from memory, without the facet blobs the
  // general listing reads and this one does not give back.
  auto held = ReadSlots();
  if (!held.ok()) return LoadAllSlots(names, values, 0, 0);
  for (const pl::objstore::NamedSlot& pair : *held) {
    names.Append(pair.name.c_str());
    values.Append(pl::objstore::TextForm(pair.value).c_str());
  }
  pl::objstore::RecordOutcome(pl::objstore::LoadError::kNone);
  return 1;
}

int CplLibrary::WriteNewEntry() {
  if (IsSlotLoaded() == 0) return 0;
  // The held pairs as ReadPairs lists them (texts cut at a null character),
  // taken without building the lists: an import writes every entry this way.
  auto held = ReadSlots();
  if (!held.ok()) return 0;
  // Held pairs are written back with a pass over all of the object's slots;
  // a new entry has nothing to clear, so its pairs go in one by one.
  EmptySlot();
  if (sSV(SlotName(), "", 0) == 0) return 0;
  for (const pl::objstore::NamedSlot& pair : *held) {
    if (StorePair(pair.name.c_str(), pl::objstore::TextForm(pair.value).c_str()) == 0) return 0;
  }
  return 1;
}

int CplLibrary::StorePair(const char* name, const char* text) { return SetValue(name, text, 0); }

CplString CplLibrary::PairText(const char* name, bool* unreadable) {
  CplSlot value;
  CplString text;
  if (GetValue(name, value) != 0) {
    value.GetValue(text);
  } else if (unreadable != nullptr && pl::objstore::LastError() == pl::objstore::LoadError::kStorage) {
    *unreadable = true;
  }
  return text;
}

int CplLibrary::GetEntryValues(const char* entry, int& /*count*/, CStrList& names, CStrList& values,
                               CStrList& facets) {
  return GetEntryValues(entry, names, values, facets);
}

int CplLibrary::GetEntryValues(const char* entry, CStrList& names, CStrList& values, CStrList& facets) {
  if (entry == nullptr || *entry == '\0') return 0;
  names.RemoveAll();
  values.RemoveAll();
  facets.RemoveAll();
  if (LoadEntry(entry) == 0) return 0;
  const int read = LoadAllSlots(names, values, facets, 0, 0);
  EmptySlot();
  return read;
}

int CplLibrary::GetSlotAttribute(const char* entry, const char* attribute, CplString& value) {
  if (Unnamed(entry) || Unnamed(attribute)) return 0;
  if (CplString(SlotName()).Compare(entry, 1) != 0) LoadEntry(entry);
  std::string text(kPairValueSize, '\0');
  const int read = GetValue(attribute, text.data(), text.size());
  text.resize(read != 0 ? std::strlen(text.c_str()) : 0);
  if (text.compare(0, kTypeMarker.size(), kTypeMarker) == 0) {
    text.erase(0, std::min(text.size(), kTypeMarkerLength));
  }
  value = CplString(std::move(text));
  return read;
}

int CplLibrary::GetSlotAttribute(const char* entry, const char* attribute, char* value) {
  if (value == nullptr) return 0;
  CplString text;
  const int read = GetSlotAttribute(entry, attribute, text);
  const std::size_t length = std::min<std::size_t>(text.str().size(), kPairValueSize - 1);
  std::memcpy(value, text.Text(), length);
  value[length] = '\0';
  return read;
}

int CplLibrary::LoadAllSlotData(CStrList* names, CStrList* values, int flag, int slot_type) {
  return lAD(names, values, flag, slot_type);
}

int CplLibrary::lAD(CStrList* names, CStrList* values, int flag, int slot_type) {
  if (IsValid() == 0 || names == nullptr || values == nullptr) return 0;
  names->RemoveAll();
  values->RemoveAll();
  // The library object as plain slots: an entry's value is the blob of its
  // pairs, which the object holds as that slot's facets.
  CplValueObject raw(UserInstance(), FnWithPath().c_str(), ObjectName());
  CStrList texts;
  CStrList blobs;
  if (raw.LoadAllSlots(*names, texts, blobs, flag, slot_type) == 0) return 0;
  for (unsigned long i = 0; i < names->GetLength(); ++i) {
    const char* blob = blobs.GetTextAt(i);
    values->Append(blob != nullptr && *blob != '\0' ? blob : texts.GetTextAt(i));
  }
  return 1;
}

int CplLibrary::Copy_Database_Entry(CplString from, CplString to) {
  ConvertToUpper(&from);
  ConvertToUpper(&to);
  const unsigned long class_id = getClassID();
  if (class_id != kUclLibraryClass && class_id != kEmlLibraryClass) {
    m_printf("%s", "ClassID() returned an unknown type - neither pl_UCL_LIBRARY nor pl_EML_LIBRARY.\n"
                   "In .Copy_Database_Entry.\n");
  }
  if (VerifyValidityOfrefID(from, kRefIdLimit) == 0 || VerifyValidityOfrefID(to, kRefIdLimit) == 0) return 0;

  CStrList names;
  CStrList values;
  if (LoadEntry(from) != 0) ReadPairs(names, values);
  EmptySlot();
  if (names.GetLength() == 0) return 0;

  CStrList target_names;
  CStrList target_values;
  if (LoadEntry(to) != 0) ReadPairs(target_names, target_values);
  if (target_names.GetLength() != 0) {
    EmptySlot();
    return 0;
  }
  emptySlot();
  const std::size_t from_length = from.str().size();
  for (unsigned long i = 0; i < values.GetLength(); ++i) {
    if (std::strncmp(values.GetTextAt(i), from.Text(), from_length) == 0) values.SetAt(i, to.Text());
  }
  const int written = UnLoadAllSlots(names, values, 0) != 0 && Commit() != 0 ? 1 : 0;
  EmptySlot();
  return written;
}

int CplLibrary::RequiredItemsPresentForWholeProject() {
  const pl::libraries::HeldFile held(*this, false);
  CStrList slots;
  GetObjectSlots(slots);
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* entry = slots.GetTextAt(i);
    if (!IsEntryName(entry)) continue;
    CStrList names;
    CStrList values;
    SelectEntry(entry);
    ReadPairs(names, values);
    if (RequiredItemsPresent(&names, &values) == 0) return 0;
  }
  return 1;
}

int CplLibrary::SaveData(unsigned long kind, CStrList& names, CStrList& values, CStrList& facets,
                         CStrList* /*unused*/) {
  return kind == 1 ? UnLoadAllSlots(names, values, facets, 1, 0) : 0;
}

int CplLibrary::GetData(unsigned long& kind, CStrList& names, CStrList& values, CStrList& facets,
                        CStrList* /*unused*/) {
  const int read = LoadAllSlots(names, values, facets, 0, 0);
  kind = names.GetLength() == 0 ? 0 : 1;
  return read;
}

int CplLibrary::CheckifRefIDisUnique(CplString* id) { return id != nullptr ? CheckifRefIDisUnique(*id) : 0; }

int CplLibrary::CheckifRefIDisUnique(CplString id) {
  SelectEntry(id);
  // An entry without pairs is the usual answer and needs no listing; the
  // loader's last error tells what the read found, as a listing's would.
  auto pairs = ReadSlots();
  if (!pairs.ok()) {
    pl::objstore::RecordOutcome(pl::objstore::ErrorOf(pairs.status()), pairs.status().message());
    return 1;
  }
  if (pairs->empty()) {
    pl::objstore::RecordOutcome(pl::objstore::LoadError::kNone);
    return 1;
  }
  CStrList names;
  CStrList values;
  ReadPairs(names, values);
  return names.GetLength() == 0 ? 1 : 0;
}
