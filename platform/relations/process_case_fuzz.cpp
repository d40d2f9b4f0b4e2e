// libFuzzer target: a simulation case's process file as a project received
// from elsewhere may hold it, given in the text form of object files (see
// platform/objstore/object_text.h), so that the lists, block data and stream
// slots the process library reads meet any names and kinds of value. The
// case is connected and related twice; a second run must not fail where
// the first succeeded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/fs/temp.h"
#include "platform/objstore/object_text.h"
#include "platform/objstore/open_files.h"
#include "platform/relations/process_case.h"

namespace {

const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path directory = [] {
    auto made = pl::fs::TempDirectory::Create("process_case_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory kept = std::move(*made);
    return kept.path();
  }();
  return directory;
}

// The objects written into a fresh "proc" of a scenario directory of its own.
bool WriteProc(const std::vector<pl::objstore::TextFormObject>& objects, const std::string& proc) {
  auto& files = pl::objstore::OpenFiles::Instance();
  auto file = files.Create(proc);
  if (!file.ok()) return false;
  bool written = true;
  for (const auto& object : objects) {
    written = written && (*file)->CreateObject(object.name).ok();
    for (const auto& slot : object.slots) written = written && (*file)->PutSlot(object.name, slot.name, slot.value).ok();
  }
  return files.Close(proc).ok() && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto objects =
      pl::objstore::ParseObjectText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!objects.ok()) return 0;
  const std::filesystem::path scenario = WorkDirectory() / "scenario";
  std::error_code ignored;
  pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "a fresh scenario follows");
  std::filesystem::remove_all(scenario, ignored);
  std::filesystem::create_directories(scenario, ignored);
  const std::string proc = (scenario / "proc").string();
  if (!WriteProc(*objects, proc)) return 0;
  const bool connected = pl::relations::ProcessConnectionsFile(proc).ok();
  const bool related = pl::relations::SetProcessRelations(proc).ok();
  if (!objects->empty()) {
    pl::IgnoreFailure(pl::relations::ConnectProcessBlock(proc, objects->front().name, "procCN"), "any object");
  }
  if ((connected && !pl::relations::ProcessConnectionsFile(proc).ok()) ||
      (related && !pl::relations::SetProcessRelations(proc).ok())) {
    std::abort();
  }
  return 0;
}
