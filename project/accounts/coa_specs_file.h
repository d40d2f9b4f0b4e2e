// CplCOASpecsFile: the code-of-accounts deck of the classes 2220, 2221, 2222
// and 2287 ("COA.DAT"), held by the configuration object of those classes.
//
// Only the identity is kept so far: Load reads nothing and answers 0.
#pragma once

#include <string>

#include "platform/export.h"

class PL_EXPORT CplCOASpecsFile {
 public:
  CplCOASpecsFile(const char* file, unsigned long class_id);
  virtual ~CplCOASpecsFile() = default;
  CplCOASpecsFile(const CplCOASpecsFile&) = delete;
  CplCOASpecsFile& operator=(const CplCOASpecsFile&) = delete;

  // Reads the deck; 1 on success.
  int Load();

  const std::string& File() const { return m_file; }
  unsigned long ClassId() const { return m_classId; }

 private:
  std::string m_file;
  unsigned long m_classId;
};
