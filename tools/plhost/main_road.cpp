/*
 * Runs a whole project job from start to finish as a series of named, timed steps. RunMainRoad
 * takes a lock on the road, builds the Plan and gives the steps to Road, which stops running them
 * after the first failure. Most steps call the host's own commands through RunFor, and the others
 * open the project, check what the commands left and close it again. Plan carries the names and
 * the components mapped from simulator B, and Totals gathers the figures for the table, which is
 * printed for a failed road too.
 */
#include "tools/plhost/main_road.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/lists/str_list.h"
#include "platform/lists/str_list_reads.h"
#include "platform/objstore/read_count.h"
#include "platform/process/launch.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/settings.h"
#include "platform/util/entries_not_in.h"
#include "platform/util/joined_texts.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"
#include "simimport/testing/named_shares.h"
#include "tools/plhost/archived_project_command.h"
#include "tools/plhost/command_tree.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/road_mapping.h"
#include "tools/plhost/sizing_commands.h"

namespace plhost {
namespace {

constexpr const char* kMainRoadCommand = "main-road";
// The area names link several steps: the mapping looks for components in them, the cards of A's
// area are read, and B's area is the one merged.
constexpr const char* kAreaOfA = "Simulator A";
constexpr const char* kAreaOfB = "Simulator B";
// The stamp MakeOldProject writes, so that the upgrade step has an older project to work on.
constexpr const char* kOldBuild = "1400";
// An imported stream arrives as a user process stream.
constexpr unsigned long kImportedStreamClass = 3305;

namespace fs = std::filesystem;

// The projects and files of one road.
struct Plan {
  RoadOptions options;
  std::string source;  // the project of simulator B, imported and merged from
  std::string old;     // the project as an older build left it
  fs::path files;      // the road's own files
  // Empty until the "map blocks" step fills it; the "import component" step picks its component
  // from here.
  std::vector<MappedComponent> source_components;  // mapped from simulator B

  // The three projects that StartOver clears and ReleaseEveryLock unlocks. A project added to the
  // road belongs here as well.
  std::vector<std::string> Projects() const { return {options.project, source, old}; }
  std::string Named(const std::string& project) const { return project + "/" + options.scenario; }
};

// The CPU time (user and system) of this process and of the children it
// has waited for, in seconds.
double ProcessCpuSeconds() {
  double seconds = 0;
  for (const int whose : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    // A failed query counts as 0 seconds, so the figure can be too low but the road goes on.
    if (::getrusage(whose, &usage) != 0) continue;
    for (const timeval& time : {usage.ru_utime, usage.ru_stime}) {
      // Microseconds become a fraction: 1 s and 500000 us add 1.5.
      seconds += static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
    }
  }
  return seconds;
}

// One step: a name, what it does, and what it made for the table.
using StepWork = std::function<bool(std::string& result)>;

// Runs steps in order and records them in the caller's list. After a failure, later calls neither
// run nor record anything, so a failed step is the last one in the list.
class Road {
 public:
  explicit Road(std::vector<RoadStep>& steps) : steps_(steps) {}

  // Runs the step unless one failed before; false once any failed.
  bool Step(const std::string& name, const StepWork& work) {
    if (failed_) return false;
    std::fprintf(stderr, "main-road: %s ...\n", name.c_str());
    RoadStep step;
    step.name = name;
    // These counters run on for the whole process, so a step's share is the difference between the
    // readings before and after it.
    const std::uint64_t list_entries_before = pl::lists::StrListReads();
    const std::uint64_t rows_before = pl::objstore::ReadStepCount();
    const double cpu_before = ProcessCpuSeconds();
    // The steady clock does not jump when the system time is set, so a duration cannot come out
    // negative.
    const auto start = std::chrono::steady_clock::now();
    step.succeeded = work(step.result);
    step.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The time of a child process counts only once it has been waited for, so a child still
    // running at the end of a step is missing from that step.
    step.cpu_seconds = ProcessCpuSeconds() - cpu_before;
    step.list_entries_read = pl::lists::StrListReads() - list_entries_before;
    step.rows_read = pl::objstore::ReadStepCount() - rows_before;
    // The step is not in the list yet, hence the 1 added: the first one prints as step 1. The
    // comma appears only when there is a result text.
    std::printf("main-road step %zu %s: %s in %.2f s%s%s\n", steps_.size() + 1, name.c_str(),
                step.succeeded ? "done" : "FAILED", step.seconds, step.result.empty() ? "" : ", ",
                step.result.c_str());
    // Output to a file or pipe is buffered in blocks. Flushing here means that a road killed later
    // still shows the steps it ended.
    std::fflush(stdout);
    failed_ = !step.succeeded;
    steps_.push_back(std::move(step));
    return !failed_;
  }

