// libFuzzer target: the readers of an exchanger-design result file, as the
// import reads them, and the sizing-map readers on the same document. Odd
// inputs are parsed as they are; even ones are read as a program that builds
// a well-formed document from the names the readers look for, so that most
// inputs reach past the parser into the readers.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_document.h"
#include "project/core/hx_maps.h"
#include "project/costengine/hx_results.h"

namespace {

constexpr const char* kElements[] = {"HTEdata", "application", "scalars", "f", "value", "uom", "dataroot",
                                     "HxMapQXR", "UnitOpField", "QXRField", "UOMField", "Type", "Category",
                                     "CostUnit", "Conversion", "DesignUnit", "Geometry"};
constexpr const char* kAttributes[] = {"name", "type"};
constexpr const char* kTexts[] = {"XDES", "results", "TEMAType", "BEU", "DEU", "tube length", "ShlCylMtl",
                                  "FrontHead", "Length", "mm", "m", "1", "2500", "1e999", "-0", "None", "Numeric",
                                  "Miscellaneous", ""};

// One byte at a time: open an element, set an attribute, add a text, or
// close the element; whatever is open at the end is closed.
std::string BuiltDocument(std::string_view program) {
  std::string xml;
  std::vector<const char*> open;
  bool in_start_tag = false;
  const auto end_start_tag = [&] {
    if (in_start_tag) xml += '>';
    in_start_tag = false;
  };
  for (std::size_t at = 0; at < program.size(); ++at) {
    const auto byte = static_cast<unsigned char>(program[at]);
    const unsigned choice = byte >> 6;
    const unsigned pick = byte & 0x3f;
    if (choice == 0 && open.size() < 32) {
      end_start_tag();
      open.push_back(kElements[pick % std::size(kElements)]);
      xml += std::string("<") + open.back();
      in_start_tag = true;
    } else if (choice == 1 && in_start_tag) {
      xml += std::string(" ") + kAttributes[pick % std::size(kAttributes)] + "=\"" + kTexts[pick % std::size(kTexts)] +
             "\"";
    } else if (choice == 2 && !open.empty()) {
      end_start_tag();
      xml += kTexts[pick % std::size(kTexts)];
    } else if (!open.empty()) {
      end_start_tag();
      xml += std::string("</") + open.back() + ">";
      open.pop_back();
    }
  }
  end_start_tag();
  while (!open.empty()) {
    xml += std::string("</") + open.back() + ">";
    open.pop_back();
  }
  return xml;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string built = data[0] % 2 == 0 ? BuiltDocument(rest) : std::string(rest);
  const pl::xml::Document results = pl::xml::Document::Parse(built);
  for (const char* program : {"XDES", "x", ""}) {
    std::vector<pl::xml::Node> fields;
    int count = 0;
    if (hx_find_results_scalars(results, fields, &count, program) != 1) continue;
    CplString tema;
    hx_read_tema_type(fields, &count, tema);
    for (const char* name : {"tube length", "ShlCylMtl", ""}) {
      pl::xml::Node field;
      if (hx_find_result_field(fields, count, CplString(name), field) != 1) continue;
      (void)field.Child("value").Text();
      (void)field.Child("uom").Text();
    }
  }
  CStrList slots, fields, categories, types;
  hx_read_field_map(results, slots, fields, categories, types, "XDES");
  char unit[kHxTextBufferSize] = {};
  char conversion[kHxTextBufferSize] = {};
  hx_find_unit_conversion(results, "Length", "mm", unit, conversion);
  hx_get_field_si_unit(results, "Length", unit);
  CplString code;
  hx_map_geometry_value(results, "FrontHead", "1", code);
  return 0;
}
