/*
 * Filters numbers before they reach the object's slots: values marking a missing result are
 * dropped, and the unit text of each written number goes to the simulation database found through
 * the parent flowsheet and its owner case. Until SetParentFS has given a flowsheet, values are
 * still written but their units are not recorded. The object also owns one record proxy, which
 * SetVcpRecord replaces and BorrowRecord puts aside for a scope. The economic mapping takes
 * another path, from a GUID stored in the object to a block of the open share.
 */
#include "simimport/open/CplSimulationOp.h"

#include <cmath>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/com/text.h"
#include "platform/lists/cpl_string.h"
#include "platform/settings/c_buffer.h"
#include "records/econ/VcpProjectEquipment.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpUoBlock.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/properties/VcpInteger.h"
#include "runtime/properties/VcpReal.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/open/array_entries.h"
#include "simimport/open/owner_case.h"

namespace {

// A value the simulators write where a result was not computed.
constexpr double kNotComputed = 1e29;
// The room callers give a record type text, and the host an economic model.
constexpr std::size_t kTypeLimit = 255;
// No size travels with the `model` pointer of GetUXQMapping, so a caller's buffer must hold at
// least this many bytes.
constexpr int kModelBufferSize = 512;

std::string Narrow(VString text) {
  const char* narrow = text.CValue();
  return narrow != nullptr ? narrow : "";
}

}  // namespace

CplSimulationOp::CplSimulationOp(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplGenericObject(user_instance, file, object, flag, nullptr, 0) {}

CplSimulationOp::~CplSimulationOp() {
  // Gives back the reference SetParentFS took; the record proxy is deleted by its own member
  // afterwards.
  if (m_pParentFS != nullptr) m_pParentFS->Release();
}

int CplSimulationOp::SetValue(const char* slot, CStrList& list, int flag) {
  return CplGenericObject::SetValue(slot, list, flag);
}

int CplSimulationOp::SetValue(const char* slot, const char* text, int flag) {
  return CplGenericObject::SetValue(slot, text, flag);
}

int CplSimulationOp::SetValue(const char* slot, double number, const char* units, int flag) {
  // The test is exact: 1e29 is skipped, 1.1e29 is stored. A skipped slot keeps what it held, so a
  // later pass may offer missing values without losing earlier ones.
  if (number == VcpReal::missing || number == kNotComputed) return 1;
  RecordUnits(units);
  CplGenericObject::SetValue(slot, number, units, flag);
  return 1;
}

int CplSimulationOp::SetValue(const char* slot, int number, const char* units, int flag) {
  // Tested before the cast, because as a real the integer marker is an ordinary number that the
  // other form would store.
  if (number == VcpInteger::missing) return 1;
  RecordUnits(units);
  CplGenericObject::SetValue(slot, static_cast<double>(number), units, flag);
  return 1;
}

int CplSimulationOp::SetComputed(const char* slot, double number, const char* units, int flag) {
  // A NaN equals neither marker, so SetValue alone would let it through.
  if (!std::isfinite(number)) return 1;
  return SetValue(slot, number, units, flag);
}

void CplSimulationOp::RecordUnits(const char* units) {
  if (units == nullptr || m_pParentFS == nullptr) return;
  CplSimulationCase* owner = m_pParentFS->OwnerCase();
  CplSimulationDB* database = owner != nullptr ? pl::simimport::OwnerCaseDatabase(*owner) : nullptr;
  if (database != nullptr) database->RecordUnits(units);
}

void CplSimulationOp::GetUXQMapping(CplString* items, char* model) {
  IVdbTop* top = pl::simimport::OpenShareTop();
  if (top == nullptr || items == nullptr) return;
  char guid[512] = {};
  // The slot must have been written beforehand; without it both outputs stay as the caller left
  // them.
  if (GetValue("__UNITOP_GUID", guid, sizeof guid) == 0 || guid[0] == '\0') return;
  // A record the share cannot give counts as no record.
  try {
    VcpUoBlock block(top, guid);
    if (block.Record() == nullptr) return;
    // The marker replaces the text in `items`, while the names further down are appended to it.
    if (!static_cast<bool>(block.MappingFlag())) {
      *items = "_DO_NOT_MAP";
      return;
    }
    VcpFlowsheet economics = block.SubFlowsheets().ValueAt(VString("Economics"));
    if (economics.Record() == nullptr) return;
    const std::string economic_model = Narrow(economics.FlowsheetType());
    if (!economic_model.empty() && model != nullptr) pl::settings::CopyToBuffer(economic_model, model, kModelBufferSize);
    auto& blocks = economics.Blocks();
    const int count = pl::simimport::EntriesOf(blocks);
    for (int i = 0; i < count; ++i) {
      VcpProjectEquipment item(blocks.ValueAtLocation(i));
      if (item.Record() == nullptr) continue;
      *items += Narrow(item.BlockName()).c_str();
      *items += "\n";
    }
    items->TrimRight();
  } catch (const _com_error&) {
  }
}

void CplSimulationOp::GetVcptype(VcpBlock block, std::string& type) {
  if (block.Record() == nullptr) return;
  std::string text = static_cast<char*>(block.ObjectType());
  // At most one prefix goes: "TxPump" gives "Pump", and "TxFmPump" gives "FmPump".
  if (text.starts_with("Tx") || text.starts_with("Fm")) text.erase(0, 2);
  type = pl::com::Utf8Prefix(text, kTypeLimit);
}

void CplSimulationOp::SetVcpRecord(VcpBaseRecord* record) {
  // Resetting to the pointer already held would delete the record and keep a dangling pointer to
  // it.
  if (record != m_pVcpRecord.get()) m_pVcpRecord.reset(record);
}

void CplSimulationOp::SetParentFS(CplFlowsheet* flowsheet) {
  if (flowsheet == nullptr || flowsheet == m_pParentFS) return;
  // Counted before the old flowsheet is released, in case that release would drop the last
  // reference to the new one.
  flowsheet->AddRef();
  if (m_pParentFS != nullptr) m_pParentFS->Release();
  m_pParentFS = flowsheet;
}

void CplSimulationOp::SetModel(const char* model) {
  if (model == nullptr) {
    m_pszModel.reset();
  } else {
    m_pszModel = model;
  }
}

// The object's own proxy is moved out first; otherwise the reset in the body would delete it.
BorrowRecord::BorrowRecord(CplSimulationOp& object, VcpBaseRecord& record)
    : object_(object), own_(std::move(object.m_pVcpRecord)) {
  object_.m_pVcpRecord.reset(&record);
}

// The lent pointer is let go without deletion before the own proxy returns, since assigning over
// it would delete the caller's record. For the same reason SetVcpRecord must not be given another
// record during the loan.
BorrowRecord::~BorrowRecord() {
  (void)object_.m_pVcpRecord.release();
  object_.m_pVcpRecord = std::move(own_);
}