 private:
  // Belongs to the caller and must outlive this object.
  std::vector<RoadStep>& steps_;
  bool failed_ = false;
};

// Says why a step failed; false.
bool Refuse(const std::string& why) {
  // The status Fail returns is dropped, since a step answers only true or false.
  Fail(kMainRoadCommand, why);
  return false;
}

// The host's command of `words`, run in the road's session.
bool Run(const std::vector<std::string>& words) {
  // Pushes out what the road has printed so far, so that it stands before the output of the
  // command.
  std::fflush(stdout);
  return RunCommand(words) == 0;
}

// Takes the words by value because it extends them: {"cost", "scan"} runs as "cost scan --project
// P --scenario S".
bool RunFor(const Plan& plan, const std::string& project, std::vector<std::string> words) {
  words.insert(words.end(), {"--project", project, "--scenario", plan.options.scenario});
  return Run(words);
}

std::string Path(const fs::path& path) { return path.string(); }

// The road's lock of its project, held while the object lives; the kernel
// lets it go when the process ends, killed or not.
class RoadLock {
 public:
  // Takes the lock at `path` without waiting: none when another road holds
  // it or it cannot be made, which is said on standard error.
  static std::unique_ptr<RoadLock> Take(const fs::path& path) {
    // The error is ignored because a directory that could not be made lets the open below fail,
    // and that failure is reported.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    // An flock belongs to the open file, so a launched program that inherited the descriptor could
    // hold the lock after the road has ended; O_CLOEXEC prevents that. O_NOFOLLOW refuses a
    // symbolic link in place of the lock file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      Fail(kMainRoadCommand, "cannot open " + Shown(Path(path)) + ": " + std::strerror(errno));
      return nullptr;
    }
    // Owns the descriptor before the lock is tried, so the failing returns below close it. The
    // constructor is private, which rules out make_unique.
    auto lock = std::unique_ptr<RoadLock>(new RoadLock(fd));
    // A call interrupted by a signal is tried again. EWOULDBLOCK means that another road holds the
    // lock, and other errors are reported as they are.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      Fail(kMainRoadCommand, errno == EWOULDBLOCK ? "another main road of this project is running (it holds " +
                                                        Shown(Path(path)) + "); try again when it has ended"
                                                  : "cannot lock " + Shown(Path(path)) + ": " + std::strerror(errno));
      return nullptr;
    }
    return lock;
  }
  // Closing the descriptor releases the lock. The file itself stays: if it were removed, a waiting
  // opener and a newcomer could lock two different files under one path.
  ~RoadLock() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  RoadLock(const RoadLock&) = delete;
  RoadLock& operator=(const RoadLock&) = delete;

 private:
  explicit RoadLock(int fd) : fd_(fd) {}
  int fd_;
};

