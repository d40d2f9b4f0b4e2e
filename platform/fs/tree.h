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

// Refuses with InvalidArgument, naming it and why, a tree that no copy or
// pack may read: the root of the file system, one of its system directories
// (/proc, /sys, /dev, /usr, /etc, /bin, /lib..., /boot, /run, /var and the
// like) or anything inside /proc or /sys; and, when `target` is not empty,
// the target itself or a directory that holds it. Both are compared in
// canonical form, so neither a link nor a ".." hides them. No file is read.
// Every copy of a directory tree asks this before it reads the tree.
Status CheckTreeSource(std::string_view source, std::string_view target = {});

// Copies the file or directory `source` to `target`, which must lie strictly
// inside `root`; missing directories up to `target` are created. Into an
// existing target, files of the same name in any letter case are
// overwritten, others are kept. Refused with InvalidArgument, before anything
// is read or copied: a source CheckTreeSource refuses, a target outside the
// root or equal to it, and a source holding symbolic links or special files
// (a link is never followed out of the source). A symbolic link met inside
// the target is not written through; the copy stops there.
Status CopyTree(std::string_view source, std::string_view target, std::string_view root);

// Deletes the file or directory `path`, which must lie strictly inside
// `root`. Symbolic links inside the tree are removed, never followed; when
// `path` is itself a link, only the link goes. NotFound when nothing is there.
Status DeleteTree(std::string_view path, std::string_view root);

}  // namespace pl::fs
