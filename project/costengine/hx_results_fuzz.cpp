// libFuzzer target: the readers of an exchanger-design result file on any
// bytes, as the import reads them, and the sizing-map readers on the same
// document.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/xml/xml_document.h"
#include "project/core/hx_maps.h"
#include "project/costengine/hx_results.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pl::xml::Document results =
      pl::xml::Document::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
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