// A road run over a project it made before starts over: each of its three
// projects is taken under its scenario's lock (a stale lock of this user is
// taken over) and deleted whole, and so are the road's files.
bool StartOver(const Plan& plan, std::string& result) {
  int deleted = 0;
  for (const std::string& project : plan.Projects()) {
    const char* scenario = plan.options.scenario.c_str();
    // Only an archived project has to be locked and deleted. Without one, the loop just clears the
    // cache below.
    if (CplOVRLib::ProjectExists(project.c_str(), 0, scenario, 1) != 0) {
      // A lock an earlier road of this user left when it was killed.
      if (DidILockTheProjectScenario(project.c_str(), scenario, nullptr) == 1) {
        ovrlock_unlock_project(project.c_str(), scenario, nullptr);
      }
      // Checking the scenario out shows whether another process holds it. A refusal ends the step
      // at this project, and those earlier in the loop stay deleted.
      if (plCacheCreateProject(project.c_str(), scenario, 0, 0) != 1) {
        return Refuse(plan.Named(project) + " is locked by another process; it is left as it is");
      }
      ovrlock_unlock_project(project.c_str(), scenario, nullptr);
      if (plArchiveDeleteProject(project.c_str()) != 1) {
        return Refuse("the archived project " + project + " could not be deleted");
      }
      ++deleted;
    }
    // Runs for a project without an archive too, since a cache may be left over on its own; the
    // result is not looked at.
    plDeleteCache(project.c_str());
  }
  std::error_code error;
  // Removing a directory that does not exist is no error, so a first road passes. The lock file
  // lies beside this directory and not in it, so it survives while the lock is held.
  fs::remove_all(plan.files, error);
  if (error) return Refuse("cannot remove " + Path(plan.files) + ": " + error.message());
  fs::create_directories(plan.files, error);
  if (error) return Refuse("cannot make " + Path(plan.files) + ": " + error.message());
  result = deleted == 0 ? "a fresh project" : std::to_string(deleted) + " project(s) of an earlier road deleted";
  return true;
}

bool WriteShares(const Plan& plan, std::string& result) {
  for (const char* name : {"F-A", "F-B"}) {
    const fs::path file = plan.files / (std::string(name) + ".vds");
    // With blocks at 0 the two named shares are made; any other number makes both files with that
    // many blocks.
    const pl::Status made = plan.options.blocks == 0
                                ? pl::simimport::testing::MakeShare(name, file)
                                : pl::simimport::testing::MakeBlocksShare(plan.options.blocks, file);
    if (!made.ok()) return Refuse(made.message());
    result += (result.empty() ? "" : ", ") + Shown(Path(file));
  }
  return true;
}

bool MapBlocks(const Plan& plan, const std::string& project_name, const char* area, MappedBlocks& mapped,
               std::string& result) {
  // The project is closed when this function returns, so the next command opens it afresh.
  const std::unique_ptr<CplProject> project = OpenScenario(kMainRoadCommand, project_name, plan.options.scenario);
  if (!project) return false;
  if (!MapSimulatedBlocks(*project, area, mapped)) {
    return Refuse("the blocks of " + plan.Named(project_name) + " could not be mapped");
  }
  std::size_t streams = 0;
  for (const MappedComponent& component : mapped.components) streams += component.streams.size();
  // Appends to the text, because the step calls this once per simulator and shows both parts,
  // divided by "; ".
  result += (result.empty() ? "" : "; ") + std::to_string(mapped.unit_operations) + " unit operation(s) in " +
            std::to_string(mapped.flowsheet_areas) + " flowsheet area(s) of " + project_name + ", " +
            std::to_string(mapped.components.size()) + " component(s) in \"" + area + "\" linked to their blocks on " +
            std::to_string(streams) + " stream connection(s), " + std::to_string(mapped.unmapped.size()) +
            " block(s) without a model";
  return true;
}

// Sizes every component of the road's project in batch and counts those
// whose sizing took its simulated block (the block it is linked to) as its
// simulator parent.
bool SizeFromBlocks(const Plan& plan, std::string& result) {
  // The list of sizing inputs grows over the life of the process, so only the entries from this
  // index on belong to this step. With 4 before and 10 after, 6 components were sized, at indices
  // 4 to 9.
  const std::size_t before = pl::proplib::CurrentState().sizing_inputs.size();
  if (!RunFor(plan, plan.options.project, {"cost", "size-equipment"})) return false;
  const std::vector<pl::proplib::SizingInput> inputs = pl::proplib::CurrentState().sizing_inputs;
  std::size_t from_blocks = 0;
  for (std::size_t i = before; i < inputs.size(); ++i) from_blocks += inputs[i].sim_parent.empty() ? 0 : 1;
  // A sizing that ran but took nothing from the blocks fails the step, since it would mean that
  // the links made by the mapping had no effect.
  if (from_blocks == 0) return Refuse("no component was sized from its simulated block");
  result = std::to_string(inputs.size() - before) + " component(s) sized, " + std::to_string(from_blocks) +
           " from their simulated block";
  return true;
}

