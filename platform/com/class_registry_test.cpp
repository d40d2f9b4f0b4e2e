/*
 * Tests creation through the class registry, the hand-over of error descriptions to exceptions,
 * and reference counting through ComPtr. Counted objects report their destruction through an
 * integer, which shows whether references were balanced.
 */
#include "platform/com/class_registry.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/com/com_ptr.h"
#include "platform/com/test_object.h"

namespace pl::com {
namespace {

int destroyed_by_factory = 0;

// QueryInterface adds the caller's reference and Release drops the one from creation. If the
// interface is refused, that Release destroys the object.
HRESULT MakeCounted(REFIID iid, void** object) {
  auto* created = new testing::CountedObject(&destroyed_by_factory);
  const HRESULT hr = created->QueryInterface(iid, object);
  created->Release();
  return hr;
}

TEST(ClassRegistryTest, CreatesRegisteredClassesOnly) {
  const CLSID clsid = GuidFromLiteral("0b9b1b1e-0000-4000-8000-000000000001");
  ComPtr<IDispatch> object;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IidOf<IDispatch>(),
                             reinterpret_cast<void**>(object.Receive())),
            REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(object);

  RegisterClass(clsid, L"Test.Counted.1", &MakeCounted);
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IidOf<IDispatch>(),
                             reinterpret_cast<void**>(object.Receive())),
            S_OK);
  ASSERT_TRUE(object);

  void* aggregated = nullptr;
  // The outer object is refused before the lookup, so the factory does not run and the destruction
  // count stays unaffected.
  EXPECT_EQ(CoCreateInstance(clsid, object.Get(), CLSCTX_INPROC_SERVER, IidOf<IUnknown>(), &aggregated),
            CLASS_E_NOAGGREGATION);

  CLSID found{};
  // The lower-case name must find the mixed-case registration.
  EXPECT_EQ(CLSIDFromProgID(L"test.counted.1", &found), S_OK);
  EXPECT_EQ(found, clsid);

  // Drops the only reference, so the count must be read after this.
  object.Reset();
  EXPECT_EQ(destroyed_by_factory, 1);
  UnregisterClass(clsid);
}

TEST(ComErrorTest, CarriesCodeAndPendingDescription) {
  SetErrorDescription(L"record not found");
  try {
    ThrowIfFailed(E_INVALIDARG);
    FAIL();
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_INVALIDARG);
    EXPECT_EQ(error.Description(), L"record not found");
    EXPECT_STREQ(error.what(), "record not found");
  }
  // S_FALSE is 1, a success code, so nothing is thrown.
  EXPECT_NO_THROW(ThrowIfFailed(S_FALSE));
  // Throwing already took the description, so none is left for a later error.
  EXPECT_TRUE(TakeErrorDescription().empty());
}

TEST(ComObjectTest, QueryInterfaceFollowsTheInterfaceChain) {
  int destroyed = 0;
  auto* object = new testing::CountedObject(&destroyed);
  // Adopt takes over the creation reference without adding one; As then obtains a second, giving
  // the 2 expected below.
  ComPtr<IDispatch> dispatch = ComPtr<IDispatch>::Adopt(object);
  ComPtr<IUnknown> unknown = dispatch.As<IUnknown>();
  ASSERT_TRUE(unknown);
  EXPECT_EQ(object->References(), 2u);
  // Starts non-null so that the test can see QueryInterface clear it on failure.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(object->QueryInterface(GuidFromLiteral("11111111-2222-3333-4444-555555555555"), &none),
            E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  unknown.Reset();
  dispatch.Reset();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace pl::com
