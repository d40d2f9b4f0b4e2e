/*
 * Checks the notification wrappers and the watch request against hand-written COM fakes. A fake
 * holder gives out an array of fake notifications, each with a change, a tag and perhaps a record,
 * and the wrappers turn these into a list of their own; the request side is read from the log of
 * the fake top. The fakes are held by ComPtr and outlive the wrappers in their test, which matters
 * because the holder's element list owns nothing. Blocks inside the request tests end the
 * request's life, so that its unregistering is in the log before it is examined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/notify/VcpChange.h"
#include "runtime/notify/VcpNotification.h"
#include "runtime/notify/VcpNotificationHolder.h"
#include "runtime/notify/VcpNotifyRequest.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::com::ComObject;
using pl::com::ComPtr;
using pl::com::DispatchWithoutTypeInfo;
using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::FakeRecord;

using pl::runtime::testing::Text;

// With `fail` set, all five getters return E_FAIL. The type and location getters still write their
// output then, so a caller that ignores the HRESULT gets plausible values instead of an error.
class FakeChange : public ComObject<DispatchWithoutTypeInfo<IVdbChange>> {
 public:
  bool fail = false;
  HRESULT GetVariableName(BSTR* name) override { return Give(L"Temperature", name); }
  HRESULT GetVariableGuid(GUID* guid) override {
    if (fail) return E_FAIL;
    *guid = pl::com::GuidFromLiteral("06ab5b30-b04d-4277-a397-5bc860e70a8e");
    return S_OK;
  }
  HRESULT GetChangeType(VdbChangeType* type) override {
    *type = VdbChangeArray;
    return fail ? E_FAIL : S_OK;
  }
  HRESULT GetLocation(LONG* location) override {
    *location = 4;
    return fail ? E_FAIL : S_OK;
  }
  HRESULT GetDescription(BSTR* description) override { return Give(L"changed", description); }

 private:
  // Gives a new BSTR at each call, which the caller has to free; on failure `out` is not written.
  HRESULT Give(const wchar_t* text, BSTR* out) {
    if (fail) return E_FAIL;
    *out = SysAllocString(text);
    return S_OK;
  }
};

class FakeNotification : public ComObject<DispatchWithoutTypeInfo<IVdbNotification>> {
 public:
  FakeNotification(IVdbRecord* record, std::wstring tag) : record_(record), tag_(std::move(tag)) {
    change = ComPtr<FakeChange>::Adopt(new FakeChange);
  }
  ComPtr<FakeChange> change;
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetRecord(IVdbRecord** record) override {
    if (record_) record_->AddRef();
    *record = record_.Get();
    return S_OK;
  }
  HRESULT GetChange(IVdbChange** out) override {
    change->AddRef();
    *out = change.Get();
    return S_OK;
  }
  HRESULT GetTag(VARIANT* tag) override {
    *tag = pl::com::MakeBstrVariant(tag_);
    return S_OK;
  }

 private:
  ComPtr<IVdbRecord> record_;
  std::wstring tag_;
};

// Gives its list as a VT_UNKNOWN array; counts the fetches.
class FakeHolder : public ComObject<DispatchWithoutTypeInfo<IVdbNotificationHolder>> {
 public:
  std::vector<IUnknown*> elements;  // not owned: the test keeps them alive
  // Index of the first element; a list reader has to take it from the array rather than start at
  // 0.
  LONG lower_bound = 0;
  bool null_list = false;
  int fetches = 0;
  HRESULT GetCount(LONG* count) override {
    *count = static_cast<LONG>(elements.size());
    return S_OK;
  }
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetList(SAFEARRAY** list) override {
    ++fetches;
    *list = nullptr;
    if (null_list) return S_OK;
    *list = SafeArrayCreateVector(VT_UNKNOWN, lower_bound, static_cast<ULONG>(elements.size()));
    for (LONG i = 0; i < static_cast<LONG>(elements.size()); ++i) {
      // With a lower bound of 5 and three elements the indices run 5, 6, 7; SafeArrayPutElement
      // adds a reference to each object, which the array releases when destroyed.
      LONG index = lower_bound + i;
      SafeArrayPutElement(*list, &index, elements[static_cast<std::size_t>(i)]);
    }
    return S_OK;
  }
};

TEST(NotificationsTest, ChangeReadsItsFields) {
  auto change = ComPtr<FakeChange>::Adopt(new FakeChange);
  const VcpChange wrapped(change.Get());
  EXPECT_EQ(Text(wrapped.VariableName()), "Temperature");
  EXPECT_EQ(Text(wrapped.VariableGuid()), "{06AB5B30-B04D-4277-A397-5BC860E70A8E}");
  EXPECT_EQ(wrapped.Type(), VdbChangeArray);
  EXPECT_EQ(wrapped.Location(), 4);
  EXPECT_EQ(Text(wrapped.Description()), "changed");

  // Set after wrapping: the getters ask the change at each call, so the failure shows although the
  // same fields were read before.
  change->fail = true;
  EXPECT_THROW(wrapped.VariableName(), _com_error);
  EXPECT_THROW(wrapped.Location(), _com_error);

  const VcpChange none(nullptr);
  EXPECT_EQ(Text(none.VariableGuid()), "<null>");
  EXPECT_EQ(none.Location(), 0);
}

TEST(NotificationsTest, CopiedNotificationOutlivesItsSource) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"watched");
  auto notification = ComPtr<FakeNotification>::Adopt(new FakeNotification(record, L"tag-1"));
  auto source = std::make_unique<VcpNotification>(notification.Get());
  const VcpNotification copy(*source);
  VcpNotification assigned(nullptr);
  assigned = *source;
  const VcpChange* source_change = &source->Change();
  source.reset();
  EXPECT_NE(&copy.Change(), source_change);
  EXPECT_EQ(Text(copy.Change().VariableName()), "Temperature");
  EXPECT_EQ(Text(assigned.Tag()), "tag-1");

  // Record() returns a new wrapper that the caller deletes; it is not null even for a wrapper on
  // no notification, as the end of this test relies on.
  const std::unique_ptr<VcpBaseRecord> wrapped(copy.Record());
  EXPECT_EQ(wrapped->Record(), record);
  EXPECT_STREQ(wrapped->Guid(), "watched");

  const VcpNotification none(nullptr);
  EXPECT_EQ(std::unique_ptr<VcpBaseRecord>(none.Record())->Record(), nullptr);
  EXPECT_EQ(none.Change().Location(), 0);
  EXPECT_EQ(Text(none.Tag()), "<null>");
}

TEST(NotificationsTest, HolderFetchesItsListOnce) {
  FakeDatabase database;
  auto first = ComPtr<FakeNotification>::Adopt(new FakeNotification(database.MakeRecord(L"a"), L"one"));
  auto second = ComPtr<FakeNotification>::Adopt(new FakeNotification(nullptr, L"two"));
  // A VT_UNKNOWN array may hold any COM object, so building the list must cope with one that lacks
  // the notification interface; it keeps its place as an empty wrapper.
  auto stranger = ComPtr<FakeChange>::Adopt(new FakeChange);  // not a notification
  auto holder = ComPtr<FakeHolder>::Adopt(new FakeHolder);
  holder->lower_bound = 5;
  holder->elements = {first.Get(), stranger.Get(), second.Get()};

  VcpNotificationHolder wrapped(holder.Get());
  EXPECT_EQ(wrapped.NotificationCount(), 3);
  VcpNotification** list = wrapped.Notifications();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Text(list[0]->Tag()), "one");
  EXPECT_EQ(Text(list[1]->Tag()), "<null>") << "an element that is no notification";
  EXPECT_EQ(Text(list[2]->Tag()), "two");
  // Three elements give four entries: the null one ends the list, so it can be walked without the
  // count.
  EXPECT_EQ(list[3], nullptr);
  EXPECT_EQ(wrapped.Notifications(), list);
  EXPECT_EQ(holder->fetches, 1);

  VcpNotificationHolder other(holder.Get());
  other = wrapped;
  const VcpNotificationHolder& same = other;
  other = same;
  other.Notifications();
  EXPECT_EQ(holder->fetches, 2) << "an assigned holder fetches its own list";
  EXPECT_EQ(wrapped.Notifications(), list);
}

TEST(NotificationsTest, EmptyOrMissingListsGiveOneNullEntry) {
  auto holder = ComPtr<FakeHolder>::Adopt(new FakeHolder);
  VcpNotificationHolder empty(holder.Get());  // bounds 0 and -1
  VcpNotification** list = empty.Notifications();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(empty.Notifications(), list);
  EXPECT_EQ(holder->fetches, 1);

  holder->null_list = true;
  VcpNotificationHolder null_list(holder.Get());
  ASSERT_NE(null_list.Notifications(), nullptr);
  EXPECT_EQ(null_list.Notifications()[0], nullptr);

  // Without a holder the list itself is null, not a list with only the end entry, so callers must
  // test the pointer before walking it.
  VcpNotificationHolder none(nullptr);
  EXPECT_EQ(none.NotificationCount(), 0);
  EXPECT_EQ(none.Notifications(), nullptr);
}

TEST(NotificationsTest, FailingElementLeavesTheListUnfetchedAndUnlocked) {
  class FailingNotification : public ComObject<DispatchWithoutTypeInfo<IVdbNotification>> {
   public:
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT GetRecord(IVdbRecord**) override { return E_FAIL; }
    HRESULT GetChange(IVdbChange**) override { return E_FAIL; }
    HRESULT GetTag(VARIANT*) override { return E_FAIL; }
  };
  auto failing = ComPtr<FailingNotification>::Adopt(new FailingNotification);
  auto holder = ComPtr<FakeHolder>::Adopt(new FakeHolder);
  holder->elements = {failing.Get()};
  VcpNotificationHolder wrapped(holder.Get());
  EXPECT_THROW(wrapped.Notifications(), _com_error);
  // The failed attempt stores no partial list, so a second call fetches again and raises again;
  // hence two fetches.
  EXPECT_THROW(wrapped.Notifications(), _com_error) << "not marked fetched";
  EXPECT_EQ(holder->fetches, 2);
}

// Only the address of this function matters to the tests, which compare it with the callback the
// top was given.
void IgnoreNotifications(IVdbNotificationHolder*) {}

TEST(NotificationsTest, RequestRegistersWatchesAndUnregistersOnce) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"watched");
  const VcpBaseRecord wrapper(record, true);
  {
    VcpNotifyRequest request(database.top(), &IgnoreNotifications);
    EXPECT_EQ(database.top()->callback(), reinterpret_cast<std::intptr_t>(&IgnoreNotifications));
    request.AddNotify(const_cast<VcpBaseRecord*>(&wrapper), "tag");
    request.PushHoldNotifies();
    request.PopHoldNotifies();
  }
  // The registration that Register gave comes back in AddWatch and Unregister; the watched record
  // travels as VT_DISPATCH and the tag as VT_BSTR.
  EXPECT_EQ(database.top()->requests(),
            (std::vector<std::string>{"Register", "AddWatch:registration-1:DISPATCH:watched:BSTR:tag", "Hold",
                                      "ReleaseHold", "Unregister:registration-1"}));
}

TEST(NotificationsTest, RequestOnATopWithoutNotificationsDoesNothing) {
  FakeDatabase database;
  database.top()->RefuseNotifications();
  {
    VcpNotifyRequest request(database.top(), &IgnoreNotifications);
    // A null record is accepted here because nothing is registered, so the call ends without using
    // it.
    request.AddNotify(nullptr, "tag");
    request.PushHoldNotifies();
    request.PopHoldNotifies();
    VcpNotifyRequest no_top(nullptr, &IgnoreNotifications);
  }
  EXPECT_TRUE(database.top()->requests().empty());
}

TEST(NotificationsTest, RequestFailuresPassExceptWhenUnregistering) {
  FakeDatabase database;
  database.top()->Fail("Hold");
  // The request unregisters in its destructor, where an exception would end the program, so this
  // failure has to be swallowed.
  database.top()->Fail("Unregister");
  {
    VcpNotifyRequest request(database.top(), &IgnoreNotifications);
    EXPECT_THROW(request.PushHoldNotifies(), _com_error);
  }
  EXPECT_EQ(database.top()->requests().back(), "Unregister:registration-1");

  // Construction fails here, so no destructor runs and Register stays the last entry.
  database.top()->Fail("Register");
  EXPECT_THROW(VcpNotifyRequest(database.top(), &IgnoreNotifications), _com_error);
  EXPECT_EQ(database.top()->requests().back(), "Register") << "a failed registration is never unregistered";
}

}  // namespace
