#include "platform/base/generic_object.h"

#include "platform/base/file_use.h"

namespace store = pl::objstore;
using pl::Result;
using pl::Status;
using pl::base::FileUse;
using store::Failure;
using store::LoadError;

namespace {

template <typename T, typename Op>
pl::base::UseResult<T> OnFile(const std::string& file, FileUse::Mode mode, Op op) {
  FileUse use(file, mode);
  if (!use.ok()) return use.status();
  pl::base::UseResult<T> result = op(*use.file());
  if (Status finished = use.Finish(); !finished.ok() && result.ok()) return finished;
  return result;
}

int FacetTypeOf(const store::SlotValue& value) { return static_cast<int>(value.kind); }

Status NoNestedFacets() { return Failure(LoadError::kWrongType, "the values of a slot carry no facets"); }

}  // namespace

CplGenericObject::CplGenericObject(unsigned long user_instance, const char* file, const char* object, int create,
                                   const char* parents, int write)
    : CplValueObject(user_instance, file, object), m_parents(parents != nullptr ? parents : "") {
  if (Validate(create)) OpenFile(write);
}

int CplGenericObject::Create() {
  if (m_objectName.empty() || m_fn.empty()) return 0;
  return OnFile<void>(
             FnWithPath(), FileUse::Mode::kWriteOrCreate,
             [&](store::ObjectFile& file) {
               return file.CreateObject(m_objectName, m_parents);
             }).ok()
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
  return OnFile<void>(
             FnWithPath(), FileUse::Mode::kWriteOrCreate,
             [&](store::ObjectFile& file) -> Status {
               if (Status made = file.CreateObject(m_objectName); !made.ok()) return made;
               auto existing = file.GetSlot(m_objectName, m_slotName);
               if (existing.ok()) return pl::Status::Ok();
               return file.PutSlot(m_objectName, m_slotName, store::SlotValue::Text(""));
             }).ok()
             ? 1
             : 0;
}

Result<store::SlotValue> CplValueSlot::ReadSlot(std::string_view slot) {
  if (InMemory()) return CplValueObject::ReadSlot(slot);
  auto facet = OnFile<store::Facet>(FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) {
    return file.GetFacet(m_objectName, m_slotName, slot);
  });
  if (!facet.ok()) return facet.status();
  return std::move(facet->value);
}

Status CplValueSlot::WriteSlot(std::string_view slot, const store::SlotValue& value) {
  if (InMemory()) return CplValueObject::WriteSlot(slot, value);
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite, [&](store::ObjectFile& file) {
    return file.PutFacet(m_objectName, m_slotName, store::Facet{std::string(slot), FacetTypeOf(value), value});
  });
}

Status CplValueSlot::RemoveSlot(std::string_view slot) {
  if (InMemory()) return CplValueObject::RemoveSlot(slot);
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite,
                      [&](store::ObjectFile& file) { return file.DeleteFacet(m_objectName, m_slotName, slot); });
}

Result<std::vector<store::NamedSlot>> CplValueSlot::ReadSlots() {
  if (InMemory()) return CplValueObject::ReadSlots();
  auto facets = OnFile<std::vector<store::Facet>>(
      FnWithPath(), FileUse::Mode::kRead, [&](store::ObjectFile& file) { return file.Facets(m_objectName, m_slotName); });
  if (!facets.ok()) return facets.status();
  std::vector<store::NamedSlot> slots;
  for (store::Facet& facet : *facets) slots.push_back(store::NamedSlot{std::move(facet.name), std::move(facet.value)});
  return slots;
}

Result<std::vector<store::Facet>> CplValueSlot::ReadFacets(std::string_view slot) {
  if (InMemory()) return CplValueObject::ReadFacets(slot);
  return std::vector<store::Facet>();
}

Status CplValueSlot::WriteFacet(std::string_view slot, const store::Facet& facet) {
  if (InMemory()) return CplValueObject::WriteFacet(slot, facet);
  return NoNestedFacets();
}

Status CplValueSlot::RemoveFacet(std::string_view slot, std::string_view facet) {
  if (InMemory()) return CplValueObject::RemoveFacet(slot, facet);
  return facet.empty() ? Status(pl::Status::Ok()) : Status(NoNestedFacets());
}

Result<std::vector<std::string>> CplValueSlot::ReadSlotsWithFacets() {
  if (InMemory()) return CplValueObject::ReadSlotsWithFacets();
  return std::vector<std::string>();
}

int CplGenericSlot::Delete() {
  if (SlotName()[0] == '\0' || m_objectName.empty() || m_fn.empty()) return 0;
  // The values may be there without the slot itself: either counts.
  return OnFile<void>(FnWithPath(), FileUse::Mode::kWrite,
                      [&](store::ObjectFile& file) -> Status {
                        auto values = file.Facets(m_objectName, SlotName());
                        if (!values.ok()) return values.status();
                        if (Status removed = file.DeleteFacets(m_objectName, SlotName()); !removed.ok()) {
                          return removed;
                        }
                        Status slot = file.DeleteSlot(m_objectName, SlotName());
                        return values->empty() ? slot : Status(pl::Status::Ok());
                      })
                 .ok()
             ? 1
             : 0;
}
