#include "platform/process/launch.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/fs/files.h"
#include "platform/fs/resolve.h"

extern char** environ;

namespace pl::process {
namespace {

// posix_spawn's file actions and attributes, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t* actions() { return &actions_; }
  posix_spawnattr_t* attributes() { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

Status SpawnError(const std::string& what, int error) {
  return Status::IoError("cannot start '" + what + ": " + ::strerror(error));
}

// Waits for the end of `pid`; the child is reaped on every path.
int WaitBlocking(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

void Describe(int status, LaunchOutcome& outcome) {
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
}

}  // namespace

Result<LaunchOutcome> Launch(const LaunchRequest& request) {
  const Result<std::filesystem::path> program = fs::ResolveExisting(request.program);
  if (!program.ok()) return Status::NotFound("cannot start '" + request.program + "': no such program");
  if (fs::IsDirectory(program->string())) return Status::InvalidArgument("cannot start '" + request.program + "': a directory");

  SpawnSetup setup;
  std::filesystem::path output;
  if (!request.output_file.empty()) {
    Result<std::filesystem::path> resolved = fs::ResolveForWrite(request.output_file);
    if (!resolved.ok()) return resolved.status();
    output = *resolved;
    posix_spawn_file_actions_addopen(setup.actions(), STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(setup.actions(), STDOUT_FILENO, STDERR_FILENO);
  }
  posix_spawn_file_actions_addclosefrom_np(setup.actions(), STDERR_FILENO + 1);
  std::filesystem::path working_directory;
  if (!request.working_directory.empty()) {
    Result<std::filesystem::path> resolved = fs::ResolveExisting(request.working_directory);
    if (!resolved.ok() || !fs::IsDirectory(resolved->string())) {
      return Status::NotFound("cannot start '" + request.program + "' in '" + request.working_directory +
                              "': no such directory");
    }
    working_directory = *resolved;
    posix_spawn_file_actions_addchdir_np(setup.actions(), working_directory.c_str());
  }

  short flags = POSIX_SPAWN_SETSIGMASK;
  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_setsigmask(setup.attributes(), &no_signals);
  if (request.timeout) {
    // A group of its own, so that the time-out ends whatever the program started.
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(setup.attributes(), 0);
  }
  posix_spawnattr_setflags(setup.attributes(), flags);

  std::vector<std::string> words;
  words.reserve(request.arguments.size() + 1);
  words.push_back(program->string());
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, program->c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
  if (error != 0) {
    // A failed file action fails the spawn too, so name the output file when there is one.
    const std::string what = output.empty() ? request.program + "'"
                                            : request.program + "' (output to '" + request.output_file + "')";
    return SpawnError(what, error);
  }

  LaunchOutcome outcome;
  if (!request.timeout) {
    Describe(WaitBlocking(pid), outcome);
    return outcome;
  }
  // A time beyond what the clock counts is a deadline that never comes,
  // rather than one that wraps round into the past.
  const auto now = std::chrono::steady_clock::now();
  const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::time_point::max() - now);
  const auto deadline = *request.timeout < room ? now + *request.timeout : std::chrono::steady_clock::time_point::max();
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      Describe(status, outcome);
      return outcome;
    }
    if (done < 0 && errno != EINTR) return Status::IoError("lost the program '" + request.program + "'");
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  ::kill(-pid, SIGKILL);
  Describe(WaitBlocking(pid), outcome);
  outcome.timed_out = !outcome.exited;  // it may have ended by itself in the last moment
  return outcome;
}

}  // namespace pl::process
