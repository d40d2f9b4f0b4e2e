// Moving the index sets of a standard basis (material, man-hour, location)
// into the index flat file "INDEXING.DAT" beside it; the facade's
// DoIndexUpdate hands over to this.
//
// Each entry's code-of-account positions first move from their "...OldPos"
// slots (facets and all) to their current names. Inside a project the file
// is then recorded as "Indexing File" of "Project Information" in the
// current directory's "projinfo"; outside one the file is also copied into
// the index library ("IndexDir") under the basis's name, never replacing a
// file there (the first free of NAME.DAT, NAME1.DAT, NAME2.DAT, ...).
//
// Outside a project an "INDEXING.DAT" already beside the basis is rebuilt
// from the basis alone: it is moved aside first and put back when no set
// moved, so a basis without index sets keeps the file it had. A file this
// call created and into which nothing moved is removed again.
#pragma once

namespace pl::upgrade {

// Always 1: sets and entries that cannot be opened are passed over, a
// failed load leaves the set in the basis.
int DoIndexUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                  const char* scenario);

}  // namespace pl::upgrade
