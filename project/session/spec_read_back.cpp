/*
 * Checks a deck text by splitting it into areas and items and comparing each with the stored
 * object at the same position in the written list. Differences are gathered as text lines, so one
 * bad area or item does not stop the check of the others. Only a wrong number of areas ends it at
 * once.
 */
#include "project/session/spec_read_back.h"

#include <memory>
#include <optional>

#include "platform/util/text_lines.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/object_factory.h"
#include "project/decks/item_read_back.h"
#include "project/decks/text_deck_lines.h"
#include "project/decks/text_deck_reader.h"
#include "project/decks/text_deck_source.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/templates/bound_template.h"

namespace pl::session {
namespace {

// The item of the object name `object` in `area`, as the class it is stored as.
std::unique_ptr<CplProjectObject> OpenItem(CplProject& project, CplProjectObject& area, const std::string& object) {
  // The class lookup takes a writable buffer, so it gets a copy and the opening below still uses
  // the name as passed in.
  std::string name = object;
  const unsigned long class_id = pl::classes::GetClassId(project.FnWithPath().c_str(), name.data());
  if (class_id == pl::classes::kComponentClass) {
    return std::make_unique<CplProjectObject>(object.c_str(), class_id, area, 0);
  }
  const auto make = pl::core::FindProjectObjectMaker(class_id);
  // Null for a class without a maker; the caller skips such an item.
  return make != nullptr ? make(object.c_str(), area, 0) : nullptr;
}

}  // namespace

std::vector<std::string> MisreadItems(CplProject& project, const std::string& text,
                                      const std::vector<WrittenArea>& written) {
  pl::flatfiles::TextDeckIndex deck(pl::util::WithLineFeeds(text));
  const int areas = deck.AreaCount();
  // With unequal counts the areas could not be paired by position, so this one line is the whole
  // answer. The negative test comes before the cast to an unsigned type.
  if (areas < 0 || static_cast<std::size_t>(areas) != written.size()) {
    return {"the deck reads back " + std::to_string(areas) + " area(s) of the " + std::to_string(written.size()) +
            " written"};
  }
  std::vector<std::string> misread;
  for (std::size_t j = 0; j < written.size(); ++j) {
    // The deck numbers its areas from 1, the written list from 0.
    const int number = static_cast<int>(j) + 1;
    CplProjectObject area(written[j].object.c_str(), written[j].class_id, project, 0);
    char display[512] = {};
    area.GetDisplayName(display);
    const std::string shown = std::string("area ") + display + ": ";
    if (const auto why = pl::decks::AreaCardsMisread(pl::flatfiles::AreaPart(deck.cards(), number), display)) {
      misread.push_back(shown + *why);
    }
    const std::vector<std::size_t>& starts = deck.ComponentStarts(number);
    const CStrList& items = written[j].items;
    // Both counts must match, since the loop below uses the item's position as an index into the
    // starts. On a mismatch only this area's items are passed over.
    if (static_cast<unsigned long>(deck.ComponentCount(number)) != items.GetLength() ||
        starts.size() != items.GetLength()) {
      // An item whose cards begin with neither a remark nor a "Q" card runs
      // into the item before it.
      misread.push_back(shown + "its items read back as " + std::to_string(starts.size()) + " of the " +
                        std::to_string(items.GetLength()) + " written");
      continue;
    }
    for (unsigned long i = 0; i < items.GetLength(); ++i) {
      const std::string object = items.GetTextAt(i);
      const std::unique_ptr<CplProjectObject> item = OpenItem(project, area, object);
      // An item that cannot be opened, or has no template below, is left out of the comparison and
      // adds no line.
      if (item == nullptr || item->IsValid() == 0) continue;
      const pl::templates::BoundTemplate item_template(*item);
      if (item_template.Get() == nullptr) continue;
      const std::string cards = pl::flatfiles::ComponentPart(deck.component_cards(), starts[i]);
      if (const auto why = pl::decks::ItemCardsMisread(cards, *item, *item_template.Get())) {
        misread.push_back(object + ": " + *why);
      }
    }
  }
  return misread;
}

}  // namespace pl::session
