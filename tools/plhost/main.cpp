// plhost: drives the module through its exported interfaces from the command
// line. Each command prints what it does and exits non-zero on failure.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/memory.h"
#include "platform/com/variant.h"
#include "platform/installation/layout.h"
#include "platform/settings/settings.h"
#include "platform/ui/progress.h"
#include "platform/ui/progress_display.h"
#include "platform/vdb/engine.h"
#include "project/api/pl_api.h"
#include "tools/plhost/main_road.h"
#include "tools/plhost/object_commands.h"
#include "tools/plhost/session_commands.h"

namespace {

struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  std::function<int(const std::vector<std::string>&)> run;
};

int ShowVersion(const std::vector<std::string>&) {
  char version[32];
  if (plGetAPIVersion(version, sizeof version) != 1) {
    std::fprintf(stderr, "error: the module did not give its interface version\n");
    return 1;
  }
  std::printf("interface version: %s\n", version);
  return 0;
}

// Exercises the component layer that callers of the record classes use.
int SelfCheck(const std::vector<std::string>&) {
  int failures = 0;
  auto check = [&failures](bool ok, const char* what) {
    std::printf("  %-44s %s\n", what, ok ? "ok" : "FAILED");
    if (!ok) ++failures;
  };

  std::printf("self-check:\n");
  CLSID manager{};
  const bool parsed = CLSIDFromString(L"6864483f-b4c1-4633-b223-887806a85624", &manager) == S_OK;
  LPOLESTR text = nullptr;
  const bool formatted = parsed && StringFromCLSID(manager, &text) == S_OK &&
                         std::wcscmp(text, L"{6864483F-B4C1-4633-B223-887806A85624}") == 0;
  CoTaskMemFree(text);
  check(formatted, "GUID text round trip, case-insensitive");

  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocString(L"BaseCase");
  VARIANT copy;
  VariantInit(&copy);
  const bool copied = VariantCopy(&copy, &source) == S_OK && copy.bstrVal != source.bstrVal &&
                      SysStringLen(copy.bstrVal) == 8;
  VariantClear(&copy);
  VariantClear(&source);
  check(copied, "VARIANT deep copy of a text");

  VARIANT bad;
  VariantInit(&bad);
  bad.vt = 0x77;
  check(VariantCopy(&copy, &bad) == DISP_E_BADVARTYPE && copy.vt == VT_EMPTY,
        "VARIANT of a bad type refused");

  std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks FAILED");
  return failures == 0 ? 0 : 1;
}

// Creates a small data share in the file, saves it, opens it again and prints it.
int VdsDemo(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) {
    std::fprintf(stderr, "usage: plhost vds-demo <file>\n");
    return 2;
  }
  std::fflush(stdout);
  const int status = pl::vdb::DemoRoundTrip(arguments[0], std::cout);
  std::cout.flush();
  return status;
}

// Lays the default installation the build made (or the one --from names)
// out under a new or empty home: --home here, else the host's home.
int Install(const std::vector<std::string>& arguments) {
  std::string home = pl::settings::Home();
  std::string source = PL_DEFAULT_INSTALLATION_DIR;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const bool has_value = i + 1 < arguments.size();
    if (arguments[i] == "--home" && has_value) {
      home = arguments[i + 1];
    } else if (arguments[i] == "--from" && has_value) {
      source = arguments[i + 1];
    } else {
      std::fprintf(stderr, "usage: plhost install [--home DIR] [--from DIR]\n");
      return 2;
    }
  }
  if (home.empty()) {
    std::fprintf(stderr, "error: no home to install into; give --home DIR\n");
    return 2;
  }
  if (const pl::Status laid = pl::installation::LayOut(source, home); !laid.ok()) {
    std::fprintf(stderr, "error: %s\n", laid.message().c_str());
    return 1;
  }
  std::printf("installation laid out under %s\n", home.c_str());
  return 0;
}

const std::vector<Command>& Commands();

int Demo(const std::vector<std::string>& arguments) {
  int status = 0;
  for (const Command& command : Commands()) {
    if (std::strcmp(command.name, "demo") == 0 || std::strchr(command.usage, '<') != nullptr) continue;
    std::printf("== %s\n", command.name);
    status |= command.run(arguments);
  }
  return status;
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"version", "version", "print the module's interface version", ShowVersion},
      {"selfcheck", "selfcheck", "check the component layer", SelfCheck},
      {"vds-demo", "vds-demo <file>", "create, save, reopen and print a small data share", VdsDemo},
      {"install", "install [--home <dir>] [--from <dir>]", "lay the default installation out under a home", Install},
      {"create-demo-project", "create-demo-project <project>", "make a project with an area and a component",
       plhost::CreateDemoProject},
      {"list-objects", "list-objects <project> [<scenario>]", "list a project's areas and components",
       plhost::ListObjects},
      {"main-road", "main-road [--project <name>] [--scenario <name>]",
       "create, change, save, close and reopen a project scenario on the installation", plhost::MainRoad},
      {"list", "list [<project>]", "list the archived and cached projects, or a project's scenarios",
       plhost::ListProjects},
      {"checkout", "checkout <project> <scenario>", "lock an archived scenario and copy it into the cache",
       plhost::CheckOut},
      {"archive", "archive <project> <scenario> [--tree] [--keep-lock]",
       "save a checked-out scenario into the archive and release it", plhost::Archive},
      {"release", "release <project> <scenario>", "release your lock of a scenario", plhost::Release},
      {"pack", "pack <dir> <project> <scenario>", "pack a scenario directory into its archive files",
       plhost::Pack},
      {"unpack", "unpack <dir> [<scenario>]", "unpack a scenario's archive files in a directory", plhost::Unpack},
      {"lock-status", "lock-status <project> <scenario>", "show who holds a scenario's lock",
       plhost::LockStatus},
      {"demo", "demo", "run every command that needs no argument", Demo},
  };
  return commands;
}

void PrintUsage() {
  std::fprintf(stderr,
               "usage: plhost [--home DIR] <command> [arguments]\n\n"
               "  --home DIR   the installation's home (default: $XDG_DATA_HOME/plproject,\n"
               "               else ~/.local/share/plproject)\n\ncommands:\n");
  for (const Command& command : Commands()) {
    std::fprintf(stderr, "  %-24s %s\n", command.usage, command.summary);
  }
}

std::string DefaultHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return std::string(data) + "/plproject";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && *home != '\0' ? home : ".") + "/.local/share/plproject";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string home = DefaultHome();
  if (arguments.size() >= 2 && arguments[0] == "--home") {
    home = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  if (arguments.empty()) {
    PrintUsage();
    return 2;
  }
  if (const pl::Status status = pl::settings::SetHome(home); !status.ok()) {
    std::fprintf(stderr, "plhost: %s\n", status.message().c_str());
    return 1;
  }
  // Message boxes go to standard error and take their default answer.
  pl::ui::SetProgressSink(pl::ui::MakeConsoleProgress(stderr));

  const std::string name = arguments.front();
  arguments.erase(arguments.begin());
  for (const Command& command : Commands()) {
    if (name == command.name) return command.run(arguments);
  }
  std::fprintf(stderr, "plhost: unknown command '%s'\n\n", name.c_str());
  PrintUsage();
  return 2;
}
