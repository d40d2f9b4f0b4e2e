#include "platform/process/launch.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/fs/unique_fd.h"

extern char** environ;

namespace pl::process {
namespace {

// What the child does between fork and exec, all of it prepared before the
// fork: the child calls nothing but the system (no allocation, no lock).
struct ChildSetup {
  const char* program = nullptr;
  char** argv = nullptr;
  const char* output = nullptr;             // null: the caller's standard output and error
  const char* working_directory = nullptr;  // null: the caller's
  bool own_group = false;
  pid_t parent = 0;
  int error_pipe = -1;  // closed on exec; the child writes its errno there when it fails
  int descriptor_limit = 0;  // one past the highest descriptor the process may hold
};

[[noreturn]] void FailInChild(int error_pipe) {
  const int error = errno;
  // Nothing more can be done with a write that fails: the parent then sees
  // the pipe closed and an exit code of 127.
  [[maybe_unused]] const ssize_t written = ::write(error_pipe, &error, sizeof error);
  ::_exit(127);
}

[[noreturn]] void RunChild(const ChildSetup& setup) {
  // The program ends with the host: a host killed (even by SIGKILL) takes it
  // along rather than leaving it running. A host that died before this line
  // has already handed the child to another parent.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) FailInChild(setup.error_pipe);
  if (::getppid() != setup.parent) ::_exit(127);
  if (setup.own_group && ::setpgid(0, 0) != 0) FailInChild(setup.error_pipe);
  sigset_t no_signals;
  sigemptyset(&no_signals);
  ::sigprocmask(SIG_SETMASK, &no_signals, nullptr);
  if (setup.output != nullptr) {
    const int fd = ::open(setup.output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
      FailInChild(setup.error_pipe);
    }
  }
  if (setup.working_directory != nullptr && ::chdir(setup.working_directory) != 0) FailInChild(setup.error_pipe);
  // Descriptors beyond the standard three are not passed on; the error pipe
  // stays open until the exec closes it. A kernel without close_range has
  // them marked one by one.
  if (::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = STDERR_FILENO + 1; fd < setup.descriptor_limit; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  ::execve(setup.program, setup.argv, environ);
  FailInChild(setup.error_pipe);
}

// The errno the child reported before its exec; 0 when the exec was made.
int ChildError(const fs::UniqueFd& error_pipe) {
  int error = 0;
  ssize_t read = 0;
  while ((read = ::read(error_pipe.get(), &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return read == static_cast<ssize_t>(sizeof error) ? error : 0;
}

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

  std::filesystem::path output;
  if (!request.output_file.empty()) {
    Result<std::filesystem::path> resolved = fs::ResolveForWrite(request.output_file);
    if (!resolved.ok()) return resolved.status();
    output = *resolved;
  }
  std::filesystem::path working_directory;
  if (!request.working_directory.empty()) {
    Result<std::filesystem::path> resolved = fs::ResolveExisting(request.working_directory);
    if (!resolved.ok() || !fs::IsDirectory(resolved->string())) {
      return Status::NotFound("cannot start '" + request.program + "' in '" + request.working_directory +
                              "': no such directory");
    }
    working_directory = *resolved;
  }

  std::vector<std::string> words;
  words.reserve(request.arguments.size() + 1);
  words.push_back(program->string());
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return SpawnError(request.program + "'", errno);
  fs::UniqueFd error_reader(pipe_ends[0]);
  fs::UniqueFd error_writer(pipe_ends[1]);
  const ChildSetup setup{program->c_str(),
                         argv.data(),
                         output.empty() ? nullptr : output.c_str(),
                         working_directory.empty() ? nullptr : working_directory.c_str(),
                         request.timeout.has_value(),
                         ::getpid(),
                         error_writer.get(),
                         static_cast<int>(std::min<long>(::sysconf(_SC_OPEN_MAX), std::numeric_limits<int>::max()))};
  const pid_t pid = ::fork();
  if (pid < 0) return SpawnError(request.program + "'", errno);
  if (pid == 0) RunChild(setup);
  // A group of its own, so that the time-out ends whatever the program
  // started; set here too, so that it stands before the parent may kill it.
  if (request.timeout) ::setpgid(pid, pid);
  error_writer.Close();
  if (const int error = ChildError(error_reader); error != 0) {
    WaitBlocking(pid);
    // A failed output file fails the start too, so name it when there is one.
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
