// Civil material and man-hour files (class 22005); the writer also writes
// steel files.
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::LoadCivil() { return 0; }

int CplFlatFile::UnLoadCivil() { return 0; }
