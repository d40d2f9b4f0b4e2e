// Pre-mapped configurations of simulator items: the installation's list of
// configurations and the "PREMAP#" objects of a scenario's process file.
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/project_path.h"
#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "project/core/buffers.h"
#include "project/core/text_tests.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/premap.h"

namespace {

using pl::facade::ObjectFileUse;

// Configuration names and suffixes go into buffers of 256 bytes.
constexpr std::size_t kConfigNameSize = 256;

// Lists from the loader are released with list2_delete, so a plain unique_ptr with its default
// delete would not do.
struct ListDeleter {
  void operator()(CStrList* list) const { list2_delete(list); }
};
using OwnedList = std::unique_ptr<CStrList, ListDeleter>;

using pl::core::IsEmptyText;

}  // namespace

namespace pl::facade {

// Reads the object's slots as two parallel lists, names and values, and looks the last suffix up
// among the names. For the text "FEED-2" the slot "2" is sought, and the value at the same index
// is the configuration.
std::optional<std::string> PremapConfigName(const std::string& ovrproc, const char* item, const char* text) {
  if (IsEmptyText(item) || text == nullptr) return std::nullopt;
  const std::string object = std::string("PREMAP#") + item;
  CStrList* names = nullptr;
  CStrList* values = nullptr;
  {
    // The inner block ends the use before the lookup: both lists are in memory by then, so the
    // file need not stay open.
    const ObjectFileUse use(ovrproc, ObjectFileUse::Mode::kRead);
    if (!use.ok() || _pl_af3_32(ovrproc.c_str(), object.c_str()) == 0 ||
        lo_load_list2_all(ovrproc.c_str(), object.c_str(), &names, &values) == 0) {
      return std::nullopt;
    }
  }
  const OwnedList owned_names(names);
  const OwnedList owned_values(values);
  if (names->GetLength() == 0) return std::nullopt;

  // Zeroed because ips_map2_get_last_suffix leaves the buffer alone when the text has no suffix;
  // the lookup then runs with an empty name.
  char suffix[kConfigNameSize] = {};
  CplOVRLib::ips_map2_get_last_suffix(const_cast<char*>(text), suffix);
  const long index = names->GetIndex(suffix);
  const char* config = index >= 0 ? values->GetTextAt(static_cast<unsigned long>(index)) : nullptr;
  // A suffix without a slot and a slot with an empty value both fall back to the item name.
  return std::string(IsEmptyText(config) ? item : config);
}

}  // namespace pl::facade

// Only the configuration name counts: it must be a member of the "Configurations" list in MAP_CFG.
// A missing directory, file or list gives 0.
int CplOVRLib::ips_map_is_premap_item(char* /*item*/, char* config) {
  if (IsEmptyText(config)) return 0;
  const auto dir = pl::facade::InstallDirectory("SystemCacheDir");
  if (!dir.ok()) return 0;
  const std::string file = pl::facade::JoinPath(*dir, "MAP_CFG");
  OwnedList configurations;
  {
    const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
    if (!use.ok()) return 0;
    configurations.reset(lo_load_list2(file.c_str(), "Configurations"));
  }
  return configurations && configurations->IsMember(config) ? 1 : 0;
}

// Works out which process file applies and leaves the lookup to PremapConfigName. `config` must
// hold kConfigNameSize bytes and is not written when no name is found.
int CplOVRLib::ips_map_get_config_name(char* item, char* text, char* config) {
  if (config == nullptr) return 0;
  // The process file of the current scenario; without a current project, the
  // file of the current directory.
  std::string ovrproc = "ovrproc";
  if (const char* project = CplProjectPath::GetProject(); !IsEmptyText(project)) {
    // The null scenario makes ProjectDirectory take the current one.
    const auto dir = pl::facade::ProjectDirectory(project, nullptr, pl::facade::ProjectBase::kCache);
    if (!dir.ok()) return 0;
    ovrproc = pl::facade::JoinPath(*dir, "ovrproc");
  }
  const auto name = pl::facade::PremapConfigName(ovrproc, item, text);
  if (!name) return 0;
  return pl::facade::CopyOut(*name, config, kConfigNameSize) ? 1 : 0;
}

// Cuts at the last hyphen, so "A-B-2" gives "2" and "A-" gives an empty suffix. `suffix` must hold
// kConfigNameSize bytes.
void CplOVRLib::ips_map2_get_last_suffix(char* text, char* suffix) {
  if (text == nullptr || suffix == nullptr) return;
  const std::string_view whole(text);
  const std::size_t hyphen = whole.rfind('-');
  // Without a hyphen, or with the only one in first place as in "-2", `suffix` keeps its old
  // content, so callers must set it beforehand.
  if (hyphen == std::string_view::npos || hyphen == 0) return;
  pl::facade::CopyOut(whole.substr(hyphen + 1), suffix, kConfigNameSize);
}
