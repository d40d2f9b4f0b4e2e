/*
 * Keeps one process-wide registry of record classes, built from the text specs of class tables,
 * and answers lookups, layouts and ancestry from it. Tables handed over early only queue up; the
 * next call that goes through TheRegistry parses them, in order, before it reads or writes
 * anything. A layout is flattened from the base chain on demand and cached; it points into the
 * registered classes, so each registration drops the cache. The lock covers handing over and
 * draining the queue, while later access to the class and layout maps takes none.
 */
#include "platform/vdb/schema.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/com/text.h"

namespace pl::vdb {
namespace {

// Bounds a walk up the base chain, so that a mistaken cycle cannot hang it.
constexpr int kMaxClassDepth = 64;

struct PendingTable {
  std::span<const RecordClassSpec> classes;
  std::string_view family;
};

struct Registry {
  std::unordered_map<Key128, std::unique_ptr<RecordClass>, Key128Hash> classes;
  std::unordered_map<Key128, std::unique_ptr<ClassLayout>, Key128Hash> layouts;  // built on demand
  // Tables handed over and not registered yet: the generated tables of some
  // 900 classes, which most processes never read, are turned into classes
  // only when the registry is first used.
  std::mutex pending_mutex;
  std::vector<PendingTable> pending;
  std::atomic<bool> has_pending{false};
};

std::wstring Wide(std::string_view text) { return pl::com::NarrowToWide(text); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Builds the class completely before touching the registry, so a malformed GUID in the spec leaves
// the registry as it was.
Status RegisterInto(Registry& registry, const RecordClassSpec& spec) {
  if (spec.name.empty()) return Status::InvalidArgument("record class without a name");
  const std::optional<Key128> id = ParseKey(spec.class_guid);
  if (!id) return Status::InvalidArgument("record class " + Quoted(spec.name) + ": malformed class GUID " + Quoted(spec.class_guid));
  auto record_class = std::make_unique<RecordClass>();
  record_class->id = *id;
  record_class->name = Wide(spec.name);
  if (!spec.base_class_guid.empty()) {
    // Checks only the form of the GUID; whether the base is registered shows when the chain is
    // walked.
    record_class->base = ParseKey(spec.base_class_guid);
    if (!record_class->base) {
      return Status::InvalidArgument("record class " + Quoted(spec.name) + ": malformed base class GUID " +
                                     Quoted(spec.base_class_guid));
    }
  }
  record_class->variables.reserve(spec.variables.size());
  for (const VariableSpec& variable : spec.variables) {
    const std::optional<Key128> property = ParseKey(variable.property_guid);
    if (!property) {
      return Status::InvalidArgument("record class " + Quoted(spec.name) + ": malformed property GUID " +
                                     Quoted(variable.property_guid));
    }
    record_class->variables.push_back(Variable{Wide(variable.id), *property, Wide(variable.type_code),
                                               variable.unit_row, Wide(variable.econ_name),
                                               Wide(variable.access_name)});
  }
  registry.classes[*id] = std::move(record_class);
  // Cached layouts may point to variables of the class just replaced, and a base registered late
  // changes the layouts of its derived classes, so the whole cache goes.
  registry.layouts.clear();
  return Status::Ok();
}

// Registers the tables handed over, in order. A reader that comes meanwhile
// waits for them on the lock.
void RegisterPending(Registry& registry) {
  // The work below stays on the registry passed in: going through TheRegistry here would lock this
  // mutex again on the same thread. A second thread that saw the flag set finds the queue empty
  // once it gets the lock.
  const std::lock_guard<std::mutex> lock(registry.pending_mutex);
  for (const PendingTable& table : registry.pending) {
    for (const RecordClassSpec& spec : table.classes) {
      const Status status = RegisterInto(registry, spec);
      if (!status.ok()) {
        std::fprintf(stderr, "%.*s record class table: %s\n", static_cast<int>(table.family.size()),
                     table.family.data(), status.message().c_str());
        std::abort();
      }
    }
  }
  registry.pending.clear();
  // Cleared after the classes are in place; the release pairs with the acquire in TheRegistry, so
  // a reader that sees false also sees the classes.
  registry.has_pending.store(false, std::memory_order_release);
}

Registry& StaticRegistry() {
  // Built on the first call, so it exists even for a table handed over during static
  // initialization.
  static Registry registry;
  return registry;
}

// The registry with every table handed over so far registered.
Registry& TheRegistry() {
  Registry& registry = StaticRegistry();
  if (registry.has_pending.load(std::memory_order_acquire)) RegisterPending(registry);
  return registry;
}

}  // namespace

int ClassLayout::LocationOf(Key128 property) const {
  const auto found = by_property_.find(property);
  return found == by_property_.end() ? -1 : found->second;
}

// Scans upward from 0, so of two variables with the same name the one at the lower location is
// answered.
int ClassLayout::LocationOfId(std::wstring_view id) const {
  for (int location = 0; location < size(); ++location) {
    if (at(location).id == id) return location;
  }
  return -1;
}

const Variable* ClassLayout::FindProperty(Key128 property) const {
  const int location = LocationOf(property);
  return location < 0 ? nullptr : &at(location);
}

// Queued tables go in first, so this spec replaces a queued class of the same GUID instead of
// being overwritten by it later.
Status Schema::Register(const RecordClassSpec& spec) { return RegisterInto(TheRegistry(), spec); }

void Schema::RegisterBeforeFirstUse(std::span<const RecordClassSpec> classes, std::string_view family) {
  // Taken from StaticRegistry because TheRegistry would parse the queue at once.
  Registry& registry = StaticRegistry();
  const std::lock_guard<std::mutex> lock(registry.pending_mutex);
  registry.pending.push_back(PendingTable{classes, family});
  registry.has_pending.store(true, std::memory_order_release);
}

const RecordClass* Schema::Find(Key128 class_id) {
  const Registry& registry = TheRegistry();
  const auto found = registry.classes.find(class_id);
  return found == registry.classes.end() ? nullptr : found->second.get();
}

const RecordClass* Schema::FindByName(std::wstring_view name) {
  for (const auto& [id, record_class] : TheRegistry().classes) {
    if (record_class->name == name) return record_class.get();
  }
  return nullptr;
}

const ClassLayout& Schema::Layout(Key128 class_id) {
  Registry& registry = TheRegistry();
  // The entry is made before the class is looked up, so an unregistered class caches an empty
  // layout until the next registration.
  std::unique_ptr<ClassLayout>& layout = registry.layouts[class_id];
  if (layout) return *layout;
  layout = std::make_unique<ClassLayout>();
  std::vector<const RecordClass*> chain;  // the class first, its root last
  const RecordClass* current = Find(class_id);
  while (current != nullptr && chain.size() < kMaxClassDepth) {
    chain.push_back(current);
    current = current->base ? Find(*current->base) : nullptr;
  }
  // Root first, so a base's variables keep their locations in its derived classes. If the root
  // declares P and Q and the derived class Q and R, P gets 0, Q 1 and R 2; the second Q is not
  // inserted and takes no location.
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
    for (const Variable& variable : (*link)->variables) {
      // A derived class that declares a property again keeps its first location.
      if (layout->by_property_.emplace(variable.property, layout->size()).second) {
        layout->variables_.push_back(&variable);
      }
    }
  }
  return *layout;
}

bool Schema::IsA(Key128 class_id, Key128 ancestor) {
  const RecordClass* current = Find(class_id);
  // Without a registered class there is no base to follow, so the GUID matches only itself.
  if (current == nullptr) return class_id == ancestor;
  for (int depth = 0; current != nullptr && depth < kMaxClassDepth; ++depth) {
    if (current->id == ancestor) return true;
    current = current->base ? Find(*current->base) : nullptr;
  }
  return false;
}

}  // namespace pl::vdb
