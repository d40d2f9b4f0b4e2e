// Test support: one case per generated record class for the table-driven test
// of every class (RecordClass_test.cpp). A case holds what is particular to the
// class, type-erased behind VcpBaseRecord: how to make an object from a top,
// copy one, convert one from each ancestor, assign one, where its `Empty` is
// and how to visit its members. The generated testing/<family>_cases_<n>.cpp
// files make the cases with MakeCase and instantiate the test over them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

#include "platform/vdb/VdbComInterfaces.h"
#include "records/tests/MemberVisitor.h"
#include "runtime/core/VcpBaseRecord.h"

namespace pl::records::testing {

using RecordObject = std::unique_ptr<VcpBaseRecord>;

struct RecordClassCase {
  static constexpr std::size_t kMaxAncestors = 8;
  using Converter = RecordObject (*)(IVdbRecord* record);

  const char* name = nullptr;
  // Own and inherited members: the variables the engine counts for the class.
  int variable_count = 0;
  // A new record of the class in the top (the top record for VcpTopRecord).
  RecordObject (*from_top)(IVdbTop* top) = nullptr;
  RecordObject (*copy)(const VcpBaseRecord& source) = nullptr;
  // One per ancestor other than VcpBaseRecord, the root first: an ancestor's
  // proxy on the record, converted to the class.
  std::array<Converter, kMaxAncestors> converters{};
  std::size_t ancestor_count = 0;
  void (*assign)(VcpBaseRecord& target, const VcpBaseRecord& source) = nullptr;
  VcpBaseRecord* empty = nullptr;
  void (*visit)(VcpBaseRecord& object, MemberVisitor& visitor) = nullptr;
};

template <typename X, typename Ancestor>
RecordObject Convert(IVdbRecord* record) {
  const Ancestor source(record, true);
  return std::make_unique<X>(source);
}

// X with its ancestors, the root first.
template <typename X, typename... Ancestors>
RecordClassCase MakeCase(const char* name, int variable_count) {
  static_assert(sizeof...(Ancestors) <= RecordClassCase::kMaxAncestors);
  RecordClassCase made;
  made.name = name;
  made.variable_count = variable_count;
  made.from_top = [](IVdbTop* top) -> RecordObject {
    if constexpr (std::is_constructible_v<X, IVdbTop*>) {
      return std::make_unique<X>(top);
    } else {
      return std::make_unique<X>(X::Create(top));
    }
  };
  made.copy = [](const VcpBaseRecord& source) -> RecordObject {
    return std::make_unique<X>(static_cast<const X&>(source));
  };
  made.converters = {&Convert<X, Ancestors>...};
  made.ancestor_count = sizeof...(Ancestors);
  made.assign = [](VcpBaseRecord& target, const VcpBaseRecord& source) {
    static_cast<X&>(target) = static_cast<const X&>(source);
  };
  made.empty = &X::Empty;
  made.visit = [](VcpBaseRecord& object, MemberVisitor& visitor) { VisitMembers(static_cast<X&>(object), visitor); };
  return made;
}

// All cases share one data share of the real engine per instantiation.
class RecordClassTest : public ::testing::TestWithParam<RecordClassCase> {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static IVdbTop* top();
};

inline void PrintTo(const RecordClassCase& tested, std::ostream* out) { *out << tested.name; }

inline std::string CaseName(const ::testing::TestParamInfo<RecordClassCase>& info) { return info.param.name; }

}  // namespace pl::records::testing
