// The named data shares of the import's tests, benchmarks and the host's
// "import make-share": each builds one simulation case with ShareBuilder.
//   F-A  a flowsheet of simulator A: a feed heated, flashed, and a block of a
//        model the estimate does not know; the case's components and
//        utilities; heat and work streams, a mixer of two feeds, a tank, a
//        cooler, a pipe using two utilities with the tank in its
//        sub-flowsheet, a petroleum distillation, and a stream whose exit
//        connection carries another.
//   F-J  a petroleum column of simulator A with side strippers, furnace and
//        pump-arounds, and its "Simulation" sub-flowsheet.
//   F-W  rigorous fractionation columns of simulator A: side equipment,
//        analysis options and legacy sections, one in a hierarchy.
// Record GUIDs are counted (pl::vdb::testing::ScopedDeterministicIds), so a
// share made twice is the same share.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::simimport::testing {

// The names MakeShare knows.
PL_EXPORT std::vector<std::string> ShareNames();

// Writes the named share into `file` (which must not exist yet).
PL_EXPORT Status MakeShare(std::string_view name, const std::filesystem::path& file);

// Writes into `file` (which must not exist yet) a flat main flowsheet of
// lines of the reader block mix (see reader_block_mix.h), at least `blocks`
// blocks in all, each with one feed and one product stream.
PL_EXPORT Status MakeBlocksShare(int blocks, const std::filesystem::path& file);

}  // namespace pl::simimport::testing
