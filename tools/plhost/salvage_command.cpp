/*
 * Checks for what a crashed session left behind, letting the command line answer the questions the
 * module would put in message boxes. The option values are filled by the parse and read when the
 * chosen action runs. The run then needs its order: open a session, make the project and scenario
 * current, set the answers, and only then start the lock check.
 */
#include "tools/plhost/salvage_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/message_box.h"
#include "project/costengine/app_tasks.h"
#include "project/facade/cpl_ovr_lib.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

struct SalvageOptions {
  std::string project;
  std::string scenario = "BaseCase";
  bool yes = false;
  bool no = false;
};

// Answers the question boxes as the command line says while it lives.
class QuestionAnswers {
 public:
  explicit QuestionAnswers(int answer)
      : previous_(pl::ui::SetMessageBoxPolicy([answer](const pl::ui::MessageBoxRecord& box) {
          // A box that does not offer the wanted button gets its own default answer: with IDYES
          // wanted, a box with only an OK button is not answered with Yes.
          for (const int offered : box.buttons) {
            if (offered == answer) return answer;
          }
          return box.default_answer;
        })) {}
  ~QuestionAnswers() { pl::ui::SetMessageBoxPolicy(previous_); }
  QuestionAnswers(const QuestionAnswers&) = delete;
  QuestionAnswers& operator=(const QuestionAnswers&) = delete;

 private:
  pl::ui::BoxPolicy previous_;
};

int Salvage(const SalvageOptions& options) {
  Session session("salvage");
  if (!session.ready()) return 1;
  if (CplOVRLib::SetCurrentProjectScenario(options.project.c_str(), options.scenario.c_str()) != 1) {
    return Fail("salvage", "no valid project and scenario names: " + options.project + "/" + options.scenario);
  }
  // Declared outside the condition so that the answers stay in force during the check below.
  // Without either flag it stays null and the policy already set remains.
  std::unique_ptr<QuestionAnswers> answers;
  if (options.yes || options.no) answers = std::make_unique<QuestionAnswers>(options.yes ? IDYES : IDNO);
  if (CplAppTasks::CheckLockFileForCrash(options.project.c_str(), options.scenario.c_str()) == 0) {
    return Fail("salvage", "the last session's lock could not be removed; its session file is kept");
  }
  std::printf("salvage check done: no session is left over\n");
  return 0;
}

}  // namespace

void AddSalvageCommand(CLI::App& group, Action& chosen) {
  const auto options = std::make_shared<SalvageOptions>();
  CLI::App& command = AddCommand(group, "salvage", "release a crashed session's lock and salvage its cached work",
                                 chosen, [options] { return Salvage(*options); });
  AddProjectOption(command, options->project, "the current project, which the host is about to open")->required();
  AddScenarioOption(command, options->scenario, "its scenario")->capture_default_str();
  CLI::Option* yes = command.add_flag("--yes", options->yes, "salvage the cached work as a new project");
  CLI::Option* no = command.add_flag("--no", options->no, "drop the cached work");
  // Giving both flags is a parse error, so Salvage never has to choose between them.
  yes->excludes(no);
}

}  // namespace plhost
