#include "tools/plhost/program.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/directory_holds.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/test_hooks.h"
#include "platform/settings/settings.h"
#include "platform/ui/conversion_dialog.h"
#include "platform/ui/file_choice_dialog.h"
#include "platform/ui/progress.h"
#include "platform/ui/progress_display.h"
#include "platform/ui/text_output.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/command_tree.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr int kUsageError = 2;

constexpr const char* kFooter =
    "Every command also takes --home DIR, the installation's home.\n"
    "Exit status: 0 on success, 1 when the command failed, 2 on a usage error.";

std::string DefaultHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return std::string(data) + "/plproject";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && *home != '\0' ? home : ".") + "/.local/share/plproject";
}

// The program, then the group and the command the command line chose, as
// far as it got.
std::vector<const CLI::App*> ChosenPath(const CLI::App& app) {
  std::vector<const CLI::App*> path{&app};
  while (!path.back()->get_subcommands().empty()) path.push_back(path.back()->get_subcommands().front());
  return path;
}

// The names of the first `count` levels of the path: "plhost scenario checkout".
std::string Words(const std::vector<const CLI::App*>& path, std::size_t count) {
  std::string words;
  for (std::size_t i = 0; i < count; ++i) words += (i == 0 ? "" : " ") + path[i]->get_name();
  return words;
}

// What the command line holds that no command takes, in its order: options
// named as unknown (without a value given with '='), other words as not
// expected. Empty when there is none.
std::string Unexpected(const std::vector<std::string>& extras) {
  std::vector<std::string> options;
  std::vector<std::string> words;
  for (const std::string& extra : extras) {
    if (extra.size() > 1 && extra.front() == '-') {
      options.push_back(extra.substr(0, extra.find('=')));
    } else {
      words.push_back(extra);
    }
  }
  const auto joined = [](const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& item : list) text += (text.empty() ? "" : " ") + item;
    return text;
  };
  std::string text;
  if (!options.empty()) text = (options.size() > 1 ? "unknown options " : "unknown option ") + joined(options);
  if (!words.empty()) text += (text.empty() ? "" : "; ") + std::string("not expected: ") + joined(words);
  return text;
}

// The usage error as the command line shows it. Words that no command
// takes come first, whatever else went wrong: a mistyped option is the
// cause of the "required" error that follows from it.
std::string UsageError(const CLI::App* app, const CLI::Error& error) {
  const std::vector<const CLI::App*> path = ChosenPath(*app);
  const std::string words = Words(path, path.size());
  const std::string unexpected = Unexpected(app->remaining(true));
  return words + ": " + (unexpected.empty() ? std::string(error.what()) : unexpected) + "\nRun '" + words +
         " --help' for more information.\n";
}

