// A process killed in the middle of a long write session leaves its object
// file readable, as of its last commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

using DurabilityTest = testing::StoreTest;

// The child's work: commit a first state, then write on without committing,
// telling the parent through `ready` once the session is well under way.
[[noreturn]] void WriteUntilKilled(int ready) {
  bool ok = _pl_ld_22("durable") == 1 && _pl_ld_20("durable", "o", "") == 1 &&
            _pl_ld_13("durable", "o", "state", "committed") == 1 && l_obj_commit(1) == 1 &&
            _pl_ld_13("durable", "o", "state", "uncommitted") == 1;
  for (int i = 0; ok; ++i) {
    const std::string name = "object " + std::to_string(i);
    // Closes by name, saving or not, are no commit points.
    ok = _pl_ld_20("durable", name.c_str(), "") == 1 && _pl_ld_13("durable", name.c_str(), "v", "x") == 1 &&
         (i % 2 == 0 ? _pl_ld_33("durable") : _pl_ld_34("durable")) == 1 && _pl_ld_32("durable") == 1;
    if (i == 2000) {
      const char byte = 'r';
      if (::write(ready, &byte, 1) != 1) break;
    }
  }
  ::_exit(1);
}

TEST_F(DurabilityTest, KilledWriterLeavesLastCommittedState) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    WriteUntilKilled(pipe_fds[1]);
  }
  ::close(pipe_fds[1]);
  char byte = 0;
  const bool started = ::read(pipe_fds[0], &byte, 1) == 1;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipe_fds[0]);
  ASSERT_TRUE(started) << "the writer did not get under way";
  ASSERT_TRUE(WIFSIGNALED(status));

  ASSERT_EQ(_pl_ld_31("durable"), 1) << LastErrorMessage();
  char value[64];
  ASSERT_EQ(_pl_ld_10("durable", "o", "state", value, ""), 1) << LastErrorMessage();
  EXPECT_STREQ(value, "committed");
  EXPECT_EQ(_pl_ld_27("durable", "object 0"), 0);
  // Writable again: the killed writer's lock and journal are gone.
  EXPECT_EQ(_pl_ld_13("durable", "o", "state", "next"), 1) << LastErrorMessage();
  EXPECT_EQ(_pl_ld_34("durable"), 1);
}

}  // namespace
}  // namespace pl::objstore
