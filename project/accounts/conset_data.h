// CplConsetData: one contractor set of a project, as the user interface edits
// it. A contractor set assigns contracts (contractor numbers) to the six
// engineering scopes and, per account category, to the purchase and the
// installation (erection) of the accounts of the project's code of accounts:
// a default contract per category and exceptions for ranges of accounts.
//
// Storage: the set's group in the contractor sets (class 2373, named by the
// set number) names its engineering (2303), procurement (2306) and erection
// (2304) entries and its exception entries (2313: "CsContractorSetNumber",
// "CsFromCodeOfAccount", "CsToCodeOfAccount", "CsContractorNumber",
// "CsScopeType" "PURCH" or "INSTL").
//
// Load spreads the stored contracts over the accounts: the category defaults,
// then each exception over the accounts of its range. Commit writes the
// engineering values, per scope the most used contract of each category as
// its default and every run of neighbouring accounts off their default as one
// exception, in place of the set's previous exceptions; a commit that cannot
// write every exception puts the stored set back as it was and answers 0. A
// contract or account its card would not read back (cut, or run into the
// account before it) is refused before anything is written, said on the
// module's text output, and 0 answered.
// Single-threaded.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "project/accounts/conset_scope_lists.h"
#include "project/config/base_data.h"

class CplProjectConfig;
class CplProjectConfigItem;
class CplProjectConfigItemSet;

class PL_EXPORT CplConsetData : public CplBaseData {
 public:
  // The set `set_number` (a decimal text) among the contractor sets of the
  // project, scenario and basis path of `config`; nothing is read yet.
  CplConsetData(const char* set_number, CplProjectConfig* config);
  ~CplConsetData() override;

  // Loads the set over the scenario's code of accounts ("COA.DAT", else the
  // system's "PELORIN.COA"), which this object opens and keeps. 1 once the
  // account lists are filled and the three scope entries found; 0 otherwise
  // (the steps before the failure stay done).
  int LoadInfo(CplBaseData* parent) override;
  // The same over the caller's code-of-accounts configuration (lent, never
  // released here); answers PushGlobalInfoToLists(flag) once loaded.
  int LoadExistingInfo(CplProjectConfig* config, CplBaseData* parent, int flag) override;
  // Writes the set back (see the header comment); the result of the
  // contract-scope sets' full commit, 0 when nothing was committed.
  int Commit() override;
  // "Engineering" (the distinct engineering contracts), "Purchase materials"
  // and "Installation" (the distinct contracts of each scope), each joined
  // with ", "; 1.
  int GetMainDisplayListPair(CplStrListPair& pair) override;

  // Appends one entry per account of the nine category lists to both
  // scopes' lists; 1.
  int InitConsetLists();
  // Appends the set's exception entry names, as its group lists them; 0 for
  // a set number that is not positive.
  int GetExceptionEntries(CStrList& names);

  // The engineering values as edited; 1.
  int GetEnginDisplayListPair(CplStrListPair& pair);
  // Replaces the engineering values by `names` and `values`; 1.
  int SetEnginDisplayListPair(CStrList names, CStrList values, CStrList unused);
  // Hands the engineering values as loaded back to the engineering entry;
  // the save's result, 0 without an entry or loaded values.
  int SaveEnginOldData();
  // One contract (decimal) for the six engineering scopes; 1.
  int SetEnginContractNum(int contract);

  // The distinct contracts of each category under its key, and of all of
  // them under "All", joined with ", " (-1 stands for an account without
  // contract); 1.
  int GetPurchCategoryDisplayListPair(CplStrListPair& pair);
  int GetErectCategoryDisplayListPair(CplStrListPair& pair);
  // The contract of each account of the category of `key`, under "NAME
  // (NUMBER)"; 0 for a key that is no category's.
  int GetPurchSubCategoryDisplayListPair(CplString key, CplStrListPair& pair);
  int GetErectSubCategoryDisplayListPair(CplString key, CplStrListPair& pair);
  // Takes contracts per account back from such names and values; pairs with
  // a blank name or value, or naming no account of the category, are passed
  // over. 0 for a key that is no category's or lists of unequal length.
  int SetPurchSubCategoryDisplayListPair(CplString key, CStrList names, CStrList values, CStrList unused);
  int SetErectSubCategoryDisplayListPair(CplString key, CStrList names, CStrList values, CStrList unused);
  // One contract for every account of the category of `key`; 0 for a key
  // that is no category's. A contract of 0 or less leaves no contract.
  int SetPurchCategoryContractNum(CplString key, int contract);
  int SetErectCategoryContractNum(CplString key, int contract);
  // One contract for every account of the eight categories; 1.
  int SetPurchContractNum(int contract);
  int SetErectContractNum(int contract);

