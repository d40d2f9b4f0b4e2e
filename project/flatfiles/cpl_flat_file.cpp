#include "project/flatfiles/cpl_flat_file.h"

void CplFlatFile::ClearPipeSpecCache() {}
