// ShareBuilder: small data shares for the import's tests, benchmarks and the
// host. It creates a ".vds" file through the database manager and makes every
// record through the generated record classes, so a fixture names members, not
// GUIDs: streams and blocks filed in their flowsheet by name, sub-flowsheets
// of blocks, and connections that tie a stream's two ends to the ports of the
// blocks it leaves and enters. Save writes the share; the file stays open
// until the builder goes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/export.h"
#include "platform/status.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpTopRecord.h"

namespace pl::simimport::testing {

class PL_EXPORT ShareBuilder {
 public:
  // A new data share in `file` (which must not exist yet), with a main
  // flowsheet; fails naming the file.
  static Result<ShareBuilder> Create(const std::filesystem::path& file);

  ShareBuilder(ShareBuilder&&) noexcept = default;
  ShareBuilder& operator=(ShareBuilder&&) noexcept = default;
  ~ShareBuilder();

  IVdbTop* top() const { return top_.Get(); }
  VcpTopRecord& TopRecord() { return *top_record_; }
  VcpFlowsheet& Main() { return *main_; }

  // A stream filed under `name` in the flowsheet's streams.
  VcpStream Stream(VcpFlowsheet& flowsheet, const char* name);
  // A block of record class R with the record type text `type` (the model as
  // the simulator writes it, "TxHeater", "FmWystral"), filed under `name`.
  template <typename R>
  R Block(VcpFlowsheet& flowsheet, const char* type, const char* name) {
    R block = R::Create(top());
    FileBlock(flowsheet, block, type, name);
    return block;
  }
  // A component of the case filed under `key`, the case's component list
  // made at the first; a null identifier or formula is left unset.
  void Component(const char* key, const char* identifier, const char* formula);
  // The block's sub-flowsheet of that name.
  VcpFlowsheet SubFlowsheet(VcpBlock& block, const char* name);
  // Ties the stream to the outlet port `from_port` of `from` and the inlet
  // port `to_port` of `to`; a null block leaves that end open (a feed or a
  // product). `stage` (may be null) is the connections' stage text.
  void Connect(VcpStream& stream, VcpBlock* from, const char* from_port, VcpBlock* to, const char* to_port,
               const char* stage = nullptr);

  // Gives the record a variable of its own after its class's (as a rating
  // program stores its results): a name, a type code ("r", "i", "c") and a
  // value of the form the overload says.
  static void AddVariable(VcpBaseRecord& record, const char* name, const char* type_code, double value);
  static void AddVariable(VcpBaseRecord& record, const char* name, const char* type_code, int value);
  static void AddVariable(VcpBaseRecord& record, const char* name, const char* type_code, const char* value);

  // Record-level damage, as a hostile or broken share holds it: the
  // member's property made to hold a single number or a text, whatever the
  // member's kind (an array or a reference, say), or taken off its record.
  static void Overwrite(VcpVariableBase& member, double value);
  static void Overwrite(VcpVariableBase& member, const char* value);
  static void Remove(VcpVariableBase& member);

  // Writes the share to its file.
  Status Save();

 private:
  ShareBuilder(pl::com::ComPtr<IVdbTop> top, const std::filesystem::path& file);
  void FileBlock(VcpFlowsheet& flowsheet, VcpBlock& block, const char* type, const char* name);

  std::filesystem::path file_;
  pl::com::ComPtr<IVdbTop> top_;
  // Held apart so that the builder moves without re-binding record members.
  std::unique_ptr<VcpTopRecord> top_record_;
  std::unique_ptr<VcpFlowsheet> main_;
};

// Files `value` in the holder under the key its lookups by property,
// substream and phase read ("KMX MIXED VAPOR").
PL_EXPORT void HolderValue(VcpPropertyHolder& holder, const char* property, const char* substream, const char* phase,
                           double value);

}  // namespace pl::simimport::testing
