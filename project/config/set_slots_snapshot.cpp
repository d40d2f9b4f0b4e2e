/*
 * Copies the slots of one object whose names begin with given prefixes, and later puts the object
 * back to that copy. Take lists the matching names, reads value and facets of each, and keeps them
 * together with the file, object and prefixes. Restore uses those kept details to open the same
 * object again, clears what now stands under the prefixes and writes the copy. Both go through
 * RawObject, which reads and writes the slots directly.
 */
#include "project/config/set_slots_snapshot.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/base/value_object.h"
#include "project/config/entry_index.h"

namespace pl::config {
namespace {

namespace store = pl::objstore;

// A name shorter than a prefix does not match it, and an empty list of prefixes matches nothing.
bool Under(const std::string& name, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& prefix) { return name.compare(0, prefix.size(), prefix) == 0; });
}

// The object's raw slots and facets, as the store keeps them, for the
// copy and its restoring; the file stays open while the view lives.
class RawObject : public CplValueObject {
 public:
  RawObject(unsigned long user_instance, const std::string& file, const std::string& object, int write)
      : CplValueObject(user_instance, file.c_str(), object.c_str()) {
    pl::IgnoreFailure(
        OpenFile(write) != 0 ? pl::Status::Ok() : pl::Status::IoError("the object file cannot be opened: " + file),
        "every step below opens the file itself when it is closed");
  }

  // The names under the prefixes of the slots with a value or with facets.
  Result<std::vector<std::string>> NamesUnder(const std::vector<std::string>& prefixes) {
    auto slots = ReadSlots();
    if (!slots.ok()) return slots.status();
    auto faceted = ReadSlotsWithFacets();
    if (!faceted.ok()) return faceted.status();
    std::vector<std::string> names;
    std::set<std::string> seen;
    // A slot with both a value and facets turns up in both listings; the set lets it in once,
    // while the vector keeps the order of first sight.
    auto add = [&](const std::string& name) {
      if (Under(name, prefixes) && seen.insert(name).second) names.push_back(name);
    };
    for (const store::NamedSlot& slot : *slots) add(slot.name);
    for (const std::string& name : *faceted) add(name);
    return names;
  }

  Result<store::SlotValue> Value(const std::string& slot) { return ReadSlot(slot); }
  Result<std::vector<store::Facet>> Facets(const std::string& slot) { return ReadFacets(slot); }

  // A slot listed for its facets alone has no value to remove, so only the facet step runs for it.
  Status Remove(const std::string& slot, bool has_value) {
    if (has_value) {
      if (Status removed = RemoveSlot(slot); !removed.ok()) return removed;
    }
    return RemoveFacet(slot, "");
  }
  Status Put(const std::string& slot, const store::SlotValue& value) { return WriteSlot(slot, value); }
  Status Put(const std::string& slot, const store::Facet& facet) { return WriteFacet(slot, facet); }
};

}  // namespace

Result<SetSlotsSnapshot> SetSlotsSnapshot::Take(unsigned long user_instance, std::string file, std::string object,
                                                std::vector<std::string> prefixes) {
  RawObject raw(user_instance, file, object, 0);
  auto names = raw.NamesUnder(prefixes);
  if (!names.ok()) return names.status();
  SetSlotsSnapshot snapshot;
  for (const std::string& name : *names) {
    CopiedSlot copied{name, false, {}, {}};
    // A value that does not read leaves has_value false, since the name may be here for its facets
    // alone. A failed facet read, in contrast, ends Take with its status.
    if (auto value = raw.Value(name); value.ok()) {
      copied.has_value = true;
      copied.value = std::move(*value);
    }
    auto facets = raw.Facets(name);
    if (!facets.ok()) return facets.status();
    copied.facets = std::move(*facets);
    snapshot.slots_.push_back(std::move(copied));
  }
  snapshot.user_instance_ = user_instance;
  snapshot.file_ = std::move(file);
  snapshot.object_ = std::move(object);
  // Moved only here, after NamesUnder has read the prefixes.
  snapshot.prefixes_ = std::move(prefixes);
  return snapshot;
}

Status SetSlotsSnapshot::Restore() const {
  // The entries slot is written here, past the sets' own index.
  ForgetEntryIndexes(object_);
  RawObject raw(user_instance_, file_, object_, 1);
  // The names are collected before the first removal, so the loop does not walk a listing that it
  // is changing. They come from the object as it is now, so slots added since Take are removed
  // too.
  auto present = raw.NamesUnder(prefixes_);
  if (!present.ok()) return present.status();
  for (const std::string& name : *present) {
    if (Status removed = raw.Remove(name, raw.Value(name).ok()); !removed.ok()) return removed;
  }
  // Writing follows the removal; the other way round, the copied slots would be deleted again.
  for (const CopiedSlot& slot : slots_) {
    if (slot.has_value) {
      if (Status put = raw.Put(slot.name, slot.value); !put.ok()) return put;
    }
    for (const store::Facet& facet : slot.facets) {
      if (Status put = raw.Put(slot.name, facet); !put.ok()) return put;
    }
  }
  return pl::Status::Ok();
}

}  // namespace pl::config
