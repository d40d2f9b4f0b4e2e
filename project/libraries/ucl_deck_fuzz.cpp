// libFuzzer target: any bytes as the deck of a unit cost library item, read
// back into an item of the sample scenario (its own cards and one entry per
// three "K" cards). Whatever the deck, the reading ends in an orderly way
// and no entry is read from lines the deck does not have.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/project_path.h"
#include "platform/installation/layout.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_output.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template_list.h"

namespace {

// A home with the default installation laid out, its archive the current
// project location; removed when the process ends.
struct Home {
  Home() : dir(std::filesystem::temp_directory_path() / ("ucl_deck_fuzz_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    pl::ui::SetMessageBoxSink([](const pl::ui::MessageBoxRecord&) {});
    if (!pl::settings::SetHome(dir.string()).ok()) __builtin_trap();
    if (!pl::installation::LayOut(PL_INSTALLATION_BUILD_DIR, dir.string()).ok()) __builtin_trap();
    char archive[512] = {};
    if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) __builtin_trap();
    CplProjectPath::SetArchiveLocation(archive);
  }
  ~Home() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
  CplTemplateList templates;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Home home;
  const std::string deck(reinterpret_cast<const char*>(data), size);
  {
    CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    CplProjectObject area("Area 1", 155, project, 0);
    CplUCLObject item("FUZZ", area, 1);
    if (item.IsValid() == 0) __builtin_trap();
    item.updViaC(deck.c_str());
    CplUCLEntrySet set(item, 0);
    CStrList entries;
    set.GetEntries(entries);
    if (entries.GetLength() > 300) __builtin_trap();
    item.Delete();
  }
  pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "each input starts with no file open");
  return 0;
}
