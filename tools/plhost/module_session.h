// What the host's project and scenario commands share: the module started
// and logged in for one command, with the installation's archive as the
// project location; scenario directories; paths as they are shown.
#pragma once

#include <cstdint>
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

// The lock number of this installation's checkouts, derived from its cache
// root: installations of one user on one computer that share an archive
// lock with numbers of their own, so that each tells its own checkouts from
// the others' (pl::session::StandingOfScenarioLock).
std::uintptr_t InstallationLockNumber();

// Whether this installation has the scenario checked out, and no other of
// its processes holds the checkout meanwhile: the lock's record names this
// installation and its session file lists it.
bool CheckedOutByMe(const std::string& project, const std::string& scenario);

// Why a command that writes only a checked-out scenario is refused: "P/S is
// not checked out by you: " and who holds its lock (user, computer, since
// when, and whether it is another installation's, or a checkout of this
// one that did not complete), or that no one does; or that this
// installation's checkout is busy with another of its commands.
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

// Empty when the scenario is in the cache or the archive; else that the
// project, or the project's scenario, does not exist, naming it.
std::string WhyMissing(const std::string& project, const std::string& scenario);

// For a command that reads a scenario beside the one it writes (the source
// of an import or a merge), which it reads as this installation's cache
// holds it while anyone holds its lock: empty when it can be read; else
// that it does not exist (WhyMissing), or that someone holds its lock and
// the cache has no copy of it.
std::string WhySourceUnreadable(const std::string& project, const std::string& scenario);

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