// The names of the project's components and of its streams of every class.
struct ProjectItems {
  std::vector<std::string> components;
  std::vector<std::string> streams;
};

std::optional<ProjectItems> ItemsOf(const Plan& plan) {
  // Opens the project anew at each call, so the lists show what the last command wrote. The reason
  // for a nullopt has been printed by then.
  const std::unique_ptr<CplProject> project =
      OpenScenario(kMainRoadCommand, plan.options.project, plan.options.scenario);
  if (!project) return std::nullopt;
  CStrList components;
  CStrList streams;
  if (project->GetEquipment(components, nullptr, 0) == 0 || project->GetStreams(0, streams) == 0) {
    Refuse("the components and streams of " + plan.Named(plan.options.project) + " cannot be listed");
    return std::nullopt;
  }
  return ProjectItems{components.Texts(), streams.Texts()};
}

// How many streams the component `name` of the road's project is connected to.
std::size_t ConnectedStreams(const Plan& plan, const std::string& name) {
  const std::unique_ptr<CplProject> project =
      OpenScenario(kMainRoadCommand, plan.options.project, plan.options.scenario);
  // Answers 0 on failure. The caller compares this with at least one stream, so a project that
  // cannot be opened is never taken for a good import.
  if (!project) return 0;
  CplProjectObject component(name.c_str(), pl::classes::kComponentClass, *project, 0);
  if (component.IsValid() == 0) return 0;
  // The returned list is owned here. It may be null, which the loop below treats as no
  // connections.
  const std::unique_ptr<TList<CplConnectorInfoNode>> attached(
      component.GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, nullptr));
  std::size_t streams = 0;
  for (unsigned long i = 0; attached && i < attached->GetLength(); ++i) {
    streams += CplOVRLib::IsStreamClass(attached->ItemAt(i)->ClassId()) != 0 ? 1 : 0;
  }
  return streams;
}

// The simulated results a stream of the road's project shows, as read
// through the project: "NAME: TEMPERATURE 298, TOTAL MASS FLOW 10" (in the
// project's units); the name alone without them.
std::string StreamValues(CplProject& project, const std::string& name) {
  CplStream stream(name.c_str(), kImportedStreamClass, project, 0);
  std::vector<std::string> values;
  for (const char* slot : {"TEMPERATURE", "TOTAL MASS FLOW"}) {
    double number = 0;
    char units[kPathSize] = {};
    // If either value is missing, the bare name is returned, even when the first one has been
    // read.
    if (stream.IsValid() == 0 || stream.GetValueWithInheritance(slot, number, units, nullptr) == 0) return name;
    char value[64] = {};
    // Six significant digits at most: 298.150 prints as 298.15, and 1234567 as 1.23457e+06.
    std::snprintf(value, sizeof value, "%g", number);
    values.push_back(std::string(slot) + " " + value + (units[0] != '\0' ? std::string(" ") + units : ""));
  }
  return name + ": " + pl::util::JoinTexts(values, ", ");
}

// What the import from the other project brought, for the table.
struct Imported {
  std::size_t components = 0;
  std::size_t streams = 0;
};

