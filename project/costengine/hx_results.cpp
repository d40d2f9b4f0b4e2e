/*
 * Looks up one program's result fields in a result document and reads single fields out of them. A
 * caller first fills a vector of nodes and its count through the scalars lookup, then hands both
 * to the field lookup, which the TEMA type reader also uses.
 */
#include "project/costengine/hx_results.h"

#include <algorithm>
#include <string>

#include "project/core/hx_text.h"

using pl::xml::Node;

int hx_find_results_scalars(const pl::xml::Document& results, std::vector<Node>& fields, int* count,
                            const char* program) {
  const Node root = results.Root();
  const std::vector<Node> applications =
      root && root.Name() == "HTEdata" ? root.Children("application") : std::vector<Node>();
  for (const Node& application : applications) {
    const std::string name = application.Attribute("name", pl::core::kApplicationNameBytes).value_or("");
    if (!pl::core::SameProgram(name, program)) continue;
    fields.clear();
    for (const Node& group : application.Children("scalars")) {
      if (group.Attribute("type") != "results") continue;
      fields = group.ElementChildren();
      break;
    }
    if (count != nullptr) *count = static_cast<int>(fields.size());
    return 1;
  }
  if (count != nullptr) *count = static_cast<int>(applications.size());
  return 0;
}

int hx_find_result_field(const std::vector<Node>& fields, int count, CplString name, Node& field) {
  // A negative count becomes 0 and a count beyond the vector is cut to its size: 5 against 3
  // fields checks 3.
  const std::size_t checked = std::min(fields.size(), static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < checked; ++i) {
    if (fields[i].Attribute("name") == name.str()) {
      field = fields[i];
      return 1;
    }
  }
  return 0;
}

int hx_read_tema_type(const std::vector<Node>& fields, int* count, CplString& tema) {
  Node field;
  if (count == nullptr || hx_find_result_field(fields, *count, CplString("TEMAType"), field) == 0) return 0;
  const std::string value = field.Child("value").Text();
  tema = value.c_str();
  // The text is already in `tema` here, so "DEU" reaches the caller although the answer is 0.
  return value.empty() || value.find('D') != std::string::npos ? 0 : 1;
}
