// plhost main-road: the whole job on the installation in the host's home, in
// one session of the module, each step one or more of the host's own
// commands: initialise and log in; create the project (and a second one, the
// source of the import and the merge) from the template project; check both
// out; write the data shares F-A and F-B; load F-A into the project as
// simulator A's results and F-B into the source as simulator B's; map their
// blocks to components in an area each; commit project cards and read them
// back; import a component of the source; merge the source's mapped area;
// run the cost engine, the scan and the scheduler; read the error report, the
// costs and the results back; export the spreadsheets and the specs
// deck; archive compressed and as a tree; make a project as an older build
// left it, upgrade it and evaluate it; release every lock; terminate. Then a
// table of the objects, cards, costs, files written and time of each step.
//
// The road's own files (the data shares, the deck) are written under
// "<home>/roads/<project>", and the road holds "<home>/roads/<project>.lock"
// while it runs: a second road of the same project is refused at once,
// naming the lock. A road run again over a project it made (a finished road,
// or one killed at any step) starts over: it takes the scenarios' locks,
// stale ones of this user included, deletes the three projects whole and its
// files and makes them again; a scenario another process holds is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/plhost/command_line.h"

namespace plhost {

struct RoadOptions {
  std::string project = "MainRoad";
  std::string scenario = "Design";
  // 0: the named shares F-A and F-B; else shares of this many blocks each.
  int blocks = 0;
};

struct RoadStep {
  std::string name;
  bool succeeded = false;
  double seconds = 0;
  // The CPU time (user and system) the step took, of this process and of
  // the programs it ran: unlike `seconds`, not lengthened by other work
  // that shares the processor.
  double cpu_seconds = 0;
  // The work of the step, counted: the entries its searches of name lists
  // read, and the rows its object-file reads stepped through.
  std::uint64_t list_entries_read = 0;
  std::uint64_t rows_read = 0;
  std::string result;  // what the step made or read, for the table
};

// Runs the road in the home the settings name; `steps` receives every step
// that ran, in order. 0 when every step succeeded, else 1.
int RunMainRoad(const RoadOptions& options, std::vector<RoadStep>& steps);

// main-road [--project P] [--scenario S]: the road, then its table.
void AddMainRoadCommand(CLI::App& app, Action& chosen);

}  // namespace plhost
