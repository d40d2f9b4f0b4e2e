// The condenser and reboiler of a tray section: the blocks that produce its
// reflux and bottoms return, kept when they also receive its overhead and
// bottoms exits, and their products.
#include <strings.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/com/text.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpTraySection.h"
#include "records/simb/VcpCooler.h"
#include "records/simb/VcpHeater.h"
#include "runtime/core/VString.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/case/model_maps.h"
#include "simimport/columns/slot_text.h"
#include "simimport/flowsheet/CplSimTraySection.h"
#include "simimport/flowsheet/heater_blocks.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"

namespace {

// A condenser exit stream at or above this vapour fraction is its vapour
// product.
constexpr double kVapourProduct = 0.98;

constexpr std::size_t kDisplayNameLimit = 255;

// The side stream `side` seen from its far end (`from`: where it leaves its
// producer, else where it enters its receiver); `side` itself when that end
// carries no stream.
VcpStream Resolved(VcpStream side, bool from) {
  VcpConnection end = from ? side.FromConnection() : side.ToConnection();
  VcpStream far = end.CarriedStream();
  return far.Record() != nullptr ? far : side;
}

// The block at the producing (`from`) or receiving end of `stream`.
VcpBlock EndBlock(VcpStream& stream, bool from) {
  VcpConnection end = from ? stream.FromConnection() : stream.ToConnection();
  return end.ConnectedBlock();
}

// The entries of a list slot, or of a text slot split at line feeds;
// nothing for a slot of another kind or none.
std::optional<std::vector<std::string>> ListSlot(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0 || !value.IsValid()) return std::nullopt;
  if (value.IsList()) return value.List().Texts();
  if (!value.IsText()) return std::nullopt;
  CStrList entries;
  entries.AddTextList(value.Text(), '\n');
  return entries.Texts();
}

double NumberSlot(CplValueObject& object, const char* slot, double otherwise) {
  double number = 0;
  char units[kUnitsBufferSize] = {};
  return object.GetValue(slot, number, units) != 0 ? number : otherwise;
}

// The block's name as the user sees it: qualified with the holding block
// when it lies in a sub-flowsheet.
std::string DisplayNameOf(VcpBlock& block, CplFlowsheet* flowsheet) {
  VString block_name = block.BlockName();
  std::string name = block_name.CValue() != nullptr ? block_name.CValue() : "";
  name.resize(pl::com::Utf8Prefix(name, kDisplayNameLimit).size());
  if (flowsheet != nullptr && flowsheet->ParentBlock() != nullptr) {
    CplSimulationCase* owner = flowsheet->OwnerCase();
    MakeSubflowsheetName(name, flowsheet->ParentBlock(), owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_NONE);
  }
  return name;
}

}  // namespace

void CplSimTraySection::ReadFeedConnections() {
  auto* section = dynamic_cast<VcpTraySection*>(GetVcpRecord());
  if (section == nullptr) return;
  const auto read_end = [this](VcpStream side, const char* slot, DataModelEnum kind,
                               std::unique_ptr<CplSimHeater>& end) {
    VcpStream stream = Resolved(side, true);
    if (stream.Record() == nullptr) return;
    SetValue(slot, stream.Guid(), 0);
    VcpBlock block = EndBlock(stream, true);
    if (block.Record() == nullptr) return;
    std::string type;
    GetVcptype(block, type);
    // A model the maps do not know makes no condenser or reboiler.
    if (pl::simimport::KindOf(type) != kind) return;
    end = std::make_unique<CplSimHeater>(UserInstance(), FnWithPath().c_str(), block.Guid(), 1);
    if (kind == DataModelCooler) {
      end->SetVcpRecord(new VcpCooler(block.Record(), true));
    } else {
      end->SetVcpRecord(new VcpHeater(block.Record(), true));
    }
    const std::string display_name = DisplayNameOf(block, ParentFS());
    end->SetValue("Display Name", display_name.c_str(), 0);
    end->SetBaseDisplayName(display_name.c_str());
  };
  read_end(section->RefluxStream(), "REFLUX", DataModelCooler, m_pCondenser);
  read_end(section->BottomsReturnStream(), "BOTTOMS RETURN", DataModelHeater, m_pReboiler);
}

