#include "project/libraries/library_upgrade.h"

int pl::libraries::UpdateLibraryToCurVer(CplLibrary* /*library*/) { return 0; }
