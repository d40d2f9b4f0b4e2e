/*
 * Turns an object's slots into one text blob of name and value pairs and writes such a blob back
 * into an object; facets that are not empty travel as further pairs, under slot names the object
 * supplies.
 */
#include "project/config/values_blob.h"

#include "platform/lists/str_list_pair.h"

namespace pl::config {

pl::Result<std::string> ValuesBlob(CplValueObject& object) {
  const CplStrListPair pairs;
  std::string blob;
  CplString facet_slot;
  const int read = object.VisitAllSlots([&](const std::string& name, const std::string& text, const std::string& facets) {
    pairs.AppendPairToBlob(blob, name, text);
    if (!facets.empty() && object.GetSlotFacetName(name.c_str(), facet_slot) != 0) {
      pairs.AppendPairToBlob(blob, facet_slot.str(), facets);
    }
  });
  if (read == 0) return pl::Status::IoError("the values of an in-memory entry cannot be read");
  return blob;
}

pl::Status ReadValuesBlob(std::string_view blob, CplValueObject& object) {
  CplStrListPair pairs;
  // The view need not end in a null character, so it is copied into a string first.
  pairs.AddTextBlob(std::string(blob).c_str());
  CStrList names;
  CStrList values;
  pairs.GetSlots(names);
  pairs.GetValues(values);
  return object.UnLoadAllSlots(names, values, 0) != 0
             ? pl::Status::Ok()
             : pl::Status::IoError("the values of an in-memory entry cannot be written");
}

}  // namespace pl::config
