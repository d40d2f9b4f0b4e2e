// External streams files (class 22016): written from the specification set,
// never read.
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadStreams() { return 0; }

int CplFlatFile::UnLoadStreams() { return 0; }
