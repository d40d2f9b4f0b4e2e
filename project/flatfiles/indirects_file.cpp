// Indirects files (class 22004): "IP" card lines.
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadIndirects() { return 0; }

int CplFlatFile::UnLoadIndirects() { return 0; }
