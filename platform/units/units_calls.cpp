/*
 * Wraps the units library in calls that take C strings and answer 1 or 0, reducing the library's
 * status to that answer. The units_adjust forms share one helper, which writes the converted value
 * only when nothing can fail any more. Reading a project's unit system and respelling a
 * simulator's unit text do not need the library to be started.
 */
#include "platform/units/units_calls.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/units/units.h"

namespace {

// Copies `text` with its terminating zero when it fits in `size` bytes.
bool CopyText(std::string_view text, char* out, std::size_t size) {
  // Equal length is refused too, because the terminating zero needs a byte: 127 characters fit in
  // 128 bytes, 128 do not. Nothing is written on refusal.
  if (text.size() >= size) return false;
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return true;
}

// As much of `text` as fits, always terminated.
void CopyTextCut(std::string_view text, char* out, std::size_t size) {
  // Needs a size of at least 1, as size - 1 would wrap round at 0. A 300-character text for 128
  // bytes is cut to 127.
  CopyText(text.substr(0, size - 1), out, size);
}

int Adjust(const char* from, const char* to, double value, double* converted, char* unit_text) {
  if (from == nullptr || to == nullptr || converted == nullptr) return 0;
  const auto result = pl::units::Convert(value, from, to);
  // The unit text is copied before the value is stored, so a target name too long for the buffer
  // fails the whole call and leaves the value alone.
  const bool ok = result.ok() && (unit_text == nullptr || CopyText(to, unit_text, pl::units::kUnitTextBufferSize));
  if (!ok) {
    if (unit_text != nullptr) CopyTextCut(from, unit_text, pl::units::kUnitTextBufferSize);
    return 0;
  }
  *converted = *result;
  return 1;
}

}  // namespace

int units_initialize(const char* property_file) {
  if (property_file == nullptr || *property_file == '\0') return 0;
  // Only the directory part of the property file's path is used; the property file itself is not
  // opened here.
  const std::string units_file = pl::fs::Join(pl::fs::ParentPath(property_file), pl::units::kUnitsFileName);
  return pl::units::Initialize(units_file).ok() ? 1 : 0;
}

int units_terminate() {
  pl::units::Terminate();
  return 1;
}

int units_load_project(const char* units_file, const char* standard_basis_file) {
  if (units_file == nullptr || standard_basis_file == nullptr) return 0;
  return pl::units::LoadProject(units_file, standard_basis_file).ok() ? 1 : 0;
}

int units_unload_project() {
  pl::units::UnloadProject();
  return 1;
}

int units_adjust(const char* from, const char* to, double* value, char* unit_text, const char* /*reserved*/,
                 const char* /*mode*/) {
  if (value == nullptr) return 0;
  return Adjust(from, to, *value, value, unit_text);
}

int units_adjust(const char* from, const char* to, double value, double* converted) {
  return Adjust(from, to, value, converted, nullptr);
}

int units_adjust(const char* from, const char* to, double value, double* converted, char* unit_text,
                 const char* /*reserved*/, const char* /*mode*/) {
  return Adjust(from, to, value, converted, unit_text);
}

int units_open() { return pl::units::IsInitialized() ? 1 : 0; }

int units_close() { return 1; }

int units_factor_ver2_lookup_WireSizes(const char* project_word, const char* field_word, const char* size,
                                       char* out) {
  if (project_word == nullptr || field_word == nullptr || size == nullptr || out == nullptr) return 0;
  const auto found = pl::units::ConvertWireSize(field_word, project_word, size);
  return found.ok() && CopyText(*found, out, pl::units::kWireSizeBufferSize) ? 1 : 0;
}

int ob_display_rect2(const char* /*file*/) { return 1; }

int units_get_unit_type(int /*user_instance*/, const char* /*project*/, const char* /*scenario*/) {
  constexpr const char* kProjectFile = "proj";
  // The second call is made only when the first answers 0, and the matching _pl_ld_33 below runs
  // only if both conditions held.
  const bool opened = _pl_ld_57(kProjectFile) == 0 && _pl_ld_31(kProjectFile) != 0;
  char units[64] = {};
  pl::objstore::ReadSlotText(kProjectFile, "Project File Information", "units of measure", units, sizeof units, "");
  if (opened) _pl_ld_33(kProjectFile);
  return pl::fs::EqualsIgnoreCase(units, "METRIC") ? 1 : 0;
}

int units_adjust_sim_units(char* unit_text, std::size_t size, double* value) {
  if (unit_text == nullptr || value == nullptr || size == 0) return 0;
  std::string adjusted;
  for (const char* c = unit_text; *c != '\0'; ++c) {
    if (*c == '$') {
      adjusted += "COST";
    } else {
      // The cast matters: toupper is undefined for negative values, which a plain char above 127
      // can be.
      adjusted += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
  }
  // "$/kg" grows from 4 characters to the 7 of "COST/KG" and so needs 8 bytes. The text is built
  // aside, so a refusal leaves the caller's buffer unchanged.
  if (adjusted.size() >= size) return 0;
  std::memcpy(unit_text, adjusted.c_str(), adjusted.size() + 1);
  return 1;
}
