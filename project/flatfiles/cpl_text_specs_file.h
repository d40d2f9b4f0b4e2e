// CplTextSpecsFile: a text specification deck read by file name, one card a
// line (a line longer than 329 characters is read as several cards of at
// most 329). Only the project part of the deck is read: the cards before the
// first Q, U or GP card.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"

class PL_EXPORT CplTextSpecsFile {
 public:
  // Keeps a copy of the name (null allowed).
  explicit CplTextSpecsFile(const char* file);
  virtual ~CplTextSpecsFile();
  CplTextSpecsFile(const CplTextSpecsFile&) = delete;
  CplTextSpecsFile& operator=(const CplTextSpecsFile&) = delete;

  // The name, or null.
  const char* FileName() const { return m_file ? m_file->c_str() : nullptr; }

  // The project part: every card before the first that begins with "Q",
  // "U" or "GP", joined by line breaks; remark cards ("R") just before that
  // card belong to what follows and are left out. A new text (freed with
  // CplStringLib::Free); null without a name or when the file cannot be read.
  char* GetProjectCards();

 private:
  std::optional<std::string> m_file;
};