// Imports a component of simulator B's project that is connected to
// streams, with them, and checks that the component and every stream
// arrived.
bool ImportComponentWithStreams(const Plan& plan, Imported& imported, std::string& result) {
  // The first component with a stream is enough; one without streams could not show that
  // connections come across.
  const auto with_streams = std::find_if(plan.source_components.begin(), plan.source_components.end(),
                                         [](const MappedComponent& component) { return !component.streams.empty(); });
  if (with_streams == plan.source_components.end()) {
    return Refuse("simulator B gave no component connected to a stream to import");
  }
  // Taken before the import, so that arrivals can be found by comparing the lists. This works even
  // if an item gets a new name on the way in.
  const std::optional<ProjectItems> before = ItemsOf(plan);
  if (!before) return false;
  if (!RunFor(plan, plan.options.project,
              {"import", "component", "--from", plan.Named(plan.source), "--item", with_streams->name, "--area",
               "Main Area", "--flags", "18"})) {
    return false;
  }
  const std::optional<ProjectItems> after = ItemsOf(plan);
  if (!after) return false;
  const std::vector<std::string> components = pl::util::EntriesNotIn(before->components, after->components);
  const std::vector<std::string> streams = pl::util::EntriesNotIn(before->streams, after->streams);
  // Exactly one new component is expected: none means that nothing came, and more than one is
  // refused as well.
  if (components.size() != 1) return Refuse(with_streams->name + " did not arrive in the project");
  // Only the number of streams is compared, not their names.
  if (streams.size() != with_streams->streams.size()) {
    return Refuse(std::to_string(streams.size()) + " of the " + std::to_string(with_streams->streams.size()) +
                  " stream(s) of " + with_streams->name + " arrived in the project");
  }
  // Streams that arrived without being attached would pass the counts above, so the connections
  // are counted separately.
  if (ConnectedStreams(plan, components.front()) != streams.size()) {
    return Refuse(components.front() + " arrived without its connections to the streams imported with it");
  }
  imported.components = components.size();
  imported.streams = streams.size();
  result = components.front() + " with stream(s) " + pl::util::JoinTexts(with_streams->streams, ", ");
  // Opened only now, after the checks, to read the temperature and mass flow for the table.
  const std::unique_ptr<CplProject> project =
      OpenScenario(kMainRoadCommand, plan.options.project, plan.options.scenario);
  if (!project) return false;
  std::vector<std::string> values;
  for (const std::string& stream : streams) values.push_back(StreamValues(*project, stream));
  result += " (" + pl::util::JoinTexts(values, "; ") + ")";
  return true;
}

bool ExportSpreadsheets(const Plan& plan, std::string& result) {
  const std::unique_ptr<CplProject> project =
      OpenScenario(kMainRoadCommand, plan.options.project, plan.options.scenario);
  if (!project) return false;
  if (project->ExportSpreadsheets(0) == 0) return Refuse("the spreadsheets were not exported");
  result = "report workbooks of " + Shown(project->Path());
  return true;
}

// The old project: made as this build makes it, then its files written back
// as the older build left them.
bool MakeOldProject(const Plan& plan, std::string& result) {
#ifdef PL_OLD_SCENARIO_WRITER
  // Creates a complete scenario first, because the writes below only change files that are already
  // there.
  if (CreateArchivedScenario(kMainRoadCommand, plan.old, plan.options.scenario) != 0) return false;
  const std::string scenario = ScenarioDirectory(plan.old, plan.options.scenario, 1);
  const std::vector<std::vector<std::string>> writes = {
      {scenario, "stamp-project", kOldBuild}, {scenario, "no-project-counters"}};
  for (const std::vector<std::string>& arguments : writes) {
    // The files are changed by a separate program, run once per write. Both a failed launch and a
    // failing exit end the step.
    const auto outcome = pl::process::Launch({PL_OLD_SCENARIO_WRITER, arguments, std::nullopt, ""});
    if (!outcome.ok() || !outcome->Succeeded()) {
      return Refuse("the old project's files could not be written (" + arguments[1] + ")");
    }
  }
  result = plan.Named(plan.old) + " stamped " + kOldBuild;
  return true;
#else
  (void)plan;
  (void)result;
  // Without the writer this step fails, so the steps after it do not run and the road ends as
  // FAILED.
  return Refuse("this build has no writer of older builds' files");
#endif
}

