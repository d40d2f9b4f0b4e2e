#include "project/config/values_blob.h"

#include "platform/lists/str_list_pair.h"

namespace pl::config {

pl::Result<std::string> ValuesBlob(CplValueObject& object) {
  CStrList names;
  CStrList values;
  CStrList facets;
  if (object.LoadAllSlots(names, values, facets, 0, 0) == 0) return pl::Status::IoError("the values of an in-memory entry cannot be read");
  CplStrListPair pairs;
  std::string blob;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* value = values.GetTextAt(i);
    pairs.AppendPairToBlob(blob, names.GetTextAt(i), value != nullptr ? value : "");
    const char* facet_blob = facets.GetTextAt(i);
    CplString facet_slot;
    if (facet_blob != nullptr && *facet_blob != '\0' && object.GetSlotFacetName(names.GetTextAt(i), facet_slot) != 0) {
      pairs.AppendPairToBlob(blob, facet_slot.str(), facet_blob);
    }
  }
  return blob;
}

pl::Status ReadValuesBlob(std::string_view blob, CplValueObject& object) {
  CplStrListPair pairs;
  pairs.AddTextBlob(std::string(blob).c_str());
  CStrList names;
  CStrList values;
  pairs.GetSlots(names);
  pairs.GetValues(values);
  return object.UnLoadAllSlots(names, values, 0) != 0 ? pl::Status::Ok()
                                                      : pl::Status::IoError("the values of an in-memory entry cannot be written");
}

}  // namespace pl::config
