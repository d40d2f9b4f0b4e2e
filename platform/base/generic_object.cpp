#include "platform/base/generic_object.h"

#include "platform/base/file_use.h"

namespace store = pl::objstore;
using pl::base::FileUse;
using store::Failure;
using store::LoadError;
using store::Outcome;
using store::OutcomeStatus;

namespace {

template <typename T, typename Op>
Outcome<T> OnFile(const std::string& file, FileUse::Mode mode, Op op) {
  FileUse use(file, mode);
  if (!use.ok()) return use.failure();
  Outcome<T> result = op(*use.file());
  if (OutcomeStatus finished = use.Finish(); !finished.ok() && result.ok()) return finished.failure();
  return result;
}

int FacetTypeOf(const store::SlotValue& value) { return static_cast<int>(value.kind); }

Failure NoNestedFacets() { return Failure{LoadError::kWrongType, "the values of a slot carry no facets"}; }

}  // namespace

CplGenericObject::CplGenericObject(unsigned long user_instance, const char* file, const char* object, int create,
                                   const char* parents, int write)
    : CplValueObject(user_instance, file, object), m_parents(parents != nullptr ? parents : "") {
  if (Validate(create)) OpenFile(write);
}

int CplGenericObject::Create() {
  if (m_objectName.empty() || m_fn.empty()) return 0;
  return OnFile<store::Done>(FnWithPath(), FileUse::Mode::kWriteOrCreate,
                             [&](store::ObjectFile& file) { return file.CreateObject(m_objectName, m_parents); })
                 .ok()
             ? 1
             : 0;
}

CplGenericObjectInMemory::CplGenericObjectInMemory(unsigned long user_instance, const char* file)
    : CplValueObject(user_instance, file, nullptr) {
  HoldInMemory();
  SetValid(1);
}

CplValueSlot::CplValueSlot(unsigned long user_instance, const char* file, const char* object, const char* slot,
                           int validate)
    : CplValueObject(user_instance, file, object), m_slotName(slot != nullptr ? slot : "") {
  Validate(validate);
}

int CplValueSlot::Exists() {
  if (m_slotName.empty() || m_objectName.empty() || m_fn.empty()) return 0;
  return OnFile<store::SlotValue>(FnWithPath(), FileUse::Mode::kRead,
                                  [&](store::ObjectFile& file) { return file.GetSlot(m_objectName, m_slotName); })
                 .ok()
             ? 1
             : 0;
}

int CplValueSlot::Create() {
  if (m_slotName.empty() || m_objectName.empty() || m_fn.empty()) return 0;
  return OnFile<store::Done>(FnWithPath(), FileUse::Mode::kWriteOrCreate,
                             [&](store::ObjectFile& file) -> OutcomeStatus {
                               if (OutcomeStatus made = file.CreateObject(m_objectName); !made.ok()) return made;
                               auto existing = file.GetSlot(m_objectName, m_slotName);
                               if (existing.ok()) return store::Success();
                               return file.PutSlot(m_objectName, m_slotName, store::SlotValue::Text(""));
                             })
                 .ok()
             ? 1
             : 0;
}

Outcome<store::SlotValue> CplValueSlot::ReadSlot(std::string_view slot) {
  if (InMemory()) return CplValueObject::ReadSlot(slot);
  auto facet = OnFile<store::Facet>(FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) {
    return file.GetFacet(m_objectName, m_slotName, slot);
  });
  if (!facet.ok()) return facet.failure();
  return std::move(facet->value);
}

OutcomeStatus CplValueSlot::WriteSlot(std::string_view slot, const store::SlotValue& value) {
  if (InMemory()) return CplValueObject::WriteSlot(slot, value);
  return OnFile<store::Done>(FnWithPath(), FileUse::Mode::kWrite, [&](store::ObjectFile& file) {
    return file.PutFacet(m_objectName, m_slotName, store::Facet{std::string(slot), FacetTypeOf(value), value});
  });
}

OutcomeStatus CplValueSlot::RemoveSlot(std::string_view slot) {
  if (InMemory()) return CplValueObject::RemoveSlot(slot);
  return OnFile<store::Done>(FnWithPath(), FileUse::Mode::kWrite, [&](store::ObjectFile& file) {
    return file.DeleteFacet(m_objectName, m_slotName, slot);
  });
}

Outcome<std::vector<store::NamedSlot>> CplValueSlot::ReadSlots() {
  if (InMemory()) return CplValueObject::ReadSlots();
  auto facets = OnFile<std::vector<store::Facet>>(
      FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) { return file.Facets(m_objectName, m_slotName); });
  if (!facets.ok()) return facets.failure();
  std::vector<store::NamedSlot> slots;
  for (store::Facet& facet : *facets) slots.push_back(store::NamedSlot{std::move(facet.name), std::move(facet.value)});
  return slots;
}

Outcome<std::vector<store::Facet>> CplValueSlot::ReadFacets(std::string_view slot) {
  if (InMemory()) return CplValueObject::ReadFacets(slot);
  return std::vector<store::Facet>();
}

OutcomeStatus CplValueSlot::WriteFacet(std::string_view slot, const store::Facet& facet) {
  if (InMemory()) return CplValueObject::WriteFacet(slot, facet);
  return NoNestedFacets();
}

OutcomeStatus CplValueSlot::RemoveFacet(std::string_view slot, std::string_view facet) {
  if (InMemory()) return CplValueObject::RemoveFacet(slot, facet);
  return facet.empty() ? OutcomeStatus(store::Success()) : OutcomeStatus(NoNestedFacets());
}

Outcome<std::vector<std::string>> CplValueSlot::ReadSlotsWithFacets() {
  if (InMemory()) return CplValueObject::ReadSlotsWithFacets();
  return std::vector<std::string>();
}
