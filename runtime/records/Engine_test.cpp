// The record layer end to end on the real object database engine.
#include "platform/vdb/engine.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/fs/test_files.h"
#include "runtime/notify/VcpNotificationHolder.h"
#include "runtime/notify/VcpNotifyRequest.h"
#include "runtime/records/TopRecordRead.h"
#include "runtime/records/VcpFactory.h"
#include "runtime/records/VcpTestStreamInherit.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::com::ComPtr;

using pl::runtime::testing::Text;

// Each test gets a new database file in its temporary directory, opened through a manager of the
// registered engine. The tests make and find their records through `top_`.
class EngineTest : public pl::fs::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    pl::vdb::RegisterEngine();
    // Manager hands over a reference that the caller must release, so the pointer adopts it and
    // adds none.
    manager_ = ComPtr<IVdbManager>::Adopt(VcpFactory::Manager());
    ASSERT_TRUE(manager_);
    const pl::com::UniqueBstr path(pl::com::NarrowToWide(At("case.vds")));
    ASSERT_EQ(manager_->Open(path.Get(), VdbOpenCreate, top_.Receive()), S_OK);
  }
  // The top goes before the manager that opened it.
  void TearDown() override {
    top_.Reset();
    manager_.Reset();
  }

  ComPtr<IVdbManager> manager_;
  ComPtr<IVdbTop> top_;
};

// The factory looks for the engine at each call: null while it is unregistered, a manager again
// once it is back. The fixture's manager is still alive, so a count of 0 after one Release shows
// that the second call made a separate object with a single reference.
TEST_F(EngineTest, FactoryGivesNoManagerWithoutTheEngine) {
  pl::vdb::UnregisterEngine();
  EXPECT_EQ(VcpFactory::Manager(), nullptr);
  pl::vdb::RegisterEngine();
  IVdbManager* manager = VcpFactory::Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Release(), 0u);
}

TEST_F(EngineTest, TypedPropertiesRoundTrip) {
  VcpTestStream stream = VcpTestStream::Create(top_.Get());
  ASSERT_NE(stream.Record(), nullptr);
  // 32 hexadecimal digits and 4 hyphens, so the text carries no braces.
  EXPECT_EQ(std::string(stream.Guid()).size(), 36u);
  EXPECT_TRUE(stream.realValue.isNull());
  stream.realValue = 3.5;
  stream.integerValue = 42;
  stream.flagValue = true;
  stream.textValue = "Zürich";
  // Both writes use the same property GUID and differ in the qualifier alone. The unequal numbers
  // would expose one overwriting the other.
  stream.calcInputValue.calculated = 7.0;
  stream.calcInputValue.input = 8.0;
  EXPECT_EQ(static_cast<double>(stream.realValue), 3.5);
  EXPECT_EQ(static_cast<int>(stream.integerValue), 42);
  EXPECT_TRUE(static_cast<bool>(stream.flagValue));
  EXPECT_EQ(Text(stream.textValue), "Zürich");
  EXPECT_EQ(static_cast<double>(stream.calcInputValue.calculated), 7.0);
  EXPECT_EQ(static_cast<double>(stream.calcInputValue.input), 8.0);
  stream.realValue.clear();
  EXPECT_TRUE(stream.realValue.isNull());

  // Looking the record up by its GUID text gives the same record pointer, so this second proxy
  // sees the 42 written through the first.
  const VcpTestStream found(top_.Get(), stream.Guid());
  EXPECT_EQ(found.Record(), stream.Record());
  EXPECT_EQ(static_cast<int>(found.integerValue), 42);
}

// Bindings reach the engine's records by the parsed GUID; failures there are
// dropped as on the text route, leave no description behind and leave the
// floating-point flags clear. A binding to text that is no GUID goes the text
// route and is refused by the engine like any caller's.
TEST_F(EngineTest, KeyedReadsAndWritesBehaveAsTheTextRoute) {
  VcpTestStream stream = VcpTestStream::Create(top_.Get());
  stream.realValue = 2.5;
  // This is the GUID that realValue is bound to, passed as text: both routes must reach the same
  // stored 2.5.
  VARIANT by_text = stream.GetValue("af848d7d-586a-4438-9cf5-4f9dc2bdf7be", nullptr);
  EXPECT_EQ(by_text.vt, VT_R8);
  EXPECT_EQ(by_text.dblVal, 2.5);

  VcpReal not_a_guid(&stream, "not a guid");
  // The flags are raised first so that a zero afterwards proves that the operations cleared them,
  // not just that nothing had set them.
  std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
  not_a_guid = 1.0;
  EXPECT_EQ(static_cast<double>(not_a_guid), VcpReal::missing);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(pl::com::TakeErrorDescription(), L"");

  // The copy holds its own reference. Delete takes the record from `stream` but not from `kept`,
  // whose reads and writes therefore still go to the deleted record and fail there.
  VcpTestStream kept(stream);
  stream.Delete();
  std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
  EXPECT_EQ(static_cast<double>(kept.realValue), VcpReal::missing);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(pl::com::TakeErrorDescription(), L"");
  std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
  EXPECT_NO_THROW(kept.realValue = 3.0);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(pl::com::TakeErrorDescription(), L"");
  // A failed read counts as nothing stored, so isNull cannot tell it from a property that was
  // cleared.
  EXPECT_TRUE(kept.integerValue.isNull());
}

