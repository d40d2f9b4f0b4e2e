/*
 * Checks the property wrappers against a fake database record that stores values and logs the
 * calls made on it. Tests bind a wrapper to an owner and a GUID, use it, and compare the last
 * logged call, in which a value appears as type and text, such as "R8:2.5". They pin down what
 * reaches the database, what a read gives when there is no usable value, and which failures reach
 * the caller. An assertion on LastCall must directly follow the access it means, since any further
 * access can replace the entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/core/VcpBaseRecord.h"
#include "runtime/properties/VcpBool.h"
#include "runtime/properties/VcpCalcInputReal.h"
#include "runtime/properties/VcpIOQualReal.h"
#include "runtime/properties/VcpInteger.h"
#include "runtime/properties/VcpReal.h"
#include "runtime/properties/VcpString.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/OwnerMethods.h"

namespace {

using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::FakeRecord;
namespace fake = pl::runtime::testing;

using pl::runtime::testing::kUnitRowMethod;

constexpr char kGuid[] = "af848d7d-586a-4438-9cf5-4f9dc2bdf7be";

class PropertiesTest : public ::testing::Test {
 protected:
  FakeDatabase database_;
  // Members are initialized in this order and build on each other: the record comes from
  // `database_`, and `owner_` wraps the record.
  FakeRecord* record_ = database_.MakeRecord(L"owner");
  VcpBaseRecord owner_{record_, true};
  // Built on a null top, so it is an owner without a record.
  VcpBaseRecord no_record_{static_cast<IVdbTop*>(nullptr), "00000000-0000-0000-0000-000000000000"};

  // Needs at least one logged call, as `back` on an empty list is undefined.
  const fake::Call& LastCall() const { return record_->calls().back(); }
};

TEST_F(PropertiesTest, WritesAtOnceAndReadsBack) {
  // All four are bound to the same property, so each is read back before the next write replaces
  // its value.
  VcpReal real(&owner_, kGuid);
  VcpInteger integer(&owner_, kGuid);
  VcpBool flag(&owner_, kGuid);
  VcpString text(&owner_, kGuid);

  EXPECT_EQ(real = 2.5, 2.5);
  EXPECT_EQ(LastCall().arguments[0], "R8:2.5");
  EXPECT_EQ(static_cast<double>(real), 2.5);
  EXPECT_EQ(integer = 7, 7);
  EXPECT_EQ(LastCall().arguments[0], "I4:7");
  EXPECT_EQ(static_cast<int>(integer), 7);
  EXPECT_TRUE(flag = true);
  EXPECT_EQ(LastCall().arguments[0], "BOOL:1");
  EXPECT_TRUE(static_cast<bool>(flag));
  const char* given = "abc";
  // Compares pointers, not characters: the assignment returns the very pointer it was given.
  EXPECT_EQ(text = given, given);
  EXPECT_EQ(LastCall().arguments[0], "BSTR:abc");
  EXPECT_STREQ(static_cast<VString>(text).CValue(), "abc");
  EXPECT_EQ(LastCall().operation, "GetValue");
  EXPECT_EQ(LastCall().name, kGuid);
}

TEST_F(PropertiesTest, IllTypedValuesReadAsMissingButNotNull) {
  record_->Store(kGuid, fake::Text(L"not a number"));
  const VcpReal real(&owner_, kGuid);
  const VcpInteger integer(&owner_, kGuid);
  const VcpBool flag(&owner_, kGuid);
  EXPECT_EQ(static_cast<double>(real), VcpReal::missing);
  // Reading as `missing` does not imply null: the record still holds a value, only one of another
  // type.
  EXPECT_FALSE(real.isNull());
  EXPECT_EQ(static_cast<int>(integer), VcpInteger::missing);
  EXPECT_FALSE(static_cast<bool>(flag));
  record_->Store(kGuid, fake::I4(5));
  const VcpString text(&owner_, kGuid);
  // The number 5 is not converted to "5"; a text property reads it as the null VString.
  EXPECT_EQ(static_cast<VString>(text).WValue(), nullptr);

  record_->Store(kGuid, fake::Null());
  EXPECT_TRUE(real.isNull());
}

TEST_F(PropertiesTest, ClearWritesAnEmptyValue) {
  VcpReal real(&owner_, kGuid);
  real = 1.0;
  real.clear();
  EXPECT_EQ(LastCall().operation, "SetValue");
  EXPECT_EQ(LastCall().arguments[0], "EMPTY");
  // An empty value counts as null, just like the stored null in the test above.
  EXPECT_TRUE(real.isNull());
}

TEST_F(PropertiesTest, UnitRowAsksTheRecordForThePropertysRow) {
  const VcpReal real(&owner_, kGuid);
  // The row given when the record has no answer to the method call.
  EXPECT_EQ(real.unitRow(), 99999999);
  record_->Answer(kUnitRowMethod, fake::I4(12));
  EXPECT_EQ(real.unitRow(), 12);
  EXPECT_EQ(LastCall().operation, "CallMethod");
  EXPECT_EQ(LastCall().name, kUnitRowMethod);
  // The property's GUID travels as the argument and tells the record which property is meant.
  EXPECT_EQ(LastCall().arguments, (std::vector<std::string>{std::string("BSTR:") + kGuid}));
}

TEST_F(PropertiesTest, WithoutRecordReadsMissingAndWritesNothing) {
  VcpReal real(&no_record_, kGuid);
  VcpInteger integer(&no_record_, kGuid);
  VcpBool flag(&no_record_, kGuid);
  VcpString text(&no_record_, kGuid);
  VcpCalcInputReal calc_input;
  calc_input.Initialize(&no_record_, kGuid);
  VcpReal unbound;

  // Three ways to be without a record: an owner that has none, no binding at all, and a view
  // inside a composite bound to such an owner. All must read alike.
  for (const VcpReal* r : {&real, &unbound, &calc_input.value}) {
    // The literal pins the number itself, which a comparison with `VcpReal::missing` would not.
    EXPECT_EQ(static_cast<double>(*r), 1e38);
    EXPECT_TRUE(r->isNull());
    EXPECT_EQ(r->unitRow(), 99999999);
  }
  EXPECT_EQ(static_cast<int>(integer), 99999999);
  EXPECT_TRUE(integer.isNull());
  EXPECT_FALSE(static_cast<bool>(flag));
  EXPECT_TRUE(flag.isNull());
  EXPECT_EQ(static_cast<VString>(text).WValue(), nullptr);
  EXPECT_EQ(static_cast<double>(calc_input.calculated), 1e38);
  EXPECT_TRUE(calc_input.input.isNull());

  // Without a record an assignment still yields the given value and raises nothing.
  EXPECT_EQ(real = 3.0, 3.0);
  EXPECT_EQ(unbound = 3.0, 3.0);
  EXPECT_EQ(integer = 4, 4);
  EXPECT_FALSE(flag = false);
  EXPECT_STREQ(text = "t", "t");
  EXPECT_EQ(calc_input.input = 5.0, 5.0);
  EXPECT_STREQ(real.FmAccessName().CValue(), "") << "the empty string, not the null string";
}

TEST_F(PropertiesTest, QualifiedViewsSendTheQualifierOnlyForQualifiedAccess) {
  VcpCalcInputReal calc_input;
  calc_input.Initialize(&owner_, kGuid);
  // Starts the log afresh, so that it holds only the accesses below.
  record_->ClearCalls();

  EXPECT_EQ(calc_input.calculated = 3.0, 3.0);
  EXPECT_EQ(LastCall().operation, "SetQualifiedValue");
  // A qualified access addresses its value by a path of two parts, the property's GUID and then
  // the qualifier.
  EXPECT_EQ(LastCall().path, (std::vector<std::string>{std::string("BSTR:") + kGuid, "BSTR:Calculated"}));
  EXPECT_EQ(LastCall().arguments[0], "R8:3");
  calc_input.input = 4.0;
  // The write to `input` in between must not disturb `calculated`: each qualifier has its own
  // slot.
  EXPECT_EQ(static_cast<double>(calc_input.calculated), 3.0);
  EXPECT_EQ(static_cast<double>(calc_input.input), 4.0);
  EXPECT_EQ(LastCall().path[1], "BSTR:Input");
  EXPECT_TRUE(calc_input.value.isNull()) << "the plain view is another slot of the same property";

  calc_input.calculated.clear();
  // `clear` on a qualified view is a plain write by GUID, and the qualifier is not sent.
  EXPECT_EQ(LastCall().operation, "SetValue");
  EXPECT_EQ(LastCall().name, kGuid);
  EXPECT_EQ(LastCall().arguments[0], "EMPTY");
  calc_input.value = 1.0;
  EXPECT_EQ(LastCall().name, kGuid);
  calc_input.calculated.unitRow();
  // `unitRow` leaves the qualifier out as well and passes the GUID alone.
  EXPECT_EQ(LastCall().arguments, (std::vector<std::string>{std::string("BSTR:") + kGuid}));
}

TEST_F(PropertiesTest, QualifiedAccessLetsFailuresPassWhilePlainAccessDropsThem) {
  VcpCalcInputReal calc_input;
  calc_input.Initialize(&owner_, kGuid);
  // From here on the record's calls fail. Reading, writing and isNull on a qualified view let the
  // error through, whereas `clear` and `unitRow` use plain access even there and drop it.
  record_->FailEverything();
  EXPECT_THROW((void)static_cast<double>(calc_input.calculated), _com_error);
  EXPECT_THROW(calc_input.input = 1.0, _com_error);
  EXPECT_THROW((void)calc_input.input.isNull(), _com_error);
  EXPECT_NO_THROW(calc_input.input.clear());
  EXPECT_EQ(calc_input.input.unitRow(), 99999999);
  // The plain view turns the same failure into the missing value.
  EXPECT_EQ(static_cast<double>(calc_input.value), 1e38);
  EXPECT_NO_THROW(calc_input.value = 2.0);
}

TEST_F(PropertiesTest, CopiedBindingsReachTheSourcesOwner) {
  VcpBaseRecord other(database_.MakeRecord(L"other"), true);
  const VcpReal source(&owner_, kGuid);
  // Starts with another owner and another GUID, so the write below can reach `record_` under
  // `kGuid` only if the assignment replaced both.
  VcpReal target(&other, "other-guid");
  VcpReal& result = (target = source);
  EXPECT_EQ(&result, &target);
  target = 6.0;
  EXPECT_EQ(record_->Stored(kGuid), "R8:6");
  const VcpReal copy(source);
  // The copy reads what was written through `target`, as both now reach the same property.
  EXPECT_EQ(static_cast<double>(copy), 6.0);
}

TEST_F(PropertiesTest, BindingGuidTextsAreCutOrEmpty) {
  const std::string long_guid(100, 'a');
  VcpReal cut(&owner_, long_guid.c_str());
  VcpReal none(&owner_, nullptr);
  cut = 1.0;
  // A binding keeps at most 63 characters of the GUID text, so 100 are cut; a normal one of 36
  // fits.
  EXPECT_EQ(LastCall().name, std::string(63, 'a'));
  none = 2.0;
  // A null GUID becomes the empty name, and the write is still sent.
  EXPECT_EQ(LastCall().name, "");
}

TEST_F(PropertiesTest, AccessNameIsTheDatabasesTextOrEmpty) {
  VcpReal real(&owner_, kGuid);
  EXPECT_STREQ(real.FmAccessName().CValue(), "");
  // FmAccessName calls the record's method of this name, so the answer has to be set under it.
  record_->Answer("606098A3-FB0E-49BB-9675-C406B3ECF2BD", fake::Text(L"PRES"));
  EXPECT_STREQ(real.FmAccessName().CValue(), "PRES");
  EXPECT_EQ(LastCall().arguments, (std::vector<std::string>{std::string("BSTR:") + kGuid}));
}

}  // namespace
