// The commits of one object file gathered into one: while a DeferredCommits
// is open for a file, the item sets and items of that file (adding and
// deleting entries, an item's Commit, a group entry) and the values the
// deck readers write into group entries write through to the file without
// committing it, and the scope's owner commits the file once
// when its whole change is written. A change of many steps (a contractor
// set's commit) then reaches the disk whole or not at all, and costs one
// commit rather than several per entry. The file's name may be given with
// either separator; a holder of a file named in another way (another letter
// case, a link) commits as usual. Single-threaded.
#pragma once

#include <string>

#include "platform/base/value_slot.h"

namespace pl::core {

class DeferredCommits {
 public:
  explicit DeferredCommits(std::string file);
  DeferredCommits(const DeferredCommits&) = delete;
  DeferredCommits& operator=(const DeferredCommits&) = delete;
  ~DeferredCommits();

 private:
  std::string file_;
};

// The holder's Commit, or, while its file's commits are deferred, only the
// writing through of the values it holds (CplValueSlot::Process).
int CommitUnlessDeferred(CplValueSlot& holder);
// Whether the commits of the file (named as its holders name it) are deferred.
bool CommitsDeferred(const std::string& file);

}  // namespace pl::core
