/*
 * Provides the commands that stand outside the groups. AddHostCommands registers them on the
 * command tree; the parser fills one shared HostOptions, and the chosen command's callback then
 * runs a function whose int becomes the command's status, 0 for success. Installing and the data
 * share round trip hand their work to the platform libraries, while the self-check does its own
 * tests and counts the failures.
 */
#include "tools/plhost/host_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "platform/com/memory.h"
#include "platform/com/variant.h"
#include "platform/installation/layout.h"
#include "platform/settings/settings.h"
#include "platform/vdb/engine.h"
#include "project/api/pl_api.h"
#include "tools/plhost/command_line.h"

namespace plhost {
namespace {

int ShowVersion() {
  char version[32];
  if (plGetAPIVersion(version, sizeof version) != 1) {
    std::fprintf(stderr, "error: the module did not give its interface version\n");
    return 1;
  }
  std::printf("interface version: %s\n", version);
  return 0;
}

// Exercises the component layer that callers of the record classes use.
int SelfCheck() {
  // Each check prints its own line and adds to the count when it fails, so one failure does not
  // stop the later checks; the result is 1 however many failed.
  int failures = 0;
  auto check = [&failures](bool ok, const char* what) {
    std::printf("  %-44s %s\n", what, ok ? "ok" : "FAILED");
    if (!ok) ++failures;
  };

  std::printf("self-check:\n");
  CLSID manager{};
  const bool parsed = CLSIDFromString(L"6864483f-b4c1-4633-b223-887806a85624", &manager) == S_OK;
  LPOLESTR text = nullptr;
  // The text went in with small letters and no braces and must come back in capitals with braces.
  // When parsing failed, the && skips the formatting and text stays null.
  const bool formatted = parsed && StringFromCLSID(manager, &text) == S_OK &&
                         std::wcscmp(text, L"{6864483F-B4C1-4633-B223-887806A85624}") == 0;
  // StringFromCLSID allocates the text for its caller to free; freeing null does nothing.
  CoTaskMemFree(text);
  check(formatted, "GUID text round trip, case-insensitive");

  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocString(L"BaseCase");
  VARIANT copy;
  VariantInit(&copy);
  // Different string pointers show that the text was duplicated and not shared, and 8 is the
  // length of "BaseCase". Both variants can therefore be cleared, each freeing its own string.
  const bool copied =
      VariantCopy(&copy, &source) == S_OK && copy.bstrVal != source.bstrVal && SysStringLen(copy.bstrVal) == 8;
  VariantClear(&copy);
  VariantClear(&source);
  check(copied, "VARIANT deep copy of a text");

  VARIANT bad;
  VariantInit(&bad);
  bad.vt = 0x77;
  // The VariantClear above left copy as VT_EMPTY, so this also shows that a refused copy leaves
  // the target empty.
  check(VariantCopy(&copy, &bad) == DISP_E_BADVARTYPE && copy.vt == VT_EMPTY, "VARIANT of a bad type refused");

  std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks FAILED");
  return failures == 0 ? 0 : 1;
}

int Demo() {
  std::printf("== version\n");
  int status = ShowVersion();
  std::printf("== selfcheck\n");
  // The statuses are combined with |=, so the self-check runs even when the version failed, and a
  // failure of either gives 1.
  status |= SelfCheck();
  return status;
}

// Creates a small data share in the file, saves it, opens it again and prints it.
int VdsDemo(const std::string& file) {
  // The rest of the host prints through stdio and the demo through std::cout; flushing at both
  // changeovers keeps the output in order.
  std::fflush(stdout);
  const int status = pl::vdb::DemoRoundTrip(file, std::cout);
  std::cout.flush();
  return status;
}

int Install(const std::string& source) {
  const std::string home = pl::settings::Home();
  if (const pl::Status laid = pl::installation::LayOut(source, home); !laid.ok()) {
    std::fprintf(stderr, "error: %s\n", laid.message().c_str());
    return 1;
  }
  std::printf("installation laid out under %s\n", home.c_str());
  return 0;
}

struct HostOptions {
  std::string source = PL_DEFAULT_INSTALLATION_DIR;
  std::string file;
};

}  // namespace

void AddHostCommands(CLI::App& app, Action& chosen) {
  // The callbacks hold copies of this pointer, so the fields bound to the parser outlive this
  // function.
  const auto options = std::make_shared<HostOptions>();

  CLI::App& install = AddCommand(app, "install", "lay the default installation out under the home (--home)", chosen,
                                 [options] { return Install(options->source); });
  install.add_option("--from", options->source, "the installation to lay out (default: the one the build made)")
      ->type_name("DIRECTORY")
      ->transform(CallersPath());

  AddCommand(app, "version", "print the module's interface version", chosen, ShowVersion);
  AddCommand(app, "selfcheck", "check the component layer", chosen, SelfCheck);
  AddCommand(app, "demo", "run version and selfcheck", chosen, Demo);

  CLI::App& vds_demo = AddCommand(app, "vds-demo", "create, save, reopen and print a small data share", chosen,
                                  [options] { return VdsDemo(options->file); });
  vds_demo.add_option("FILE", options->file, "the data share file to create (a file of the user's data there is refused)")
      ->required()
      ->type_name("")
      ->transform(CallersPath());
}

}  // namespace plhost
