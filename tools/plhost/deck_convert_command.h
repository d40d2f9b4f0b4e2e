// plhost deck convert: the deck converters on files.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// deck convert zp|anovr|fix IN OUT [--units I-P|METRIC]: converts the deck
//   IN into OUT; "zp" from the ZP layout, "anovr" from an older build, "fix"
//   zero-fills the one-digit fields of an older deck. The code-of-accounts,
//   index and pipe specification cards the first two divert go into files
//   beside OUT ("COA.DAT", "INDEXING.DAT", "PIPESPEC.DAT"). Prints the units
//   the deck turned out to have (zp and anovr). Fails when IN cannot be read
//   or OUT cannot be written.
void AddDeckConvertCommand(CLI::App& deck_group, Action& chosen);

}  // namespace plhost
