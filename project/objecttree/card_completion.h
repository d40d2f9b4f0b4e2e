// Inside the object tree: the first card of an item's card text completed
// with the numbers and flags the cost engine reads from it. Columns count
// from 1; each field is blanked over its width and then written from its
// first column, and a card too short for a field is first padded with
// blanks to the field's end. A value that is not given leaves its field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pl::objecttree {

// Values of a component's first card (the first that is no remark card).
struct ComponentCardValues {
  std::optional<std::string> order;  // "__pl__ORDER_NUMBER"
  bool pid_attached = false;
  bool volumetric_attached = false;
};

// The component card is padded to 96 columns; a "Q" card gets the order
// number in 70-74 (at most five digits), "1" (P&ID) or "2" (volumetric
// model) in 21, and "4" in 37 when the next card begins with "SD". The
// result is the remark cards, the completed card, a line break and the
// rest; a text without a card other than remarks is answered unchanged.
std::string CompleteComponentCards(std::string_view text, const ComponentCardValues& values);

// Values of an area's "U01" card or a pipeline area's "GP1" card.
struct AreaCardValues {
  std::optional<std::string> title;      // "ArReportGroupTitle", 43-66 (areas only)
  std::optional<std::string> group;      // "ArReportGroupNumber", 70-71
  std::optional<std::string> reference;  // "ArAreaReferenceNumber", 79-80
};

// The deck with its first card that begins with `code` completed, joined
// by line feeds; a deck without such a card comes back unchanged.
std::string CompleteAreaCards(std::string_view deck, std::string_view code, const AreaCardValues& values);

}  // namespace pl::objecttree
