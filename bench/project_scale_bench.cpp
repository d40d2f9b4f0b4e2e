// How the cost of a project grows with its components, through the shared
// module's exported classes only: a project is made from the template
// project, N pumps are added to one area, listed, the scenario is saved, and
// the project is opened again, for N = 10, 100, 1,000 and 10,000. Each step
// is timed on its own; the counters give the time per component of adding and
// listing, the flushes to disk per commit of an object file at the commit
// point that ends the adding, the commits there (one per object file
// written), and the commits and flushes per component all told. The listing
// is also stated as a ratio to the same listing made of SQLite alone (the
// names and classes of the area's rows selected at once, then each row
// looked up by its name for its class and description), bound by 20 from
// 1,000 components up.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/sqlite_file.h"
#include "bench/verdict.h"
#include "platform/fs/sync.h"
#include "platform/installation/layout.h"
#include "platform/objstore/commit_count.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/api/pl_api.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace {

constexpr const char* kScenario = "BaseCase";
constexpr const char* kTemplateProject = "US_IP";
constexpr unsigned long kAreaClass = 155;
constexpr unsigned long kComponentClass = 1705;
constexpr std::size_t kPathLength = 1024;
constexpr double kListingBound = 20;
constexpr int kBoundFrom = 1000;  // smaller listings are too short to judge

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A fresh installation home for the whole run, with the module started and
// logged in on it as the host does; removed at exit.
class Home {
 public:
  Home() {
    // The loader's table of open files is made first, so that it outlives
    // this home: termination commits through it.
    l_obj_commit(1);
    char pattern[] = "/tmp/pl_scale_bench_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
    if (!pl::installation::LayOut(PL_DEFAULT_INSTALLATION_DIR, path_).ok() || !pl::settings::SetHome(path_).ok()) {
      return;
    }
    started_ = plInit("Velora Pelorin") == 1;
    char archive[kPathLength] = {};
    ready_ = started_ && plLogin(nullptr, nullptr) == 1 &&
             PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) == 1 &&
             CplOVRLib::SetCurrentProjectLocation(archive) == 1;
  }
  ~Home() {
    if (started_) plTerminate();
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  bool ready() const { return ready_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool started_ = false;
  bool ready_ = false;
};

std::unique_ptr<CplProject> OpenProject(const std::string& name) {
  auto project = std::make_unique<CplProject>(0, name.c_str(), kScenario, 0, nullptr, nullptr, 0);
  if (project->IsValid() == 0) return nullptr;
  return project;
}

bool AddPumps(CplProjectObject& area, int count) {
  for (int number = 1; number <= count; ++number) {
    const std::string name = "P-" + std::to_string(number);
    CplProjectObject pump(name.c_str(), kComponentClass, "DCP CENTRIF", area, 1);
    if (pump.IsValid() == 0) return false;
    pump.SetValue("CpItemDescription", "Feed pump", 0);
    pump.SetValue("Display Name", name.c_str(), 0);
    pump.AddConnector("Suction");
    pump.AddConnector("Discharge");
    pump.Commit();
  }
  return true;
}

// The area's components, each opened as a listing shows it; how many opened.
int ListPumps(CplProjectObject& area) {
  TList<CplObjectInfoNode> items;
  area.GetEquipment(&items, 1);
  int listed = 0;
  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> item(items.ItemAt(i)->Instantiate(area, 0));
    CplSlot description;
    if (item && item->GetValue("CpItemDescription", description) != 0) ++listed;
  }
  return listed;
}

using pl::bench::SqliteFile;
using pl::bench::SqliteStatement;

// A table of `count` rows shaped as the listed pumps (name, class,
// description) in a new SQLite file at `path`.
bool MakeSqliteRows(const std::string& path, int count) {
  const SqliteFile file(path);
  if (file.db() == nullptr) return false;
  sqlite3_exec(file.db(), "CREATE TABLE items(name TEXT PRIMARY KEY, class INTEGER, description TEXT); BEGIN",
               nullptr, nullptr, nullptr);
  const SqliteStatement insert(file, "INSERT INTO items VALUES(?1, ?2, 'Feed pump')");
  for (int number = 1; number <= count; ++number) {
    const std::string name = "DCP CENTRIF P-" + std::to_string(number);
    sqlite3_bind_text(insert.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.get(), 2, static_cast<sqlite3_int64>(kComponentClass));
    if (sqlite3_step(insert.get()) != SQLITE_DONE) return false;
    sqlite3_reset(insert.get());
  }
  return sqlite3_exec(file.db(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The rows of `path` listed as ListPumps lists the pumps: how many were read.
int ListSqliteRows(const std::string& path) {
  const SqliteFile file(path);
  const SqliteStatement names(file, "SELECT name, class FROM items ORDER BY rowid");
  const SqliteStatement row(file, "SELECT class, description FROM items WHERE name = ?1");
  if (names.get() == nullptr || row.get() == nullptr) return 0;
  std::vector<std::string> listed;
  while (sqlite3_step(names.get()) == SQLITE_ROW) {
    listed.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)));
  }
  int read = 0;
  for (const std::string& name : listed) {
    sqlite3_bind_text(row.get(), 1, name.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(row.get()) == SQLITE_ROW && sqlite3_column_text(row.get(), 1) != nullptr) ++read;
    sqlite3_reset(row.get());
  }
  return read;
}

