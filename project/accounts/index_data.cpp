#include "project/accounts/index_data.h"

int CplIndexData::LoadInfo(CplBaseData* /*parent*/) { return 0; }

int CplIndexData::LoadExistingInfo(CplProjectConfig* /*config*/, CplBaseData* /*parent*/, int /*strict*/) { return 0; }

int CplIndexData::Commit() { return 0; }

int CplIndexData::GetMainDisplayListPair(CplStrListPair& /*pair*/) { return 0; }

int CplIndexData::PushGlobalInfoToLists(int /*flag*/) { return 0; }
