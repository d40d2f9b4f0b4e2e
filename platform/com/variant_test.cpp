/*
 * Checks what copying, clearing and converting a variant give, and what the target holds after a
 * refusal. Values that own a string or an interface sit in a ScopedVariant, which lets them go at
 * the end of its scope; plain VARIANTs carry scalars and refused types. CountedObject reports its
 * end through an int, so a test sees when the last reference goes.
 */
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/com/safearray.h"
#include "platform/com/test_object.h"

namespace pl::com {
namespace {

using testing::CountedObject;

TEST(VariantTest, CopyIsDeepForTextAndCountsInterfaces) {
  int destroyed = 0;
  auto* object = new CountedObject(&destroyed);

  ScopedVariant text;
  *text.Get() = MakeBstrVariant(L"stream 1");
  ScopedVariant text_copy;
  ASSERT_EQ(VariantCopy(text_copy.Get(), text.Get()), S_OK);
  // Each holder frees its own string, so a shared pointer would be freed twice.
  EXPECT_NE(text_copy->bstrVal, text->bstrVal);
  EXPECT_EQ(BstrView(text_copy->bstrVal), L"stream 1");

  {
    ScopedVariant holder;
    holder->vt = VT_DISPATCH;
    holder->pdispVal = object;  // adopts the creation reference
    ScopedVariant copy;
    ASSERT_EQ(VariantCopy(copy.Get(), holder.Get()), S_OK);
    // One reference from creation and one added by the copy.
    EXPECT_EQ(object->References(), 2u);
    ASSERT_EQ(VariantClear(copy.Get()), S_OK);
    EXPECT_EQ(copy->vt, VT_EMPTY);
    EXPECT_EQ(object->References(), 1u);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(VariantTest, CopyClearsTheTargetFirst) {
  int destroyed = 0;
  ScopedVariant target;
  target->vt = VT_UNKNOWN;
  target->punkVal = new CountedObject(&destroyed);
  ScopedVariant source;
  *source.Get() = MakeI4Variant(42);
  ASSERT_EQ(VariantCopy(target.Get(), source.Get()), S_OK);
  // The target is still alive here, so the copy itself released the old object.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(target->vt, VT_I4);
  EXPECT_EQ(target->lVal, 42);
}

TEST(VariantTest, BadTypeIsRefusedAndLeavesTheTargetEmpty) {
  VARIANT bad;
  VariantInit(&bad);
  bad.vt = 0x77;
  ScopedVariant target;
  *target.Get() = MakeBstrVariant(L"old");
  // The old string is gone even though the copy is refused.
  EXPECT_EQ(VariantCopy(target.Get(), &bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(target->vt, VT_EMPTY);
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  bad.vt = VT_VARIANT;  // only valid by reference or in an array
  EXPECT_EQ(VariantCopy(target.Get(), &bad), DISP_E_BADVARTYPE);
}

TEST(VariantTest, ChangesTypeToText) {
  struct Case {
    VARIANT value;
    std::uint16_t flags;
    const wchar_t* text;
  };
  VARIANT flag;
  VariantInit(&flag);
  flag.vt = VT_BOOL;
  // Not VARIANT_TRUE, which is -1: a nonzero flag still converts to "-1" or "True", not "1".
  flag.boolVal = 1;
  VARIANT small;
  VariantInit(&small);
  small.vt = VT_I2;
  small.iVal = -7;
  VARIANT empty;
  VariantInit(&empty);
  const Case cases[] = {
      {MakeI4Variant(12345), 0, L"12345"}, {MakeR8Variant(2.5), 0, L"2.5"},
      {MakeR8Variant(1e38), 0, L"1E+38"},  {small, 0, L"-7"},
      {flag, VARIANT_ALPHABOOL, L"True"},  {flag, 0, L"-1"},
      {empty, 0, L""},
  };
  for (const Case& c : cases) {
    ScopedVariant text;
    ASSERT_EQ(VariantChangeType(text.Get(), &c.value, c.flags, VT_BSTR), S_OK) << c.text;
    EXPECT_EQ(text->vt, VT_BSTR);
    EXPECT_EQ(BstrView(text->bstrVal), c.text);
  }

  ScopedVariant in_place;
  *in_place.Get() = MakeI4Variant(9);
  // Source and target are one variant, so the number must be read before the text replaces it.
  ASSERT_EQ(VariantChangeType(in_place.Get(), in_place.Get(), 0, VT_BSTR), S_OK);
  EXPECT_EQ(BstrView(in_place->bstrVal), L"9");

  VARIANT null_value;
  VariantInit(&null_value);
  null_value.vt = VT_NULL;
  ScopedVariant out;
  // VT_NULL has no text form, unlike VT_EMPTY, which gives "".
  EXPECT_EQ(VariantChangeType(out.Get(), &null_value, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
}

}  // namespace
}  // namespace pl::com
