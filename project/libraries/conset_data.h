// CplConsetData: the contract-set data of a configuration object, built over
// that object under the contract set's name.
//
// Only the identity is kept so far: LoadInfo reads nothing and answers 0,
// SaveEnginOldData and Commit store nothing and answer 0.
#pragma once

#include <string>

#include "platform/export.h"
#include "project/libraries/reference_data.h"

class CplProjectConfig;

class PL_EXPORT CplConsetData : public CplBaseData {
 public:
  CplConsetData(const char* name, CplProjectConfig* config);

  // Keeps the engineering data of the set as it was before the edit.
  int SaveEnginOldData();

  const std::string& Name() const { return m_name; }
  CplProjectConfig* Config() const { return m_config; }

 private:
  std::string m_name;
  CplProjectConfig* m_config;
};
