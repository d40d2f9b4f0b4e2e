// Inside platform/base: template and list files as read whole into memory,
// one shared read-only copy per file and version on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/template_name_index.h"
#include "platform/base/text_hash.h"
#include "platform/objstore/value.h"
#include "platform/status.h"

namespace pl::base {

struct TemplateAttribute {
  std::string name;
  int type = 0;      // the facet type (1 text, 2 real, 3 list, 4 flag, 6 integer)
  std::string text;  // the value's text form
};

struct TemplateSlot {
  std::string name;
  objstore::SlotValue value;
  std::vector<TemplateAttribute> attributes;  // the slot's facets, in order
  TemplateNameIndex by_name;                  // of attributes, built by Index()

  void Index();
  // The first attribute of that name.
  const TemplateAttribute* Attribute(std::string_view name) const;
};

// One object of the file: its slots in file order, "__CLASS_ID__" left out.
struct TemplateEntry {
  std::vector<TemplateSlot> slots;
  TemplateNameIndex by_name;  // of slots, built by Index()

  // Indexes the slots and their attributes once they are all read.
  void Index();
  // The first slot of that name.
  const TemplateSlot* Slot(std::string_view name) const;
};

struct TemplateFile {
  std::unordered_map<std::string, TemplateEntry, TextHash, std::equal_to<>> objects;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> by_folded_name;

  // The object of that name, else the one whose name differs only in case.
  const TemplateEntry* Object(std::string_view name) const;
};

// The object file `name` (path text as the object-file store takes it),
// read whole the first time and whenever its stamp on disk changed since;
// kNoFile when there is none.
Result<std::shared_ptr<const TemplateFile>> LoadTemplateFile(std::string_view name);

// Makes the next LoadTemplateFile of the file `name` read it again (after
// this process wrote to it, which its stamp may not show).
void ForgetTemplateFile(std::string_view name);

// Reads from disk so far (see TemplateFileReads).
std::uint64_t CountedTemplateFileReads();

}  // namespace pl::base
