#include "project/accounts/conset_data.h"

CplConsetData::CplConsetData(const char* name, CplProjectConfig* config) : m_name(name != nullptr ? name : "") {
  m_config = config;
  m_owned = 0;
}

int CplConsetData::LoadInfo(CplBaseData* /*parent*/) { return 0; }

int CplConsetData::LoadExistingInfo(CplProjectConfig* /*config*/, CplBaseData* /*parent*/, int /*strict*/) {
  return 0;
}

int CplConsetData::Commit() { return 0; }

int CplConsetData::GetMainDisplayListPair(CplStrListPair& /*pair*/) { return 0; }

int CplConsetData::PushGlobalInfoToLists(int /*flag*/) { return 0; }

int CplConsetData::SaveEnginOldData() { return 0; }
