#include "project/core/deferred_commits.h"

#include <map>
#include <utility>

namespace pl::core {
namespace {

// The files whose commits are deferred, with the scopes open for each.
std::map<std::string, int, std::less<>>& Deferred() {
  static std::map<std::string, int, std::less<>> files;
  return files;
}

}  // namespace

DeferredCommits::DeferredCommits(std::string file) : file_(std::move(file)) { ++Deferred()[file_]; }

DeferredCommits::~DeferredCommits() {
  auto& files = Deferred();
  if (const auto open = files.find(file_); open != files.end() && --open->second == 0) files.erase(open);
}

int CommitUnlessDeferred(CplValueSlot& holder) {
  if (Deferred().count(holder.FnWithPath()) != 0) return holder.Process();
  return holder.Commit();
}

}  // namespace pl::core
