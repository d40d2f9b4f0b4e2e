// The walk of one flowsheet and the reading of its streams.
#include <memory>
#include <string>

#include "platform/base/facet.h"
#include "platform/services/stream_names.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpStream.h"
#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/open/CplSimulationDB.h"

namespace {

// Room the naming library's duplicate-name service is given.
constexpr int kDisplayNameRoom = 256;

// Whether the connection carries a stream other than the one named `guid`.
bool CarriesAnotherStream(VcpConnection connection, const char* guid) {
  if (connection.Record() == nullptr) return false;
  VcpStream carried = connection.CarriedStream();
  return carried.Record() != nullptr && std::string_view(carried.Guid()) != guid;
}

// A stream is read in the flowsheet whose connections carry it: one whose end
// connection carries another stream belongs to that other stream's flowsheet.
bool ReadHere(VcpStream& stream) {
  return !CarriesAnotherStream(stream.ToConnection(), stream.Guid()) &&
         !CarriesAnotherStream(stream.FromConnection(), stream.Guid());
}

}  // namespace

void CplFlowsheet::ReadData() {
  auto* flowsheet = static_cast<VcpFlowsheet*>(GetVcpRecord());
  if (flowsheet == nullptr) return;
  ReadComponents();
  ReadUtilities();

  VcpArray<VString, VcpStream>& streams = flowsheet->Streams();
  for (int i = 0, count = pl::simimport::EntriesOf(streams); i < count; ++i) {
    VcpStream stream = streams.ValueAtLocation(i);
    if (stream.Record() != nullptr && ReadHere(stream)) ReadStream(stream);
  }
  VcpArray<VString, VcpBlock>& blocks = flowsheet->Blocks();
  for (int i = 0, count = pl::simimport::EntriesOf(blocks); i < count; ++i) {
    VcpBlock block = blocks.ValueAtLocation(i);
    if (block.Record() != nullptr) ReadBlock(block);
  }
}

void CplFlowsheet::ReadStream(VcpStream stream) {
  CplSimulationDB* database = pl::simimport::DatabaseOf(*this);
  if (database == nullptr) return;
  VString name_text = stream.StreamName();
  if (name_text.CValue() == nullptr || *name_text.CValue() == '\0') return;
  std::string display = pl::simimport::DisplayNameIn(*this, name_text.CValue());

  const std::string guid = stream.Guid();
  auto made = std::make_unique<CplSimStream>(UserInstance(), database->DB(), guid.c_str(), 1);
  if (made->IsValid() == 0) return;
  CplSimStream* object = database->Adopt(std::move(made));
  database->m_pStreamMap->emplace(guid, object);

  object->SetVcpRecord(new VcpStream(stream));
  object->SetParentFS(this);
  object->SetValue("__UNITOP_GUID", guid.c_str(), 0);
  // The display name holds at most 255 bytes, so the buffer has its room.
  display.resize(kDisplayNameRoom, '\0');
  NameProcessDuplicates(display.data(), object->ObjectName(), kDisplayNameRoom);
  display.resize(display.find('\0'));
  object->SetValue("Display Name", display.c_str(), 0);
  object->SetBaseDisplayName(display.c_str());
  CplFacet hidden(1, PL_FACET_BOOL);
  object->SetFacet("__UNITOP_GUID", "Hidden", hidden, 0);
  object->ReadData();
  // The import keeps every stream's object to its end; its record proxy is
  // only read above.
  object->SetVcpRecord(nullptr);
}
