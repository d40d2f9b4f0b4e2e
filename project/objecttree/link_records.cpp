/*
 * Writes one link row into a link file, looking for an equal row first.
 */
#include "project/objecttree/link_records.h"

#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/object_files.h"

namespace pl::objecttree {

int RecordLink(const std::string& link_file, const std::string& holder, unsigned long type,
               const pl::relations::Relative& linked, int replace) {
  pl::facade::ObjectFileUse session(link_file, pl::facade::ObjectFileUse::Mode::kWriteOrCreate);
  // Nothing is looked up or changed when the file does not open.
  if (!session.ok()) return 0;
  const std::string type_text = NumberText(type);
  const pl::relations::Group group{link_file, holder, type_text};
  const auto found = pl::relations::FindRelative(group, linked);
  // Without `replace`, the existing row stays exactly as it is. Otherwise it is deleted before the
  // new one is added.
  if (found.ok() && replace == 0) return 0;
  if (found.ok()) pl::IgnoreFailure(pl::relations::DeleteRelative(group, *found), "a row left makes the add fail");
  return pl::relations::AddRelative(group, type_text, linked).ok() ? 1 : 0;
}

}  // namespace pl::objecttree
