#include "project/libraries/conset_data.h"

namespace {

// The kind of base data a contract set is.
constexpr char kConsetKind = 'C';

}  // namespace

CplConsetData::CplConsetData(const char* name, CplProjectConfig* config)
    : CplBaseData(static_cast<CplProjectConfigItem*>(nullptr), kConsetKind),
      m_name(name != nullptr ? name : ""),
      m_config(config) {}

int CplConsetData::SaveEnginOldData() { return 0; }
