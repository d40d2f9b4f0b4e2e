/*
 * Tests element ownership, bounds and locking through the public calls, together with the deep
 * copy of a variant that holds an array. CountedObject makes the release of the last reference
 * visible, because its destructor raises a counter that the test owns.
 */
#include "platform/com/safearray.h"

#include <gtest/gtest.h>

#include "platform/com/test_object.h"

namespace pl::com {
namespace {

using testing::CountedObject;

TEST(SafeArrayTest, DestroyReleasesElements) {
  int destroyed = 0;
  auto* object = new CountedObject(&destroyed);
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 3);
  ASSERT_NE(array, nullptr);

  VARIANT element;
  VariantInit(&element);
  element.vt = VT_DISPATCH;
  // The variant only borrows the object: no reference is added for it, and it is never cleared.
  element.pdispVal = object;
  LONG index = 0;
  ASSERT_EQ(SafeArrayPutElement(array, &index, &element), S_OK);  // the array takes its own reference
  VARIANT text = MakeBstrVariant(L"k");
  index = 1;
  ASSERT_EQ(SafeArrayPutElement(array, &index, &text), S_OK);
  VariantClear(&text);
  // One reference comes from `new` and one from the array's copy.
  EXPECT_EQ(object->References(), 2u);

  object->Release();
  EXPECT_EQ(destroyed, 0);
  // The array now holds the last reference, so destroying it must destroy the object.
  ASSERT_EQ(SafeArrayDestroy(array), S_OK);
  EXPECT_EQ(destroyed, 1);
}

TEST(SafeArrayTest, BoundsAndElementAccess) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  LONG lower = -1, upper = -1;
  EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);

  VARIANT value = MakeR8Variant(3.5);
  // Two elements from lower bound 0 make 1 the last valid index, so 2 is just past the end.
  LONG index = 2;
  EXPECT_EQ(SafeArrayPutElement(array, &index, &value), DISP_E_BADINDEX);
  index = 1;
  ASSERT_EQ(SafeArrayPutElement(array, &index, &value), S_OK);
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(SafeArrayGetElement(array, &index, &out), S_OK);
  EXPECT_EQ(out.vt, VT_R8);
  EXPECT_EQ(out.dblVal, 3.5);

  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  EXPECT_EQ(static_cast<VARIANT*>(data)[1].dblVal, 3.5);
  // The refused destroy leaves the array intact, so it can be unlocked and destroyed below.
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  ASSERT_EQ(SafeArrayUnaccessData(array), S_OK);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArrayTest, VariantCopyCopiesArraysDeeply) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 1);
  BSTR text = SysAllocString(L"abc");
  LONG index = 0;
  ASSERT_EQ(SafeArrayPutElement(array, &index, text), S_OK);
  SysFreeString(text);

  ScopedVariant source;
  // `source` takes over the array here. Each variant destroys its own array at the end of the
  // scope, so a shared pointer would be freed twice.
  source->vt = VT_ARRAY | VT_BSTR;
  source->parray = array;
  ScopedVariant copy;
  ASSERT_EQ(VariantCopy(copy.Get(), source.Get()), S_OK);
  ASSERT_NE(copy->parray, array);
  BSTR element = nullptr;
  ASSERT_EQ(SafeArrayGetElement(copy->parray, &index, &element), S_OK);
  EXPECT_EQ(BstrView(element), L"abc");
  SysFreeString(element);
}

}  // namespace
}  // namespace pl::com
