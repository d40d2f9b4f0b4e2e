// Bringing the external files of a scenario to the current layout: the
// flat ".DAT" files of indirects, civil materials, pipe specifications and
// steel materials by the version stamped in each, the code of accounts, the
// currency list, the combined insulation file and the old steel file name.
// The facade's members of the same names hand their arguments to these.
#pragma once

class CplProjectConfig;

namespace pl::upgrade {

// Steel files of this build on have the current layout.
inline constexpr unsigned long kFirstNewSteelBuild = 2614;

// Brings the flat file of a flat-file configuration to the current layout
// by its class and version: indirects (22004) and steel (22018) answer the
// flat file's commit (0 without a valid flat file); pipe specifications
// (22011) 1 when their unit system was determined and recorded; civil files
// (22005) 0; 0 for a null or invalid configuration and every other class.
// `unused` is accepted and not read.
int DoFlatFileUpdate(CplProjectConfig* config, unsigned long unused);

// DoFlatFileUpdate on a configuration of a flat text-file class, then its
// commit, whose result is the answer; 0 for a null or invalid configuration
// or when `class_id` is not a flat text-file class.
int DoUpdateInsulationFiles(CplProjectConfig* config, unsigned long class_id);

// Walks the external files of the scenario directory `dir` in a fixed order
// for a project stamped `project_build` (unsigned: an unstamped project is
// 4294967295) and the program's build `program_build`. The steel map's
// result in the normal case; 0 when the old steel file cannot be copied to
// its new name (nothing is recorded then); during a project merge the
// result of the last flat-file step that ran (0 when none ran).
int UpdateExtFilesToCurVer(unsigned long user_instance, const char* dir, const char* project, const char* scenario,
                           unsigned long program_build, unsigned long project_build);

}  // namespace pl::upgrade
