// Inside the project layer: the links (type 2000200) between a project's
// areas and the standard-basis items their slots name by number (contractor
// set, unit substation, process control centre, light panelboard), rebuilt
// or removed for every area, and the stored link information of those items
// wiped. The facade's members of the same names hand over to these.
#pragma once

class CplProject;

namespace pl::upgrade {

// Links every area but the pipeline areas from its stored numbers and
// commits it, under a progress window; 0 for an invalid project or when an
// area could not be opened, else 1.
int CreateProjectLinksFromRaw(CplProject& project);

// Removes those links of every area of the scenario (`basis_file` is not
// used) and closes any progress window left open; 0 for an invalid project
// or when an area could not be opened.
int DeleteAllProjectLinks(unsigned long user_instance, const char* basis_file, const char* project,
                          const char* scenario);

// Removes the area-link records of the contractor sets, unit substations,
// process control centres and panelboards of `basis_file`; 0 for a missing
// file name or when a contractor set, unit substation or panelboard could
// not be had (the others are wiped all the same).
int CleanAreaLinkInfo(unsigned long user_instance, const char* basis_file, const char* project, const char* scenario);

}  // namespace pl::upgrade
