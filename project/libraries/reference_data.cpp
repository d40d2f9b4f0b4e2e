/*
 * Default answers of 0, which CplIndexData inherits without overriding.
 */
#include "project/libraries/reference_data.h"

int CplBaseData::LoadInfo(CplBaseData* /*parent*/) { return 0; }

int CplBaseData::Commit() { return 0; }
