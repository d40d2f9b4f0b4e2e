/*
 * Creates a data share and fills it with linked records through the database engine. Create
 * registers the engine and the record schemas, opens a new file and hands its top to the
 * constructor, which makes the top record and the main flowsheet. Later calls create records on
 * that same top and file them in a flowsheet, a block's connection lists or the component list;
 * Save then writes the share. Overwrite, Remove and AddVariable go around the typed members and
 * work on the engine's record directly.
 */
#include "simimport/testing/share_builder.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <system_error>

#include "platform/com/com.h"
#include "platform/com/text.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/key128.h"
#include "platform/vdb/record.h"
#include "records/RecordSchema.h"
#include "records/process/VcpComponent.h"
#include "records/process/VcpComponents.h"
#include "records/process/VcpConnection.h"
#include "runtime/core/VcpNoId.h"

namespace pl::simimport::testing {
namespace {

// Takes the error description current at the time of the call, so call it right after the COM call
// that failed, before another one can replace the text.
std::string Described(const std::string& what, const std::filesystem::path& file) {
  return what + " " + file.string() + ": " + pl::com::WideToNarrow(pl::com::TakeErrorDescription());
}

// Fills in the connection's own side only; Connect must still set it on the stream and append it
// to the block's list.
VcpConnection Connection(IVdbTop* top, VcpStream& stream, VcpBlock& block, const char* port, const char* stage) {
  VcpConnection connection = VcpConnection::Create(top);
  connection.PortName() = port;
  connection.ConnectedBlock() = block;
  connection.CarriedStream() = stream;
  if (stage != nullptr) connection.StageText() = stage;
  return connection;
}

// Does nothing, and reports nothing, when the record is not one of this engine's.
void AddOwnVariable(VcpBaseRecord& record, const char* name, const char* type_code, pl::vdb::Value value) {
  pl::vdb::RecordObject* engine_record = pl::vdb::RecordObject::FromInterface(record.Record());
  if (engine_record == nullptr) return;
  engine_record->AddExtraVariable(
      {pl::com::NarrowToWide(name), pl::com::NarrowToWide(type_code), std::move(value)});
}

// The record and the property a member is bound to, which the record layer
// keeps to itself.
struct MemberBinding : VcpVariableBase {
  // Naming the member through the derived struct satisfies the access check for protected members,
  // while the resulting pointer still belongs to the base and so works on any VcpVariableBase. No
  // MemberBinding object is ever made.
  static VcpBaseRecord* OwnerOf(const VcpVariableBase& member) { return (member.*&MemberBinding::Owner)(); }
  static const char* GuidOf(const VcpVariableBase& member) { return (member.*&MemberBinding::PropertyGuid)(); }
};

// Stores by property key on the engine record, so the member's declared type is not consulted and
// a text can land where a reference belongs. Without an owner, an engine record or a key that
// parses, the call silently leaves the share unchanged.
void StoreRaw(const VcpVariableBase& member, pl::vdb::Value value) {
  VcpBaseRecord* owner = MemberBinding::OwnerOf(member);
  pl::vdb::RecordObject* record = owner != nullptr ? pl::vdb::RecordObject::FromInterface(owner->Record()) : nullptr;
  const std::optional<pl::vdb::Key128> key = pl::vdb::ParseKey(std::string_view(MemberBinding::GuidOf(member)));
  if (record != nullptr && key) record->StoreValue(*key, std::move(value));
}

}  // namespace

void ShareBuilder::Overwrite(VcpVariableBase& member, double value) { StoreRaw(member, pl::vdb::Value{value}); }

void ShareBuilder::Overwrite(VcpVariableBase& member, const char* value) {
  StoreRaw(member, pl::vdb::Value{pl::com::NarrowToWide(value)});
}

void ShareBuilder::Remove(VcpVariableBase& member) { StoreRaw(member, pl::vdb::Value{}); }

void ShareBuilder::AddVariable(VcpBaseRecord& record, const char* name, const char* type_code, double value) {
  AddOwnVariable(record, name, type_code, pl::vdb::Value{value});
}

void ShareBuilder::AddVariable(VcpBaseRecord& record, const char* name, const char* type_code, int value) {
  // The value is made a LONG first, so it is stored as an integer and not as the double of the
  // overload above.
  AddOwnVariable(record, name, type_code, pl::vdb::Value{LONG{value}});
}

void ShareBuilder::AddVariable(VcpBaseRecord& record, const char* name, const char* type_code, const char* value) {
  AddOwnVariable(record, name, type_code, pl::vdb::Value{pl::com::NarrowToWide(value)});
}

Result<ShareBuilder> ShareBuilder::Create(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code, exists answers false when the path cannot be examined; such a path goes on
  // to Open, which has to report the problem.
  if (std::filesystem::exists(file, error)) return Status::InvalidArgument("the data share " + file.string() + " exists");
  pl::vdb::RegisterEngine();
  pl::records::RegisterProcessSchema();
  pl::records::RegisterSimaSchema();
  pl::records::RegisterSimbSchema();
  pl::com::ComPtr<IVdbManager> manager;
  // The engine has to be registered before this call, since the manager is created through its
  // class id.
  if (FAILED(CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                              reinterpret_cast<void**>(manager.Receive())))) {
    return Status::IoError(Described("no database manager for", file));
  }
  pl::com::ComPtr<IVdbTop> top;
  const pl::com::UniqueBstr path(pl::com::NarrowToWide(file.string()));
  // A success code without a top counts as failure too, because the constructor uses the top at
  // once.
  if (FAILED(manager->Open(path.Get(), VdbOpenCreate, top.Receive())) || !top) {
    return Status::IoError(Described("cannot create the data share", file));
  }
  return ShareBuilder(std::move(top), file);
}

