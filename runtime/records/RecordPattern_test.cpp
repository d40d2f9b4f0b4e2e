// The pattern every record class follows: construction, copies, conversions,
// assignment, Create and Empty, reference members and reference balance.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/records/TopRecordRead.h"
#include "runtime/records/VcpBase.h"
#include "runtime/records/VcpDataMover.h"
#include "runtime/records/VcpSynchronizer.h"
#include "runtime/records/VcpTestStream.h"
#include "runtime/records/VcpTestStreamInherit.h"
#include "runtime/testing/FakeDatabase.h"

namespace {

using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::FakeRecord;
namespace fake = pl::runtime::testing;

constexpr char kTestStreamClass[] = "C207F388-5BE1-4AA2-AD7C-357A0731FA7F";
// The property GUID of connectedStream, used to look into the fake record directly.
constexpr char kReferenceGuid[] = "ec6cf705-aba0-4a1b-b4ae-8d549587faca";
constexpr char kRealGuid[] = "af848d7d-586a-4438-9cf5-4f9dc2bdf7be";
// One GUID for `value`, `calculated` and `input` of calcInputValue; the last two are stored under
// a qualifier.
constexpr char kCalcInputGuid[] = "db0b17a3-4e13-4b5f-b4f2-b18b6bd0f59d";

// A minimal top record class: the way the generated one builds its Create.
class TopRecordStandIn : public VcpBase {
 public:
  TopRecordStandIn(IVdbRecord* record, bool add_ref) : VcpBase(record, add_ref) {}
  // The local pointer owns the reference that the read returned, and the proxy takes a second one
  // through `true`. On return the pointer gives up its own, so the proxy's remains. A null top, or
  // a top without record, leads to a proxy without record.
  static TopRecordStandIn Create(IVdbTop* top) {
    const pl::com::ComPtr<IVdbRecord> record = pl::runtime::ReadTopRecord(top);
    return TopRecordStandIn(record.Get(), true);
  }
};

// Reads a binding's owner and GUID text.
struct BindingProbe : VcpVariableBase {
  // Copying a binding carries owner and GUID over unchanged, so the probe answers for the
  // original. The using declarations open the two accessors to the tests.
  explicit BindingProbe(const VcpVariableBase& binding) : VcpVariableBase(binding) {}
  using VcpVariableBase::Owner;
  using VcpVariableBase::PropertyGuid;
};

// The probe is a temporary, but the pointer leads to the owner itself and stays usable as long as
// that object lives.
const VcpBaseRecord* OwnerOf(const VcpVariableBase& binding) { return BindingProbe(binding).Owner(); }

class RecordPatternTest : public ::testing::Test {
 protected:
  // Must stay the first member: the two initialisers below call it, and members are initialised in
  // declaration order.
  FakeDatabase database_;
  FakeRecord* first_ = database_.MakeRecord(L"first");
  FakeRecord* second_ = database_.MakeRecord(L"second");
};

TEST_F(RecordPatternTest, EveryMemberIsBoundToItsOwnObjectInDeclarationOrder) {
  VcpTestStreamInherit stream(first_, true);
  // This array and `guids` are matched by index and have 14 entries each. The three calcInputValue
  // members are at 10, 11 and 12, all with kCalcInputGuid. A member added here needs its GUID at
  // the same place, as the loop runs to the length of this array.
  const VcpVariableBase* members[] = {&stream.realValue,      &stream.integerValue,   &stream.flagValue,
                                      &stream.textValue,      &stream.connectedStream, &stream.integersByName,
                                      &stream.textsByName,    &stream.realsByName,     &stream.streamsByName,
                                      &stream.secondRealValue, &stream.calcInputValue.value,
                                      &stream.calcInputValue.calculated, &stream.calcInputValue.input,
                                      &stream.realList};
  const char* guids[] = {
      "af848d7d-586a-4438-9cf5-4f9dc2bdf7be", "0998552d-31cf-4a22-80a5-d0f6a183b4c9",
      "03ead80e-6abe-4c03-9e32-ecd1ddff1b60", "e6bba5e6-4cd2-432c-9366-9ac9574e9752",
      "ec6cf705-aba0-4a1b-b4ae-8d549587faca", "333dcd8d-fc3a-406d-8f10-dea8e75d7ea7",
      "557b78b2-d1d8-48bd-a576-63641513cea5", "9da2dc47-c351-4fba-a825-b04f8491aaa9",
      "7c2c6db8-4ea6-4198-b899-3b7d7b04946b", "c76e255a-ab1f-435a-a8d6-a94a263cd438",
      kCalcInputGuid, kCalcInputGuid, kCalcInputGuid, "2cf7ad59-c2d6-4b00-8472-1bf86d6e7304"};
  for (std::size_t i = 0; i < std::size(members); ++i) {
    // The owner must be the complete object under test, since members reach their record through
    // it.
    EXPECT_EQ(OwnerOf(*members[i]), &stream) << i;
    EXPECT_STREQ(BindingProbe(*members[i]).PropertyGuid(), guids[i]) << i;
  }
}

TEST_F(RecordPatternTest, ConstructorsFromATopMakeOrFindRecords) {
  // The classes made below are announced to the fake top first, five in number for the five Create
  // calls.
  database_.top()->KnowClass(kTestStreamClass);
  database_.top()->KnowClass("F46A5C18-C272-4101-BCF1-BAB8213197C8");
  database_.top()->KnowClass("BBBB9796-3B88-465E-B815-33371D7E9320");
  database_.top()->KnowClass("05019012-6EA9-44BD-97FE-BF69232C3E87");
  database_.top()->KnowClass("04EFB39B-F3E2-451F-8D03-914319B89772");
  // Ties a GUID text to an existing record, for the lookup further down.
  database_.top()->Know("first-guid", first_);

  const VcpTestStream made = VcpTestStream::Create(database_.top());
  EXPECT_NE(made.Record(), nullptr);
  EXPECT_NE(VcpDataMover::Create(database_.top()).Record(), nullptr);
  EXPECT_NE(VcpSynchronizer::Create(database_.top()).Record(), nullptr);
  EXPECT_NE(VcpTestStreamInherit::Create(database_.top()).Record(), nullptr);
  EXPECT_NE(VcpBase::Create(database_.top()).Record(), nullptr);
  // One record for each of the five Create calls; a constructor that made an extra one would show
  // here.
  EXPECT_EQ(database_.top()->created().size(), 5u);

  const VcpTestStream found(database_.top(), "first-guid");
  EXPECT_EQ(found.Record(), first_);
  // A null top is no failure: the result is a proxy without record.
  EXPECT_EQ(VcpTestStream::Create(nullptr).Record(), nullptr);
}

TEST_F(RecordPatternTest, EmptyObjectsWrapNoRecordAndBindTheirMembersToThemselves) {
  const VcpBase* empties[] = {&VcpBase::Empty, &VcpDataMover::Empty, &VcpSynchronizer::Empty,
                              &VcpTestStream::Empty, &VcpTestStreamInherit::Empty};
  for (const VcpBase* empty : empties) {
    EXPECT_EQ(empty->Record(), nullptr);
    // Guid and Identifier differ for these objects: without a record the first is the empty text,
    // while the second still gives the nil GUID they were built with.
    EXPECT_STREQ(empty->Guid(), "");
    // Stops the test on null, since the next line converts the text.
    ASSERT_NE(empty->Identifier(), nullptr);
    EXPECT_EQ(pl::com::WideToNarrow(empty->Identifier()), "00000000-0000-0000-0000-000000000000");
  }
  // The members must point to the static object itself. An owner left over from a temporary would
  // be dangling by the time a member is used.
  EXPECT_EQ(OwnerOf(VcpTestStreamInherit::Empty.realList), &VcpTestStreamInherit::Empty);
  EXPECT_EQ(OwnerOf(VcpTestStream::Empty.calcInputValue.input), &VcpTestStream::Empty);

  const VcpTestStream copy(VcpTestStream::Empty);
  EXPECT_EQ(copy.Record(), nullptr);
  EXPECT_STREQ(copy.Guid(), "");
}

TEST_F(RecordPatternTest, CopiesAndConversionsWrapTheSameRecordWithTheirOwnReference) {
  const ULONG before = first_->References();
  // Held by pointer so that it can be destroyed while its copies live on.
  auto source = std::make_unique<VcpTestStream>(first_, true);
  const VcpTestStream copy(*source);
  const VcpTestStreamInherit converted(*source);
  // The cast selects construction from the common base, which allows a proxy of one class to be
  // made from that of another.
  const VcpDataMover from_base(static_cast<const VcpBase&>(*source));
  // One reference for each proxy: the source, the copy, the converted one and the one made from
  // the base.
  EXPECT_EQ(first_->References(), before + 4);
  // From here on the others must stand on their own: record, GUID text and bindings may not depend
  // on the source.
  source.reset();
  for (const VcpBase* proxy : std::initializer_list<const VcpBase*>{&copy, &converted, &from_base}) {
    EXPECT_EQ(proxy->Record(), first_);
    EXPECT_STREQ(proxy->Guid(), "first");
  }
  EXPECT_EQ(OwnerOf(converted.realValue), &converted);
}

TEST_F(RecordPatternTest, AssignedObjectKeepsItsMembersBoundToItself) {
  VcpTestStream a(first_, true);
  // Held by pointer so that it can be destroyed before the members of `a` are used.
  auto b = std::make_unique<VcpTestStream>(second_, true);
  // Assignment swaps the record and GUID text of `a` and returns `a` itself.
  EXPECT_EQ(&(a = *b), &a);
  EXPECT_EQ(a.Record(), second_);
  EXPECT_STREQ(a.Guid(), "second");
  b.reset();

  // These writes find their record through the owner `a`, which now wraps the second record.
  // Bindings copied from `b` would go through a destroyed object.
  a.realValue = 2.5;
  a.calcInputValue.calculated = 3.5;
  a.calcInputValue.input = 4.5;
  // The fake shows a stored value as its type and number, here VT_R8 holding 2.5.
  EXPECT_EQ(second_->Stored(kRealGuid), "R8:2.5");
  EXPECT_EQ(second_->StoredQualified(kCalcInputGuid, "Calculated"), "R8:3.5");
  EXPECT_EQ(static_cast<double>(a.calcInputValue.input), 4.5);
  for (const VcpVariableBase* member : std::initializer_list<const VcpVariableBase*>{
           &a.realValue, &a.realsByName, &a.streamsByName, &a.calcInputValue.calculated, &a.calcInputValue.input}) {
    EXPECT_EQ(OwnerOf(*member), &a);
  }
  // Nothing may have reached the record that `a` wrapped before the assignment.
  EXPECT_EQ(first_->Stored(kRealGuid), "EMPTY");
}

TEST_F(RecordPatternTest, ReferencesReadNewProxiesAndWriteTheRecord) {
  VcpTestStream owner(first_, true);
  const VcpTestStream target(second_, true);
  const ULONG target_before = second_->References();

  // The operator returns its right-hand side and not the member, which is what makes chains work.
  EXPECT_EQ(&(owner.connectedStream = target), &target);
  EXPECT_EQ(first_->Stored(kReferenceGuid), "DISPATCH:second");
  // Counted after the write, when the VARIANT that carried the record has been cleared.
  const ULONG stored = second_->References();
  EXPECT_EQ(stored, target_before + 1) << "only the database's own reference remains";
  {
    VcpTestStream read_once = owner.connectedStream;
    VcpTestStream read_twice = owner.connectedStream;
    EXPECT_EQ(read_once.Record(), second_);
    // Reading does not cache: each read builds another proxy with its own reference, hence the 2
    // below.
    EXPECT_NE(&read_once, &read_twice);
    EXPECT_EQ(second_->References(), stored + 2);
  }
  EXPECT_EQ(second_->References(), stored);

  // Named, so that its address can be compared with the one the operator returns.
  const VcpNullRecord none;
  EXPECT_EQ(&(owner.connectedStream = none), &none);
  // Writing none stores a null VT_DISPATCH, which differs from the EMPTY of a property never
  // written.
  EXPECT_EQ(first_->Stored(kReferenceGuid), "DISPATCH:<null>");
  EXPECT_EQ(static_cast<VcpTestStream>(owner.connectedStream).Record(), nullptr);
  // A proxy without record writes the same null reference as VcpNullRecord does.
  owner.connectedStream = VcpTestStream::Empty;
  EXPECT_EQ(first_->Stored(kReferenceGuid), "DISPATCH:<null>");
  owner.connectedStream = VcpNullRecord();
  // Back at the first count: overwriting the stored reference made the database release it.
  EXPECT_EQ(second_->References(), target_before);
}

TEST_F(RecordPatternTest, ChainedReferenceAssignmentWritesEveryLink) {
  VcpTestStream one(first_, true);
  VcpTestStream two(second_, true);
  const VcpTestStream target(database_.MakeRecord(L"target"), true);
  // Evaluated from the right: the inner assignment writes to `second_` and returns `target`, which
  // the outer one then writes to `first_`.
  one.connectedStream = two.connectedStream = target;
  EXPECT_EQ(first_->Stored(kReferenceGuid), "DISPATCH:target");
  EXPECT_EQ(second_->Stored(kReferenceGuid), "DISPATCH:target");

  const std::size_t calls = first_->calls().size();
  // Both sides are reference members here, so the copy assignment is chosen and moves the binding,
  // not the value. To write the referenced record instead, convert the right side to VcpTestStream
  // first.
  one.connectedStream = two.connectedStream;
  EXPECT_EQ(first_->calls().size(), calls) << "rebinding writes nothing";
  // The member inside `one` now reads and writes the property of `two`, and must not outlive it.
  EXPECT_EQ(OwnerOf(one.connectedStream), &two);
}

TEST_F(RecordPatternTest, ReferenceBalance) {
  // One way of coming by a reference. `while_alive` is the number of references above the start
  // while the proxies exist; afterwards the count must be back at the start.
  struct Case {
    const char* name;
    int while_alive;
    // The run calls its last argument while its proxies are alive, because the count is already
    // back once it returns.
    std::function<void(FakeDatabase&, FakeRecord*, const std::function<void()>&)> run;
  };
  const Case cases[] = {
      {"constructor taking a reference", 1,
       [](FakeDatabase&, FakeRecord* r, const std::function<void()>& check) {
         VcpBase proxy(r, true);
         check();
       }},
      {"constructor adopting one", 1,
       [](FakeDatabase&, FakeRecord* r, const std::function<void()>& check) {
         // Adds the one reference that `false` makes the proxy adopt. The constructor adds none,
         // so the total is 1 and the destructor brings it back to 0.
         VcpBaseRecord::AddRefRecord(r);
         VcpBase proxy(r, false);
         check();
       }},
      {"copy", 2,
       [](FakeDatabase&, FakeRecord* r, const std::function<void()>& check) {
         VcpTestStream proxy(r, true);
         VcpTestStream copy(proxy);
         check();
       }},
      {"assignment over another record", 2,
       [](FakeDatabase& db, FakeRecord* r, const std::function<void()>& check) {
         VcpTestStream source(r, true);
         // The target starts on another record, gives that one up when assigned and takes a second
         // reference to the counted one.
         VcpTestStream target(db.MakeRecord(L"other"), true);
         target = source;
         check();
       }},
      {"self-assignment", 1,
       [](FakeDatabase&, FakeRecord* r, const std::function<void()>& check) {
         VcpTestStream proxy(r, true);
         const VcpTestStream& same = proxy;
         // The same record is both released and taken here, so the count must stay at 1, neither
         // dropped nor doubled.
         proxy = same;
         check();
       }},
      {"reference read twice", 2,
       [](FakeDatabase& db, FakeRecord* r, const std::function<void()>& check) {
         FakeRecord* holder = db.MakeRecord(L"holder");
         holder->Store(kReferenceGuid, fake::Dispatch(r));
         VcpTestStream owner(holder, true);
         VcpTestStream once = owner.connectedStream;
         VcpTestStream twice = owner.connectedStream;
         // The holder's stored value has a reference of its own. Removing it leaves the two
         // proxies alone in the count.
         holder->ClearStore();
         check();
       }},
      {"WrapRecord", 1,
       [](FakeDatabase&, FakeRecord* r, const std::function<void()>& check) {
         VcpBaseRecord::AddRefRecord(r);
         // WrapRecord adopts the reference added above, just as the constructor does with `false`.
         VcpTestStream wrapped = VcpBaseRecord::WrapRecord<VcpTestStream>(r);
         check();
       }},
      {"returned record", 1,
       [](FakeDatabase& db, FakeRecord* r, const std::function<void()>& check) {
         FakeRecord* asker = db.MakeRecord(L"asker");
         asker->Answer("bbe77761-0bc9-4696-883a-6e37b20f2033", fake::Dispatch(r));
         VcpTestStream owner(asker, true);
         VcpTestStream connected = owner.GetConnectedStream();
         // Drops the reference kept in the prepared answer, so the 1 belongs to the returned
         // proxy.
         asker->ClearStore();
         check();
       }},
      {"top record Create (the top's reference and the proxy's)", 2,
       [](FakeDatabase& db, FakeRecord* r, const std::function<void()>& check) {
         db.top()->SetTopRecord(r);
         {
           TopRecordStandIn top_record = TopRecordStandIn::Create(db.top());
           // At this point Create's local pointer is gone, leaving the top's reference and the
           // proxy's.
           check();
         }
         // The top would otherwise keep its reference beyond the run, and the final count would be
         // one too high.
         db.top()->SetTopRecord(nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own database, so a stored value or top record cannot reach the next one.
    FakeDatabase database;
    FakeRecord* record = database.MakeRecord(L"counted");
    const ULONG before = record->References();
    // The expected counts are all above zero, so a run that forgets to call its check fails on
    // this start value.
    ULONG alive = 0;
    c.run(database, record, [&] { alive = record->References(); });
    EXPECT_EQ(alive, before + c.while_alive);
    EXPECT_EQ(record->References(), before);
  }
}

TEST_F(RecordPatternTest, TopRecordCreateWrapsTheTopRecordOrNone) {
  database_.top()->SetTopRecord(first_);
  const TopRecordStandIn top_record = TopRecordStandIn::Create(database_.top());
  EXPECT_EQ(top_record.Record(), first_);
  EXPECT_EQ(TopRecordStandIn::Create(nullptr).Record(), nullptr);

  database_.top()->SetTopRecord(nullptr);
  // A top without record gives a proxy without record, whereas a failed read of it, as set up
  // next, raises _com_error.
  EXPECT_EQ(TopRecordStandIn::Create(database_.top()).Record(), nullptr);
  database_.top()->Fail("GetTopRecord");
  EXPECT_THROW(TopRecordStandIn::Create(database_.top()), _com_error);
}

}  // namespace
