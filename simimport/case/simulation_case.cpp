/*
 * Manages the life of a simulation case and of the one data share that the process keeps open. A
 * new case closes the share left by the previous one, stores its names and path, and opens its own
 * share, unless an import is running. The open share sits in a static pointer and outlives the
 * case that opened it. While it is open, the display-name mapper can ask it for block names.
 */
#include "simimport/case/CplSimulationCase.h"

#include <cstdio>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/com/text.h"
#include "platform/services/display_mapper.h"
#include "platform/vdb/engine.h"
#include "project/core/simulator_type.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpTopRecord.h"
#include "runtime/records/VcpFactory.h"
#include "simimport/case/data_share_path.h"
#include "simimport/case/internal/import_guard.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/open/owner_case.h"

// Owns one reference, taken over in OpenCreateTopRecord and given up in CloseOpenShare.
IVdbTop* CplSimulationCase::m_VdbTop = nullptr;

namespace {

// The flowsheets and blocks of an import reach the case that makes them
// through these, set wherever a case can be made.
[[maybe_unused]] const bool kOwnerCaseHooksSet = [] {
  // Runs during static initialisation. The case's constructors are in this same file, so a program
  // that links them gets the hooks too.
  pl::simimport::SetOwnerCaseHooks({
      .add_ref = [](CplSimulationCase& owner) { return owner.AddRef(); },
      .release = [](CplSimulationCase& owner) { return owner.Release(); },
      .database = [](const CplSimulationCase& owner) { return owner.DBObject(); },
      .share_top = &CplSimulationCase::GetVdbTop,
  });
  return true;
}();

// Keeps null apart from an empty text: null becomes nullopt, "" stays an empty string.
std::optional<std::string> CopyOf(const char* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

// The pointer leads into the stored string, so it goes stale when the matching setter runs.
char* TextOf(std::optional<std::string>& text) { return text ? text->data() : nullptr; }

// While a share is open, a node the display-name map lacks is named by the
// block record of that GUID text.
std::optional<std::string> BlockNameOfRecord(const std::string& guid) {
  // Asks for the top on each call, so it never holds on to a share that has since been closed.
  IVdbTop* top = CplSimulationCase::GetVdbTop();
  if (top == nullptr || guid.empty()) return std::nullopt;
  try {
    VcpBlock block(top, guid.c_str());
    if (block.Record() == nullptr) return std::nullopt;
    VString name = block.BlockName();
    const char* text = name.CValue();
    // A record without a name text gives "", which still counts as found; nullopt means no such
    // record.
    return std::string(text != nullptr ? text : "");
  } catch (const _com_error&) {
    return std::nullopt;
  }
}

}  // namespace

// The old share is closed before the new one opens, so a case on the same file sees the changes
// saved by that close. A null file only closes.
CplSimulationCase::CplSimulationCase(unsigned long user_instance, const char* project, const char* scenario,
                                     const char* file, PL_SIMULATOR_TYPE type)
    : m_ulUserInstance(user_instance), m_eSimulatorType(type) {
  // Closing the share under a running import would leave its walk on detached
  // records; such a case opens nothing.
  const bool import_running = pl::simimport::ImportRunning();
  if (import_running) {
    std::fprintf(stderr, "a simulation case made while an import runs opens no data share (%s)\n",
                 file != nullptr ? file : "no file");
  } else {
    CloseOpenShare();
  }
  SetProjectName(project);
  SetScenarioName(scenario);
  SetDataShareFile(file);
  Init();
  // A case that skips this has no top record, so its Read returns false.
  if (!import_running) OpenVeloraDataShare();
}

// Needs a source with a top record, which Read checks beforehand. The copy opens and closes no
// share, takes over neither database nor manager, and starts with one reference for its creator to
// release.
CplSimulationCase::CplSimulationCase(const CplSimulationCase& other)
    : m_ulUserInstance(other.m_ulUserInstance),
      m_pszFlowsheetName(other.m_pszFlowsheetName),
      m_pszDataShareFile(other.m_pszDataShareFile),
      m_pszProjectName(other.m_pszProjectName),
      m_pszScenarioName(other.m_pszScenarioName),
      m_nHandle(other.m_nHandle),
      m_eSimulatorType(other.m_eSimulatorType),
      m_pTopRecord(std::make_unique<VcpTopRecord>(other.m_pTopRecord->Record(), true)),
      m_bValid(other.m_bValid),
      m_nRefCount(1) {}

// Leaves the share open; only the next case closes it.
CplSimulationCase::~CplSimulationCase() = default;

int CplSimulationCase::AddRef() { return ++m_nRefCount; }

int CplSimulationCase::Release() {
  // Kept in a local because the members are gone after the delete.
  const int left = --m_nRefCount;
  if (left == 0) delete this;
  return left;
}

void CplSimulationCase::SetProjectName(const char* name) { m_pszProjectName = CopyOf(name); }
void CplSimulationCase::SetScenarioName(const char* name) { m_pszScenarioName = CopyOf(name); }
void CplSimulationCase::SetFlowsheetName(const char* name) { m_pszFlowsheetName = CopyOf(name); }

void CplSimulationCase::SetDataShareFile(const char* file) {
  // Cleared first, so a refused path does not leave the earlier one in place.
  m_pszDataShareFile.reset();
  if (file == nullptr) return;
  m_pszDataShareFile = pl::simimport::DataSharePathOf(file);
  if (!m_pszDataShareFile) std::fprintf(stderr, "the data-share path for %s is too long\n", file);
}

char* CplSimulationCase::ProjectName() { return TextOf(m_pszProjectName); }
char* CplSimulationCase::ScenarioName() { return TextOf(m_pszScenarioName); }
char* CplSimulationCase::FlowsheetName() { return TextOf(m_pszFlowsheetName); }
char* CplSimulationCase::DataShareFile() { return TextOf(m_pszDataShareFile); }

int CplSimulationCase::IsValid() {
  // Sets the flag but never clears it, so the answer stays 1 after CloseDB has dropped the
  // database.
  if (m_pDB != nullptr && m_pDB->IsValid() && m_pTopRecord != nullptr) m_bValid = 1;
  return m_bValid;
}

void CplSimulationCase::ReadStream(VcpStream*) {}
void CplSimulationCase::ReadBlock(VcpBlock*) {}

void CplSimulationCase::CloseOpenShare() {
  if (m_VdbTop == nullptr) return;
  // Others may still hold the top (an earlier case's proxies, a kept
  // GetVdbTop()): closing detaches them safely, and only our own reference goes.
  const HRESULT closed = pl::vdb::CloseShare(m_VdbTop);
  // A failed close is only reported; the reference is given up all the same.
  if (FAILED(closed)) {
    std::fprintf(stderr, "closing the open data share: %s\n",
                 pl::com::WideToNarrow(pl::com::TakeErrorDescription()).c_str());
  }
  // Clears the static before the release, so nothing can reach the top through it meanwhile.
  std::exchange(m_VdbTop, nullptr)->Release();
  DisplayMapper::SetNodeResolver({});
}

void CplSimulationCase::OpenVeloraDataShare() {
  if (!m_pszDataShareFile) return;
  m_pManager = pl::com::ComPtr<IVdbManager>::Adopt(VcpFactory::Manager());
  if (!m_pManager) return;
  bool opened = OpenCreateTopRecord(m_pszDataShareFile->c_str());
  // For "x.vds" the second try uses "x.tlx"; a path such as "x.dat" has no case file and gets
  // none.
  if (!opened && pl::facade::ReloadParam() == 0 && m_eSimulatorType == PL_SIMULATOR_B) {
    // Simulator B's own case file of the same name stands in for a share that does not open.
    if (std::optional<std::string> case_file = pl::simimport::CaseFilePathOf(*m_pszDataShareFile)) {
      // Replaced before the retry, so DataShareFile() names the case file even if that fails too.
      m_pszDataShareFile = std::move(case_file);
      opened = OpenCreateTopRecord(m_pszDataShareFile->c_str());
    }
  }
  // Runs after a failed open as well, but not without a path or a manager.
  ConstructVdbEconclassmap();
  if (!opened) m_pManager.Reset();
}

bool CplSimulationCase::OpenCreateTopRecord(const char* path) {
  if (!m_pManager) return false;
  try {
    pl::com::ComPtr<IVdbTop> top;
    const pl::com::UniqueBstr text(pl::com::NarrowToWide(path));
    if (FAILED(m_pManager->Open(text.Get(), VdbOpenExisting, top.Receive())) || !top) {
      // A share that does not open is not reported: Read answers false.
      pl::com::TakeErrorDescription();
      return false;
    }
    // Comes before the static is set: if it throws, the local pointer releases the top and no
    // share counts as open.
    m_pTopRecord = std::make_unique<VcpTopRecord>(VcpTopRecord::Create(top.Get()));
    m_VdbTop = top.Detach();
    // Set last, because the resolver reads m_VdbTop.
    DisplayMapper::SetNodeResolver(BlockNameOfRecord);
    return true;
  } catch (...) {
    m_pTopRecord.reset();
    return false;
  }
}
