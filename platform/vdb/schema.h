// The registry of record classes: for each class GUID its name, its base
// class and its variables (property GUID, type code, unit row, cost-model
// slot name, simulator access name). The engine creates records of
// registered classes and answers the reflective methods from it; generated
// record classes hand their tables over at load time, tests register their
// own. Registration is single-threaded, like the whole engine.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/export.h"
#include "platform/status.h"
#include "platform/vdb/key128.h"

namespace pl::vdb {

// One variable as a class table declares it. Type codes: "r" real,
// "i" integer, "c" text, "b" flag, "o" record reference, "a" array.
struct VariableSpec {
  std::string_view id;             // the variable's name
  std::string_view property_guid;  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
  std::string_view type_code;
  LONG unit_row = 0;               // 0: no unit
  std::string_view econ_name = {};    // cost-model slot name, "" when none
  std::string_view access_name = {};  // simulator A access name, "" when none
};

struct RecordClassSpec {
  std::string_view name;             // "VcpBlock"
  std::string_view class_guid;
  std::string_view base_class_guid;  // empty for a root class
  std::span<const VariableSpec> variables;
};

struct Variable {
  std::wstring id;
  Key128 property;
  std::wstring type_code;
  LONG unit_row = 0;
  std::wstring econ_name;
  std::wstring access_name;
};

struct RecordClass {
  Key128 id;
  std::wstring name;
  std::optional<Key128> base;
  std::vector<Variable> variables;  // its own, without those of its bases
};

// The variables of a class and of its bases, the root class's first; a
// variable's location is its index here.
class ClassLayout {
 public:
  int size() const { return static_cast<int>(variables_.size()); }
  const Variable& at(int location) const { return *variables_[static_cast<std::size_t>(location)]; }
  bool Contains(int location) const { return location >= 0 && location < size(); }
  // -1 when the class has no such variable.
  int LocationOf(Key128 property) const;
  int LocationOfId(std::wstring_view id) const;
  const Variable* FindProperty(Key128 property) const;

 private:
  friend class Schema;
  std::vector<const Variable*> variables_;
  std::unordered_map<Key128, int, Key128Hash> by_property_;
};

class Schema {
 public:
  // Adds a class, or replaces the class registered under the same GUID.
  // Fails for a malformed GUID or an empty name. The base class may be
  // registered later.
  PL_EXPORT static Status Register(const RecordClassSpec& spec);
  // Registers the classes of a table, in order, before the registry is next
  // read or written; tables handed over earlier come first. Handing tables
  // over costs nothing at load time, when nobody reads the registry yet. A
  // malformed entry stops the process with a message naming `family`. The
  // table must outlive the process's use of the registry. Thread-safe.
  PL_EXPORT static void RegisterBeforeFirstUse(std::span<const RecordClassSpec> classes, std::string_view family);

  static const RecordClass* Find(Key128 class_id);
  static const RecordClass* FindByName(std::wstring_view name);
  // An empty layout for a class that is not registered. The reference stays
  // valid until the next registration.
  static const ClassLayout& Layout(Key128 class_id);
  // Whether `class_id` is `ancestor` or derives from it.
  static bool IsA(Key128 class_id, Key128 ancestor);
};

}  // namespace pl::vdb
