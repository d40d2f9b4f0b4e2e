// The flowsheet's reading of one block: the object of the block's class, its
// common data, its reader, and its place in the simulation database.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/blocks/block_dispatch.h"
#include "simimport/case/model_maps.h"
#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"

namespace {

// A block whose flag is set and false is switched off in the simulation; one
// without the flag is read.
bool SwitchedOff(const VcpBlock& block) {
  const VcpUoBlock unit(block);
  const VcpBool& active = unit.ActiveFlag();
  return !active.isNull() && !active;
}

// Announces `block` in the object of the block that holds its flowsheet.
void AnnounceInParent(CplSimulationOp& block, const char* parent_block) {
  const std::string file = block.FnWithPath();
  CplGenericObject parent(block.UserInstance(), file.c_str(), parent_block, 0);
  CStrList names;
  names.Append(block.ObjectName());
  parent.AddSlots(names);
}

}  // namespace

void CplFlowsheet::ReadBlock(VcpBlock block) {
  CplSimulationDB* database = pl::simimport::DatabaseOf(*this);
  if (database == nullptr || SwitchedOff(block)) return;
  VString name = block.BlockName();
  if (name.CValue() == nullptr || *name.CValue() == '\0') return;
  const std::string guid = block.Guid();
  const std::string display = pl::simimport::DisplayNameIn(*this, name.CValue());
  std::string type;
  GetVcptype(block, type);
  if (type == "Connect") return;

  const std::optional<std::string_view> econ_model = pl::simimport::EconModelOf(type);
  const std::string model = econ_model ? std::string(*econ_model) : std::string();
  const std::optional<DataModelEnum> kind = pl::simimport::KindOf(type);
  const pl::simimport::BlockClass& block_class = pl::simimport::BlockClassOf(kind);
  std::unique_ptr<CplSimBlock> made = block_class.make(UserInstance(), database->DB(), guid.c_str());
  std::unique_ptr<VcpBaseRecord> record = block_class.wrap(block);
  if (made == nullptr || made->IsValid() == 0) return;
  // The database keeps every block it was given, indexed or not.
  CplSimBlock* object = database->Adopt(std::move(made));

  object->SetVcpRecord(record.release());
  object->SetBaseDisplayName(display.c_str());
  object->SetParentFS(this);
  const bool jastrel = kind == DataModelJastrel;
  if (!model.empty()) {
    object->SetBlockCommonData(model, type);
    if (ParentBlock() != nullptr && !jastrel) AnnounceInParent(*object, ParentBlock());
  } else if (kind != DataModelHierarchy && kind != DataModelColumn) {
    database->m_UnsupportedList.Append(display.c_str(), 0);
  }
  object->ReadData();
  object->EndReading();
  if (!jastrel) database->m_pBlockMap->emplace(guid, object);
}
