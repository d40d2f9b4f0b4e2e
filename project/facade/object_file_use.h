// Inside the facade: one operation's use of an object file through the
// loader. A file found open is used as it is and stays open; a file found
// closed is opened here and closed again when the use ends (saving it when
// it was opened for writing).
#pragma once

#include <string>

namespace pl::facade {

class ObjectFileUse {
 public:
  enum class Mode { kRead, kWrite };

  ObjectFileUse(std::string file, Mode mode);
  ObjectFileUse(const ObjectFileUse&) = delete;
  ObjectFileUse& operator=(const ObjectFileUse&) = delete;
  ~ObjectFileUse();

  // True when the file is open for this use.
  bool ok() const { return ok_; }
  // True when this use opened the file (and will close it).
  bool opened() const { return opened_; }
  const char* name() const { return file_.c_str(); }

 private:
  std::string file_;
  Mode mode_;
  bool ok_ = false;
  bool opened_ = false;
};

}  // namespace pl::facade
