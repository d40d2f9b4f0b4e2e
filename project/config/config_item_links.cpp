// Links recorded from a configuration item, in the item's link file.
#include <string>

#include "project/config/project_config.h"
#include "project/objecttree/link_records.h"
#include "project/objecttree/object_files.h"

int CplProjectConfigItem::sL(unsigned long type, CplObject& other, int replace, int /*commit*/, int /*extra*/) {
  const auto link_file = pl::objecttree::NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file || other.IsValid() == 0) return 0;
  const pl::relations::Relative linked{other.Fn(), other.ObjectName(), static_cast<long>(other.ClassId()),
                                       pl::objecttree::EntrySlotName(other)};
  return pl::objecttree::RecordLink(*link_file, pl::objecttree::LinkHolderName(*this), type, linked, replace);
}
