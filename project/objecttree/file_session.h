// Inside the object tree: one operation's use of an object file (an object,
// relation, link or connection file). A file found open is used as it is and
// stays open, whoever opened it; a file found closed is opened here and
// closed again when the session ends. So a call never closes a file that its
// caller opened.
#pragma once

#include <string>

namespace pl::objecttree {

class FileSession {
 public:
  enum class Mode {
    kRead,
    kWrite,
    // For writing; a missing file is made (and handed to the units library,
    // as every new relation and connection file is).
    kWriteOrCreate,
  };

  FileSession(std::string file, Mode mode);
  FileSession(const FileSession&) = delete;
  FileSession& operator=(const FileSession&) = delete;
  ~FileSession();

  bool ok() const { return ok_; }
  bool opened() const { return opened_; }
  bool created() const { return created_; }
  const char* name() const { return file_.c_str(); }

 private:
  std::string file_;
  Mode mode_;
  bool ok_ = false;
  bool opened_ = false;
  bool created_ = false;
};

}  // namespace pl::objecttree
