/*
 * Counts the renames and the writes of the process, each against a number set beforehand; setting
 * a number restarts its count.
 */
#include "platform/fs/injected_faults.h"

#include <atomic>

namespace pl::fs {
namespace {

std::atomic<int> renames_counted{0};
std::atomic<int> failing_rename{0};
std::atomic<int> writes_counted{0};
std::atomic<int> failing_write{0};

bool TakeFailure(std::atomic<int>& counted, const std::atomic<int>& failing) {
  // fetch_add gives the count before this call, so numbering starts at 1: after FailWriteNumber(3)
  // the third write answers true and the fourth false.
  const int number = counted.fetch_add(1) + 1;
  return number == failing.load();
}

}  // namespace

void FailRenameNumber(int n) {
  renames_counted = 0;
  failing_rename = n;
}

void FailWriteNumber(int n) {
  writes_counted = 0;
  failing_write = n;
}

int RenamesCounted() { return renames_counted.load(); }
int WritesCounted() { return writes_counted.load(); }

bool detail::TakeRenameFailure() { return TakeFailure(renames_counted, failing_rename); }
bool detail::TakeWriteFailure() { return TakeFailure(writes_counted, failing_write); }

}  // namespace pl::fs
