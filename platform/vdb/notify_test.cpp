#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vdb/test_support.h"

namespace pl::vdb::testing {
namespace {

// What one callback saw: the count and, per notification, record, tag and change.
struct Delivery {
  LONG count = 0;
  std::vector<std::wstring> records;
  std::vector<std::wstring> tags;
  std::vector<VdbChangeType> types;
  std::vector<GUID> variables;
};
std::vector<Delivery> g_deliveries;

void Collect(IVdbNotificationHolder* holder) {
  Delivery delivery;
  EXPECT_EQ(holder->GetCount(&delivery.count), S_OK);
  pl::com::ScopedSafeArray list;
  ASSERT_EQ(holder->GetList(list.Receive()), S_OK);
  LONG upper = -1;
  SafeArrayGetUBound(list.Get(), 1, &upper);
  for (LONG index = 0; index <= upper; ++index) {
    ComPtr<IUnknown> element;
    ASSERT_EQ(SafeArrayGetElement(list.Get(), &index, element.Receive()), S_OK);
    ComPtr<IVdbNotification> notification = element.As<IVdbNotification>();
    ASSERT_TRUE(notification);
    ComPtr<IVdbRecord> record;
    ASSERT_EQ(notification->GetRecord(record.Receive()), S_OK);
    delivery.records.push_back(Identifier(record.Get()));
    Var tag;
    ASSERT_EQ(notification->GetTag(tag.out()), S_OK);
    Var text;
    ASSERT_EQ(VariantChangeType(text.out(), &tag.get(), 0, VT_BSTR), S_OK);
    delivery.tags.push_back(text.text());
    ComPtr<IVdbChange> change;
    ASSERT_EQ(notification->GetChange(change.Receive()), S_OK);
    VdbChangeType type{};
    GUID variable{};
    change->GetChangeType(&type);
    change->GetVariableGuid(&variable);
    delivery.types.push_back(type);
    delivery.variables.push_back(variable);
  }
  g_deliveries.push_back(std::move(delivery));
}

class NotifyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_deliveries.clear();
    top_ = Create();
    request_ = top_.As<IVdbNotifyRequest>();
    ASSERT_TRUE(request_);
    ASSERT_EQ(request_->Register(reinterpret_cast<std::intptr_t>(&Collect), registration_.Receive()), S_OK);
    feed_ = Lookup(top_.Get(), kTestStreamClass);
    product_ = Lookup(top_.Get(), kTestStreamClass);
    Watch(feed_.Get(), L"feed tag");
  }

  void Watch(IVdbRecord* record, std::wstring_view tag) {
    const Var tag_value = Var::Text(tag);
    VARIANT_BOOL added = VARIANT_FALSE;
    ASSERT_EQ(request_->AddWatch(registration_.Get(), record, tag_value.get(), &added), S_OK);
    EXPECT_EQ(added, VARIANT_TRUE);
  }

  ComPtr<IVdbTop> top_;
  ComPtr<IVdbNotifyRequest> request_;
  UniqueBstr registration_;
  ComPtr<IVdbRecord> feed_;
  ComPtr<IVdbRecord> product_;
};

TEST_F(NotifyTest, WriteToWatchedRecordCallsBackOnceWithTheTag) {
  ASSERT_EQ(SetValue(feed_.Get(), kReal, Var::Real(3.0)), S_OK);
  ASSERT_EQ(g_deliveries.size(), 1u);
  const Delivery& delivery = g_deliveries[0];
  EXPECT_EQ(delivery.count, 1);
  ASSERT_EQ(delivery.records.size(), 1u);
  EXPECT_EQ(delivery.records[0], Identifier(feed_.Get()));
  EXPECT_EQ(delivery.tags[0], L"feed tag");
  EXPECT_EQ(delivery.types[0], VdbChangeValue);
  EXPECT_EQ(delivery.variables[0], *pl::com::ParseGuid(std::wstring_view(kReal)));

  ASSERT_EQ(SetValue(product_.Get(), kReal, Var::Real(3.0)), S_OK);  // not watched
  EXPECT_EQ(g_deliveries.size(), 1u);
}

TEST_F(NotifyTest, HeldNotificationsArriveTogetherAtTheLastRelease) {
  Watch(product_.Get(), L"product tag");
  ASSERT_EQ(request_->Hold(), S_OK);
  ASSERT_EQ(request_->Hold(), S_OK);
  ASSERT_EQ(SetValue(feed_.Get(), kReal, Var::Real(1.0)), S_OK);
  ASSERT_EQ(SetValue(product_.Get(), kText, Var::Text(L"P")), S_OK);
  ASSERT_EQ(request_->ReleaseHold(), S_OK);
  EXPECT_TRUE(g_deliveries.empty());
  ASSERT_EQ(request_->ReleaseHold(), S_OK);
  ASSERT_EQ(g_deliveries.size(), 1u);
  EXPECT_EQ(g_deliveries[0].count, 2);
  EXPECT_EQ(g_deliveries[0].tags, (std::vector<std::wstring>{L"feed tag", L"product tag"}));
  EXPECT_TRUE(FAILED(request_->ReleaseHold()));
}

TEST_F(NotifyTest, DeletionIsToldAndUnregisteringStopsDelivery) {
  ASSERT_EQ(CallMethod(feed_.Get(), kDelete, {}).hr, S_OK);
  ASSERT_EQ(g_deliveries.size(), 1u);
  EXPECT_EQ(g_deliveries[0].types[0], VdbChangeDeleted);

  Watch(product_.Get(), L"product tag");
  ASSERT_EQ(request_->Unregister(registration_.Get()), S_OK);
  ASSERT_EQ(SetValue(product_.Get(), kReal, Var::Real(2.0)), S_OK);
  EXPECT_EQ(g_deliveries.size(), 1u);
  EXPECT_TRUE(FAILED(request_->Unregister(registration_.Get())));
  const Var tag = Var::Text(L"x");
  VARIANT_BOOL added = VARIANT_TRUE;
  EXPECT_TRUE(FAILED(request_->AddWatch(registration_.Get(), product_.Get(), tag.get(), &added)));
  EXPECT_EQ(added, VARIANT_FALSE);
}

}  // namespace
}  // namespace pl::vdb::testing
