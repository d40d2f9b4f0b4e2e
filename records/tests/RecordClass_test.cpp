// The table-driven test of every generated record class, on the real object
// database engine: the cases come from the generated testing/*_cases_*.cpp.

#include <optional>

#include "platform/com/com.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/new_share.h"
#include "records/RecordSchema.h"
#include "records/testing/RecordTestCases.h"
#include "runtime/core/VString.h"
#include "runtime/records/VcpBase.h"
#include "runtime/testing/Readings.h"

namespace pl::records::testing {
namespace {

// All cases share one data share of the real engine.
class RecordClassTest : public ::testing::TestWithParam<RecordClassCase> {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static IVdbTop* top();
};

struct Share {
  pl::fs::TempDirectory directory;
  pl::com::ComPtr<IVdbTop> top;
};
std::optional<Share> share;

using pl::runtime::testing::References;

void RegisterEverything() {
  pl::vdb::RegisterEngine();
  RegisterReliefSchema();
  RegisterProcessSchema();
  RegisterSimbSchema();
  RegisterSimaSchema();
  RegisterEconSchema();
  RegisterDepressSchema();
}

void RecordClassTest::SetUpTestSuite() {
  RegisterEverything();
  auto directory = pl::fs::TempDirectory::Create("records");
  ASSERT_TRUE(directory.ok()) << directory.status().message();
  share.emplace(Share{std::move(directory.value()), {}});
  ASSERT_EQ(pl::vdb::testing::OpenNewShare(share->directory.path() / "classes.vds", share->top), S_OK);
}

void RecordClassTest::TearDownTestSuite() { share.reset(); }

IVdbTop* RecordClassTest::top() { return share->top.Get(); }

TEST_P(RecordClassTest, MembersWriteAndReadBackThroughTheirOwnProperties) {
  const RecordClassCase& tested = GetParam();
  const RecordObject object(tested.make_from_top(top()));
  ASSERT_NE(object->Record(), nullptr);

  // The engine knows the class, with the variables of the whole chain.
  VcpBase reflected(object->Record(), true);
  EXPECT_EQ(std::string(reflected.ObjectType().CValue()), tested.name);
  EXPECT_EQ(reflected.NumberOfVariables(), tested.variable_count);

  WrittenReferences references;
  MemberVisitor write(MemberVisitor::Mode::kWrite, *object, top(), &references);
  tested.visit(*object, write);
  EXPECT_EQ(write.visited(), tested.variable_count);
  // Read only after every member is written, so that two members bound to one
  // property show up.
  MemberVisitor read(MemberVisitor::Mode::kReadBack, *object, top(), &references);
  tested.visit(*object, read);
}

TEST_P(RecordClassTest, CopiesAndConversionsWrapTheSameRecordWithTheirOwnReference) {
  const RecordClassCase& tested = GetParam();
  const RecordObject object(tested.make_from_top(top()));
  IVdbRecord* record = object->Record();
  ASSERT_NE(record, nullptr);
  const int before = References(record);

  const auto check = [&](const RecordObject& made, const std::string& how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(made->Record(), record);
    EXPECT_EQ(References(record), before + 1);
    MemberVisitor bindings(MemberVisitor::Mode::kCheckBindings, *made);
    tested.visit(*made, bindings);
  };
  check(RecordObject(tested.make_copy(*object)), "copy");
  ASSERT_GT(tested.ancestor_count, 0u);
  for (std::size_t i = 0; i < tested.ancestor_count; ++i) {
    check(RecordObject(tested.make_converted[i](record)), "conversion from ancestor " + std::to_string(i));
  }
  // Destroying each made object (through VcpBaseRecord) gave its reference back.
  EXPECT_EQ(References(record), before);
}

TEST_P(RecordClassTest, AssignmentTakesTheRecordWhileMembersStayBound) {
  const RecordClassCase& tested = GetParam();
  const RecordObject target(tested.make_copy(*tested.empty));
  RecordObject source(tested.make_from_top(top()));
  ASSERT_NE(source->Record(), nullptr);
  WrittenReferences references;
  MemberVisitor write(MemberVisitor::Mode::kWrite, *source, top(), &references);
  tested.visit(*source, write);

  tested.assign(*target, *source);
  EXPECT_EQ(target->Record(), source->Record());
  source.reset();
  MemberVisitor read(MemberVisitor::Mode::kReadBack, *target, top(), &references);
  tested.visit(*target, read);

  tested.assign(*target, *tested.empty);
  EXPECT_EQ(target->Record(), nullptr);
  MemberVisitor missing(MemberVisitor::Mode::kReadMissing, *target);
  tested.visit(*target, missing);
}

TEST_P(RecordClassTest, EmptyHasNoRecordAndReadsMissingValues) {
  const RecordClassCase& tested = GetParam();
  VcpBaseRecord& empty = *tested.empty;
  EXPECT_EQ(empty.Record(), nullptr);
  EXPECT_STREQ(empty.Guid(), "");
  // Built from the nil GUID text, which it keeps as its identifier; the top
  // record's from a null record pointer, so it has none.
  const std::wstring identifier = empty.Identifier() != nullptr ? empty.Identifier() : L"<none>";
  EXPECT_EQ(identifier, std::string(tested.name) == "VcpTopRecord" ? L"<none>" : L"00000000-0000-0000-0000-000000000000");
  MemberVisitor missing(MemberVisitor::Mode::kReadMissing, empty);
  tested.visit(empty, missing);
  EXPECT_EQ(missing.visited(), tested.variable_count);
}

INSTANTIATE_TEST_SUITE_P(Generated, RecordClassTest, ::testing::ValuesIn(AllRecordClassCases()),
                         [](const ::testing::TestParamInfo<RecordClassCase>& info) { return info.param.name; });

}  // namespace

}  // namespace pl::records::testing
