// Copying and deleting whole directory trees, confined to a root directory
// that the caller names (the projects directory, a cache directory). Paths
// are resolved as in resolve.h, then made canonical (symbolic links and ".."
// followed) before the check, so neither a ".." nor a link can lead the
// operation out of the root. The root itself is refused as a target too:
// no caller means to delete, or pour a tree into, the root itself.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace pl::fs {

// Copies the file or directory `source` to `target`, which must lie strictly
// inside `root`; missing directories up to `target` are created. Into an
// existing target, files of the same name in any letter case are
// overwritten, others are kept. Refused with InvalidArgument, before anything
// is copied: a target outside the root or equal to it, a target inside the
// source, and a source holding symbolic links or special files. A symbolic
// link met inside the target is not written through; the copy stops there.
Status CopyTree(std::string_view source, std::string_view target, std::string_view root);

// Deletes the file or directory `path`, which must lie strictly inside
// `root`. Symbolic links inside the tree are removed, never followed; when
// `path` is itself a link, only the link goes. NotFound when nothing is there.
Status DeleteTree(std::string_view path, std::string_view root);

}  // namespace pl::fs
