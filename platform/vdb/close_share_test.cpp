// Closing a data share that others still hold, the refusal of a simulator's
// case file, and the counted record identifiers of fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/vdb/errors.h"
#include "platform/vdb/key128.h"
#include "platform/vdb/test_support.h"

namespace pl::vdb::testing {
namespace {

class CloseShareTest : public EngineTest {
 protected:
  // Narrows the text left by the last failure so that the tests can search it with
  // std::string::find.
  std::string Description() { return pl::com::WideToNarrow(pl::com::TakeErrorDescription()); }
};

TEST_F(CloseShareTest, ClosingSavesDetachesAndRefusesLaterCalls) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> stream = Lookup(top.Get(), kTestStreamClass);
  // The value 2.5 is exact in binary, so the comparison after reopening can use plain equality.
  ASSERT_EQ(SetValue(stream.Get(), kReal, Var::Real(2.5)), S_OK);
  // Kept as text, since the record must be looked up again after its pointer has been released.
  const std::wstring id = Identifier(stream.Get());

  // The test has not saved since writing 2.5, so finding it in the reopened file shows that
  // closing saved it.
  ASSERT_EQ(CloseShare(top.Get()), S_OK);
  EXPECT_EQ(GetValue(stream.Get(), kReal).hr, kVdbRecordGone) << "the record's proxy reads nothing";
  EXPECT_NE(Description().find("closed"), std::string::npos);
  ComPtr<IVdbRecord> found;
  const UniqueBstr guid(id);
  EXPECT_EQ(top->Lookup(guid.Get(), found.Receive()), kVdbShareClosed);
  EXPECT_NE(Description().find("share.vds"), std::string::npos);
  EXPECT_EQ(top->GetTopRecord(found.Receive()), kVdbShareClosed);
  EXPECT_EQ(top->Save(), kVdbShareClosed);
  Description();
  EXPECT_EQ(CloseShare(top.Get()), S_OK) << "closing again changes nothing";
  // Both references go before the file is opened again, so the value below is read through newly
  // obtained interfaces.
  top = nullptr;
  stream = nullptr;

  ComPtr<IVdbTop> reopened;
  ASSERT_EQ(Open("share.vds", VdbOpenExisting, &reopened), S_OK);
  EXPECT_EQ(GetValue(Lookup(reopened.Get(), id).Get(), kReal).value.get().dblVal, 2.5) << "the change was saved";
}

TEST_F(CloseShareTest, OnlyTheEnginesTopsAreClosed) {
  EXPECT_EQ(CloseShare(nullptr), E_INVALIDARG);
  EXPECT_NE(Description().find("CloseShare"), std::string::npos);
}

TEST_F(CloseShareTest, ACaseFileIsNotOpenedAsADataShare) {
  // The second spelling checks that the extension is recognised whatever its letter case.
  for (const char* name : {"case.tlx", "CASE.TLX"}) {
    ComPtr<IVdbTop> top;
    EXPECT_EQ(Open(name, VdbOpenCreate, &top), kVdbCaseFileUnsupported) << name;
    EXPECT_NE(Description().find(name), std::string::npos) << name;
    // VdbOpenCreate may make a missing file, so the refusal has to come before anything is
    // written.
    EXPECT_FALSE(std::filesystem::exists(PathOf(name))) << name;
  }
}

TEST(DeterministicIdsTest, CountFromOneWhileInScopeAndNest) {
  const Key128 random = NewRandomKey();
  {
    const ScopedDeterministicIds counted;
    EXPECT_EQ(FormatKey(NewRandomKey()), L"00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(FormatKey(NewRandomKey()), L"00000000-0000-4000-8000-000000000002");
    {
      const ScopedDeterministicIds inner;
      EXPECT_EQ(FormatKey(NewRandomKey()), L"00000000-0000-4000-8000-000000000001");
    }
    // Counting goes on at 3, not 2 or 1: the inner scope had a count of its own and left the outer
    // one untouched.
    EXPECT_EQ(FormatKey(NewRandomKey()), L"00000000-0000-4000-8000-000000000003");
  }
  EXPECT_NE(NewRandomKey(), random);
  EXPECT_NE(FormatKey(NewRandomKey()).substr(0, 8), L"00000000");
}

}  // namespace
}  // namespace pl::vdb::testing
