// Inside the bulks: the progress window of an exchange of a set's entries
// with the user interface, one entry after the other.
#pragma once

#include "platform/ui/progress.h"

namespace pl::bulks {

// Open with `heading` on the heading line while it lives; closed however the
// exchange ends.
class EntriesProgress {
 public:
  EntriesProgress(const char* title, const char* heading) {
    status_init(title, nullptr, nullptr);
    status_write(0, 3, heading);
  }
  ~EntriesProgress() { status_close(); }
  EntriesProgress(const EntriesProgress&) = delete;
  EntriesProgress& operator=(const EntriesProgress&) = delete;
};

// The percentage done after entry `i` (from 0) of `n`: ceil((i + 1) / n * 100)
// in whole numbers.
inline int PercentDone(int i, int n) { return n > 0 ? ((i + 1) * 100 + n - 1) / n : 100; }

}  // namespace pl::bulks
