// Model keys, area and stream display names, and drawing-reference names.
#include "project/core/model_names.h"

#include <string>
#include <string_view>

#include "platform/fs/path_text.h"
#include "project/core/area_display_names.h"
#include "project/core/buffers.h"
#include "project/core/text_tests.h"

namespace {

using pl::facade::CopyOut;
using pl::facade::kNameBufferSize;

// Builds and takes apart the texts that name equipment, areas, streams and drawing references. A
// model key has 14 characters, padded with blanks: the category in the first 4, the type in the
// rest, and in longer texts the item's name behind the key. Internal area and stream names are
// display names behind a prefix, which one function of each pair adds and the other removes. Text
// results go through CopyOut into the caller's buffers, which must have the sizes named here, and
// nothing is kept between calls.
constexpr std::size_t kModelKeyLength = 14;
constexpr std::size_t kCategoryLength = 4;
// Model keys and their fields go into buffers of 256 bytes.
constexpr std::size_t kModelKeyBufferSize = 256;
constexpr std::string_view kAreaPrefix = "__AREA__";

using pl::core::IsEmptyText;

// The length is tested first, so a text shorter than the prefix fails; a text equal to the prefix
// passes.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && pl::fs::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Null for any other class: GetStreamInternalName then refuses, while GetStreamDisplayName copies
// the name unchanged.
const char* StreamPrefix(unsigned long stream_class) {
  if (stream_class == 3005) return "__SIMDAT_STREAM__";
  if (stream_class == 3205) return "__PREMAP_STREAM__";
  return nullptr;
}

const char* DwgSlotPrefix(PL_DWG_TYPE kind) {
  switch (kind) {
    case PL_DWG_BLOCK:
      return "__pl_Block_";
    case PL_DWG_PFD:
      return "__pl_PFD_";
    case PL_DWG_PID:
      return "__pl_PID_";
    case PL_DWG_PLOT_PLAN:
      return "__pl_Plot_Plan_";
  }
  return "";
}

// Indexed directly by PL_REF_CLASS_TYPE, so the order must follow the enumerators from PL_REF_LINE
// to PL_REF_PRIMITIVE_SHAPE.
constexpr const char* kRefClassNames[] = {"PELORIN Line", "PELORIN Component", "PELORIN Component Group",
                                          "PELORIN Primitive Shape"};

}  // namespace

