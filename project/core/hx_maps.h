// Readers of the exchanger-design map files of the program directory: the
// sizing map "SizingHxMap.xml" (which result fields of a design program go to
// which slots, how their units convert, how geometry codes translate) and the
// material map "QXRMatMap.xml" (design materials to the cost program's). The
// files are the installation's data and are only read.
//
// Elements are found by exact name along the child axis, and children by
// position count elements only (comments and blank text are skipped). Texts
// read are cut to 255 bytes, application names to 49. A negative answer is a
// pl::xml::DomError of a file that exists but cannot be read.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/xml/xml_document.h"

// Texts the readers write into caller buffers: at most this many bytes,
// terminating zero included.
inline constexpr int kHxTextBufferSize = 256;

// Loads the sizing map into `map`: 0 when the program directory or the file
// is missing, a DomError when it cannot be read, else 1 when it parsed and 0
// when it did not (`map` is then empty).
int hx_load_sizing_map(pl::xml::Document& map);

// Appends the mapping rows of the first application whose name begins with
// the same four characters as `program` (letter case ignored) to the four
// lists: slot, design field, unit category ("None", "Miscellaneous" or a
// "Field" of the unit mapping) and type. Each element's text is split at line
// feeds, every part one entry, a missing or empty element one empty entry, so
// that the lists stay aligned. 1, also with no matching application.
int hx_read_field_map(const pl::xml::Document& map, CStrList& unit_op_fields, CStrList& design_fields,
                      CStrList& uom_fields, CStrList& types, const char* program);

// The conversion of `design_unit` in the unit category `category`: 1 with the
// cost program's unit and the conversion text (how many design units make
// one). 0 with `conversion` empty otherwise; `unit` is then empty when the
// category is missing, else the unit of the category's last "PlUnit".
// REQUIRES: `unit` and `conversion` hold kHxTextBufferSize bytes.
int hx_find_unit_conversion(const pl::xml::Document& map, const char* category, const char* design_unit, char* unit,
                            char* conversion);

// The "siunit" of the first "Field" of the category that has one; 1, else 0.
// REQUIRES: `si_unit` holds kHxTextBufferSize bytes.
int hx_get_field_si_unit(const pl::xml::Document& map, const char* category, char* si_unit);

// The cost program's geometry code for `value` of the design field `field`
// (the last position listing it wins), or an empty text; 1. A field name that
// is no element name is simply not found.
int hx_map_geometry_value(const pl::xml::Document& map, const char* field, const char* value, CplString& out);

// The cost program's material for a designator or material name of the
// design program; `map_name` "platemap" for plate materials, any other for
// tube materials. 1 with the material; 0 with "?" when the map marks it with
// "?" or gives an empty one; 0 with `out` untouched when the map file is
// missing or nothing matches; a DomError (out untouched) when the file cannot
// be read. The file is read anew on every call.
int hx_map_material(const char* map_name, const char* designator, CplString& out);
