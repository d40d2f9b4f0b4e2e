#include "project/core/deferred_commits.h"

#include <map>

#include "platform/fs/path_text.h"

namespace pl::core {
namespace {

// The files whose commits are deferred, with the scopes open for each.
std::map<std::string, int, std::less<>>& Deferred() {
  static std::map<std::string, int, std::less<>> files;
  return files;
}

}  // namespace

// Keyed as a holder names its file (CplBaseObject::FnWithPath): either
// separator, the directory and the name joined again.
DeferredCommits::DeferredCommits(std::string file)
    : file_(pl::fs::Join(pl::fs::ParentPath(file), pl::fs::FileName(file))) {
  ++Deferred()[file_];
}

DeferredCommits::~DeferredCommits() {
  auto& files = Deferred();
  if (const auto open = files.find(file_); open != files.end() && --open->second == 0) files.erase(open);
}

int CommitUnlessDeferred(CplValueSlot& holder) {
  if (CommitsDeferred(holder.FnWithPath())) return holder.Process();
  return holder.Commit();
}

bool CommitsDeferred(const std::string& file) { return Deferred().count(file) != 0; }

}  // namespace pl::core
