// The reference data a configuration item carries: CplBaseData (data of an
// item, loaded from and committed to the item's files) and CplIndexData (the
// index reference data of an item set). Built from the item and a character
// that selects the data's kind.
//
// Only the identity is kept so far: LoadInfo reads nothing and answers 0,
// Commit stores nothing and answers 0.
#pragma once

#include "platform/export.h"

class CplProjectConfigItem;
class CplProjectConfigItemInMemory;
class CplProjectConfigItemSetInMemory;

class PL_EXPORT CplBaseData {
 public:
  CplBaseData(CplProjectConfigItem* item, char kind) : m_item(item), m_kind(kind) {}
  CplBaseData(CplProjectConfigItemInMemory* item, char kind) : m_memoryItem(item), m_kind(kind) {}
  virtual ~CplBaseData() = default;
  CplBaseData(const CplBaseData&) = delete;
  CplBaseData& operator=(const CplBaseData&) = delete;

  // Reads the data, taking the index information of `parent` (may be null)
  // after the item's own.
  virtual int LoadInfo(CplBaseData* parent);
  // Stores the data.
  virtual int Commit();

  char Kind() const { return m_kind; }

 protected:
  CplProjectConfigItem* m_item = nullptr;
  CplProjectConfigItemInMemory* m_memoryItem = nullptr;
  char m_kind;
};

class PL_EXPORT CplIndexData : public CplBaseData {
 public:
  using CplBaseData::CplBaseData;
  // The index data of a flat file's in-memory index set (may be null).
  CplIndexData(CplProjectConfigItemSetInMemory* set, char kind)
      : CplBaseData(static_cast<CplProjectConfigItem*>(nullptr), kind), m_memorySet(set) {}

 protected:
  CplProjectConfigItemSetInMemory* m_memorySet = nullptr;
};
