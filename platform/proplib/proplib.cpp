/*
 * Keeps one process-wide State behind one mutex and writes the library calls' requests into it. A
 * call refuses a missing file name first, then passes a lambda to Record, which runs it under the
 * lock. The setters put a test's script into the same State, where Answered and ScriptedAnswer
 * look answers up, and the getters give copies. The real work behind ProcRel_SetProcessRelations
 * and pxlhxst_ovr starts only after the lock is released.
 */
#include "platform/proplib/proplib.h"

#include "platform/proplib/scripted_calls.h"
#include "platform/proplib/sizing_tasks.h"
#include "platform/relations/process_case.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pl::proplib {
namespace {

// The mutex is made on the first call, so code that runs during static initialization can use it
// too. It is not recursive: a function that holds it must not call another that locks it.
std::mutex& StateMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hands out a bare reference, so the caller must hold StateMutex for as long as it uses it.
State& TheState() {
  static State state;
  return state;
}

// Runs `change` on the state under its lock and answers 1.
template <typename Change>
int Record(Change change) {
  std::lock_guard<std::mutex> guard(StateMutex());
  // The lock is held while `change` runs, so a lambda that called Answered, DesignStarted or
  // another locking function would block on itself.
  change(TheState());
  return 1;
}

}  // namespace

State CurrentState() {
  std::lock_guard<std::mutex> guard(StateMutex());
  return TheState();
}

std::vector<std::pair<std::string, std::string>> ScriptedSizingResults() {
  std::lock_guard<std::mutex> guard(StateMutex());
  return TheState().sizing_results;
}

bool DesignStarted() {
  std::lock_guard<std::mutex> guard(StateMutex());
  return TheState().design_started;
}

// Gives the pointer out so that the hook runs without the lock and may itself make recorded calls.
InstrumentScrollsHook CurrentInstrumentScrollsHook() {
  std::lock_guard<std::mutex> guard(StateMutex());
  return TheState().instrument_scrolls;
}

std::vector<std::string> ScriptedTowerNames() {
  std::lock_guard<std::mutex> guard(StateMutex());
  return TheState().tower_names;
}

void SetInstrumentScrollsHook(InstrumentScrollsHook hook) {
  std::lock_guard<std::mutex> guard(StateMutex());
  TheState().instrument_scrolls = hook;
}

void SetAnswer(const std::string& name, int answer) {
  std::lock_guard<std::mutex> guard(StateMutex());
  TheState().answers[name] = answer;
}

int Answered(const std::string& name, const std::vector<std::string>& arguments) {
  std::lock_guard<std::mutex> guard(StateMutex());
  std::string call = name;
  // An empty argument still adds its bar, so positions stay fixed: "f" with {"1", "", "7"} gives
  // "f|1||7".
  for (const std::string& argument : arguments) call += "|" + argument;
  TheState().calls.push_back(std::move(call));
  // The lookup goes by name alone, so one scripted answer holds for all arguments; a name without
  // a script gives 1.
  const auto scripted = TheState().answers.find(name);
  return scripted != TheState().answers.end() ? scripted->second : 1;
}

// Gives the same answer as Answered but leaves `calls` alone, for a request that is recorded
// elsewhere.
int ScriptedAnswer(const std::string& name) {
  std::lock_guard<std::mutex> guard(StateMutex());
  const auto scripted = TheState().answers.find(name);
  return scripted != TheState().answers.end() ? scripted->second : 1;
}

void SetSizingResults(const std::vector<std::pair<std::string, std::string>>& values) {
  std::lock_guard<std::mutex> guard(StateMutex());
  TheState().sizing_results = values;
}

void RecordSizingInput(SizingInput input) {
  std::lock_guard<std::mutex> guard(StateMutex());
  TheState().sizing_inputs.push_back(std::move(input));
}

void SetTowerNames(const std::vector<std::string>& names) {
  std::lock_guard<std::mutex> guard(StateMutex());
  TheState().tower_names = names;
}

void ResetState() {
  std::lock_guard<std::mutex> guard(StateMutex());
  // Assigning a fresh State drops the hook, the scripted answers and the recorded requests in one
  // step.
  TheState() = State();
}

}  // namespace pl::proplib

using pl::proplib::State;

