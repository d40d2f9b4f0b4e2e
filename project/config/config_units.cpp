// The unit system of a configuration object (1 metric, 0 inch-pound) and its
// cache.
#include <string>

#include "platform/fs/path_text.h"
#include "project/config/config_object.h"
#include "project/core/class_tests.h"
#include "project/core/text_tests.h"
#include "project/core/unit_system.h"
#include "project/objecttree/object_files.h"

namespace {

// The output-units groups follow the "Standard Basis Input File" of their file.
constexpr unsigned long kStandardBasisOfUnitsClass = 2326;
constexpr const char* kOutputUnitsSlot = "Output Units of Measure";

// A path in lower case with "/" for either separator.
std::string Folded(const char* path) { return pl::fs::FoldCase(pl::fs::NormalizeSeparators(path)); }

}  // namespace

void CplProjectConfig::CacheUnits(int flag) {
  m_cacheUnits = flag;
  m_cachedUnitsValid = 0;
}

int CplProjectConfig::GetUnits(int& metric) {
  if (m_cacheUnits != 0 && m_cachedUnitsValid != 0) {
    metric = m_cachedUnits;
    return 1;
  }
  int found = 0;
  if (FindUnits(found) == 0) return 0;
  metric = found;
  if (m_cacheUnits != 0) {
    m_cachedUnits = found;
    m_cachedUnitsValid = 1;
  }
  return 1;
}

int CplProjectConfig::FindUnits(int& metric) {
  if (pl::classes::IsOutputUnitsType(ClassId()) != 0 && UnitsOfOutputGroup(metric) != 0) return 1;
  if (const char* project = ProjectName(); project != nullptr && !pl::core::TrimmedOfSpacesAndTabs(project).empty()) {
    return pl::facade::GetProjectUnits(project, ScenarioName(), metric);
  }
  return UnitsOfBasisFile(metric);
}

int CplProjectConfig::UnitsOfOutputGroup(int& metric) {
  CplProjectConfig basis(UserInstance(), kStandardBasisOfUnitsClass, FnWithPath().c_str(), nullptr, ProjectName(),
                         ScenarioName(), 0, BasisPath());
  if (basis.IsValid() == 0) return 0;
  char text[128] = {};
  if (basis.GetValue(kOutputUnitsSlot, text, sizeof text) == 0) return 0;
  const std::string units = pl::core::TrimmedOfSpacesAndTabs(text);
  if (units.empty()) return 0;
  metric = units == "METRIC" ? 1 : 0;
  return 1;
}

int CplProjectConfig::UnitsOfBasisFile(int& metric) const {
  // The directory is matched as a whole name: "met" or "ip" between separators.
  const std::string dir = Folded(Path()) + "/";
  if (dir.find("/met/") != std::string::npos) {
    metric = 1;
    return 1;
  }
  if (dir.find("/ip/") != std::string::npos) {
    metric = 0;
    return 1;
  }
  if (BasisPath() == nullptr) return 0;
  metric = Folded(BasisPath()).find("/met") != std::string::npos ? 1 : 0;
  return 1;
}
