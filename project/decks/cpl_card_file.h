// CplCardFile: the writer through which the card writers of projects,
// project objects and library items write cards into a card file, one card
// a line. WriteLine starts a new line unless the file already stands at the
// start of one. Failed opens and writes are not reported; writing with no
// open stream writes nothing.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/export.h"

class PL_EXPORT CplCardFile {
 public:
  explicit CplCardFile(const char* path);
  ~CplCardFile();
  CplCardFile(const CplCardFile&) = delete;
  CplCardFile& operator=(const CplCardFile&) = delete;

  // Opens the path for writing, emptying it; the file stands at a line start.
  void Create();
  // Opens the path for appending; the next WriteLine first ends the last line.
  void OpenForAppend();
  void Close();
  // A new line (when the file is not at a line start and `text` does not
  // begin with one) and the text; null is ignored.
  void WriteLine(const char* text);
  // The text as it is; null and empty are ignored.
  void Write(const char* text);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void Open(const char* mode);

  bool m_atLineStart = true;
  std::unique_ptr<std::FILE, FileCloser> m_file;
  std::string m_path;
};
