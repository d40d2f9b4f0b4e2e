/*
 * Tests argument splitting, program launching and the user and computer names against real
 * programs, mostly /bin/sh. Shell scripts report through files in the fixture's directory, which
 * the tests then read back. The launch time-out is state of the whole process, so the test that
 * sets it also clears it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/process/app_utils.h"
#include "platform/process/command_line.h"
#include "platform/process/identity.h"
#include "platform/process/launch.h"

namespace pl::process {
namespace {

using fs::testing::GetFile;
using namespace std::chrono_literals;

TEST(CommandLineTest, SplitsAsTheProgramsExpectWithoutAnyShellMeaning) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  };
  // In the fifth case, a\\\"b becomes a\"b, because three backslashes leave one and make the quote
  // literal, while the two in "c\\" leave one and let the quote close. In the sixth, x"y z"w is a
  // single argument, since quotes may open and close inside a word.
  const Case cases[] = {
      {"", {}},
      {"  a  b\tc ", {"a", "b", "c"}},
      {"C:\\work\\SPEC.TMP proj PROJ 18 0 \"Velora Pelorin\" -1 0",
       {"C:\\work\\SPEC.TMP", "proj", "PROJ", "18", "0", "Velora Pelorin", "-1", "0"}},
      {"\"in.dat\" \"raw out.dat\" \"\"", {"in.dat", "raw out.dat", ""}},
      {"a\\\\\\\"b \"c\\\\\" d", {"a\\\"b", "c\\", "d"}},
      {"\"say \"\"hi\"\"\" x\"y z\"w", {"say \"hi\"", "xy zw"}},
      {"$HOME;rm -rf *|x `id` 'q r'", {"$HOME;rm", "-rf", "*|x", "`id`", "'q", "r'"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.arguments) << c.text;
}

class LaunchTest : public fs::testing::TempDirTest {};

TEST_F(LaunchTest, ArgumentsReachTheProgramUnchangedAndItsOutputIsCaptured) {
  const std::vector<std::string> arguments = {"with blank", "with \"quotes\"", "it's", "$HOME", "*", "a;b|c",
                                              "C:\\dir\\file", "", "two\nlines"};
  LaunchRequest request;
  request.program = "/bin/sh";
  // The word after the script becomes $0, so "$@" starts at the first tested argument. printf
  // repeats its format for each one, which puts every argument in brackets of its own and makes
  // the empty one visible as [].
  request.arguments = {"-c", "printf '[%s]\\n' \"$@\"; echo to-stderr >&2", "sh"};
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.output_file = At("out.txt");
  const auto outcome = Launch(request);
  ASSERT_TRUE(outcome.ok()) << outcome.status().message();
  EXPECT_TRUE(outcome->Succeeded());
  std::string expected;
  for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
  // Standard error shares the file with standard output, so its line follows the arguments.
  EXPECT_EQ(GetFile(dir_ / "out.txt"), expected + "to-stderr\n");
}

TEST_F(LaunchTest, ReportsExitCodeSignalTimeOutAndFailureToStart) {
  // The backslashes check that the program path is resolved in either form. Exit code 7 is a
  // successful launch: the Status tells only whether the program started.
  const auto exited = Launch({"\\bin\\sh", {"-c", "exit 7"}, std::nullopt, ""});
  ASSERT_TRUE(exited.ok()) << exited.status().message();
  EXPECT_TRUE(exited->exited);
  EXPECT_EQ(exited->exit_code, 7);
  EXPECT_FALSE(exited->timed_out);

  // $$ is the shell's own process number, so the shell ends by the signal and never reaches an
  // exit.
  const auto killed = Launch({"/bin/sh", {"-c", "kill -TERM $$"}, std::nullopt, ""});
  ASSERT_TRUE(killed.ok());
  EXPECT_FALSE(killed->exited);
  EXPECT_EQ(killed->signal, SIGTERM);

  // Stopped at the time-out, together with what it started (its process group).
  const auto late = Launch({"/bin/sh", {"-c", "sleep 30 & wait"}, 200ms, At("late.txt")});
  // The shell is still in its wait after 200 ms, so the kill ends it. Launch sets timed_out only
  // when the program did not exit by itself, which is why the two flags are opposite here.
  ASSERT_TRUE(late.ok()) << late.status().message();
  EXPECT_TRUE(late->timed_out);
  EXPECT_FALSE(late->exited);
  EXPECT_EQ(late->signal, SIGKILL);

  const auto in_time = Launch({"/bin/sh", {"-c", "exit 0"}, 60s, ""});
  ASSERT_TRUE(in_time.ok());
  EXPECT_TRUE(in_time->Succeeded());
  EXPECT_FALSE(in_time->timed_out);

  const auto missing = Launch({At("no-such-program"), {}, std::nullopt, ""});
  EXPECT_EQ(missing.status().code(), StatusCode::kNotFound);
  EXPECT_NE(missing.status().message().find("no-such-program"), std::string::npos);
  // The program itself is fine; only the output file cannot be made, so the message has to name
  // that file.
  const auto no_output = Launch({"/bin/sh", {"-c", "exit 0"}, std::nullopt, At("missing/dir/out.txt")});
  ASSERT_FALSE(no_output.ok());
  EXPECT_NE(no_output.status().message().find("out.txt"), std::string::npos) << no_output.status().message();
}

// The process `pid` has ended (reaped, or a zombie no one reaps yet),
// looked at until `limit` has passed.
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
  // The steady clock keeps the limit right even when the system time is changed during the wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const std::filesystem::path stat = "/proc/" + std::to_string(pid) + "/stat";
  for (;;) {
    const std::string fields = GetFile(stat);
    // The state letter follows the program name, which stands in parentheses and may hold some
    // itself, so the last one is searched for: "123 (sh) Z" gives ") Z".
    const std::size_t name_end = fields.rfind(')');
    if (fields.empty() || (name_end != std::string::npos && fields.compare(name_end, 3, ") Z") == 0)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
}

// The number a file holds once it is there, looked for until `limit` has passed; 0 without it.
pid_t PidFrom(const std::filesystem::path& file, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // The writer moves a finished file into place, so a text that is not empty holds the whole
    // number and stol does not meet half of one.
    if (const std::string text = GetFile(file); !text.empty()) return static_cast<pid_t>(std::stol(text));
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

TEST_F(LaunchTest, AProgramDoesNotOutliveACallerKilledWhileItRuns) {
  // Without a time-out Launch blocks until the program ends; with one it polls and the program has
  // its own group. The program must die with its caller both ways.
  for (const bool own_group : {false, true}) {
    const std::string pid_file = At(own_group ? "grouped.pid" : "plain.pid");
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
      // The program names itself (the whole file at once) and hangs.
      const std::optional<std::chrono::milliseconds> timeout =
          own_group ? std::optional<std::chrono::milliseconds>(600s) : std::nullopt;
      // pid_file arrives as $0. The final exec keeps the process number, so the number in the file
      // is also that of the sleep.
      const auto ran = Launch({"/bin/sh", {"-c", "echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0\" && exec sleep 300", pid_file},
                               timeout, ""});
      ::_exit(ran.ok() ? 0 : 1);
    }
    // Waiting for the number first makes sure the program is running when its caller is killed.
    // The caller is killed and reaped before the assertion, so a failure does not leave it behind.
    const pid_t program = PidFrom(pid_file, 30s);
    ::kill(caller, SIGKILL);
    ::waitpid(caller, nullptr, 0);
    // This also keeps 0 from the kill below, where it would mean the test's own process group.
    ASSERT_GT(program, 0) << "the program did not start";
    const bool ended = EndsWithin(program, 30s);
    // A failed test should not leave the sleep running for its 300 seconds.
    if (!ended) ::kill(program, SIGKILL);
    EXPECT_TRUE(ended) << (own_group ? "in a group of its own" : "in the caller's group");
  }
}

TEST_F(LaunchTest, AProgramStartsInTheDirectoryItIsGiven) {
  std::filesystem::create_directories(dir_ / "Scenario Dir");
  const std::vector<std::string> write_here = {"-c", "pwd > here.txt"};
  // The directory is found without regard to letter case.
  const std::string named = (dir_ / "scenario dir").string();
  EXPECT_EQ(LaunchArgumentsWaitIn(named, "/bin/sh", write_here), 1);
  EXPECT_EQ(GetFile(dir_ / "Scenario Dir" / "here.txt"), (dir_ / "Scenario Dir").string() + "\n");
  // The relative name in the script must not have landed in the directory of the test process,
  // whose own current directory stays as it was.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "here.txt"));

  EXPECT_EQ(LaunchArgumentsWaitIn(At("no such dir"), "/bin/sh", write_here), 0);
  // LaunchArgumentsWaitIn answers only 0, so Launch is called directly to see that the message
  // names the directory.
  LaunchRequest request{"/bin/sh", write_here, std::nullopt, "", At("no such dir")};
  const auto refused = Launch(request);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.status().message().find("no such dir"), std::string::npos) << refused.status().message();
}

TEST_F(LaunchTest, LaunchProcessWaitSplitsTheArgumentTextAndAnswersWhetherTheProgramRan) {
  const std::string out = At("args.txt");
  // After splitting, the quoted script is one argument, out is $0, and the rest are "a b", 'c'
  // with its single quotes kept, and d "e", where each doubled quote inside the quoted part gives
  // one.
  const std::string text = "-c \"printf '[%s]' \\\"$@\\\" > \\\"$0\\\"; exit 3\" \"" + out + "\" \"a b\" 'c' \"d \"\"e\"\"\"";
  EXPECT_EQ(CplAppUtils::LaunchProcessWait("/bin/sh", text.c_str()), 1);  // it ran; its exit code is its own
  EXPECT_EQ(GetFile(out), "[a b]['c'][d \"e\"]");

  EXPECT_EQ(CplAppUtils::LaunchProcessWait(At("PLCOST.EXE").c_str(), "x"), 0);
  EXPECT_EQ(CplAppUtils::LaunchProcessWait(nullptr, "x"), 0);

  // The sleep outlasts 100 ms by far, so a 0 here means it was stopped.
  SetLaunchTimeout(100ms);
  EXPECT_EQ(CplAppUtils::LaunchProcessWait("/bin/sh", "-c \"sleep 30\""), 0);
  // Times the clock cannot add to now wait for the program's end.
  for (const std::chrono::milliseconds beyond : {std::chrono::milliseconds::max(), std::chrono::milliseconds(10'000'000'000'000)}) {
    // The second value is 10^19 nanoseconds, more than the 9.2 * 10^18 a signed 64-bit count
    // holds. Added without a check it could wrap into the past and stop the program at once.
    SetLaunchTimeout(beyond);
    EXPECT_EQ(CplAppUtils::LaunchProcessWait("/bin/sh", "-c \"sleep 0.2\""), 1) << beyond.count();
  }
  // The setting outlives the test, so it is cleared for whatever launches next in this process.
  SetLaunchTimeout(std::nullopt);
}

TEST_F(LaunchTest, UserAndComputerNamesAreTheSystemsOwn) {
  // id -un prints the effective user's name, the same one CurrentUserName looks up.
  const struct {
    const char* command;
    std::string name;
  } cases[] = {{"id -un", CurrentUserName()}, {"uname -n", ComputerName()}};
  for (const auto& c : cases) {
    LaunchRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", c.command};
    request.output_file = At("name.txt");
    const auto outcome = Launch(request);
    ASSERT_TRUE(outcome.ok() && outcome->Succeeded()) << c.command;
    EXPECT_FALSE(c.name.empty()) << c.command;
    // Both commands end their output with a line feed, which the functions do not return.
    EXPECT_EQ(GetFile(dir_ / "name.txt"), c.name + "\n") << c.command;
  }
}

}  // namespace
}  // namespace pl::process
