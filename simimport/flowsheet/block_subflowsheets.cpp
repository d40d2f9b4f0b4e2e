// The block base's sub-flowsheet step: each sub-flowsheet of the block but
// "Economics" is read as a flowsheet object of its own.
#include <strings.h>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "records/process/VcpFlowsheet.h"
#include "runtime/core/VString.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/CplSimHierarchy.h"
#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"

namespace {

bool IsOneOf(const char* text, std::initializer_list<const char*> names) {
  if (text == nullptr) return false;
  for (const char* name : names) {
    if (strcasecmp(text, name) == 0) return true;
  }
  return false;
}

// Sub-flowsheets are read this many levels below the main flowsheet at most,
// as deep as the project's case walk names blocks: each level takes the
// stack of a whole flowsheet walk.
constexpr std::size_t kMaxSubflowsheetDepth = 64;

// The flowsheet records being read, from the main flowsheet down to the one
// whose blocks are read now. A sub-flowsheet that is one of them would be
// read for ever.
std::set<std::string>& FlowsheetsOnPath() {
  static std::set<std::string> path;
  return path;
}

// Puts a flowsheet record on the path for the step's life; a record already
// on it is not entered (and stays when the step ends).
class PathStep {
 public:
  explicit PathStep(const char* guid) : guid_(guid != nullptr ? guid : "") {
    entered_ = !guid_.empty() && FlowsheetsOnPath().insert(guid_).second;
  }
  ~PathStep() {
    if (entered_) FlowsheetsOnPath().erase(guid_);
  }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

  bool entered() const { return entered_; }

 private:
  std::string guid_;
  bool entered_ = false;
};

}  // namespace

void CplSimBlock::ReadSubFlowsheet() {
  VcpBlock block = BlockRecord();
  if (IsOneOf(block.ObjectType().CValue(), {"FmJastrel", "FmWystral"})) return;
  CplFlowsheet* parent = ParentFS();
  CplSimulationCase* owner = parent != nullptr ? parent->OwnerCase() : nullptr;
  const char* file = owner != nullptr ? owner->DBPath() : nullptr;
  // Without the case's database there is nowhere to read a flowsheet into.
  if (file == nullptr) return;

  const PathStep parent_step(parent->GetVcpRecord() != nullptr ? parent->GetVcpRecord()->Guid() : nullptr);
  auto* hierarchy = IsHierarchy() != 0 ? dynamic_cast<CplSimHierarchy*>(this) : nullptr;
  auto& subflowsheets = block.SubFlowsheets();
  const int length = pl::simimport::EntriesOf(subflowsheets);
  for (int location = 0; location < length; ++location) {
    VcpFlowsheet record = subflowsheets.ValueAtLocation(location);
    VString key = subflowsheets.IDAtLocation(location);
    const std::string name = key.CValue() != nullptr ? key.CValue() : "";
    if (strcasecmp(name.c_str(), "Economics") == 0) continue;
    if (FlowsheetsOnPath().size() > kMaxSubflowsheetDepth) {
      std::fprintf(stderr, "the sub-flowsheet %s of block %s lies more than %zu levels deep; not read\n",
                   name.c_str(), ObjectName(), kMaxSubflowsheetDepth);
      continue;
    }
    const PathStep step(record.Guid());
    if (record.Guid()[0] != '\0' && !step.entered()) {
      std::fprintf(stderr, "the sub-flowsheet %s of block %s holds a flowsheet being read; not read again\n",
                   name.c_str(), ObjectName());
      continue;
    }

    CplFlowsheet* flowsheet = hierarchy != nullptr ? hierarchy->KeptFlowsheet(name) : nullptr;
    if (flowsheet != nullptr) {
      flowsheet->AddRef();
    } else {
      flowsheet = new CplFlowsheet(UserInstance(), file, name.c_str(), 1);
      if (hierarchy != nullptr) hierarchy->KeepFlowsheet(name, flowsheet);
    }
    // The reading step's own reference, given up when the walk is done; the
    // objects read into the flowsheet, or the hierarchy, keep it alive.
    const std::unique_ptr<CplFlowsheet, void (*)(CplFlowsheet*)> reading(
        flowsheet, [](CplFlowsheet* held) { held->Release(); });
    flowsheet->SetOwnerCase(owner);
    flowsheet->SetVcpRecord(new VcpFlowsheet(record));
    flowsheet->SetParentBlock(this);
    flowsheet->ReadData();
  }
}
