#include "project/accounts/coa_specs_file.h"

CplCOASpecsFile::CplCOASpecsFile(const char* file, unsigned long class_id)
    : m_file(file != nullptr ? file : ""), m_classId(class_id) {}

int CplCOASpecsFile::Load() { return 0; }

int CplCOASpecsFile::Commit() { return 0; }

int CplCOASpecsFile::IsTypesDefined() const { return 0; }

int CplCOASpecsFile::GetCOADefList(CplCOADataList& /*list*/) { return 0; }

int CplCOASpecsFile::GetDefData(unsigned long& /*loaded*/, CStrList& /*names*/, CStrList& /*values*/,
                                CStrList& /*units*/) {
  return 0;
}

int CplCOASpecsFile::SaveDefData(unsigned long /*mode*/, CStrList& /*names*/, CStrList& /*values*/,
                                 CStrList& /*units*/) {
  return 0;
}

int CplCOASpecsFile::GetAllocData(unsigned long& /*loaded*/, CStrList& /*names*/, CStrList& /*values*/,
                                  CStrList& /*units*/) {
  return 0;
}

int CplCOASpecsFile::SaveAllocData(unsigned long /*mode*/, CStrList& /*names*/, CStrList& /*values*/,
                                   CStrList& /*units*/) {
  return 0;
}

int CplCOASpecsFile::GetRptData(unsigned long& /*loaded*/, CStrList& /*names*/, CStrList& /*values*/,
                                CStrList& /*units*/) {
  return 0;
}

int CplCOASpecsFile::SaveRptData(unsigned long /*mode*/, CStrList& /*names*/, CStrList& /*values*/,
                                 CStrList& /*units*/) {
  return 0;
}
