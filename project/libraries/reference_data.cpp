#include "project/libraries/reference_data.h"

int CplBaseData::LoadInfo(const char* /*file*/) { return 0; }

int CplBaseData::Commit() { return 0; }
