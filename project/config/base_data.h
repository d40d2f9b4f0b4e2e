// CplBaseData: the base of the reference data sets that work on a project's
// code of accounts (the cost indices and the contractor sets).
//
// A data set works on one code-of-accounts configuration (class 2220), which
// it either opened itself (owned: released with the data set) or was lent by
// its caller. Its ten category lists pair account-number texts with account
// names: lists 1 to 9 hold the accounts of one category each, list 10 every
// account.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list_pair.h"
#include "project/config/coa_data_list.h"

class CplProjectConfig;

class PL_EXPORT CplBaseData {
 public:
  // No configuration, owned flag 1, ten empty category lists.
  CplBaseData();
  CplBaseData(const CplBaseData&) = delete;
  CplBaseData& operator=(const CplBaseData&) = delete;
  // Releases the configuration when it is owned.
  virtual ~CplBaseData();

  // Opens a code of accounts of its own and loads the data set, relating it to
  // `parent` (may be null); 1/0.
  virtual int LoadInfo(CplBaseData* parent) = 0;
  // Loads the data set over the caller's code-of-accounts configuration; 1/0.
  virtual int LoadExistingInfo(CplProjectConfig* config, CplBaseData* parent, int strict) = 0;
  // Writes the data set back; 1/0.
  virtual int Commit() = 0;
  // Fills `pair` with the list the user interface shows first; 1/0.
  virtual int GetMainDisplayListPair(CplStrListPair& pair) = 0;

 protected:
  virtual int PushGlobalInfoToLists(int flag) = 0;

  // Sets the account group of every entry of `list` to `group`; 0 when either
  // is null, else 1.
  int pushTypeInfo(CplCOADataList* list, const char* group);
  // Reads the account number out of a display name: the number in the last
  // pair of parentheses ("Pumps (312)" gives 312). 1, or 0 with `number` at
  // its largest value when the name holds no such number or the number is
  // beyond 4294967295.
  int getCOANumFromSlotName(CplString name, std::uint32_t& number);

  // The code-of-accounts configuration, or null; owned when m_owned is 1.
  CplProjectConfig* m_config = nullptr;
  int m_owned = 1;
  CplStrListPair m_categories[10];
};
