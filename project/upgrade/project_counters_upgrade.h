// The numbering counters of a project made by an older build: older builds
// kept some of them in "Project File Information"; the current layout keeps
// them all in the project object, as numbers (which the numbering functions
// read and write).
#pragma once

class CplProject;

namespace pl::upgrade {

// A counter counts as lacking when it holds no number, or one so near the
// largest int that it could not number every area (or component) anew and
// still hand out one more; that is said.

// "NextNewAreaInternalNumber" set to `areas` + 1 when the project lacks it;
// the old copy in "Project File Information" goes.
void RenewAreaInternalCounter(CplProject& project, int areas);

// "NextNewReportGroupNumber" set to "1".
void ResetReportGroupCounter(CplProject& project);

// "NextNewInternalComponentNumber" and "NextNewOrderNumber" (from the
// project's "NextNewComponentNumber", else `components` + 1) and
// "NextNewAreaOrderNumber" (from "NextNewAreaInternalNumber", else `areas`
// + 1) set where the project lacks them; the old copies in "Project File
// Information" go.
void RenewComponentAndOrderCounters(CplProject& project, int areas, int components);

}  // namespace pl::upgrade