bool ReleaseEveryLock(const Plan& plan, std::string& result) {
  for (const std::string& project : plan.Projects()) {
    const char* scenario = plan.options.scenario.c_str();
    // Only locks of this user are released here; a scenario that is already unlocked goes straight
    // to the check below.
    if (CheckedOutByMe(project, plan.options.scenario)) {
      if (ovrlock_unlock_project(project.c_str(), scenario, nullptr) != 1) {
        return Refuse("the lock of " + plan.Named(project) + " could not be released");
      }
    }
    // Looks for the lock file itself, which also finds a lock held by somebody else.
    if (fs::exists(fs::path(ScenarioDirectory(project, plan.options.scenario, 1)) / "PROJECT.LCK")) {
      return Refuse(plan.Named(project) + " is still locked");
    }
  }
  // The 3 is the length of Plan::Projects, written out.
  result = "3 scenarios unlocked";
  return true;
}

// What the project holds at the end, for the table.
struct Totals {
  // The defaults are what the table shows when the road stopped before the step that fills them,
  // such as "none" for the cost.
  unsigned long areas = 0;
  unsigned long components = 0;
  unsigned long streams = 0;
  Imported imported;
  std::string direct_cost = "none";
  unsigned long cards = 0;
  unsigned long files = 0;
  std::string archived;  // the archived scenario's directory
};

// The project's objects and its costs from the results database.
bool ReadBack(const Plan& plan, Totals& totals, std::string& result) {
  const std::unique_ptr<CplProject> project =
      OpenScenario(kMainRoadCommand, plan.options.project, plan.options.scenario);
  if (!project) return false;
  CStrList areas;
  project->GetAreas(areas, 0);
  totals.areas = areas.GetLength();
  CStrList components;
  project->GetEquipment(components, nullptr, 0);
  totals.components = components.GetLength();
  CStrList streams;
  project->GetStreams(0, streams);
  totals.streams = streams.GetLength();
  // Set before the results are loaded, so that the archived files can be counted even when the
  // costs cannot be read.
  totals.archived = ScenarioDirectory(plan.options.project, plan.options.scenario, 1);
  if (project->LoadResults(nullptr) != 1) return Refuse("the results database cannot be read");
  char value[kPathSize] = {};
  char units[kPathSize] = {};
  char description[kPathSize] = {};
  const bool costed = project->GetResultValue("Total Direct Cost", value, units, description) == 1;
  // Closes the results before the outcome is judged, so both ways out leave them closed.
  project->CloseResults();
  if (!costed) return Refuse("the results hold no \"Total Direct Cost\"");
  totals.direct_cost = std::string(value) + " " + units;
  result = "Total Direct Cost " + totals.direct_cost;
  return true;
}

// The cards of the deck and the files the road wrote.
void CountFiles(const Plan& plan, Totals& totals) {
  // A deck that was never written leaves the count at 0.
  if (std::FILE* deck = std::fopen(Path(plan.files / "specs.txt").c_str(), "r")) {
    // Counts line ends, so a last line without one is not included. The character is an int so
    // that EOF differs from every byte.
    for (int c = std::fgetc(deck); c != EOF; c = std::fgetc(deck)) totals.cards += c == '\n' ? 1 : 0;
    std::fclose(deck);
  }
  std::error_code error;
  for (const fs::path& root : {plan.files, fs::path(totals.archived)}) {
    // A missing or empty path sets the error and yields nothing to count. Constructing the
    // iterator resets the error, so trouble with the first root does not keep the second from
    // being counted.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      totals.files += it->is_regular_file() ? 1 : 0;
    }
  }
}