// Runs the command. A change of a directory another process is putting a
// new state of in place, and an object file the store could not use, fail
// it, also where the module went on as for "nothing there" (no relatives, no
// entries) or answered without the reason, which is named here.
int RunChosenCommand(const Action& command) {
  const std::uint64_t refused_changes = pl::fs::RefusedChangeCount();
  const std::uint64_t storage_failures = pl::objstore::StorageFailureCount();
  const int status = command();
  if (pl::fs::RefusedChangeCount() != refused_changes) {
    std::fprintf(stderr, "plhost: error: %s\n", pl::fs::LastRefusedChange().c_str());
    return 1;
  }
  if (pl::objstore::StorageFailureCount() != storage_failures) {
    std::fprintf(stderr, "plhost: error: %s\n", pl::objstore::LastStorageFailure().c_str());
    return 1;
  }
  return status;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  // Taken before any command, or any command the main road runs, changes directory.
  CallersDirectory();
  CLI::App app("Drives the project-data module through its exported interfaces.", "plhost");
  // Options a command does not know pass up to its group and to the program,
  // so --home may follow the command; a group takes one command.
  app.fallthrough();
  app.require_subcommand(0, 1);
  app.footer(kFooter);
  app.failure_message(UsageError);
  app.set_help_flag("-h,--help", "print this help and exit");
  app.get_formatter()->label("SUBCOMMAND", "COMMAND");
  std::string home = DefaultHome();
  app.add_option("--home", home,
                 "the installation's home (default: $XDG_DATA_HOME/plproject, else ~/.local/share/plproject)")
      ->type_name("DIR")
      ->transform(CallersPath());
  std::optional<double> conversion_factor;
  app.add_option("--conversion-factor", conversion_factor,
                 "confirm a cost library's conversion dialog with this factor (default: decline it)")
      ->type_name("F")
      ->transform(RealNumber(NumberSign::kPositive));
  std::optional<std::string> archive_choice;
  app.add_option("--archive-choice", archive_choice,
                 "of several archive files found where one is looked for, take this one (default: none)")
      ->type_name("FILE");

  Action chosen;
  AddAllCommands(app, chosen);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help answers 0; every other parse error is a usage error.
    return app.exit(error) == 0 ? 0 : kUsageError;
  }
  if (!chosen) {
    // The program or a group without a command: show what it offers.
    const std::vector<const CLI::App*> path = ChosenPath(app);
    std::fputs(path.back()->help(Words(path, path.size() - 1)).c_str(), stderr);
    return kUsageError;
  }

  if (const pl::Status status = pl::settings::SetHome(home); !status.ok()) {
    std::fprintf(stderr, "plhost: %s\n", status.message().c_str());
    return 1;
  }
  // A cost library's conversion dialog is confirmed only with a factor given.
  if (conversion_factor) {
    pl::ui::SetConversionPolicy([factor = *conversion_factor](const pl::ui::ConversionRecord&) { return factor; });
  }
  // Of several archive files, one is taken only when it is named.
  if (archive_choice) {
    pl::ui::SetFileChoicePolicy([name = *archive_choice](const pl::ui::FileChoiceRecord&) { return name; });
  }
  // Message boxes go to standard error and take their default answer.
  pl::ui::SetProgressSink(pl::ui::MakeConsoleProgress(stderr));
  // The layer's echo of decks and its progress dots stay off the commands'
  // own output.
  pl::ui::SetTextSink(pl::ui::MakeStreamTextSink(stderr));
  // For the kill tests: PLHOST_STOP_AT_STEP=N ends the host as a kill would
  // just before its N-th step that changes the disk for good (test_hooks.h),
  // PLHOST_HOLD_AT_STEP=N holds it there (SIGSTOP) until it is continued; a
  // command that ends first says how many steps, renames and writes it took.
  // PLHOST_FAIL_AT_COMMIT=N
  // fails its N-th commit as a full disk would, PLHOST_FAIL_AT_RENAME=N and
  // PLHOST_FAIL_AT_WRITE=N its N-th rename or write of a file.
  if (const char* fail_at = std::getenv("PLHOST_FAIL_AT_COMMIT")) pl::objstore::FailCommit(std::atoi(fail_at));
  if (const char* fail_at = std::getenv("PLHOST_FAIL_AT_RENAME")) pl::objstore::FailRename(std::atoi(fail_at));
  if (const char* fail_at = std::getenv("PLHOST_FAIL_AT_WRITE")) pl::objstore::FailWrite(std::atoi(fail_at));
  const char* stop_at = std::getenv("PLHOST_STOP_AT_STEP");
  const char* hold_at = std::getenv("PLHOST_HOLD_AT_STEP");
  if (stop_at == nullptr && hold_at == nullptr) return RunChosenCommand(chosen);
  if (stop_at != nullptr) {
    pl::objstore::StopAtStep(std::atoi(stop_at));
  } else {
    pl::objstore::StopAtStep(std::atoi(hold_at), pl::objstore::StepStop::kHold);
  }
  const int result = RunChosenCommand(chosen);
  std::fprintf(stderr, "plhost: %d steps\n", pl::objstore::StepsCounted());
  std::fprintf(stderr, "plhost: %d renames, %d writes\n", pl::objstore::RenamesCounted(),
               pl::objstore::WritesCounted());
  return result;
}

}  // namespace plhost
