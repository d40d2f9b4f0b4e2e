// CplIndexData: the cost indices of one index set (material, man-hour or
// location), laid out over the accounts of the code of accounts. Built over a
// configuration item, an in-memory item or an in-memory item set, with the
// set's indexing option character (a blank for none).
//
// Only the identity is kept so far: loading reads nothing and answers 0,
// Commit stores nothing and answers 0.
#pragma once

#include "platform/export.h"
#include "project/accounts/base_data.h"

class CplProjectConfigItem;
class CplProjectConfigItemInMemory;
class CplProjectConfigItemSetInMemory;

class PL_EXPORT CplIndexData : public CplBaseData {
 public:
  CplIndexData(CplProjectConfigItem* item, char option) : m_item(item), m_option(option) {}
  CplIndexData(CplProjectConfigItemInMemory* item, char option) : m_memoryItem(item), m_option(option) {}
  // The index data of a flat file's in-memory index set (may be null).
  CplIndexData(CplProjectConfigItemSetInMemory* set, char option) : m_memorySet(set), m_option(option) {}

  int LoadInfo(CplBaseData* parent) override;
  int LoadExistingInfo(CplProjectConfig* config, CplBaseData* parent, int strict) override;
  int Commit() override;
  int GetMainDisplayListPair(CplStrListPair& pair) override;
  int IsCompatible(CplProjectConfig* config) { return LoadExistingInfo(config, nullptr, 1); }

 protected:
  int PushGlobalInfoToLists(int flag) override;

  CplProjectConfigItem* m_item = nullptr;
  CplProjectConfigItemInMemory* m_memoryItem = nullptr;
  CplProjectConfigItemSetInMemory* m_memorySet = nullptr;
  char m_option;
};
