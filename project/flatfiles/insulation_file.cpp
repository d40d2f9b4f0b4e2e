// Hot and cold insulation specification files (classes 22021, 22023).
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadInsulSpecs() { return 0; }

int CplFlatFile::UnLoadInsulSpecs() { return 0; }
