// The reader-bearing blocks of the import benchmark's block mix: a pump, a
// valve, a mixer, a heater and a flash with 10-point heat curves, a
// compressor and a plug-flow reactor with a 20-point profile, in a line,
// each with one feed and one product stream.
#pragma once

#include "records/process/VcpStream.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

// The blocks of one line of the mix.
inline constexpr int kReaderBlockMixBlocks = 7;

// Adds one line of the mix to the main flowsheet, fed by `feed`; block and
// stream names end in `index`. Answers the line's product stream.
VcpStream AddReaderBlockMix(ShareBuilder& share, VcpStream feed, int index);

}  // namespace pl::simimport::testing
