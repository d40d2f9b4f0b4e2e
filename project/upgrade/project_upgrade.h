// The version upgrade of one opened project scenario made by an older build:
// the companion files first (standard basis, schedule, external files,
// project information, simulator units and mappings), then, for a project
// older than the program, its counters, the report, database and workbook
// files of the scenario directory, every area and component and the area
// links; the P&ID database of a project before build 4208 is converted; last
// the program's build is stamped into "Project File Information". The steps
// run on a staged copy of the scenario, under its write guard, which takes
// the scenario's place whole only when the upgrade is: an upgrade that fails,
// answers 0 or is killed leaves the scenario as it was, and the next one
// starts from there. The facade's CplOVRLib::UpdateProjectToCurVer hands its
// argument to this.
#pragma once

class CplProject;

namespace pl::upgrade {

// The result of writing the stamp (1 written, 0 not); 0, with nothing
// changed, for a null or invalid project, a stamp of the project, its
// standard basis or its schedule file that is no build number, a scenario
// file that cannot be written, and when "UpdateInfo" cannot be opened. The
// progress window, the relation file, the project file and "UpdateInfo" are
// closed on every path.
int UpdateProjectToCurVer(CplProject* project);

}  // namespace pl::upgrade