void CplSimTraySection::ReadProductConnections() {
  auto* section = dynamic_cast<VcpTraySection*>(GetVcpRecord());
  if (section == nullptr) return;
  const auto read_exit = [this](VcpStream side, const char* slot, std::unique_ptr<CplSimHeater>& end) {
    VcpStream stream = Resolved(side, false);
    if (stream.Record() == nullptr) return;
    SetValue(slot, stream.Guid(), 0);
    VcpBlock block = EndBlock(stream, false);
    if (end == nullptr) return;
    const char* receiver = block.Record() != nullptr ? block.Guid() : "";
    if (strcasecmp(end->GetVcpRecord()->Guid(), receiver) != 0) end.reset();
  };
  read_exit(section->OverheadExitStream(), "OVERHEAD EXIT", m_pCondenser);
  read_exit(section->BottomsExitStream(), "BOTTOMS EXIT", m_pReboiler);
}

namespace {

// The column end's own read, then what ties it to the section.
void ReadEnd(CplSimTraySection& section, CplSimHeater& end, const char* model, const char* exit_slot,
             const char* return_slot) {
  if (CplFlowsheet* flowsheet = section.ParentFS()) {
    flowsheet->ReadBlock(VcpBlock(*static_cast<VcpBlock*>(end.GetVcpRecord())));
  }
  end.SetValue("ITEM MODEL", model, 0);
  end.SetValue("MAIN TOWER", section.ObjectName(), 0);
  for (const char* slot : {exit_slot, return_slot}) {
    if (auto text = pl::simimport::ReadSlotText(section, slot)) end.SetValue(slot, text->c_str(), 0);
  }
}

}  // namespace

void CplSimTraySection::ReadCondenserData() {
  if (m_pCondenser == nullptr || m_pCondenser->GetVcpRecord() == nullptr) return;
  ReadEnd(*this, *m_pCondenser, "CONDENSER", "OVERHEAD EXIT", "REFLUX");
  SetCondenserStreams();
}

void CplSimTraySection::ReadReboilerData() {
  if (m_pReboiler == nullptr || m_pReboiler->GetVcpRecord() == nullptr) return;
  ReadEnd(*this, *m_pReboiler, "REBOILER", "BOTTOMS EXIT", "BOTTOMS RETURN");
  SetReboilerStreams();
}

bool CplSimTraySection::SetCondenserStreams() {
  const auto exits = ListSlot(*m_pCondenser, "EXIT STREAM");
  if (!exits) return false;
  const std::string reflux = pl::simimport::ReadSlotText(*m_pCondenser, "REFLUX").value_or("");
  // The exit streams' objects are opened by the full path of the file being
  // imported, whatever the current directory.
  std::string file = FnWithPath();
  if (CplFlowsheet* flowsheet = ParentFS(); flowsheet != nullptr && flowsheet->OwnerCase() != nullptr) {
    if (const char* path = flowsheet->OwnerCase()->DBPath()) file = path;
  }
  std::string liquid;
  std::string water;
  double densest = 0;
  for (const std::string& entry : *exits) {
    CplGenericObject stream(UserInstance(), file.c_str(), entry.c_str(), 0);
    if (stream.IsValid() == 0) continue;
    if (NumberSlot(stream, "VAPOR FRACTION", -1.0) >= kVapourProduct) {
      m_pCondenser->SetValue("OVERHEAD VAPOR PRODUCT", entry.c_str(), 0);
      continue;
    }
    if (entry == reflux) continue;
    if (liquid.empty()) liquid = entry;
    const double density = NumberSlot(stream, "TOTAL MASS DENSITY", 0.0);
    if (density > densest) {
      densest = density;
      water = entry;
    } else {
      liquid = entry;
    }
  }
  m_pCondenser->SetValue("OVERHEAD LIQUID PRODUCT", liquid.c_str(), 0);
  if (liquid != water) m_pCondenser->SetValue("OVERHEAD WATER PRODUCT", water.c_str(), 0);
  return true;
}

bool CplSimTraySection::SetReboilerStreams() {
  const auto exits = ListSlot(*m_pReboiler, "EXIT STREAM");
  if (!exits) return false;
  const std::string bottoms_return = pl::simimport::ReadSlotText(*m_pReboiler, "BOTTOMS RETURN").value_or("");
  bool written = false;
  for (const std::string& entry : *exits) {
    if (entry == bottoms_return) continue;
    m_pReboiler->SetValue("BOTTOMS PRODUCT", entry.c_str(), 0);
    written = true;
  }
  return written;
}
