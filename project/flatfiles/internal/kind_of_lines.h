// Whether a text is a flat file of a kind at all. Each kind skips lines it
// has no role for, so a file of another kind (or a text that is no flat
// file) would load as a file without entries and be written back empty.
// A file that has lines but not one entry line of its kind is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pl::flatfiles {

// Where `text` shows that it is no file of class `class_id`: the first line
// of no role in such a file ("line 2: ..."), when no line is an entry of
// the kind; none when some line is one, when every line has a role (a file
// of remarks and units only), and for a class that reads no lines.
std::optional<std::string> OtherKindIn(std::string_view text, unsigned long class_id);

}  // namespace pl::flatfiles