void BM_ProjectScale(benchmark::State& state) {
  static Home home;
  static int projects = 0;
  if (!home.ready()) {
    state.SkipWithError("the installation could not be laid out");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  double add = 0, list = 0, save = 0, reopen = 0, sqlite_list = 0;
  std::uint64_t adding_syncs = 0, adding_commits = 0;  // before the commit point
  std::uint64_t syncs = 0, commits = 0, commit_points = 0;  // at it
  for (auto _ : state) {
    const std::string name = "Scale" + std::to_string(++projects);
    char from[] = "BaseCase";
    char to[] = "BaseCase";
    if (CplOVRLib::CopyProject(kTemplateProject, name.c_str(), 1, from, to, 0) == 0) {
      state.SkipWithError("the project could not be made");
      return;
    }
    std::unique_ptr<CplProject> project = OpenProject(name);
    if (!project) {
      state.SkipWithError("the project could not be opened");
      return;
    }
    auto area = std::make_unique<CplProjectObject>("Area 1", kAreaClass, *project, 1);
    area->SetDefaultAreaSlots();
    area->Commit();

    const std::uint64_t syncs_before = pl::fs::SyncCount();
    const std::uint64_t commits_before = pl::objstore::CommitCount();
    auto start = Clock::now();
    if (!AddPumps(*area, count)) {
      state.SkipWithError("a component could not be added");
      return;
    }
    // Adding ends at a commit point, which makes the pumps durable.
    const std::uint64_t syncs_at_point = pl::fs::SyncCount();
    const std::uint64_t commits_at_point = pl::objstore::CommitCount();
    if (l_obj_commit(1) == 0) {
      state.SkipWithError("the components could not be committed");
      return;
    }
    add += SecondsSince(start);
    ++commit_points;
    adding_syncs += syncs_at_point - syncs_before;
    adding_commits += commits_at_point - commits_before;
    syncs += pl::fs::SyncCount() - syncs_at_point;
    commits += pl::objstore::CommitCount() - commits_at_point;

    start = Clock::now();
    const int listed = ListPumps(*area);
    list += SecondsSince(start);
    if (listed != count) {
      state.SkipWithError("the listing lost components");
      return;
    }

    const std::string rows = home.path() + "/" + name + ".sqlite";
    if (!MakeSqliteRows(rows, count)) {
      state.SkipWithError("the SQLite rows could not be made");
      return;
    }
    start = Clock::now();
    const int rows_listed = ListSqliteRows(rows);
    sqlite_list += SecondsSince(start);
    if (rows_listed != count) {
      state.SkipWithError("the SQLite listing lost rows");
      return;
    }

    start = Clock::now();
    const int saved = project->Save(kScenario, 0);
    save += SecondsSince(start);
    if (saved == 0) {
      state.SkipWithError("the scenario could not be saved");
      return;
    }

    area.reset();
    project.reset();
    start = Clock::now();
    project = OpenProject(name);
    reopen += SecondsSince(start);
    if (!project) {
      state.SkipWithError("the project could not be opened again");
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  pl::bench::Verdict verdict(state);
  verdict.Note("add_ms_per_component", 1e3 * add / runs / count);
  verdict.Note("list_ms_per_component", 1e3 * list / runs / count);
  if (count >= kBoundFrom) {
    verdict.Bound("list_to_sqlite", list / sqlite_list, kListingBound);
  } else {
    verdict.Note("list_to_sqlite", list / sqlite_list);
  }
  state.counters["add_s"] = add / runs;
  state.counters["list_s"] = list / runs;
  state.counters["save_s"] = save / runs;
  state.counters["reopen_s"] = reopen / runs;
  state.counters["syncs_per_commit"] = commits == 0 ? 0.0 : static_cast<double>(syncs) / static_cast<double>(commits);
  state.counters["commits_per_commit_point"] = static_cast<double>(commits) / static_cast<double>(commit_points);
  state.counters["commits_per_component"] = static_cast<double>(commits + adding_commits) / runs / count;
  // Flushes before the commit point: those of object files made new.
  state.counters["syncs_per_component"] = static_cast<double>(adding_syncs + syncs) / runs / count;
}
BENCHMARK(BM_ProjectScale)->Apply(pl::bench::Sizes<10, 100, 1000, 10000>)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
