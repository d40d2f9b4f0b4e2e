// Whether a text is a flat file of a kind at all. Each kind skips lines it
// has no role for, so a file of another kind (or a text that is no flat
// file) would load as a file without entries and be written back empty.
// A file that has lines but not one entry line of its kind is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pl::flatfiles {

// Where `text` shows that it is no file of class `class_id`: the first line
// of no role in such a file ("line 2: ..."), when no line is an entry of
// the kind; none when some line is one, when every line has a role (a file
// of remarks and units only), and for a class that reads no lines.
std::optional<std::string> OtherKindIn(std::string_view text, unsigned long class_id);

// The lines of `text` that a file of class `class_id` passes over although
// they are not blank, each as "line 3 begins with a blank": lines of no role
// in the kind (a mark not at the first column, a byte-order mark or another
// byte before it), every units line of a file that has more than one, and,
// in pipe specifications, remark lines that follow no specification line,
// in indexing files, a code-of-accounts or calibration line after the first
// of its code or without its marker. The kind's writer would drop them; empty for a class
// that reads no lines. A volumetric model's junction cards, which it drops
// by design and names as it loads, are not among them.
std::vector<std::string> SkippedLinesIn(std::string_view text, unsigned long class_id);

}  // namespace pl::flatfiles
