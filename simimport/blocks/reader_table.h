// Reader tables: most block readers copy record properties into slots of
// their object one for one. Such a reader is a const table of rows, one per
// slot in writing order, walked by WriteRows. A row names the record member
// it reads (a member of the record class or of one of its bases), the form
// the slot is written in, its unit text (null: none) and the condition under
// which it is written.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "runtime/core/VcpBaseRecord.h"
#include "runtime/properties/VcpInteger.h"
#include "runtime/properties/VcpReal.h"
#include "runtime/properties/VcpString.h"
#include "simimport/open/CplSimulationOp.h"

namespace pl::simimport {

enum class SlotForm {
  kNumber,   // a real; 1e38 and 1e29 are not written
  kInteger,  // an integer stored as a real; 99999999 is not written
  kText,     // a text, written even when empty
};

enum class RowCondition {
  kAlways,
  kTextHoldsValue,  // a text row written only when the property holds a text
};

// A row names its member by the record class's named accessor, as
// `&VcpBlock::Duty`; an accessor of a base class serves its derived classes.
template <typename R>
struct ReaderRow {
  using RealMember = const VcpReal& (R::*)() const;
  using IntegerMember = const VcpInteger& (R::*)() const;
  using TextMember = const VcpString& (R::*)() const;
  using Member = std::variant<RealMember, IntegerMember, TextMember>;

  constexpr ReaderRow(const char* slot, RealMember member, SlotForm form, const char* units = nullptr)
      : slot(slot), member(member), form(form), units(units) {}
  constexpr ReaderRow(const char* slot, IntegerMember member, SlotForm form, const char* units = nullptr)
      : slot(slot), member(member), form(form), units(units) {}
  constexpr ReaderRow(const char* slot, TextMember member, RowCondition condition = RowCondition::kAlways)
      : slot(slot), member(member), form(SlotForm::kText), condition(condition) {}

  const char* slot;
  Member member;
  SlotForm form;
  const char* units = nullptr;
  RowCondition condition = RowCondition::kAlways;
};

// The object's record, wrapped as record class R; none without a record.
template <typename R>
std::optional<R> RecordAs(const CplSimulationOp& object) {
  const VcpBaseRecord* record = object.GetVcpRecord();
  if (record == nullptr || record->Record() == nullptr) return std::nullopt;
  return R(record->Record(), true);
}

// True for a real that holds a value (not the missing 1e38).
inline bool Present(double value) { return value != VcpReal::missing; }

// The text of a text property; none when the value is absent or not a text.
std::optional<std::string> TextValue(const VcpString& property);

// Writes one property into `slot` of `object` in `form`.
void WriteProperty(CplSimulationOp& object, const char* slot, const VcpReal& property, SlotForm form,
                   const char* units);
void WriteProperty(CplSimulationOp& object, const char* slot, const VcpInteger& property, SlotForm form,
                   const char* units);
void WriteProperty(CplSimulationOp& object, const char* slot, const VcpString& property, SlotForm form,
                   const char* units, RowCondition condition);

// Writes every row of `rows` from `record` into `object`, in table order.
template <typename R>
void WriteRows(CplSimulationOp& object, const R& record, std::span<const ReaderRow<R>> rows) {
  for (const ReaderRow<R>& row : rows) {
    std::visit(
        [&](auto member) {
          const auto& property = (record.*member)();
          if constexpr (std::is_same_v<std::decay_t<decltype(property)>, VcpString>) {
            WriteProperty(object, row.slot, property, row.form, row.units, row.condition);
          } else {
            WriteProperty(object, row.slot, property, row.form, row.units);
          }
        },
        row.member);
  }
}

}  // namespace pl::simimport