// Members are initialised in the order the class declares them, not the order written here. top_
// must stay declared before the two records, which are created from it; the parameter top has been
// moved from by then. Destruction runs in reverse, so the records go before the top.
ShareBuilder::ShareBuilder(pl::com::ComPtr<IVdbTop> top, const std::filesystem::path& file)
    : file_(file),
      top_(std::move(top)),
      top_record_(std::make_unique<VcpTopRecord>(VcpTopRecord::Create(top_.Get()))),
      main_(std::make_unique<VcpFlowsheet>(VcpFlowsheet::Create(top_.Get()))) {
  // Ties the flowsheet to the top record; creating it on the same top does not do that.
  top_record_->MainFlowsheet() = *main_;
}

ShareBuilder::~ShareBuilder() = default;

// The name goes in twice, as the record's own member and as its key in the flowsheet's list, and
// the two are kept equal.
VcpStream ShareBuilder::Stream(VcpFlowsheet& flowsheet, const char* name) {
  VcpStream stream = VcpStream::Create(top());
  stream.StreamName() = name;
  flowsheet.Streams().Append(name, stream);
  return stream;
}

void ShareBuilder::FileBlock(VcpFlowsheet& flowsheet, VcpBlock& block, const char* type, const char* name) {
  // Fails only for a record of another engine or a deleted one; this one was just made here.
  pl::vdb::SetRecordType(block.Record(), pl::com::NarrowToWide(type));
  block.BlockName() = name;
  flowsheet.AddBlock(block, name);
}

void ShareBuilder::Component(const char* key, const char* identifier, const char* formula) {
  // A null record means the case has no component list yet. Later calls find the one made here and
  // add to it.
  if (VcpComponents held = top_record_->Components(); held.Record() == nullptr) {
    top_record_->Components() = VcpComponents::Create(top());
  }
  VcpComponents components = top_record_->Components();
  VcpComponent component = VcpComponent::Create(top());
  if (identifier != nullptr) component.Identifier() = identifier;
  if (formula != nullptr) component.Formula() = formula;
  components.ComponentList().Append(key, component);
}

VcpFlowsheet ShareBuilder::SubFlowsheet(VcpBlock& block, const char* name) { return block.CreateFlowsheet(name); }

// Each connected end gets its own connection record, reachable from both the stream and the block.
// Tying S2 from E-100 to V-100 makes two: one in E-100's outlet list and one in V-100's inlet
// list, both with the same stage text. A null end is not cleared, so a stream can be tied up in
// two separate calls.
void ShareBuilder::Connect(VcpStream& stream, VcpBlock* from, const char* from_port, VcpBlock* to,
                           const char* to_port, const char* stage) {
  if (from != nullptr) {
    const VcpConnection connection = Connection(top(), stream, *from, from_port, stage);
    stream.FromConnection() = connection;
    from->OutletConnections().Append(VcpNoId(), connection);
  }
  if (to != nullptr) {
    const VcpConnection connection = Connection(top(), stream, *to, to_port, stage);
    stream.ToConnection() = connection;
    to->InletConnections().Append(VcpNoId(), connection);
  }
}

Status ShareBuilder::Save() {
  if (SUCCEEDED(top_->Save())) return Status::Ok();
  return Status::IoError(Described("cannot save the data share", file_));
}

void HolderValue(VcpPropertyHolder& holder, const char* property, const char* substream, const char* phase,
                 double value) {
  // Single spaces join the parts in this fixed order, so "KMX", "MIXED" and "VAPOR" give "KMX
  // MIXED VAPOR". None of the three may be null.
  const std::string key = std::string(property) + " " + substream + " " + phase;
  holder.Values().Append(key.c_str(), value);
}

}  // namespace pl::simimport::testing
