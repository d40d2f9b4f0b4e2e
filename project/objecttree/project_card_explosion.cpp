// The standard basis of a scenario rebuilt from project-level cards.
#include <string>
#include <string_view>

#include "platform/base/odb.h"
#include "platform/lists/str_list.h"
#include "platform/services/version_info.h"
#include "platform/ui/progress.h"
#include "project/core/unit_system.h"
#include "project/decks/project_card_groups.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/explosion_stamp.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

constexpr const char* kFileInformation = "Standard Basis File Information";
using pl::objecttree::kExplosionStamp;

// The cards of the text, one a line; a line feed that ends the text ends
// its last card rather than starting an empty one.
CStrList CardLines(std::string_view text) {
  CStrList lines;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.Append(std::string(text.substr(start, end - start)).c_str());
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

int CplProject::ExplodeCards(const char* cards) {
  CStrList lines = CardLines(cards != nullptr ? cards : "");
  if (lines.GetLength() == 0) return 0;
  CplODB basis(UserInstance(), ScenarioFile("STD").c_str());
  if (basis.IsValid() == 0 || basis.Open() == 0) return 0;
  status_write(2, 4, "Grouping Project level cards");

  // A unit system that cannot be read groups as inch-pound.
  int metric = 0;
  const int units = pl::facade::GetProjectUnits(ProjectName(), ScenarioName(), metric) != 0 && metric != 0 ? 0 : 1;
  const int grouped = ProcessProjectCardUsingGroups(&lines, &basis, units);
  if (grouped == 1) {
    static_cast<void>(CleanGroupedCards(&basis));
    static_cast<void>(ProcessGroupedCards(&basis, Path(), PL_SPECS_CST, ProjectName(), ScenarioName()));
    OVR_VERSION_INFO version{};
    // Without version information the basis keeps its stamp, and the next
    // explosion runs again. Creating an object that exists answers 1.
    if (ovr_dlgs_GetVersionInfo(&version) != 0 && basis.CreateObject(kFileInformation) != 0) {
      static_cast<void>(basis.SetValue(kFileInformation, kExplosionStamp, version.szBuildNumber));
    }
  }
  static_cast<void>(basis.Close());

  pl::objecttree::LockBasisCurrency(*this);
  if (grouped == 1) {
    static_cast<void>(pl::objecttree::CreateProjectLinksFromRaw(*this));
    static_cast<void>(
        pl::objecttree::CreateSTDLinksFromRaw(basis.UserInstance(), basis.DB(), ProjectName(), ScenarioName()));
  }
  return grouped;
}