int lib_prop_init_set_pxprop_file_name_api(unsigned long user, const char* pxprop_file) {
  if (!pl::proplib::Given(pxprop_file)) return 0;
  return pl::proplib::Record([&](State& state) {
    state.pxprop_user = user;
    state.pxprop_file = pxprop_file;
  });
}

int pxl_initialize(unsigned long user, const char* design_file) {
  if (!pl::proplib::Given(design_file)) return 0;
  return pl::proplib::Record([&](State& state) {
    state.design_started = true;
    state.design_user = user;
    state.design_file = design_file;
  });
}

int pxl_terminate() {
  return pl::proplib::Record([](State& state) {
    state.design_started = false;
    state.design_file.clear();
  });
}

int Is_pxl_initialized() { return pl::proplib::DesignStarted() ? 1 : 0; }

int pwd_set_proj_file_security(const char* path) {
  if (!pl::proplib::Given(path)) return 0;
  return pl::proplib::Record([&](State& state) { state.secured_files.emplace_back(path); });
}

int ProcRel_Instantiate() {
  return pl::proplib::Record([](State& state) { state.process_relations_open = true; });
}

int ProcRel_SetProcessRelations(unsigned long /*user*/, const char* file, const char* project) {
  if (!pl::proplib::Given(file)) return 0;
  pl::proplib::Record([&](State& state) {
    state.process_relations.push_back(std::string(file) + "|" + pl::proplib::Text(project));
  });
  // Runs after Record has let the lock go. Its result decides the answer, so a call that fails
  // here is still found in process_relations.
  return pl::relations::SetProcessRelations(file).ok() ? 1 : 0;
}

int ProcRel_Destruct() {
  return pl::proplib::Record([](State& state) { state.process_relations_open = false; });
}

int PIDTreeRemoveDefaultPIDByFile(const char* model, const char* path) {
  if (!pl::proplib::Given(path)) return 0;
  return pl::proplib::Record([&](State& state) {
    state.removed_pids.push_back(pl::proplib::Text(model) + "|" + path);
  });
}

int st_prop_Initialize_api(unsigned long /*user*/, const char* project, const char* scenario) {
  if (!pl::proplib::Given(project)) return 0;
  return pl::proplib::Record([&](State& state) {
    state.stream_properties_started = true;
    state.stream_properties_scenario = std::string(project) + "|" + pl::proplib::Text(scenario);
  });
}

int st_prop_terminate() {
  return pl::proplib::Record([](State& state) {
    state.stream_properties_started = false;
    state.stream_properties_scenario.clear();
  });
}

int plsupd_update_pls_Files(const char* reference_file, int first, int second) {
  if (!pl::proplib::Given(reference_file)) return 0;
  return pl::proplib::Record([&](State& state) {
    state.report_refreshes.push_back(std::string(reference_file) + "|" + std::to_string(first) + "|" +
                                     std::to_string(second));
  });
}

int plsupd_obpls_update(const char* object_file, const char* object, const char* address_file,
                        const char* reference_file) {
  using pl::proplib::Given;
  if (!Given(object_file) || !Given(object) || !Given(address_file) || !Given(reference_file)) return 0;
  pl::proplib::Record([&](State& state) {
    state.report_updates.push_back(std::string(object_file) + "|" + object + "|" + address_file + "|" +
                                   reference_file);
  });
  // The request went to report_updates above, hence ScriptedAnswer: Answered would add it to
  // `calls` as well.
  return pl::proplib::ScriptedAnswer("plsupd_obpls_update");
}

int pxlhxst_ovr(int mode, const char* file, const char* work, const char* task, const char* text, HWND window,
                CplProject* project, CplSimCase* sim_case) {
  using pl::proplib::Text;
  pl::proplib::Record([&](State& state) {
    state.sizing_requests.push_back({mode, Text(file), Text(work), Text(task), Text(text), window, project, sim_case});
  });
  const int answer =
      pl::proplib::Answered("pxlhxst_ovr", {std::to_string(mode), Text(file), Text(work), Text(task), Text(text)});
  // Sizing runs only for the exact task "size", with both names given and an answer other than 0;
  // otherwise the scripted answer goes back as it is.
  if (answer == 0 || Text(task) != "size" || !pl::proplib::Given(file) || !pl::proplib::Given(work)) return answer;
  // A scripted 7 stays 7 when RunSizing succeeds and becomes 0 when it fails.
  return pl::proplib::RunSizing(work, file) ? answer : 0;
}
