// CplConsetData: the contract-set data of a configuration object, built over
// that object (the caller's; never released here) under the contract set's
// name.
//
// Only the identity is kept so far: LoadInfo and LoadExistingInfo read
// nothing and answer 0, SaveEnginOldData and Commit store nothing and answer 0.
#pragma once

#include <string>

#include "platform/export.h"
#include "project/accounts/base_data.h"

class CplProjectConfig;

class PL_EXPORT CplConsetData : public CplBaseData {
 public:
  CplConsetData(const char* name, CplProjectConfig* config);

  int LoadInfo(CplBaseData* parent) override;
  int LoadExistingInfo(CplProjectConfig* config, CplBaseData* parent, int strict) override;
  int Commit() override;
  int GetMainDisplayListPair(CplStrListPair& pair) override;

  // Keeps the engineering data of the set as it was before the edit.
  int SaveEnginOldData();

  const std::string& Name() const { return m_name; }
  CplProjectConfig* Config() const { return m_config; }

 protected:
  int PushGlobalInfoToLists(int flag) override;

 private:
  std::string m_name;
};
