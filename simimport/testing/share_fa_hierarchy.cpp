/*
 * Builds two hierarchy blocks and a row of plain blocks in the share's main flowsheet. Each filler
 * makes its blocks and streams before it connects them, since a connection needs both records to
 * exist. FillFAHierarchy runs the three fillers in a fixed order and drops the GUIDs that
 * FillHierarchyH1 returns, which serve a caller that builds H1 by itself.
 */
#include "records/process/VcpConnection.h"
#include "records/process/VcpHierarchy.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {

HierarchyH1 FillHierarchyH1(ShareBuilder& share) {
  VcpFlowsheet& main = share.Main();
  VcpHierarchy h1 = share.Block<VcpHierarchy>(main, "Hierarchy", "H1");
  VcpFlowsheet inside = share.SubFlowsheet(h1, "Simulation");
  VcpFlowsheet economics = share.SubFlowsheet(h1, "Economics");
  VcpUoBlock mixer = share.Block<VcpUoBlock>(inside, "Mixer", "M-101");
  VcpUoBlock economics_block = share.Block<VcpUoBlock>(economics, "Mixer", "ECON-1");
  VcpStream feed = share.Stream(main, "FEED-H1");
  VcpStream heat = share.Stream(main, "Q-H1");
  // Kind 2 marks a heat stream; it goes to port Q, while the material feed goes to port F.
  heat.StreamKind() = 2;
  VcpStream product = share.Stream(main, "PROD-H1");
  VcpStream inner_feed = share.Stream(inside, "SIM-IN");
  VcpStream inner_product = share.Stream(inside, "SIM-OUT");
  share.Connect(feed, nullptr, nullptr, &h1, "F");
  share.Connect(heat, nullptr, nullptr, &h1, "Q");
  share.Connect(product, &h1, "P", nullptr, nullptr);
  share.Connect(inner_feed, nullptr, nullptr, &mixer, "F");
  share.Connect(inner_product, &mixer, "P", nullptr, nullptr);
  // Each entry ties the hierarchy's end of an outer stream to a stream inside. Connect must have
  // run first, because it sets that end: the To end for streams entering H1, the From end for the
  // product. Both outer feeds map to SIM-IN, so two keys share one value.
  h1.InnerFeedStreams().Append(VcpConnection(feed.ToConnection()), inner_feed);
  h1.InnerFeedStreams().Append(VcpConnection(heat.ToConnection()), inner_feed);
  h1.InnerProductStreams().Append(VcpConnection(product.FromConnection()), inner_product);
  // The fields are filled by position and are all strings, so swapping two would still compile.
  // Q-H1 is not among them.
  return {h1.Guid(),           feed.Guid(),  product.Guid(),          inner_feed.Guid(),
          inner_product.Guid(), mixer.Guid(), economics_block.Guid()};
}

namespace {

// H2 with "Economics" first and two sub-flowsheets of its own.
void FillHierarchyH2(ShareBuilder& share) {
  VcpHierarchy h2 = share.Block<VcpHierarchy>(share.Main(), "Hierarchy", "H2");
  share.SubFlowsheet(h2, "Economics");
  // No sub-flowsheet here is called Simulation, and two remain beside Economics; the mixer names
  // tell them apart.
  VcpFlowsheet north = share.SubFlowsheet(h2, "North");
  VcpFlowsheet south = share.SubFlowsheet(h2, "South");
  share.Block<VcpUoBlock>(north, "Mixer", "M-N");
  share.Block<VcpUoBlock>(south, "Mixer", "M-S");
}

// Blocks that show the block base: its stream lists, the skipped types and
// sub-flowsheets, and the utility read last.
void FillBlockBaseCases(ShareBuilder& share) {
  VcpFlowsheet& main = share.Main();
  VcpUoBlock two_in = share.Block<VcpUoBlock>(main, "Pipe", "B-TWO-IN");
  VcpStream first = share.Stream(main, "B-IN-1");
  VcpStream second = share.Stream(main, "B-IN-2");
  VcpStream heat = share.Stream(main, "B-Q");
  heat.StreamKind() = 2;
  // B-Q is connected between the two material feeds, so the inlets follow each other as F, Q, F.
  share.Connect(first, nullptr, nullptr, &two_in, "F");
  share.Connect(heat, nullptr, nullptr, &two_in, "Q");
  share.Connect(second, nullptr, nullptr, &two_in, "F");

  VcpUoBlock energy = share.Block<VcpUoBlock>(main, "Pipe", "B-ENERGY");
  VcpStream work = share.Stream(main, "B-W-IN");
  work.StreamKind() = 3;
  VcpStream heat_out = share.Stream(main, "B-Q-OUT");
  heat_out.StreamKind() = 2;
  share.Connect(work, nullptr, nullptr, &energy, "W");
  share.Connect(heat_out, &energy, "Q", nullptr, nullptr);

  share.Block<VcpUoBlock>(main, "Pipe", "B-NONE");

  // NEAR enters B-FAR, but the connection at its other end carries FAR.
  VcpUoBlock far_block = share.Block<VcpUoBlock>(main, "Pipe", "B-FAR");
  VcpStream near = share.Stream(main, "NEAR");
  VcpStream far = share.Stream(main, "FAR");
  share.Connect(near, nullptr, nullptr, &far_block, "F");
  // This end is made by hand after Connect and replaces NEAR's From end; it carries FAR and is
  // given no block.
  VcpConnection far_end = VcpConnection::Create(share.top());
  far_end.CarriedStream() = far;
  near.FromConnection() = far_end;

  VcpUoBlock petroleum = share.Block<VcpUoBlock>(main, "PetroleumDistillation", "B-PETRO");
  VcpStream petroleum_feed = share.Stream(main, "B-PETRO-IN");
  share.Connect(petroleum_feed, nullptr, nullptr, &petroleum, "F");

  VcpUoBlock pipe = share.Block<VcpUoBlock>(main, "Pipe", "B-SUBS");
  // Lower case here, capitalised in H1 and H2: a comparison that minds case would not see them as
  // the same name.
  share.SubFlowsheet(pipe, "economics");
  VcpFlowsheet left = share.SubFlowsheet(pipe, "Left");
  VcpFlowsheet right = share.SubFlowsheet(pipe, "Right");
  share.Block<VcpUoBlock>(left, "Mixer", "M-L");
  share.Block<VcpUoBlock>(right, "Mixer", "M-R");

  VcpUoBlock user = share.Block<VcpUoBlock>(main, "Pipe", "B-UTIL");
  user.UtilityUsage().Append("Power", 70.0);
  user.UtilityUsage().Append("LP", 5.0);
}

}  // namespace

void FillFAHierarchy(ShareBuilder& share) {
  FillHierarchyH1(share);
  FillHierarchyH2(share);
  FillBlockBaseCases(share);
}

}  // namespace pl::simimport::testing
