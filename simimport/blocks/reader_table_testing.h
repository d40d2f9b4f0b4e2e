// Test support for reader tables: each row is checked against the slot,
// property GUID text, form and unit the row is meant to have. The member of a
// row is written with a value of its own on a fresh record of the share, and
// the value is read back by the expected GUID, so a member bound to another
// property, or of another type, shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/core/OwnedVariant.h"
#include "runtime/core/VString.h"
#include "simimport/blocks/reader_table.h"

namespace pl::simimport::testing {

struct ExpectedRow {
  const char* slot;
  const char* guid;
  SlotForm form;
  const char* units;  // null: none
};

// The forms by one letter, for tables of expected rows.
inline constexpr SlotForm kN = SlotForm::kNumber;
inline constexpr SlotForm kI = SlotForm::kInteger;
inline constexpr SlotForm kT = SlotForm::kText;

inline std::string TextOrNone(const char* text) { return text ? std::string("\"") + text + "\"" : "none"; }

template <typename R>
void ExpectRows(IVdbTop* top, std::span<const ReaderRow<R>> rows, std::span<const ExpectedRow> expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const ReaderRow<R>& row = rows[i];
    const ExpectedRow& want = expected[i];
    SCOPED_TRACE(std::string("row ") + std::to_string(i) + " " + want.slot);
    EXPECT_STREQ(row.slot, want.slot);
    EXPECT_EQ(row.form, want.form);
    EXPECT_EQ(TextOrNone(row.units), TextOrNone(want.units));
    R record = R::Create(top);
    VARTYPE written = VT_EMPTY;
    std::visit(
        [&](auto member) {
          using Property = std::decay_t<decltype((record.*member)())>;
          auto& property = const_cast<Property&>((record.*member)());
          if constexpr (std::is_same_v<Property, VcpReal>) {
            property = 1234.5;
            written = VT_R8;
          } else if constexpr (std::is_same_v<Property, VcpInteger>) {
            property = 4321;
            written = VT_I4;
          } else {
            property = "row value";
            written = VT_BSTR;
          }
        },
        row.member);
    const pl::runtime::OwnedVariant read(record.GetValue(want.guid, nullptr));
    const VARIANT& value = read.Get();
    ASSERT_EQ(value.vt, written) << "the member is not property " << want.guid << " of that type";
    if (written == VT_R8) {
      EXPECT_EQ(value.dblVal, 1234.5);
    } else if (written == VT_I4) {
      EXPECT_EQ(value.lVal, 4321);
    } else {
      EXPECT_EQ(VString(&value).CValue(), std::string("row value"));
    }
  }
}

}  // namespace pl::simimport::testing
