// The host's command tree: groups under the program, each with its commands,
// and the options that every command names the same way. Parsing only picks
// the command and fills its options; main runs the chosen command's action
// afterwards, once the home is set.
#pragma once

#include <functional>
#include <string>

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace plhost {

// What a chosen command does: 0 when it succeeded, 1 when it failed.
using Action = std::function<int()>;

// The group `name` under `app`; its commands are added with AddCommand.
CLI::App& AddGroup(CLI::App& app, const std::string& name, const std::string& summary);

// The command `name` under `parent`. When the command line chooses it,
// `chosen` becomes `action`; the options the caller adds to the returned
// command must be bound to storage that `action` keeps alive.
CLI::App& AddCommand(CLI::App& parent, const std::string& name, const std::string& summary, Action& chosen,
                     Action action);

// The directory the host was started in, taken at the first call, which the
// program makes before anything can change directory; empty when it could
// not be had.
const std::string& CallersDirectory();

// The transform of every option and positional that names a file or a
// directory: a relative path is taken against the caller's directory as the
// command line is read, before the command (or an earlier command of the
// main road) changes directory. An absolute or empty value stays as given;
// a relative one is refused when the caller's directory is gone.
CLI::Validator CallersPath();
// The same for options that take a bare name (which the command looks up in
// a directory of its own) or a path: only a value with a separator in it is
// a path.
CLI::Validator CallersPathOrName();

// --project NAME and --scenario NAME, never positional, with one help text.
CLI::Option* AddProjectOption(CLI::App& command, std::string& project, const std::string& help);
CLI::Option* AddScenarioOption(CLI::App& command, std::string& scenario, const std::string& help);

}  // namespace plhost
