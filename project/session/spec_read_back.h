// A specs deck read back before it is written: the areas and items of the
// deck, cut as an import cuts them, against the areas and items that wrote
// them (pl::decks::ItemCardsMisread, AreaCardsMisread).
#pragma once

#include <string>
#include <vector>

#include "platform/lists/str_list.h"

class CplProject;

namespace pl::session {

// An area a deck was written from: its object name and class, and the
// object names of the items it wrote, in order.
struct WrittenArea {
  std::string object;
  unsigned long class_id;
  CStrList items;
};

// What an import of the deck `text` would read back different from the
// areas (in deck order) of `project` that wrote it, a line for each; none
// when every area and item reads back as it is.
std::vector<std::string> MisreadItems(CplProject& project, const std::string& text,
                                      const std::vector<WrittenArea>& written);

}  // namespace pl::session
