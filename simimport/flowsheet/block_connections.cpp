// The block base's connection readers: the streams on the block's inlet and
// outlet connections, sorted into material and energy streams.
#include "platform/lists/str_list.h"
#include "records/process/VcpConnection.h"
#include "runtime/core/VString.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/stream_kinds.h"
#include "simimport/flowsheet/walk_support.h"

namespace {

using pl::simimport::kHeatStream;
using pl::simimport::kWorkStream;

// Reads the streams on a block's inlet or outlet connections through one routine,
// ReadConnectionSide, that both public readers call with their side. For each connection it
// settles which stream counts, drops those without a record or a name, and sorts the rest by
// stream kind. Heat and work streams go to the block's energy list whichever side they are on; the
// others go to the feed or product list of that side.
bool HasText(VString& text) { return text.CValue() != nullptr && text.CValue()[0] != '\0'; }

}  // namespace

void CplSimBlock::ReadFeedConnections() { ReadConnectionSide(ConnectionSide::kFeed); }

void CplSimBlock::ReadProductConnections() { ReadConnectionSide(ConnectionSide::kProduct); }

void CplSimBlock::ReadConnectionSide(ConnectionSide side) {
  const bool feed = side == ConnectionSide::kFeed;
  VcpBlock block = BlockRecord();
  auto& connections = feed ? block.InletConnections() : block.OutletConnections();
  StreamList& materials = feed ? m_FeedStreams : m_ProductStreams;
  CStrList names;
  const int length = pl::simimport::EntriesOf(connections);
  for (int location = 0; location < length; ++location) {
    VcpConnection connection = connections.ValueAtLocation(location);
    VcpStream stream = connection.CarriedStream();
    // The connection at the stream's other end may carry another stream, which
    // then stands for this one.
    VcpConnection far_end = feed ? stream.FromConnection() : stream.ToConnection();
    VcpStream far_stream = far_end.CarriedStream();
    if (far_stream.Record() != nullptr) stream = far_stream;
    // Tested after the swap, so a connection is dropped only when neither end gives a stream
    // record.
    if (stream.Record() == nullptr) continue;
    VString name = stream.StreamName();
    if (!HasText(name)) continue;

    const int kind = stream.StreamKind();
    if (kind == kHeatStream || kind == kWorkStream) {
      SetValue("ENERGY STREAM", stream.Guid(), 0);
      m_EnergyStreams.push_back(std::make_unique<VcpStream>(stream));
      VString utility = stream.UtilityId();
      if (HasText(utility)) SetValue("UTILITY ID", utility.CValue(), 0);
    } else {
      names.Append(stream.Guid(), 0);
      materials.push_back(std::make_unique<VcpStream>(stream));
    }
  }
  // Holds the GUIDs of material streams only, and is set even when the list stayed empty.
  SetValue(feed ? "INLET STREAM" : "EXIT STREAM", names, 0);
}
