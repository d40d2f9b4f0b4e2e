// libFuzzer target: any bytes as a project-level deck, one card a line,
// grouped into an object file with the installation's templates (laid out
// once in a temporary home). Whatever the cards, the grouping answers 1 and
// ends with the card summary of every group.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/odb.h"
#include "platform/fs/temp.h"
#include "platform/fs/tree.h"
#include "platform/lists/str_list.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_output.h"
#include "project/decks/project_card_groups.h"
#include "project/templates/cpl_template_list.h"

namespace {

// The object file the decks are grouped into, in a home whose templates
// are a copy of the installation's; made once per run.
const std::string& GroupsFile() {
  static const std::string file = [] {
    auto made = pl::fs::TempDirectory::Create("card_groups_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory home = std::move(*made);
    const std::filesystem::path templates = home.path() / "templates";
    const pl::Status copied =
        pl::fs::CopyTree((std::filesystem::path(PL_INSTALLATION_BUILD_DIR) / "templates").string(),
                         templates.string(), home.path().string());
    if (!copied.ok() || !pl::settings::SetHome((home.path() / "home").string()).ok() ||
        PlRegSetInstallDir("TemplatesDir", templates.c_str()) != 1) {
      std::abort();
    }
    static CplTemplateList list;
    pl::ui::SetTextSink(nullptr);
    pl::ui::SetMessageBoxSink([](const pl::ui::MessageBoxRecord&) {});
    return (home.path() / "GROUPS").string();
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = GroupsFile();
  CStrList cards;
  std::string_view deck(reinterpret_cast<const char*>(data), size);
  while (!deck.empty()) {
    const std::size_t end = deck.find('\n');
    cards.Append(std::string(deck.substr(0, end)).c_str());
    if (end == std::string_view::npos) break;
    deck.remove_prefix(end + 1);
  }
  CplODB file(1, path.c_str(), 1);
  if (file.Open(1) == 0) std::abort();
  if (ProcessProjectCardUsingGroups(&cards, &file, 1) != 1) std::abort();
  char count[32] = {};
  if (file.GetValue("Card Summary", "PB Cards", count, sizeof count) != 1) std::abort();
  file.Close(1);
  return 0;
}
