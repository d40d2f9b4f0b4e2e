// Failures a test injects into this layer, for the whole process, as a
// failing disk gives them: the n-th rename (every rename, exchange and link
// this layer makes, a file replaced whole or published under its name among
// them) and the n-th write of a buffer to a file, counted from the call that
// sets them, fail with EIO; 0 or less fails none. The counts go on after the
// failure, so a test can run an operation with no failure set to learn how
// many of each it makes. Set through the store's test hooks
// (platform/objstore/test_hooks.h).
#pragma once

namespace pl::fs {

void FailRenameNumber(int n);
void FailWriteNumber(int n);
int RenamesCounted();
int WritesCounted();

namespace detail {

// For this layer: called before each rename and each write; true when that
// one is to fail.
[[nodiscard]] bool TakeRenameFailure();
[[nodiscard]] bool TakeWriteFailure();

}  // namespace detail
}  // namespace pl::fs
