// Every method of the schema data on the recording fake (the generated
// testing/method_cases.cpp): one database call under the method's GUID with
// its arguments in their forms and order, its result read by its form, the
// references of records sent and received given back; on an Empty object no
// call and the missing value.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "records/tests/MethodCallCase.h"
#include "runtime/testing/FakeDatabase.h"

namespace pl::records::testing {
namespace {

namespace fake = pl::runtime::testing;

// What the method is answered with (a record also for the methods without
// result: the reply must be cleared unread) and what it then gives.
fake::StoredVariant Answer(ResultForm form, fake::FakeRecord* record) {
  switch (form) {
    case ResultForm::kText:
    case ResultForm::kVariant:
      return fake::Text(L"answer");
    case ResultForm::kInteger:
      return fake::I4(42);
    case ResultForm::kReal:
      return fake::R8(2.5);
    case ResultForm::kFlag:
      return fake::Bool(VARIANT_TRUE);
    case ResultForm::kNone:
    case ResultForm::kRecord:
      break;
  }
  return fake::Dispatch(record);
}

std::string Expected(ResultForm form, ULONG references_while_held) {
  switch (form) {
    case ResultForm::kNone:
      return "void";
    case ResultForm::kText:
      return "answer";
    case ResultForm::kInteger:
      return "42";
    case ResultForm::kReal:
      return "2.5";
    case ResultForm::kFlag:
      return "true";
    case ResultForm::kRecord:
      return "result with " + std::to_string(references_while_held) + " references";
    case ResultForm::kVariant:
      return "BSTR:answer";
  }
  return "?";
}

std::string Missing(ResultForm form) {
  switch (form) {
    case ResultForm::kNone:
      return "void";
    case ResultForm::kText:
      return "";
    case ResultForm::kInteger:
      return "99999999";
    case ResultForm::kReal:
      return "1e+38";
    case ResultForm::kFlag:
      return "false";
    case ResultForm::kRecord:
      return "<none>";
    case ResultForm::kVariant:
      return "EMPTY";
  }
  return "?";
}

std::string Name(const MethodCallCase& tested) { return std::string(tested.owner) + "::" + tested.method; }

TEST(MethodCallsTest, EachMethodSendsOneCallWithItsArgumentsInOrderAndReadsItsResult) {
  const std::vector<MethodCallCase> cases = AllMethodCallCases();
  ASSERT_FALSE(cases.empty());
  for (const MethodCallCase& tested : cases) {
    SCOPED_TRACE(Name(tested));
    fake::FakeDatabase database;
    fake::FakeRecord* on = database.MakeRecord(L"on");
    fake::FakeRecord* result = database.MakeRecord(L"result");
    on->Answer(tested.guid, Answer(tested.result, result));
    const ULONG result_references = result->References();
    MethodArguments arguments(database);

    EXPECT_EQ(tested.call(on, arguments), Expected(tested.result, result_references + 1));

    std::vector<fake::Call> sent;
    for (const fake::Call& call : on->calls()) {
      if (call.operation != "GetIdentifier") sent.push_back(call);
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].operation, "CallMethod");
    EXPECT_EQ(sent[0].name, tested.guid);
    EXPECT_EQ(sent[0].arguments, tested.arguments);
    for (IVdbRecord* argument : arguments.records()) {
      EXPECT_EQ(static_cast<fake::FakeRecord*>(argument)->References(), 1u) << "an argument kept a reference";
    }
    EXPECT_EQ(result->References(), result_references) << "the reply kept a reference";
    on->ClearStore();
  }
}

TEST(MethodCallsTest, OnAnEmptyObjectNoMethodCallsTheDatabase) {
  for (const MethodCallCase& tested : AllMethodCallCases()) {
    SCOPED_TRACE(Name(tested));
    fake::FakeDatabase database;
    MethodArguments arguments(database);
    EXPECT_EQ(tested.call(nullptr, arguments), Missing(tested.result));
    for (IVdbRecord* argument : arguments.records()) {
      const auto& calls = static_cast<fake::FakeRecord*>(argument)->calls();
      EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                               [](const fake::Call& call) { return call.operation != "GetIdentifier"; }));
      EXPECT_EQ(static_cast<fake::FakeRecord*>(argument)->References(), 1u);
    }
  }
}

}  // namespace
}  // namespace pl::records::testing
