// The installation directories of configuration classes and the directories
// of their reference files.
#include "project/config/config_dirs.h"

#include <string>

#include "platform/fs/name_check.h"
#include "platform/settings/registry.h"
#include "project/core/buffers.h"
#include "project/core/class_sets.h"

namespace {

using pl::facade::ClassRange;

// Ties a range of class ids to the key under which the installation directory is looked up.
struct DirectoryKey {
  ClassRange classes;
  const char* key;
};

// Several classes may share a key, as 2213 and 22011 do. A class needs a row here before it can
// have a base directory, and also an entry in kLibDirClasses before GetConfigLibDir answers for
// it.
constexpr DirectoryKey kDirectoryKeys[] = {
    {1805, "RawMaterialsRefDir"},
    {1905, "ProductsRefDir"},
    {2005, "UtilityRefDir"},
    {2105, "DesignRefDir"},
    {2204, "CustomExternalInControlDir"},
    {22024, "CustomExternalInControlDir"},
    {2205, "StandardBasisRefDir"},
    {2213, "PIDDir"},
    {22011, "PIDDir"},
    {2220, "COADir"},
    {2279, "CustomExternalIndirectsDir"},
    {22004, "CustomExternalIndirectsDir"},
    {2280, "CustomExternalCivilDir"},
    {22005, "CustomExternalCivilDir"},
    {2281, "CustomExternalBldgDir"},
    {22006, "CustomExternalBldgDir"},
    {2282, "CustomExternalInPartsDir"},
    {22007, "CustomExternalInPartsDir"},
    {2283, "CustomExternalInAsmblyDir"},
    {22008, "CustomExternalInAsmblyDir"},
    {2284, "CustomExternalInsulDir"},
    {22009, "CustomExternalInsulDir"},
    {2305, "OperatingCostsRefDir"},
    {2405, "InvestmentAnalysisRefDir"},
    {2505, "UnitsRefDir"},
    {2605, "MapRefDir"},
    {2901, "SizingSelectionDir"},
    {9000, "UCLDir"},
    {9500, "EMLDir"},
    {10000, "ScheduleDir"},
    {{22000, 22000}, "CustomExternalCurrencyDir"},
    {22010, "CustomExternalCurrencyDir"},
    {{22013, 22014}, "CustomExternalFittingsDir"},
    {{22017, 22018}, "CustomExternalSteelDir"},
    {{22020, 22021}, "CustomExternalInsulHotSchedDir"},
    {{22022, 22023}, "CustomExternalInsulColdSchedDir"},
    {{22025, 22026}, "CustomExternalSP3DImportDir"},
    {24024, "IndexDir"},
    {24026, "IndexDir"},
};

// The classes whose reference files have a directory here, those whose
// directory takes a subfolder, and those kept apart by unit system.
constexpr ClassRange kLibDirClasses[] = {1805, 1905, 2005, 2105, 2205, 2213, 2220, 2305, 2405,
                                         2505, 2605, 2901, 9000, 9500, 10000, {22004, 22011},
                                         22014, 22018, 22021, 22023, 22024, 22026, 24026};
constexpr ClassRange kSubfolderClasses[] = {2505, 2605};
// Classes listed here get "\met" or "\ip" as the last directory level.
constexpr ClassRange kUnitDependentClasses[] = {1805, 1905, 2005, 2105, 2205, 2213, 2305,
                                                2505, 9000, 9500, 22011, 22014};

// The first matching row wins and both ends of a range count, so 22013 and 22014 both give
// "CustomExternalFittingsDir". An id in no row gives null.
const char* DirectoryKeyOf(unsigned long id) {
  for (const DirectoryKey& row : kDirectoryKeys) {
    if (id >= row.classes.first && id <= row.classes.last) return row.key;
  }
  return nullptr;
}

}  // namespace

int pl::config::GetConfigBaseDir(unsigned long id, char* dir, unsigned long length) {
  const char* key = DirectoryKeyOf(id);
  if (key == nullptr || dir == nullptr || length == 0) return 0;
  // The lookup takes its size as an int, so a larger length is capped at the greatest 32-bit int
  // instead of turning negative in the cast.
  const unsigned long size = length > 0x7fffffffUL ? 0x7fffffffUL : length;
  return OVRRegGetInstallDir(key, dir, static_cast<int>(size));
}

// Builds base, subfolder and unit directory in that order: class 2505 with subfolder "A" and
// metric 0 gives the base followed by "\A\ip". Class 2605 takes the subfolder but no unit
// directory. There is no length parameter, so dir must hold kPathBufferSize characters.
int pl::config::GetConfigLibDir(unsigned long id, int metric, const char* subfolder, char* dir) {
  // Having a base directory is not enough: 2204 has a key but is not in this set, so it returns 0.
  if (dir == nullptr || !pl::facade::InSet(kLibDirClasses, id)) return 0;
  char base[pl::facade::kPathBufferSize] = {};
  if (pl::config::GetConfigBaseDir(id, base, sizeof base) == 0) return 0;
  std::string result = base;
  // A null or empty subfolder just leaves that level out, and other classes ignore the argument.
  // Only a given name that is not valid fails the call.
  if (pl::facade::InSet(kSubfolderClasses, id) && subfolder != nullptr && *subfolder != '\0') {
    // The subfolder is one directory below the base, never a way out of it.
    if (!pl::fs::IsValidName(subfolder)) return 0;
    result += '\\';
    result += subfolder;
  }
  if (pl::facade::InSet(kUnitDependentClasses, id)) result += metric != 0 ? "\\met" : "\\ip";
  return pl::facade::CopyOut(result, dir, pl::facade::kPathBufferSize) ? 1 : 0;
}
