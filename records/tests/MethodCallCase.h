// Test support: one case per method of the schema data, for the table-driven
// test of every method (MethodCalls_test.cpp). The generated
// testing/method_cases.cpp makes the cases: each calls its method once on a
// proxy of its class, with the arguments that MethodArguments gives for each
// position, and describes the result with Outcome. Its expected arguments are
// what the recording fake logs for those values, in the data's order.
#pragma once

#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"

namespace pl::runtime::testing {
class FakeDatabase;
}

namespace pl::records::testing {

// The value that argument position N (from 1) takes, by kind: the text
// "text<N>", the integer N, the real N.5, true for odd N and false for even N,
// a proxy over a new fake record "arg<N>", a VARIANT holding the text "variant<N>".
class MethodArguments {
 public:
  explicit MethodArguments(pl::runtime::testing::FakeDatabase& database) : database_(database) {}

  static VString Text(int position);
  static int Integer(int position) { return position; }
  static double Real(int position) { return position + 0.5; }
  static bool Flag(int position) { return position % 2 == 1; }
  static VARIANT Variant(int position);
  template <typename R>
  R Record(int position) {
    return R(NewRecord(position), true);
  }

  // The records made for record arguments.
  const std::vector<IVdbRecord*>& records() const { return records_; }

 private:
  IVdbRecord* NewRecord(int position);

  pl::runtime::testing::FakeDatabase& database_;
  std::vector<IVdbRecord*> records_;
};

enum class ResultForm { kNone, kText, kInteger, kReal, kFlag, kRecord, kVariant };

struct MethodCallCase {
  const char* owner;
  const char* method;
  const char* guid;
  ResultForm result;
  std::vector<std::string> arguments;
  // Calls the method on a proxy of `owner` over `on` (the class's Empty when
  // null) and describes its result.
  std::string (*call)(IVdbRecord* on, MethodArguments& arguments);
};

// Every method of every class of the schema data (generated).
std::vector<MethodCallCase> AllMethodCallCases();

template <typename X>
X Proxy(IVdbRecord* on) {
  return on != nullptr ? X(on, true) : X(X::Empty);
}

// A method's result as text: "void"; the text; the number; "true" or "false";
// "<identifier> with <N> references" for a record proxy, "<none>" for one
// without record; the fake's description of a VARIANT (which it clears).
std::string Outcome();
std::string Outcome(VString text);
std::string Outcome(int value);
std::string Outcome(double value);
std::string Outcome(bool value);
std::string Outcome(const VcpBaseRecord& record);
std::string Outcome(VARIANT value);

}  // namespace pl::records::testing
