/*
 * Checks the arguments of whole-file and whole-tree copies, hands the work to the file-system
 * layer and turns its status into 1 or 0.
 */
#include "platform/util/file.h"

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/tree.h"

int CplFile::copyFrom(const char* source) {
  if (source == nullptr || *source == '\0' || m_path.empty()) return 0;
  return pl::fs::CopyFile(source, m_path).ok() ? 1 : 0;
}

int CplFileLib::CopyTree(const char* source, const char* target) {
  if (source == nullptr || *source == '\0' || target == nullptr || *target == '\0') return 0;
  const std::string parent = pl::fs::ParentPath(target);
  // A target such as "work" has no parent text, so the current directory becomes the root that
  // confines the copy.
  const std::string root = parent.empty() ? std::string(".") : parent;
  if (!pl::fs::MakeDirectories(root).ok()) return 0;
  return pl::fs::CopyTree(source, target, root).ok() ? 1 : 0;
}