void PrintTable(const std::vector<RoadStep>& steps, const Totals& totals, const Plan& plan) {
  std::printf("\nmain road of %s\n", plan.Named(plan.options.project).c_str());
  // Starts from the width of "total", so the sum row lines up even when the step names are
  // shorter.
  int name_width = static_cast<int>(std::strlen("total"));
  for (const RoadStep& step : steps) name_width = std::max(name_width, static_cast<int>(step.name.size()));
  std::printf("  %-*s  %-7s %9s\n", name_width, "step", "result", "seconds");
  // The sum of the steps' own times; what happens between them is not included.
  double total = 0;
  for (const RoadStep& step : steps) {
    std::printf("  %-*s  %-7s %9.2f\n", name_width, step.name.c_str(), step.succeeded ? "ok" : "FAILED",
                step.seconds);
    total += step.seconds;
  }
  std::printf("  %-*s  %-7s %9.2f\n", name_width, "total", "", total);
  std::printf("  objects: %lu area(s), %lu component(s), %lu stream(s)\n", totals.areas, totals.components,
              totals.streams);
  std::printf("  imported from %s: %zu component(s), %zu stream(s)\n", plan.Named(plan.source).c_str(),
              totals.imported.components, totals.imported.streams);
  std::printf("  cards: %lu in the specs deck\n", totals.cards);
  std::printf("  costs: Total Direct Cost %s\n", totals.direct_cost.c_str());
  std::printf("  files written: %lu (road files and the archived scenario)\n", totals.files);
}

}  // namespace

