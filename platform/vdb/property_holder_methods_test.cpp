/*
 * Checks GetPropertySP through the same call path a client uses: values are appended to a holder's
 * keyed array and read back by property, substream and phase. SetUp creates the top object and the
 * holder before each test, and File and Get wrap the append and the lookup. The cases cover a hit,
 * several misses and refused arguments.
 */
#include <gtest/gtest.h>

#include "platform/vdb/test_support.h"

namespace pl::vdb::testing {
namespace {

constexpr wchar_t kGetPropertySP[] = L"9cb26b01-4333-414b-9679-e871223baeb1";
constexpr wchar_t kHolderValues[] = L"b604bbc7-c614-4d3b-a770-b8e207d5cd83";

class PropertyHolderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    top_ = Create();
    holder_ = Lookup(top_.Get(), kBaseClass);
  }

  // The entry goes in as key first, value second. A failed ASSERT here leaves only this helper;
  // the calling test runs on.
  void File(const wchar_t* key, double value) {
    const Var k = Var::Text(key);
    const Var v = Var::Real(value);
    ASSERT_EQ(CallArray(holder_.Get(), kHolderValues, kAppend, {&k, &v}).hr, S_OK);
  }

  CallResult Get(const wchar_t* property, const wchar_t* substream, const wchar_t* phase) {
    const Var p = Var::Text(property);
    const Var s = Var::Text(substream);
    const Var f = Var::Text(phase);
    // The last two arguments do not affect the answer, but the method refuses a call without them.
    const Var basis = Var::Text(L"");
    const Var reference = Var::Real(0.0);
    return CallMethod(holder_.Get(), kGetPropertySP, {&p, &s, &f, &basis, &reference});
  }

  ComPtr<IVdbTop> top_;
  ComPtr<IVdbRecord> holder_;
};

TEST_F(PropertyHolderTest, AnswersTheValueFiledUnderTheThreeWordsJoinedByBlanks) {
  EXPECT_EQ(Get(L"KMX", L"MIXED", L"VAPOR").value.vt(), VT_EMPTY) << "no array yet";
  File(L"KMX MIXED VAPOR", 0.025);
  // Near misses of the key, one with a doubled blank and one in lower case; both must stay apart
  // from the entry that holds 0.025.
  File(L"KMX  MIXED VAPOR", 1.0);
  File(L"kmx mixed vapor", 2.0);
  File(L"CPMX-M MIXED LIQUID", 0.0);

  const CallResult found = Get(L"KMX", L"MIXED", L"VAPOR");
  ASSERT_EQ(found.hr, S_OK);
  ASSERT_EQ(found.value.vt(), VT_R8);
  EXPECT_EQ(found.value.get().dblVal, 0.025);
  const CallResult zero = Get(L"CPMX-M", L"MIXED", L"LIQUID");
  ASSERT_EQ(zero.value.vt(), VT_R8) << "a stored 0 is a value";
  EXPECT_EQ(zero.value.get().dblVal, 0.0);

  const CallResult other_phase = Get(L"KMX", L"MIXED", L"LIQUID");
  EXPECT_EQ(other_phase.hr, S_OK);
  EXPECT_EQ(other_phase.value.vt(), VT_EMPTY);
  EXPECT_EQ(Get(L"KMX", L"mixed", L"VAPOR").value.vt(), VT_EMPTY) << "keys compare exactly";
}

TEST_F(PropertyHolderTest, RefusesAWrongArgumentCountOrANonTextKeyWord) {
  const Var p = Var::Text(L"KMX");
  const Var number = Var::Real(1.0);
  EXPECT_EQ(CallMethod(holder_.Get(), kGetPropertySP, {&p, &p, &p}).hr, E_INVALIDARG);
  EXPECT_FALSE(SUCCEEDED(CallMethod(holder_.Get(), kGetPropertySP, {&p, &number, &p, &p, &number}).hr));
}

}  // namespace
}  // namespace pl::vdb::testing