TEST_F(EngineTest, ReferencesAndReturnedRecordsKeepTheBalance) {
  VcpTestStream owner = VcpTestStream::Create(top_.Get());
  const VcpTestStreamInherit target = VcpTestStreamInherit::Create(top_.Get());
  owner.connectedStream = target;
  // The baseline is taken after the write, so whatever the stored reference holds is already in
  // it. Each of the two proxies below then adds one, and both give it back at the end of their
  // scope.
  const int stored = VcpBaseRecord::CurrentRefCount(target.Record());
  {
    VcpTestStream once = owner.connectedStream;
    VcpTestStream twice = owner.connectedStream;
    EXPECT_EQ(once.Record(), target.Record());
    EXPECT_STREQ(twice.Guid(), target.Guid());
    EXPECT_EQ(VcpBaseRecord::CurrentRefCount(target.Record()), stored + 2);
  }
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(target.Record()), stored);

  owner.SetConnectedStream(target);
  // A new baseline, because the method call may have changed the count. The proxy returned on the
  // next line dies with its expression and must leave the count as it was.
  const int connected = VcpBaseRecord::CurrentRefCount(target.Record());
  EXPECT_EQ(owner.GetConnectedStream().Record(), target.Record());
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(target.Record()), connected);
  owner.connectedStream = VcpNullRecord();
  EXPECT_EQ(static_cast<VcpTestStream>(owner.connectedStream).Record(), nullptr);
}

TEST_F(EngineTest, ReflectionAndTestStreamMethods) {
  VcpTestStreamInherit stream = VcpTestStreamInherit::Create(top_.Get());
  EXPECT_TRUE(stream.CanCastTo("VcpTestStream"));
  EXPECT_NE(Text(stream.ObjectType()), "");
  EXPECT_GT(stream.NumberOfVariables(), 0);
  stream.SetPressure(2.5);
  EXPECT_EQ(stream.GetPressure(), 2.5);
  // The binding and the lookup by GUID text must name the same row.
  EXPECT_EQ(stream.realValue.unitRow(), stream.UnitRow("af848d7d-586a-4438-9cf5-4f9dc2bdf7be"));

  stream.Delete();
  // Delete drops the record but keeps the GUID text, which is what lets the next lines look for
  // the deleted record and find none.
  EXPECT_EQ(stream.Record(), nullptr);
  EXPECT_EQ(std::string(stream.Guid()).size(), 36u);
  const VcpTestStream gone(top_.Get(), stream.Guid());
  EXPECT_EQ(gone.Record(), nullptr);
}

TEST_F(EngineTest, TopRecordAndAssignment) {
  const ComPtr<IVdbRecord> top_record = pl::runtime::ReadTopRecord(top_.Get());
  ASSERT_TRUE(top_record);
  // `true` makes the proxy take a reference of its own, beside the one that `top_record` releases.
  const VcpBase wrapped(top_record.Get(), true);
  EXPECT_NE(std::string(wrapped.Guid()), "");

  VcpTestStream a = VcpTestStream::Create(top_.Get());
  {
    // `b` is destroyed before the writes below. Had the assignment copied its bindings as well,
    // the members of `a` would point to a dead owner.
    const VcpTestStream b = VcpTestStream::Create(top_.Get());
    a = b;
  }
  a.realValue = 1.25;
  a.calcInputValue.input = 2.25;
  EXPECT_EQ(static_cast<double>(a.realValue), 1.25);
  EXPECT_EQ(static_cast<double>(a.calcInputValue.input), 2.25);
}

// Collect receives nothing but the holder, so its results have to go to a variable outside it. The
// test clears it before use.
std::vector<std::string> delivered;

// The array of notifications ends with a null pointer. Each entry becomes its tag, a space and the
// GUID of the changed variable.
void Collect(IVdbNotificationHolder* holder) {
  VcpNotificationHolder notifications(holder);
  for (VcpNotification** entry = notifications.Notifications(); *entry != nullptr; ++entry) {
    delivered.push_back(Text((*entry)->Tag()) + " " + Text((*entry)->Change().VariableGuid()));
  }
}

TEST_F(EngineTest, NotificationsReachTheCallback) {
  delivered.clear();
  VcpTestStream stream = VcpTestStream::Create(top_.Get());
  {
    // The registration lasts as long as this object: the write after its scope is no longer
    // delivered.
    VcpNotifyRequest request(top_.Get(), &Collect);
    request.AddNotify(&stream, "watched");
    // Until the matching pop, changes are kept back and not lost: the write of 1.0 arrives when
    // the hold ends.
    request.PushHoldNotifies();
    stream.realValue = 1.0;
    EXPECT_TRUE(delivered.empty()) << "held";
    request.PopHoldNotifies();
  }
  ASSERT_EQ(delivered.size(), 1u);
  // The engine reports the GUID in capitals and braces, unlike the text used for the binding, so
  // the two cannot be compared as plain strings.
  EXPECT_EQ(delivered[0], "watched {AF848D7D-586A-4438-9CF5-4F9DC2BDF7BE}");
  stream.realValue = 2.0;
  EXPECT_EQ(delivered.size(), 1u) << "unregistered";
}

}  // namespace
