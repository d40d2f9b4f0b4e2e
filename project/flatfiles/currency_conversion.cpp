// Currency-conversion lines ("|C") of civil and steel files: the set of
// class 22001.
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadCurConv(CStrList& /*lines*/) { return 0; }
