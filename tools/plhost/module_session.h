// What the host's project and scenario commands share: the module started
// and logged in for one command, with the installation's archive as the
// project location; scenario directories; paths as they are shown.
#pragma once

#include <string>

namespace plhost {

inline constexpr int kPathSize = 512;

// Prints "<command>: error: <why>" on standard error; answers 1.
int Fail(const char* command, const std::string& why);

// The exit status of a command that ran an operation and printed its
// answer ("result N"): 0 when the operation answered success (not 0), else
// 1, the failure said on standard error.
int ExitForResult(const char* command, int result);

// `why`, or, when the last failure of the object-file store was a file it
// could not read (damaged, not an object file, an I/O error), the store's
// message, which names that file.
std::string StoreRefusalOr(const std::string& why);

// A path as this system shows it to people: with '/' only.
std::string Shown(std::string path);

// The scenario's directory in the cache (archive 0) or the archive (1), or
// empty when the facade names none.
std::string ScenarioDirectory(const std::string& project, const std::string& scenario, int archive);

// Whether this user has the scenario checked out for the host: a checkout
// left by an earlier command (a stale lock of this user on this computer,
// DidILockTheProjectScenario) or one this process took in its session.
bool CheckedOutByMe(const std::string& project, const std::string& scenario);
// What this process took and released in its session, for the above.
void NoteCheckedOut(const std::string& project, const std::string& scenario);
void NoteReleased(const std::string& project, const std::string& scenario);

// The module started and logged in, with the installation's archive as the
// project location, for the life of the object. A failed step is reported
// under the command's name and leaves ready() false. A session made while
// another is alive (a command run by the main road) uses that one.
class Session {
 public:
  explicit Session(const char* command);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ready() const { return ready_; }

 private:
  const char* command_;
  bool nested_ = false;
  bool started_ = false;
  bool ready_ = false;
};

}  // namespace plhost
