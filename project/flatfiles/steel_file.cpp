// Steel specification files (class 22018).
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadSteel() { return 0; }

int CplFlatFile::LoadUOMSteel(CStrList& /*lines*/) { return 0; }

int CplFlatFile::UnLoadSteel() { return 0; }

int CplFlatFile::ConvertSteelData(int /*metric*/) { return 0; }
