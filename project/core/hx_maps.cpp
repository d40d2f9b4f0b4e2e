/*
 * Loads the two XML map files and answers lookups in them. The sizing map is loaded once by the
 * caller and passed to the field, unit and geometry readers, which check its root element first;
 * the material lookup loads its own file on each call. Both loads go through one helper that keeps
 * a missing file apart from an unreadable one. The lookups walk child elements by name and report
 * a miss through their result or an empty text, without changing the document.
 */
#include "project/core/hx_maps.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/util/app_files.h"
#include "project/core/hx_text.h"

namespace {

using pl::xml::Document;
using pl::xml::Node;

constexpr const char* kSizingMapFile = "SizingHxMap.xml";
constexpr const char* kMaterialMapFile = "QXRMatMap.xml";
// Designators below this number are the design program's own and are
// translated through "DesignatorMap" first.
constexpr long kFirstOwnDesignator = 1000;

// The map file `name` of the program directory, loaded: nothing when the
// directory or the file is missing, else the document or the DomError.
struct LoadedMap {
  // False means the directory or file is missing. True with a nonzero `error` means the file is
  // there but could not be loaded, and `document` is then still empty; callers must test both
  // before using it.
  bool found = false;
  int error = 0;
  Document document;
};

LoadedMap LoadMap(const char* name) {
  LoadedMap loaded;
  char dir[CplAppFiles::kPathSize] = {};
  if (CplAppFiles::GetOVRDir(dir, sizeof dir) == 0) return loaded;
  auto document = Document::Load(pl::fs::Join(dir, name));
  if (!document.ok()) {
    // Only "not found" counts as a missing file. Other failures set `found` and keep the detail
    // code, which the public functions return unchanged.
    if (document.status().code() != pl::StatusCode::kNotFound) {
      loaded.found = true;
      loaded.error = document.status().detail();
    }
    return loaded;
  }
  loaded.found = true;
  loaded.document = std::move(*document);
  return loaded;
}

// A missing attribute and an empty one look the same to the callers; code that must tell them
// apart calls Attribute directly.
std::string AttributeOr(const Node& node, std::string_view name) { return node.Attribute(name).value_or(""); }

// The text cut at line feeds, one entry per part; an empty text is one
// empty entry.
void AppendLines(CStrList& list, const std::string& text) {
  // A line feed at the end produces a further empty entry: "a\nb\n" adds "a", "b" and "".
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    list.Append(text.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

// Empty parts are kept and blanks are not trimmed, so "1,,3" gives three parts and positions in
// two parallel lists still correspond.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(',', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Returns the first field of that exact name, or a null node, over whose children the caller's
// loop simply does not run.
Node UnitField(const Document& map, std::string_view category) {
  for (const Node& field : map.Root().Child("unitmapping").Children("Field")) {
    if (AttributeOr(field, "name") == category) return field;
  }
  return Node();
}

bool IsDataroot(const Document& map) { return map.Root() && map.Root().Name() == "dataroot"; }

}  // namespace

int hx_load_sizing_map(Document& map) {
  LoadedMap loaded = LoadMap(kSizingMapFile);
  if (!loaded.found) return 0;
  if (loaded.error != 0) return loaded.error;
  map = std::move(loaded.document);
  return map.Parsed() ? 1 : 0;
}

int hx_read_field_map(const Document& map, CStrList& unit_op_fields, CStrList& design_fields, CStrList& uom_fields,
                      CStrList& types, const char* program) {
  // A document with another root is treated like one with no matching application: the lists stay
  // as they are and the result is 1.
  if (!IsDataroot(map)) return 1;
  for (const Node& application : map.Root().Children("application")) {
    const std::string name = AttributeOr(application, "name");
    // The file's name is cut to its byte limit before the comparison, which then looks at the
    // first four characters.
    if (!pl::core::SameProgram(pl::xml::CutUtf8(name, pl::core::kApplicationNameBytes), program)) {
      continue;
    }
    for (const Node& row : application.Children("HxMapQXR")) {
      AppendLines(unit_op_fields, row.Child("UnitOpField").Text());
      AppendLines(design_fields, row.Child("QXRField").Text());
      AppendLines(uom_fields, row.Child("UOMField").Text());
      AppendLines(types, row.Child("Type").Text());
    }
    // Stops at the first matching application, so rows of a later one with the same leading
    // characters are not added.
    return 1;
  }
  return 1;
}

int hx_find_unit_conversion(const Document& map, const char* category, const char* design_unit, char* unit,
                            char* conversion) {
  if (unit == nullptr || conversion == nullptr) return 0;
  *conversion = '\0';
  *unit = '\0';
  if (category == nullptr || design_unit == nullptr || !IsDataroot(map)) return 0;
  const Node field = UnitField(map, category);
  for (const Node& pl_unit : field.Children("PlUnit")) {
    // Written before the entries are searched, so on a match `unit` already names the element that
    // encloses the entry. Without a match each further element overwrites it.
    pl::core::CopyHxText(AttributeOr(pl_unit, "unit"), unit);
    for (const Node& entry : pl_unit.ElementChildren()) {
      const auto entry_unit = entry.Attribute("unit");
      // The unit must be present and agree exactly, letter case included; the first match ends the
      // search.
      if (entry_unit && *entry_unit == design_unit) {
        pl::core::CopyHxText(AttributeOr(entry, "conversion"), conversion);
        return 1;
      }
    }
  }
  return 0;
}

int hx_get_field_si_unit(const Document& map, const char* category, char* si_unit) {
  if (category == nullptr || si_unit == nullptr || !IsDataroot(map)) return 0;
  for (const Node& field : map.Root().Child("unitmapping").Children("Field")) {
    // Unlike UnitField, the loop goes on past a field of the right name that has no "siunit", so a
    // later field of the same category can still supply it.
    if (AttributeOr(field, "name") != category) continue;
    if (const auto si = field.Attribute("siunit")) {
      pl::core::CopyHxText(*si, si_unit);
      return 1;
    }
  }
  return 0;
}

int hx_map_geometry_value(const Document& map, const char* field, const char* value, CplString& out) {
  out.Empty();
  if (field == nullptr || value == nullptr || !IsDataroot(map)) return 1;
  // The field name is compared with each element's name, never made into a
  // query: a name that is no element name is simply not found.
  const Node codes = map.Root().Child("GeometryMap").Child(field);
  const Node design = codes.Child("NorvValue");
  const Node cost = codes.Child("PlValue");
  // An unknown field name or a missing value list ends here with `out` empty and the result 1, so
  // callers recognise a miss by the empty text.
  if (!design || !cost) return 1;
  const std::vector<std::string> design_values = SplitAtCommas(AttributeOr(design, "values"));
  const std::vector<std::string> cost_values = SplitAtCommas(AttributeOr(cost, "values"));
  // Codes are paired by position up to the shorter list: with "1,2,3" against "A,B", the value "3"
  // finds nothing.
  for (std::size_t i = 0; i < design_values.size() && i < cost_values.size(); ++i) {
    // The loop does not stop at a match, so for "1,1" against "A,B" the value "1" ends up as "B".
    if (design_values[i] == value) out = cost_values[i].c_str();
  }
  return 1;
}

int hx_map_material(const char* map_name, const char* designator, CplString& out) {
  if (map_name == nullptr || designator == nullptr) return 0;
  LoadedMap loaded = LoadMap(kMaterialMapFile);
  if (!loaded.found) return 0;
  if (loaded.error != 0) return loaded.error;
  const Node root = loaded.document.Root();
  if (!root || root.Name() != "QXRMaterialMap") return 0;
  const bool plate = std::strcmp(map_name, "platemap") == 0;

  std::string plate_name;
  std::string tube_name;
  // A name that does not start with digits converts to 0 and so also goes through this
  // translation; "1000" and above skip it.
  if (std::strtol(designator, nullptr, 10) < kFirstOwnDesignator) {
    for (const Node& entry : root.Child("DefaultMatID").Children("DesignatorMap")) {
      const std::vector<Node> parts = entry.ElementChildren();
      // The children are read by position: designator, plate name, tube name. An entry may be
      // shorter, which leaves the missing names empty.
      if (parts.empty() || !pl::core::EqualIgnoringCase(parts[0].Text(), designator)) continue;
      if (parts.size() > 1) plate_name = parts[1].Text();
      if (parts.size() > 2) tube_name = parts[2].Text();
      break;
    }
  }
  const std::string& own_name = plate ? plate_name : tube_name;
  // The "?" of the translation is final and is reported without consulting the material list.
  if (own_name == "?") {
    out = "?";
    return 0;
  }
  // With no translated name the designator itself is the key, cut to the length limit of texts
  // read from the file so that a long one can still match.
  const std::string key = own_name.empty() ? pl::xml::CutUtf8(designator, pl::xml::kMaxTextBytes) : own_name;
  const Node map = root.Child(plate ? "PlateMap" : "TubeMap");
  for (const Node& material : map.Children(plate ? "PlateMaterial" : "TubeMaterial")) {
    if (!pl::core::EqualIgnoringCase(material.FirstElementChild().Text(), key)) continue;
    // The first child is the key and the last the result, so elements placed between them have no
    // effect. The first matching material decides, even when its result is empty.
    const std::string result = material.LastElementChild().Text();
    out = result.empty() ? "?" : result.c_str();
    return result.empty() ? 0 : 1;
  }
  return 0;
}
