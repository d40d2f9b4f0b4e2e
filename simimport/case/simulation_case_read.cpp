// The import of a simulation case: the working copy, its simulation database
// and the main flowsheet's walk.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/open_files.h"
#include "platform/services/stream_names.h"
#include "project/core/buffers.h"
#include "project/core/scenario_dirs.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpTopRecord.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/case/data_share_path.h"
#include "simimport/case/internal/import_guard.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"

namespace pl::simimport {
namespace {

int imports_running = 0;

// The class of the objects of "proc" that survive an import: the streams the
// user edited.
constexpr int kKeptStreamClass = 705;

// Holds the working copy's counted reference and gives it up on every path.
struct CaseReleaser {
  void operator()(CplSimulationCase* copy) const { copy->Release(); }
};
using WorkingCopy = std::unique_ptr<CplSimulationCase, CaseReleaser>;

struct FlowsheetReleaser {
  void operator()(CplFlowsheet* flowsheet) const { flowsheet->Release(); }
};
using HeldFlowsheet = std::unique_ptr<CplFlowsheet, FlowsheetReleaser>;

// Closes the working copy's database however Read ends.
class DatabaseCloser {
 public:
  explicit DatabaseCloser(CplSimulationCase& copy) : copy_(copy) {}
  ~DatabaseCloser() { copy_.CloseDB(); }
  DatabaseCloser(const DatabaseCloser&) = delete;
  DatabaseCloser& operator=(const DatabaseCloser&) = delete;

 private:
  CplSimulationCase& copy_;
};

// The process file keeps few pages in memory while the walk fills it: its one
// transaction grows with the share, and would otherwise keep its changed
// pages in memory until the commit. The file gets its usual cache back
// before it is closed.
class SmallPageCache {
 public:
  explicit SmallPageCache(const char* file) : file_(file != nullptr ? file : "") {
    Use(pl::objstore::ObjectFile::PageCache::kSmall);
  }
  ~SmallPageCache() { Use(pl::objstore::ObjectFile::PageCache::kLarge); }
  SmallPageCache(const SmallPageCache&) = delete;
  SmallPageCache& operator=(const SmallPageCache&) = delete;

 private:
  void Use(pl::objstore::ObjectFile::PageCache cache) const {
    if (auto open = pl::objstore::OpenFiles::Instance().Find(file_); open.ok()) (*open)->SetPageCache(cache);
  }

  std::string file_;
};

// "proc" of the case's scenario in the project cache; nothing when the
// directory is unknown or the path too long.
std::optional<std::string> ProcessFileOf(const char* project, const char* scenario) {
  if (project == nullptr || scenario == nullptr) return std::nullopt;
  char dir[pl::facade::kPathBufferSize] = {};
  std::string scenario_name(scenario);
  if (pl::facade::GetProjectDir(project, dir, 0, scenario_name.data(), 0) == 0 || dir[0] == '\0') return std::nullopt;
  std::string file = pl::fs::Join(dir, "proc");
  if (file.size() > kMaxDataSharePath) return std::nullopt;
  return file;
}

int ClassOf(CplGenericObject& object) {
  char text[100] = {};
  if (object.GetValue("__CLASS_ID__", text, sizeof text) == 0) return 0;
  return std::atoi(text);
}

// Deletes every object of the open database whose class is not the kept one.
void KeepOnlyStreams(CplSimulationDB& database) {
  CStrList names;
  database.GetObjects(names);
  for (const std::string& name : names.Texts()) {
    const std::unique_ptr<CplGenericObject> object(database.InstantiateObject(name.c_str(), 0, nullptr));
    if (object == nullptr) continue;
    if (ClassOf(*object) != kKeptStreamClass) object->Delete();
  }
}

}  // namespace

bool ImportRunning() { return imports_running > 0; }

ScopedImport::ScopedImport() { ++imports_running; }

ScopedImport::~ScopedImport() { --imports_running; }

}  // namespace pl::simimport

const char* CplSimulationCase::DBPath() const { return m_pDB != nullptr ? m_pDB->DB() : nullptr; }

void CplSimulationCase::InitDB() {
  // Display names given to the streams of an earlier import are free again.
  pl::services::ForgetStreamNames();
  const std::optional<std::string> file = pl::simimport::ProcessFileOf(ProjectName(), ScenarioName());
  if (!file) {
    std::fprintf(stderr, "no process file for project %s, scenario %s\n", ProjectName() ? ProjectName() : "-",
                 ScenarioName() ? ScenarioName() : "-");
    return;
  }
  if (m_pDB != nullptr) CloseDB();
  auto database = std::make_unique<CplSimulationDB>(0, file->c_str(), 1);
  if (database->IsValid() == 0) return;
  m_pDB = std::move(database);
  if (m_pDB->IsOpen() != 0 || m_pDB->Open(1) != 0) pl::simimport::KeepOnlyStreams(*m_pDB);
  m_pDB->Init();
  if (m_nHandle != 0) m_pDB->SetCurrentHandle(m_nHandle);
}

void CplSimulationCase::CloseDB() {
  if (m_pDB == nullptr) return;
  m_pDB->SetGenericData();
  m_pDB->Close(1);
  m_pDB->ReleaseObjects();
  m_pDB.reset();
}

bool CplSimulationCase::HasMainFlowsheet() const {
  if (m_VdbTop == nullptr || m_pTopRecord == nullptr || m_pTopRecord->Record() == nullptr) return false;
  try {
    const VcpFlowsheet main_flowsheet = m_pTopRecord->MainFlowsheet();
    return main_flowsheet.Record() != nullptr;
  } catch (...) {
    return false;
  }
}

bool CplSimulationCase::Read() {
  if (!HasMainFlowsheet()) return false;
  try {
    const pl::simimport::ScopedImport running;
    const pl::simimport::WorkingCopy copy(new CplSimulationCase(*this));
    const pl::simimport::DatabaseCloser closer(*copy);
    copy->InitDB();
    if (copy->DBObject() == nullptr) return false;

    const VcpFlowsheet main_flowsheet = copy->m_pTopRecord->MainFlowsheet();
    auto main_record = std::make_unique<VcpFlowsheet>(main_flowsheet);
    if (main_record->Record() == nullptr) return false;
    const pl::simimport::HeldFlowsheet flowsheet(new CplFlowsheet(m_ulUserInstance, copy->DBPath(), "Main", 1));
    flowsheet->SetVcpRecord(main_record.release());
    flowsheet->SetOwnerCase(copy.get());
    flowsheet->SetParentBlock(nullptr);
    {
      const pl::simimport::SmallPageCache small_cache(copy->DBPath());
      flowsheet->ReadData();
    }
    copy->CloseDB();
    return true;
  } catch (...) {
    std::fprintf(stderr, "the import of %s failed on an unexpected error\n", DataShareFile() ? DataShareFile() : "-");
    return false;
  }
}
