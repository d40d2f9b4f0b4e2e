// Test support: one case per generated record class for the table-driven test
// of every class (RecordClass_test.cpp). A case holds what is particular to the
// class, type-erased behind VcpBaseRecord: how to make an object from a top,
// copy one, convert one from each ancestor, assign one, where its `Empty` is
// and how to visit its members. The generated testing/<family>_cases_<n>.cpp
// files make the cases with MakeCase and check with ConvertsFromNone that the
// classes next to a class's ancestors do not convert to it.
#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <type_traits>

#include "platform/vdb/VdbComInterfaces.h"
#include "records/tests/MemberVisitor.h"
#include "runtime/core/VcpBaseRecord.h"

namespace pl::records::testing {

using RecordObject = std::unique_ptr<VcpBaseRecord>;

// Each `make` function gives a new object of the class that the caller owns.
struct RecordClassCase {
  static constexpr std::size_t kMaxAncestors = 8;
  using Converter = VcpBaseRecord* (*)(IVdbRecord* record);

  const char* name = nullptr;
  // The class GUID as the schema data writes it; null for VcpTopRecord.
  const char* class_guid = nullptr;
  // Own and inherited members: the variables the engine counts for the class.
  int variable_count = 0;
  // The class's Create: a new record of the class in the top (the top's top
  // record for VcpTopRecord).
  VcpBaseRecord* (*make_from_top)(IVdbTop* top) = nullptr;
  VcpBaseRecord* (*make_copy)(const VcpBaseRecord& source) = nullptr;
  // One per ancestor other than VcpBaseRecord, the root first: an ancestor's
  // proxy on the record, converted to the class.
  std::array<Converter, kMaxAncestors> make_converted{};
  std::size_t ancestor_count = 0;
  void (*assign)(VcpBaseRecord& target, const VcpBaseRecord& source) = nullptr;
  VcpBaseRecord* empty = nullptr;
  void (*visit)(VcpBaseRecord& object, MemberVisitor& visitor) = nullptr;
};

template <typename X>
VcpBaseRecord* MakeFromTop(IVdbTop* top) {
  return new X(X::Create(top));
}

template <typename X>
VcpBaseRecord* MakeCopy(const VcpBaseRecord& source) {
  return new X(static_cast<const X&>(source));
}

template <typename X, typename Ancestor>
VcpBaseRecord* MakeConverted(IVdbRecord* record) {
  const Ancestor source(record, true);
  return new X(source);
}

template <typename X>
void Assign(VcpBaseRecord& target, const VcpBaseRecord& source) {
  static_cast<X&>(target) = static_cast<const X&>(source);
}

template <typename X>
void Visit(VcpBaseRecord& object, MemberVisitor& visitor) {
  VisitMembers(static_cast<X&>(object), visitor);
}

// X with its ancestors, the root first.
template <typename X, typename... Ancestors>
constexpr RecordClassCase MakeCase(const char* name, const char* class_guid, int variable_count) {
  static_assert(sizeof...(Ancestors) <= RecordClassCase::kMaxAncestors);
  return RecordClassCase{name,         class_guid,           variable_count, &MakeFromTop<X>,
                         &MakeCopy<X>, {&MakeConverted<X, Ancestors>...}, sizeof...(Ancestors),
                         &Assign<X>,   &X::Empty,            &Visit<X>};
}

// No object of any of `Others` (record classes that are not ancestors of X)
// converts to X.
template <typename X, typename... Others>
inline constexpr bool ConvertsFromNone = (!std::is_constructible_v<X, const Others&> && ...);

inline void PrintTo(const RecordClassCase& tested, std::ostream* out) { *out << tested.name; }

}  // namespace pl::records::testing
