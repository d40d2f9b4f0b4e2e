#include "platform/fs/held_files.h"

#include <atomic>

namespace pl::fs {
namespace {

// Constant-initialised, so that a registration made while static objects
// are built holds whatever their order.
constinit std::atomic<MakeWholeFunction> registered{nullptr};

}  // namespace

void SetMakeWholeFunction(MakeWholeFunction function) { registered.store(function); }

void MakeHeldFilesWhole(const std::filesystem::path& path) {
  if (const MakeWholeFunction function = registered.load()) function(path);
}

}  // namespace pl::fs
