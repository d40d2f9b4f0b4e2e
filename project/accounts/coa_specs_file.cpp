#include "project/accounts/coa_specs_file.h"

CplCOASpecsFile::CplCOASpecsFile(const char* file, unsigned long class_id)
    : m_file(file != nullptr ? file : ""), m_classId(class_id) {}

int CplCOASpecsFile::Load() { return 0; }
