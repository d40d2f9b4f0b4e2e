// The temporaries a write of a file makes beside it (".<name>.XXXXXX", see
// atomic_file.h and pending_file.h) are removed by the writer on every way
// out but a kill. The one writer of a file removes what a killed write of
// it left before it writes again.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace pl::fs {

// Removes the regular files beside `target` (a path with a file name, as
// the writes resolve it) named as its temporaries are: ".", the target's
// name, "." and six letters or digits. Nothing else is touched. For a
// caller that alone writes `target`: a temporary of a write under way
// elsewhere would go too. The number removed.
Result<int> RemoveLeftTemporaries(std::string_view target);

}  // namespace pl::fs
