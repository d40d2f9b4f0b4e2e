// The specification set of an external-streams file built from a project's
// streams.
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadStreamFromData(CplProject* /*project*/, TList<CplObjectInfoNode>* /*streams*/) { return 0; }