int RunMainRoad(const RoadOptions& options, std::vector<RoadStep>& steps) {
  // For a project "P" the source is "P-B", the old one "P-Old", and the files go to "roads/P"
  // under the settings' home directory.
  Plan plan{options, options.project + "-B", options.project + "-Old",
            fs::path(pl::settings::Home()) / "roads" / options.project, {}};
  // Taken before any step, since StartOver deletes projects and files that another road could be
  // using. When it is refused, the function returns 1 with no step recorded.
  const std::unique_ptr<RoadLock> road_lock = RoadLock::Take(fs::path(Path(plan.files) + ".lock"));
  if (!road_lock) return 1;
  Road road(steps);
  const std::string& project = options.project;
  const std::string& scenario = options.scenario;
  // Optional so that the session can start inside the first step and end inside the last. Declared
  // after the lock, it is destroyed before it, so a failed road still closes its session under the
  // lock.
  std::optional<Session> session;
  road.Step("initialise and log in", [&](std::string& result) {
    session.emplace(kMainRoadCommand);
    result = "user logged in";
    return session->ready();
  });
  road.Step("start over", [&](std::string& result) { return StartOver(plan, result); });
  road.Step("create from template", [&](std::string& result) {
    // Set before the work, so the names are shown even if the step fails.
    result = plan.Named(project) + ", " + plan.Named(plan.source);
    return CreateArchivedScenario(kMainRoadCommand, project, scenario) == 0 &&
           CreateArchivedScenario(kMainRoadCommand, plan.source, scenario) == 0;
  });
  road.Step("check out under lock", [&](std::string&) {
    return RunFor(plan, project, {"scenario", "checkout"}) && RunFor(plan, plan.source, {"scenario", "checkout"});
  });
  road.Step("write data shares", [&](std::string& result) { return WriteShares(plan, result); });
  road.Step("load simulator A share", [&](std::string&) {
    // Simulator A goes into the road's own project, and B into the source project that the import
    // and the merge later read from.
    return RunFor(plan, project, {"import", "simulation", "--simulator", "A", "--file", Path(plan.files / "F-A.vds")});
  });
  road.Step("load simulator B share", [&](std::string&) {
    return RunFor(plan, plan.source,
                  {"import", "simulation", "--simulator", "B", "--file", Path(plan.files / "F-B.vds")});
  });
  road.Step("map blocks", [&](std::string& result) {
    MappedBlocks of_a;
    MappedBlocks of_b;
    // B is mapped only when A succeeded. --keep-lock on the archive command below leaves the
    // source checked out until the release step.
    const bool mapped = MapBlocks(plan, project, kAreaOfA, of_a, result) &&
                        MapBlocks(plan, plan.source, kAreaOfB, of_b, result);
    plan.source_components = of_b.components;
    // The source is another project: what it holds is in the archive.
    return mapped && RunFor(plan, plan.source, {"scenario", "archive", "--keep-lock"});
  });
  road.Step("size from blocks", [&](std::string& result) { return SizeFromBlocks(plan, result); });
  road.Step("commit and read cards", [&](std::string&) {
    return RunFor(plan, project, {"config", "set", "--class", "2251", "Remarks=Costed by the main road"}) &&
           RunFor(plan, project, {"deck", "cards", "--object", kAreaOfA, "--class", "155"});
  });
  // Lives outside the steps because two of them fill it and the table reads it after the road has
  // ended.
  Totals totals;
  road.Step("import component", [&](std::string& result) {
    return ImportComponentWithStreams(plan, totals.imported, result);
  });
  road.Step("merge", [&](std::string&) {
    return RunFor(plan, project, {"scenario", "merge", "--from", plan.Named(plan.source), "--area", kAreaOfB});
  });
  road.Step("cost engine", [&](std::string&) { return RunFor(plan, project, {"cost", "evaluate"}); });
  road.Step("P&ID scan", [&](std::string&) { return RunFor(plan, project, {"cost", "scan"}); });
  road.Step("scheduler", [&](std::string&) { return RunFor(plan, project, {"cost", "schedule"}); });
  road.Step("read errors back", [&](std::string&) { return RunFor(plan, project, {"cost", "collect-errors"}); });
  // Must follow the cost engine, because it fails when the results hold no total direct cost.
  road.Step("read costs and results", [&](std::string& result) { return ReadBack(plan, totals, result); });
  road.Step("export spreadsheets", [&](std::string& result) { return ExportSpreadsheets(plan, result); });
  road.Step("export specification deck", [&](std::string& result) {
    result = Shown(Path(plan.files / "specs.txt"));
    // Writes the same file that CountFiles opens later to count the cards; the two paths must
    // agree.
    return RunFor(plan, project, {"deck", "export-specs", "--deck-only", "--deck", Path(plan.files / "specs.txt")});
  });
  road.Step("archive compressed", [&](std::string&) {
    return RunFor(plan, project, {"scenario", "archive", "--keep-lock"});
  });
  // Unlike the archive step before it, this one is run without --keep-lock.
  road.Step("archive as a tree", [&](std::string&) { return RunFor(plan, project, {"scenario", "archive", "--tree"}); });
  road.Step("make an older build's project", [&](std::string& result) { return MakeOldProject(plan, result); });
  // The old project is made, upgraded and then evaluated in that order, so the evaluation works on
  // the upgraded files.
  road.Step("upgrade it", [&](std::string&) { return RunFor(plan, plan.old, {"upgrade", "project"}); });
  road.Step("evaluate it", [&](std::string&) { return RunFor(plan, plan.old, {"cost", "evaluate"}); });
  road.Step("release every lock", [&](std::string& result) {
    // The source is released by its own command first, as its archive step kept the lock; then all
    // three projects are checked.
    return RunFor(plan, plan.source, {"scenario", "release"}) && ReleaseEveryLock(plan, result);
  });
  road.Step("terminate", [&](std::string&) {
    // Ends the session within a step, so that the time this takes is in the table.
    session.reset();
    return true;
  });
  CountFiles(plan, totals);
  PrintTable(steps, totals, plan);
  // A failed road never records "terminate", so finding it last and successful proves that all
  // steps before it ran. The text must match the name given to that step.
  const bool succeeded = !steps.empty() && steps.back().name == "terminate" && steps.back().succeeded;
  std::printf("main road %s\n", succeeded ? "done" : "FAILED");
  return succeeded ? 0 : 1;
}

void AddMainRoadCommand(CLI::App& app, Action& chosen) {
  const auto options = std::make_shared<RoadOptions>();
  CLI::App& road = AddCommand(app, "main-road",
                              "run the whole job: shares, import, mapping, cards, merge, costs, reports, archive, "
                              "upgrade",
                              chosen, [options] {
                                // The command line uses only the printed table, so the list is
                                // dropped here; other callers of RunMainRoad can read the recorded
                                // steps.
                                std::vector<RoadStep> steps;
                                return RunMainRoad(*options, steps);
                              });
  AddProjectOption(road, options->project, "the project to make (its road starts over when it exists)")
      ->capture_default_str();
  AddScenarioOption(road, options->scenario, "the scenario to make in it")->capture_default_str();
}

}  // namespace plhost
