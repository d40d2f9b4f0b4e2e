/*
 * Checks the rules VString keeps between its shared wide text and its own narrow copy. The tests
 * often call CValue before a change, so that a narrow copy already exists and a stale one would be
 * noticed. They also pin down the unusual assignment results and the difference between null and
 * empty.
 */
#include "runtime/core/VString.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>

namespace {

TEST(VStringTest, NullAndEmptyStringsDiffer) {
  VString by_default;
  // The cast picks the constructor for narrow text; a bare nullptr would fit the VARIANT
  // constructor equally well.
  VString from_null(static_cast<const char*>(nullptr));
  EXPECT_EQ(by_default.CValue(), nullptr);
  EXPECT_EQ(by_default.WValue(), nullptr);
  EXPECT_EQ(from_null.CValue(), nullptr);
  EXPECT_EQ(from_null.WValue(), nullptr);

  VString empty("");
  ASSERT_NE(empty.WValue(), nullptr);
  EXPECT_EQ(SysStringLen(empty.WValue()), 0u);
  ASSERT_NE(empty.CValue(), nullptr);
  EXPECT_STREQ(empty.CValue(), "");
}

TEST(VStringTest, ConvertsBothWaysThroughUtf8) {
  VString text("Zürich €");
  EXPECT_STREQ(text.WValue(), L"Zürich €");
  EXPECT_STREQ(text.CValue(), "Zürich €");
  // The cast runs the conversion operator, which must return the buffer built by the line above.
  EXPECT_EQ(text.CValue(), static_cast<char*>(text)) << "later calls give the same buffer";
}

TEST(VStringTest, CopyHasItsOwnNarrowCopyAndSharesTheText) {
  auto source = std::make_unique<VString>("shared");
  char* source_narrow = source->CValue();
  VString copy(*source);
  EXPECT_EQ(copy.WValue(), source->WValue());
  EXPECT_NE(copy.CValue(), source_narrow);
  // With the source gone, the copy's share alone keeps the BSTR alive.
  source.reset();
  EXPECT_STREQ(copy.WValue(), L"shared");
  EXPECT_STREQ(copy.CValue(), "shared");
}

TEST(VStringTest, AssignmentReturnsTheSourceAndSelfAssignmentKeepsTheText) {
  VString source("from");
  // Builds the narrow copy first, so the assignment has one to duplicate and the buffers can be
  // compared.
  source.CValue();
  VString target("to");
  const VString& result = (target = source);
  EXPECT_EQ(&result, &source);
  EXPECT_STREQ(target.CValue(), "from");
  EXPECT_NE(target.CValue(), source.CValue());

  const VString& same = target;
  target = same;
  EXPECT_STREQ(target.CValue(), "from");
}

TEST(VStringTest, VariantAssignmentRebuildsTheNarrowCopy) {
  VString text("before");
  EXPECT_STREQ(text.CValue(), "before");
  pl::com::ScopedVariant value;
  *value.Get() = pl::com::MakeBstrVariant(L"after");
  const VARIANT* given = value.Get();
  // The assignment yields the pointer it was given, not the string.
  EXPECT_EQ(text = given, given);
  EXPECT_STREQ(text.CValue(), "after");
  EXPECT_NE(text.WValue(), value->bstrVal) << "a copy, not the VARIANT's own text";
  EXPECT_EQ(value->vt, VT_BSTR);

  text = static_cast<const VARIANT*>(nullptr);
  EXPECT_EQ(text.WValue(), nullptr);
}

TEST(VStringTest, NonTextVariantsGiveTheNullString) {
  VARIANT number = pl::com::MakeI4Variant(42);
  VARIANT null_text;
  VariantInit(&null_text);
  null_text.vt = VT_BSTR;
  // Three ways to have no text: another type, a VT_BSTR without a BSTR, and no VARIANT at all.
  const VARIANT* values[] = {&number, &null_text, nullptr};
  for (const VARIANT* value : values) {
    VString constructed(value);
    EXPECT_EQ(constructed.WValue(), nullptr);
    VString assigned("x");
    assigned = value;
    EXPECT_EQ(assigned.CValue(), nullptr);
  }
}

TEST(VStringTest, InitMakesTheNullString) {
  VString text("something");
  text.CValue();
  text.Init();
  EXPECT_EQ(text.WValue(), nullptr);
  EXPECT_EQ(text.CValue(), nullptr);

  alignas(VString) unsigned char storage[sizeof(VString)];
  auto* raw = reinterpret_cast<VString*>(storage);
  raw->InitBeforeConstruction();
  EXPECT_EQ(raw->WValue(), nullptr);
  // The byte array does not destroy the string placed in it, so the test does.
  raw->~VString();
}

}  // namespace
