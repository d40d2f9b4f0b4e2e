// Starting a program with an argument vector and waiting for its end. The
// program is executed directly (fork and exec), never through a shell, so no
// argument can change what runs. It inherits the caller's current
// directory, environment and standard input; file descriptors beyond the
// standard three are not passed on. It does not outlive the caller: a
// caller that ends, even killed with SIGKILL, takes the program along (it
// gets SIGKILL as its parent dies). What the program itself starts is not
// taken along, unless a time-out put it into a group of its own that the
// time-out ends.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::process {

struct LaunchRequest {
  // Path text in any of the system's forms, resolved as in platform/fs. The
  // PATH is not searched: a bare name is a file of the current directory.
  std::string program;
  // The arguments after the program's own name, passed unchanged.
  std::vector<std::string> arguments;
  // When given, the program runs in a process group of its own, which is
  // killed (the program and what it started) once the time has passed; the
  // outcome says so. Without it the program stays in the caller's group, so
  // an interrupt from the terminal reaches it too. A time past what the
  // clock counts never comes.
  std::optional<std::chrono::milliseconds> timeout;
  // When not empty, standard output and standard error go to this file,
  // created or emptied first.
  std::string output_file;
  // When not empty, the directory the program starts in (resolved as the
  // program is); otherwise the caller's current directory.
  std::string working_directory = {};
};

struct LaunchOutcome {
  bool exited = false;     // ended by itself; exit_code holds its code
  int exit_code = -1;
  int signal = 0;          // the signal that ended it, when it did not exit
  bool timed_out = false;  // killed at the time-out

  bool Succeeded() const { return exited && exit_code == 0; }
};

// The outcome of a program that was started; a failed Status, naming the
// program or the output file, when it could not be started.
PL_EXPORT Result<LaunchOutcome> Launch(const LaunchRequest& request);

}  // namespace pl::process