  const std::string& SetNumber() const { return m_setNumber; }

 protected:
  // The engineering values and the category defaults into the lists; 0 when
  // a scope entry is missing.
  int PushGlobalInfoToLists(int flag) override;
  // Applies the set's exceptions; 0 without exception set or group.
  int PushExceptionInfoToLists();
  // Applies one exception entry; 0 when it names no scope, contract or range.
  int DoExceptInfoPush(CplProjectConfigItem* entry);
  // Writes one exception entry ("Item N", the lowest free N); 0 when the
  // first account is 0 or the contract is not positive (last 0: the first).
  int writeExceptInfo(unsigned long last, unsigned long first, int contract, const char* scope);

 private:
  using Scope = pl::accounts::ConsetScopeLists;

  // Opens the code-of-accounts configuration LoadInfo keeps; null when
  // neither the scenario's nor the system's deck can be had.
  std::unique_ptr<CplProjectConfig> OpenCodeOfAccounts() const;
  // Steps shared by both loads after the code of accounts is in place: the
  // lists, the scope entries and the exception set; 1 when all three scope
  // entries were found.
  int LoadSet();
  unsigned int GroupNumber() const;

  void pushContractNum(CplProjectConfigItem& item, int category, Scope& scope);
  int doExceptPush(Scope& scope, std::uint32_t first, std::uint32_t last, int contract);
  static void getContractEntries(const CplCOADataList& list, std::vector<std::string>& contracts);
  int getCategoryDisplayVals(const Scope& scope, CplStrListPair& pair);
  static int getSubCatDisplayVals(const CplCOADataList& list, CplStrListPair& pair);
  int setSubCategoryDisplayVals(Scope& scope, int category, CStrList& names, CStrList& values);
  static void setCategoryContractNum(CplCOADataList& list, int contract);

  // What a scope's commit writes: each category's default contract, and
  // each run of neighbouring accounts off its default as one exception.
  struct ExceptionRun {
    std::uint32_t first;
    std::uint32_t last;
    int contract;
  };
  struct ScopeWrite {
    std::vector<int> defaults;
    std::vector<ExceptionRun> exceptions;
  };
  static ScopeWrite planScope(Scope& scope);
  // The first value the cards of what the commit writes would not read
  // back: the engineering values, each scope's defaults and exceptions.
  std::optional<std::string> firstValueMisread();
  std::optional<std::string> scopeMisread(Scope& scope, CplProjectConfigItem& item, const char* scope_type);
  int doScopeCommit(Scope& scope, CplProjectConfigItem& item, const char* scope_type);
  int doPurchCommit();
  int doErectCommit();
  static int getMaxContractUsed(const CplCOADataList* list);

  std::string m_setNumber;
  std::unique_ptr<CplProjectConfigItem> m_consetItem;
  std::unique_ptr<CplProjectConfigItem> m_enginItem;
  std::unique_ptr<CplProjectConfigItem> m_purchItem;
  std::unique_ptr<CplProjectConfigItem> m_erectItem;
  std::unique_ptr<CplProjectConfigItemSet> m_exceptionSet;
  Scope m_erect;
  Scope m_purch;
  CplStrListPair m_enginPair;
  CplStrListPair m_enginOldPair;

  // During a commit: which "Item N" names the exception set has taken, the
  // lowest number that may be free, and whether every exception was written.
  std::vector<bool> m_takenItems;
  unsigned long m_nextItem = 1;
  bool m_exceptionsWritten = true;
};
