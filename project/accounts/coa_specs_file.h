// CplCOASpecsFile: the code-of-accounts deck of the classes 2220, 2221, 2222
// and 2287 ("COA.DAT"), held by the configuration object of those classes.
//
// Only the identity is kept so far: Load reads nothing and answers 0; the
// deck defines no account types and no accounts, and the editors' exchanges
// and Commit answer 0.
#pragma once

#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplCOADataList;

class PL_EXPORT CplCOASpecsFile {
 public:
  CplCOASpecsFile(const char* file, unsigned long class_id);
  virtual ~CplCOASpecsFile() = default;
  CplCOASpecsFile(const CplCOASpecsFile&) = delete;
  CplCOASpecsFile& operator=(const CplCOASpecsFile&) = delete;

  // Reads the deck; 1 on success.
  int Load();
  // Writes the deck back; 1 on success.
  virtual int Commit();
  // 1 when the deck's accounts carry type codes.
  int IsTypesDefined() const;
  // The account definitions into `list`; 1 on success.
  int GetCOADefList(CplCOADataList& list);

  // The editors' exchange of the definitions, allocations and reports.
  int GetDefData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units);
  int SaveDefData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units);
  int GetAllocData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units);
  int SaveAllocData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units);
  int GetRptData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units);
  int SaveRptData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units);

  const std::string& File() const { return m_file; }
  unsigned long ClassId() const { return m_classId; }

 private:
  std::string m_file;
  unsigned long m_classId;
};