namespace pl::names {

int GetPELORINModel(const char* code, char* key) {
  if (IsEmptyText(code) || key == nullptr) return 0;
  // A longer code is cut to 14 characters and a shorter one filled up: "DVT CYLINDER" has 12 and
  // gets two blanks.
  std::string padded(code, strnlen(code, kModelKeyLength));
  padded.resize(kModelKeyLength, ' ');
  return CopyOut(padded, key, kModelKeyBufferSize) ? 1 : 0;
}

int ExtractEquipModelAndName(const char* text, char* key, char* name) {
  if (IsEmptyText(text)) return 0;
  const std::string_view whole(text);
  // A text of exactly 14 characters is accepted and gives an empty name. Either output may be null
  // when the caller does not want it.
  if (whole.size() < kModelKeyLength) return 0;
  if (key != nullptr && !CopyOut(whole.substr(0, kModelKeyLength), key, kModelKeyBufferSize)) return 0;
  if (name != nullptr && !CopyOut(whole.substr(kModelKeyLength), name, kNameBufferSize)) return 0;
  return 1;
}

int ExtractModelCodes(const char* key, char* category, char* type) {
  if (IsEmptyText(key)) return 0;
  const std::string_view whole(key);
  // A key of fewer than 4 characters goes wholly into the category and leaves the type empty. "DHE
  // KETTLE" splits into "DHE " and "KETTLE", with the blank kept.
  const std::size_t split = whole.size() < kCategoryLength ? whole.size() : kCategoryLength;
  if (category != nullptr && !CopyOut(whole.substr(0, split), category, kModelKeyBufferSize)) return 0;
  if (type != nullptr && !CopyOut(whole.substr(split), type, kModelKeyBufferSize)) return 0;
  return 1;
}

int ExtractCodesAndName(const char* text, char* category, char* type, char* name) {
  // Room for the 14 characters of the key and the terminator that ExtractModelCodes needs to find
  // its end.
  char key[kModelKeyLength + 1] = {};
  if (ExtractEquipModelAndName(text, key, name) == 0) return 0;
  return ExtractModelCodes(key, category, type);
}

int GetAreaDisplayName(const char* internal, char* display) {
  if (IsEmptyText(internal) || display == nullptr) return 0;
  std::string_view name(internal);
  // The bare prefix without a name behind it does not count as an internal name.
  if (name.size() > kAreaPrefix.size() && StartsWithIgnoreCase(name, kAreaPrefix)) {
    name.remove_prefix(kAreaPrefix.size());
    // Takes off the one blank that GetAreaInternalName appends: "__AREA__Unit 1 " gives "Unit 1".
    if (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return CopyOut(name, display, kNameBufferSize) ? 1 : 0;
  }
  // The text is handed over unchanged, but the result 0 tells the caller that it was not an
  // internal name.
  CopyOut(name, display, kNameBufferSize);
  return 0;
}

int GetAreaInternalName(const char* display, char* internal, const char* project_file) {
  if (IsEmptyText(display) || internal == nullptr || IsEmptyText(project_file)) return 0;
  // The project's own display names come first; the internal name is built from the prefix only
  // when they hold no match.
  if (const pl::core::AreaDisplayNames* names = pl::core::CurrentAreaDisplayNames(project_file)) {
    if (const std::string* found = names->InternalNameOf(display))
      return CopyOut(*found, internal, kNameBufferSize) ? 1 : 0;
  }
  // A text that already has the prefix is refused, since it would otherwise get a second one.
  if (StartsWithIgnoreCase(display, kAreaPrefix)) return 0;
  return CopyOut(std::string(kAreaPrefix) + display + " ", internal, kNameBufferSize) ? 1 : 0;
}

int GetStreamInternalName(const char* display, unsigned long stream_class, char* internal) {
  const char* prefix = StreamPrefix(stream_class);
  if (IsEmptyText(display) || internal == nullptr || prefix == nullptr) return 0;
  if (StartsWithIgnoreCase(display, prefix)) return 0;
  return CopyOut(std::string(prefix) + display, internal, kNameBufferSize) ? 1 : 0;
}

int GetStreamDisplayName(const char* internal, unsigned long stream_class, char* display) {
  if (IsEmptyText(internal) || display == nullptr) return 0;
  std::string_view name(internal);
  const char* prefix = StreamPrefix(stream_class);
  // A name without the prefix is copied as it stands and still counts as success, unlike in
  // GetAreaDisplayName.
  if (prefix != nullptr && StartsWithIgnoreCase(name, prefix)) name.remove_prefix(std::string_view(prefix).size());
  return CopyOut(name, display, kNameBufferSize) ? 1 : 0;
}

int GetDwgSlot(PL_DWG_TYPE kind, const char* suffix, char* slot) {
  if (slot == nullptr) return 0;
  std::string text = DwgSlotPrefix(kind);
  if (suffix != nullptr) text += suffix;
  return CopyOut(text, slot, kNameBufferSize) ? 1 : 0;
}

int GetDwgRefClassName(PL_REF_CLASS_TYPE type, char* name) {
  if (name == nullptr) return 0;
  // Keeps the index inside the table; an unknown type gives an empty name, not a failure.
  const bool known = type >= PL_REF_LINE && type <= PL_REF_PRIMITIVE_SHAPE;
  return CopyOut(known ? kRefClassNames[type] : "", name, kNameBufferSize) ? 1 : 0;
}

int GetDwgRefClassType(const char* name, PL_REF_CLASS_TYPE& type) {
  if (IsEmptyText(name)) return 0;
  // `type` is written on a match only, so it keeps its old value when 0 is returned.
  for (int i = PL_REF_LINE; i <= PL_REF_PRIMITIVE_SHAPE; ++i) {
    if (pl::fs::EqualsIgnoreCase(name, kRefClassNames[i])) {
      type = static_cast<PL_REF_CLASS_TYPE>(i);
      return 1;
    }
  }
  return 0;
}

}  // namespace pl::names
