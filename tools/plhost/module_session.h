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

// Whether this installation has the scenario checked out: its lock file
// stands, this installation's session file lists its record, and it is one
// this process took in its session or a checkout left by an earlier command
// (a stale lock of this user on this computer, DidILockTheProjectScenario).
// A stale lock of this user that the session file does not list is another
// installation's checkout sharing the archive.
bool CheckedOutByMe(const std::string& project, const std::string& scenario);
// What this process took and released in its session, for the above.
void NoteCheckedOut(const std::string& project, const std::string& scenario);
void NoteReleased(const std::string& project, const std::string& scenario);

// "P/S is not checked out by you: " and who holds its lock (user, computer,
// since when, and whether it is another installation's), or that no one
// does: the refusal of a command that writes only a checked-out scenario.
std::string NotCheckedOutByYou(const std::string& project, const std::string& scenario);

// Whether the scenario is in the archive (its archive directory exists).
bool IsArchived(const std::string& project, const std::string& scenario);

// Empty when a command may write the scenario's cache copy: this
// installation has it checked out, or it was made in the cache and never
// archived. Otherwise NotCheckedOutByYou.
std::string WhyNotWritable(const std::string& project, const std::string& scenario);

// Empty unless the archived scenario's lock exists and is not this
// installation's checkout; then NotCheckedOutByYou. For the commands that
// check a scenario out themselves when no one holds it.
std::string HeldElsewhere(const std::string& project, const std::string& scenario);

// The module started and logged in, with the installation's archive as the
// project location, for the life of the object. A failed step is reported
// under the command's name and leaves ready() false. A session made while
// another is alive (a command run by the main road) uses that one.
class Session {
 public:
  explicit Session(const char* command);
  // The same for a command on an existing scenario: one that is neither in
  // the cache nor in the archive is refused, naming the project or the
  // scenario that does not exist.
  Session(const char* command, const std::string& project, const std::string& scenario);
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
