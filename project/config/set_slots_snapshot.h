// A copy of the slots an item set keeps inside one object (its entries slot,
// entry slots, card slots and their pieces: every slot whose name begins with
// one of the set's prefixes), with their facets. Taken before a set's entries
// are replaced, put back when the replacement fails half way, so that a
// failed save leaves the set as it was rather than half empty.
#pragma once

#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/objstore/value.h"
#include "platform/status.h"

namespace pl::config {

class PL_EXPORT SetSlotsSnapshot {
 public:
  // The slots of `object` in `file` (with its path) under `prefixes`.
  static Result<SetSlotsSnapshot> Take(unsigned long user_instance, std::string file, std::string object,
                                       std::vector<std::string> prefixes);

  // Removes the object's slots under the prefixes as they are now and writes
  // the copied ones back.
  Status Restore() const;

 private:
  struct CopiedSlot {
    std::string name;
    bool has_value = false;
    pl::objstore::SlotValue value;
    std::vector<pl::objstore::Facet> facets;
  };

  unsigned long user_instance_ = 0;
  std::string file_;
  std::string object_;
  std::vector<std::string> prefixes_;
  std::vector<CopiedSlot> slots_;
};

}  // namespace pl::config
