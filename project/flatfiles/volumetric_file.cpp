// Volumetric-model files (class 24000): the installation-bulk parts.
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadVolMod() { return 0; }

int CplFlatFile::UnLoadVolMod() { return 0; }
