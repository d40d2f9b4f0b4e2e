/*
 * Writes a column's feed and product connections onto the column object, as one list of stream
 * GUIDs and one list of stage numbers per side. Both readers hand ReadSide the connections of
 * their side, its stage entries and the slot names to fill. Energy streams stay out of the lists
 * and go to slots that the two sides share, so the side read last wins there. A side without
 * material streams still gets its two slots, holding empty lists.
 */
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpColumn.h"
#include "records/process/VcpColumnConnections.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpStream.h"
#include "simimport/columns/column_objects.h"
#include "simimport/flowsheet/column_blocks.h"
#include "simimport/flowsheet/stream_kinds.h"

namespace {

using pl::simimport::EntryCount;
using pl::simimport::columns::Qualified;
using pl::simimport::columns::TextOf;

using pl::simimport::kHeatStream;
using pl::simimport::kWorkStream;

// stages_first settles only which of the two lists is set first; their contents do not depend on
// it.
struct ConnectionSlots {
  const char* streams;
  const char* stages;
  bool stages_first;
};

// The material streams of one side with the stages they meet the column
// at; an energy stream sets "ENERGY STREAM" (and "UTILITY ID") instead.
void ReadSide(CplSimWystral& object, VcpArray<VcpNoId, VcpConnection>& connections,
              VcpArray<VString, VcpColumnConnections>& column_connections, const ConnectionSlots& slots) {
  CStrList streams;
  CStrList stages;
  for (int i = 0; i < EntryCount(connections.Length()); ++i) {
    VcpConnection connection = connections.ValueAtLocation(i);
    VcpStream stream = connection.CarriedStream();
    if (stream.Record() == nullptr) continue;
    const std::optional<std::string> stream_name = TextOf(stream.StreamName());
    // The name is tested before the kind, so a nameless energy stream sets nothing either.
    if (!stream_name || stream_name->empty()) continue;
    const std::string name = Qualified(object, *stream_name);
    const int kind = stream.StreamKind();
    if (kind == kHeatStream || kind == kWorkStream) {
      object.SetValue("ENERGY STREAM", stream.Guid(), 0);
      const std::string utility = TextOf(stream.UtilityId()).value_or("");
      // Set only when there is a text, so the utility of an earlier energy stream outlives a later
      // stream that has none.
      if (!utility.empty()) object.SetValue("UTILITY ID", utility.c_str(), 0);
      continue;
    }
    // Entries are found by the qualified stream name. A stream without one joins the stream list
    // alone: F1, F2 and F3 with stages known for F1 (3) and F3 (7) give three GUIDs but the stages
    // 3 and 7.
    if (EntryCount(column_connections.Length()) != 0) {
      const int location = column_connections.FindID(VString(name.c_str()));
      if (location >= 0 && location < column_connections.Length()) {
        VcpColumnConnections entry = column_connections.ValueAtLocation(location);
        const int stage = entry.ConnectionStage();
        if (stage != VcpInteger::missing) stages.Append(std::to_string(stage).c_str());
      }
    }
    streams.Append(stream.Guid());
  }
  if (slots.stages_first) object.SetValue(slots.stages, stages, 0);
  object.SetValue(slots.streams, streams, 0);
  if (!slots.stages_first) object.SetValue(slots.stages, stages, 0);
}

}  // namespace

void CplSimWystral::ReadFeedConnections() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  ReadSide(*this, column->InletConnections(), column->InletColumnConnections(),
           {"INLET STREAM", "INLET STREAM STAGE", true});
}

void CplSimWystral::ReadProductConnections() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  ReadSide(*this, column->OutletConnections(), column->OutletColumnConnections(),
           {"EXIT STREAM", "EXIT STREAM STAGE", false});
}
