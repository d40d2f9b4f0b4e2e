// The writers make_old_scenario offers: each a name, its arguments and the
// call that writes the files into a scenario directory. Each group of
// writers sits in its own file and hands its table to main.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/status.h"
#include "project/testing/old_scenario.h"

namespace pl::tools::old_scenario {

struct Writer {
  const char* name;
  const char* arguments;  // for the usage text
  std::function<Status(const std::filesystem::path& scenario, const std::vector<std::string>& args)> write;
};

// "none" for an unstamped file, else the build number; InvalidArgument for
// anything else.
Result<pl::project::testing::old_scenario::Build> ParseBuild(const std::string& text);
// "NAME=TEXT" or "NAME=NUMBER@UNITS" arguments as slots.
Result<pl::project::testing::old_scenario::OldSlots> ParseSlots(const std::vector<std::string>& args,
                                                                std::size_t first);

// The stamps, areas, design criteria, schedule and project information.
std::vector<Writer> ScenarioFileWriters();
// Flat files with their old version lines and the combined insulation file.
std::vector<Writer> FlatFileWriters();
// Counters, internal numbers and scenario-directory files of older builds.
std::vector<Writer> DriverWriters();
// A component's old installation bulks and unstamped user cost libraries.
std::vector<Writer> ItemWriters();

// Ok for a file name without a directory part, which stays in the directory.
Status CheckPlainName(const std::string& name);

}  // namespace pl::tools::old_scenario
