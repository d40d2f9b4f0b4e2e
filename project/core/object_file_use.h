// Inside the project layer: one operation's use of an object file (an
// object, relation, link or connection file) through the loader. A file found
// open is used as it is and stays open, whoever opened it; a file found
// closed is opened here and closed again when the use ends (saving it when it
// was opened for writing). So a call never closes a file its caller opened.
#pragma once

#include <string>

namespace pl::facade {

class ObjectFileUse {
 public:
  enum class Mode {
    kRead,
    kWrite,
    // For writing; a missing file is made (and handed to the units library,
    // as every new relation and connection file is).
    kWriteOrCreate,
    // For writing, the file's write transaction taken at once (BeginChange):
    // what the use reads and then writes is one change against other
    // processes. The transaction ends at the file's next commit point.
    kChange,
  };

  ObjectFileUse(std::string file, Mode mode);
  ObjectFileUse(const ObjectFileUse&) = delete;
  ObjectFileUse& operator=(const ObjectFileUse&) = delete;
  ~ObjectFileUse();

  // True when the file is open for this use.
  bool ok() const { return ok_; }
  // True when this use opened the file (and will close it).
  bool opened() const { return opened_; }
  // True when this use made the file.
  bool created() const { return created_; }
  const char* name() const { return file_.c_str(); }

 private:
  std::string file_;
  Mode mode_;
  bool ok_ = false;
  bool opened_ = false;
  bool created_ = false;
};

}  // namespace pl::facade
