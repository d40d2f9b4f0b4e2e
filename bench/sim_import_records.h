// The records-only pass of the simulator import benchmark: it reads, through
// the record layer alone, the properties the import reads of the open
// share's main flowsheet, its streams and the blocks of the reader block mix.
#pragma once

namespace pl::bench {

// The entries read: every stream and every block of the main flowsheet.
int ReadThroughRecords();

}  // namespace pl::bench
