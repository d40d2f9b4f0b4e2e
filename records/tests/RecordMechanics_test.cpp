// Creation, assignment, conversion and deletion of the generated record
// classes on the recording fake, where the database calls themselves show:
// the class GUID text each class sends, the calls a new object makes, what
// assignment leaves behind, and the deletion of objects made with new.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/com/com.h"
#include "records/process/VcpBatchReactor.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpCompressor.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "records/process/VcpTJunctionMixer.h"
#include "records/process/VcpTjunctionSplitter.h"
#include "records/sima/VcpFmBexmire.h"
#include "records/sima/VcpFmFandril.h"
#include "records/sima/VcpFmGaldric.h"
#include "records/testing/RecordTestCases.h"
#include "runtime/records/VcpBase.h"
#include "runtime/testing/FakeDatabase.h"

namespace pl::records::testing {
namespace {

namespace fake = pl::runtime::testing;
using fake::FakeDatabase;
using fake::FakeRecord;

std::vector<std::string> Operations(const FakeRecord& record) {
  std::vector<std::string> operations;
  for (const fake::Call& call : record.calls()) operations.push_back(call.operation + " " + call.name);
  return operations;
}

// Every class but VcpTopRecord, which is never made by class.
std::vector<RecordClassCase> ClassesMadeByClass() {
  std::vector<RecordClassCase> made;
  for (const RecordClassCase& tested : AllRecordClassCases()) {
    if (tested.class_guid != nullptr) made.push_back(tested);
  }
  return made;
}

class RecordMechanicsTest : public ::testing::TestWithParam<RecordClassCase> {};

TEST_P(RecordMechanicsTest, CreateSendsTheClassGuidAsWrittenAndMakesOnlyTheWrapperCalls) {
  const RecordClassCase& tested = GetParam();
  FakeDatabase database;
  fake::FakeTop* top = database.top();
  top->KnowClass(tested.class_guid);
  // What the wrapper part alone asks of a new record of the class.
  { const VcpBase wrapper(top, tested.class_guid); }

  const RecordObject first(tested.make_from_top(top));
  const RecordObject second(tested.make_from_top(top));
  EXPECT_EQ(top->looked_up(), std::vector<std::string>(3, tested.class_guid));
  ASSERT_EQ(top->created().size(), 3u);
  EXPECT_EQ(first->Record(), top->created()[1].Get());
  EXPECT_EQ(second->Record(), top->created()[2].Get());
  EXPECT_EQ(Operations(*top->created()[1].Get()), Operations(*top->created()[0].Get()));
  EXPECT_EQ(Operations(*top->created()[2].Get()), Operations(*top->created()[0].Get()));

  const RecordObject without_top(tested.make_from_top(nullptr));
  EXPECT_EQ(without_top->Record(), nullptr);
  EXPECT_STREQ(without_top->Guid(), "");
  ASSERT_NE(without_top->Identifier(), nullptr);
  EXPECT_EQ(pl::com::WideToNarrow(without_top->Identifier()), tested.class_guid);
}

TEST_P(RecordMechanicsTest, AssignmentMovesOnlyTheRecordAndMakesNoRecordCall) {
  const RecordClassCase& tested = GetParam();
  FakeDatabase database;
  FakeRecord* a_record = database.MakeRecord(L"a");
  FakeRecord* b_record = database.MakeRecord(L"b");
  FakeRecord* c_record = database.MakeRecord(L"c");
  // Conversion from VcpBase, the first converter, wraps a given record.
  const RecordObject a(tested.make_converted[0](a_record));
  const RecordObject b(tested.make_converted[0](b_record));
  const RecordObject c(tested.make_converted[0](c_record));
  for (FakeRecord* record : {a_record, b_record, c_record}) {
    // The VcpBase proxy converted and the conversion each read the record's identifier
    // and nothing else, whatever the members.
    EXPECT_EQ(Operations(*record), std::vector<std::string>(2, "GetIdentifier "));
    record->ClearCalls();
  }

  tested.assign(*a, *b);
  tested.assign(*b, *c);
  EXPECT_EQ(a->Record(), b_record);
  EXPECT_STREQ(a->Guid(), "b");
  EXPECT_EQ(b->Record(), c_record);
  EXPECT_EQ(a_record->References(), 1u);
  EXPECT_EQ(b_record->References(), 2u);
  EXPECT_EQ(c_record->References(), 3u);
  MemberVisitor bindings(MemberVisitor::Mode::kCheckBindings, *a);
  tested.visit(*a, bindings);

  tested.assign(*a, *a);
  EXPECT_EQ(a->Record(), b_record);
  EXPECT_EQ(b_record->References(), 2u);

  tested.assign(*a, *tested.empty);
  EXPECT_EQ(a->Record(), nullptr);
  EXPECT_STREQ(a->Guid(), "");
  EXPECT_EQ(b_record->References(), 1u);
  for (FakeRecord* record : {a_record, b_record, c_record}) EXPECT_TRUE(record->calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Generated, RecordMechanicsTest, ::testing::ValuesIn(ClassesMadeByClass()),
                         [](const ::testing::TestParamInfo<RecordClassCase>& info) { return info.param.name; });

TEST(RecordDeletionTest, ABatchReactorDeletedThroughTheWrapperBaseRunsItsWholeDestructor) {
  static_assert(std::has_virtual_destructor_v<VcpBaseRecord>);
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"reactor");
  VcpBaseRecord* single = new VcpBatchReactor(record, true);
  EXPECT_EQ(record->References(), 2u);
  delete single;  // freed with the size of the whole object (the sanitizers check it)
  EXPECT_EQ(record->References(), 1u);

  VcpBatchReactor* several = new VcpBatchReactor[3]{VcpBatchReactor(record, true), VcpBatchReactor(record, true),
                                                    VcpBatchReactor(VcpBatchReactor::Empty)};
  EXPECT_EQ(record->References(), 3u);
  delete[] several;
  EXPECT_EQ(record->References(), 1u);
}

TEST(RecordConversionTest, OnlyTheAncestorsOfAClassConvertToIt) {
  static_assert(std::is_constructible_v<VcpFmFandril, const VcpFmGaldric&>);
  static_assert(std::is_constructible_v<VcpFmFandril, const VcpStream&>);
  static_assert(std::is_constructible_v<VcpFmFandril, const VcpSubstream&>);
  static_assert(std::is_constructible_v<VcpFmFandril, const VcpBase&>);
  static_assert(!std::is_constructible_v<VcpFmFandril, const VcpBlock&>);
  static_assert(!std::is_constructible_v<VcpFmFandril, const VcpFmBexmire&>);
  static_assert(!std::is_constructible_v<VcpTjunctionSplitter, const VcpTJunctionMixer&>);
  static_assert(!std::is_convertible_v<const VcpStream&, VcpFmFandril>, "conversions are explicit");
  // An object of a derived class still copies as its base.
  static_assert(std::is_constructible_v<VcpStream, const VcpFmFandril&>);

  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"stream");
  const VcpStream stream(record, true);
  const VcpFmFandril converted(stream);
  EXPECT_EQ(converted.Record(), record);
  const VcpStream copied = converted;
  EXPECT_EQ(copied.Record(), record);
  EXPECT_EQ(record->References(), 4u);
}

// A compressor heading a chain: follow the next link (member 13) to the last
// compressor, assigning as the import does.
TEST(CompressorChainTest, WalkingTheNextLinksEndsOnTheLastCompressor) {
  constexpr char kNext[] = "632e3f8c-8b3c-4b84-99a8-4b84376fdcea";
  FakeDatabase database;
  FakeRecord* first = database.MakeRecord(L"C1");
  FakeRecord* second = database.MakeRecord(L"C2");
  FakeRecord* third = database.MakeRecord(L"C3");
  first->Store(kNext, fake::Dispatch(second));
  second->Store(kNext, fake::Dispatch(third));

  VcpCompressor current(first, true);
  VcpCompressor last = VcpCompressor::Empty;
  for (FakeRecord* record : {first, second, third}) record->ClearCalls();
  while (current.Record() != nullptr) {
    last = current;
    const VcpCompressor next = current.VcpCompressor_13;
    current = next;
  }
  EXPECT_EQ(last.Record(), third);
  EXPECT_EQ(current.Record(), nullptr);
  // Each record was read once, while the current holder wrapped it.
  for (FakeRecord* record : {first, second, third}) {
    const std::vector<std::string> operations = Operations(*record);
    EXPECT_EQ(std::count(operations.begin(), operations.end(), std::string("GetReference ") + kNext), 1);
  }
  first->ClearStore();
  second->ClearStore();
  EXPECT_EQ(first->References(), 1u);
  EXPECT_EQ(second->References(), 1u);
  EXPECT_EQ(third->References(), 2u);
}

}  // namespace
}  // namespace pl::records::testing
