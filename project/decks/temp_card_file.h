// Inside the facade: a temporary file of the card-file helpers, made
// exclusively under a free name ("<prefix>XXXXXX.TMP") in the current
// directory, or in a directory given, and removed when the object goes, on
// every path.
#pragma once

#include <string>

namespace pl::facade {

class TempCardFile {
 public:
  // REQUIRES: `prefix` is one of the helpers' prefixes ("PLFL", "SPEC", "LMTL").
  explicit TempCardFile(const char* prefix);
  // The same in `dir` with `extension` (".TMP", ".ENC").
  TempCardFile(const char* prefix, const char* dir, const char* extension);
  TempCardFile(const TempCardFile&) = delete;
  TempCardFile& operator=(const TempCardFile&) = delete;
  ~TempCardFile();

  // False when no file could be made.
  bool ok() const { return !path_.empty(); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

}  // namespace pl::facade
