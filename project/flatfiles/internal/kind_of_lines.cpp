#include "project/flatfiles/internal/kind_of_lines.h"

#include <optional>
#include <string>
#include <utility>

#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/internal/bulk_types.h"
#include "project/objecttree/nb_specs.h"

namespace pl::flatfiles {
namespace {

// The lines a kind reads: its entry lines and the other lines it has a
// role for (beside blank lines, which every kind skips).
struct KindLineRoles {
  bool (*entry)(std::string_view line);
  bool (*other)(std::string_view line);
};

bool CommentOrUnits(std::string_view line) { return IsCommentLine(line) || IsUnitsLine(line); }

std::optional<KindLineRoles> RolesOf(unsigned long class_id) {
  switch (class_id) {
    case 22011:  // custom pipe specifications: "R" lines hold the remarks of entries
      return KindLineRoles{IsBarLine, [](std::string_view line) { return CommentOrUnits(line) || line[0] == 'R'; }};
    case 22004:
      return KindLineRoles{[](std::string_view line) { return IsCodeLine(line, "IP"); }, CommentOrUnits};
    case 22010:
      return KindLineRoles{[](std::string_view line) { return IsCodeLine(line, "CU"); },
                           [](std::string_view line) { return IsCommentLine(line, true); }};
    case 22005:  // civil and steel: "|C" lines convert currencies
    case 22018:
      return KindLineRoles{[](std::string_view line) { return IsBarLine(line) && !IsCurConvLine(line); },
                           [](std::string_view line) { return CommentOrUnits(line) || IsCurConvLine(line); }};
    case 24000:
      return KindLineRoles{[](std::string_view line) { return line[0] == 'N'; }, CommentOrUnits};
    case 24026:  // indexing: "CO" names the code of accounts, "CA" the calibration
      return KindLineRoles{
          [](std::string_view line) { return line.starts_with("X2") || line.starts_with("X3") || line.starts_with("X4"); },
          [](std::string_view line) { return IsCommentLine(line) || line.starts_with("CO") || line.starts_with("CA"); }};
    case 22021:
    case 22023:
      return KindLineRoles{IsBarLine, CommentOrUnits};
    default:
      return std::nullopt;
  }
}

// What a skipped line begins with, said so that a byte no terminal shows
// is named by its value.
std::string BeginningOf(std::string_view line) {
  if (line.starts_with(kUtf8ByteOrderMark)) return "a UTF-8 byte-order mark";
  const auto first = static_cast<unsigned char>(line[0]);
  if (first == ' ') return "a blank";
  if (first == '\t') return "a tab";
  if (first < 0x20 || first >= 0x7F) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kDigits[first >> 4] + kDigits[first & 0xF];
  }
  return "\"" + std::string(1, line[0]) + "\"";
}

// An indexing file's code-of-accounts ("CO") and calibration ("CA") lines:
// the reader takes its value from the first of each, after its marker, and
// the writer writes that value alone.
class IndexingHeads {
 public:
  // Why the line at `number` would not be written back; none when it would.
  std::optional<std::string> Unkept(std::string_view line, std::size_t number) {
    if (line.starts_with("CO")) return Check(line, number, code_of_accounts_, "code-of-accounts", "CO", "COA FILE:");
    if (line.starts_with("CA")) return Check(line, number, calibration_, "calibration", "CA", "CALIBRATION LEVEL:");
    return std::nullopt;
  }

 private:
  static std::optional<std::string> Check(std::string_view line, std::size_t number, std::size_t& first,
                                          std::string_view role, std::string_view code, std::string_view marker) {
    const std::string kind = std::string(role) + " line \"" + std::string(code) + "\"";
    if (first != 0) {
      return " repeats the " + kind + " of line " + std::to_string(first) + ", and a file keeps only the first";
    }
    first = number;
    if (line.find(marker) == std::string_view::npos) {
      return " is a " + kind + " without its marker \"" + std::string(marker) + "\"";
    }
    return std::nullopt;
  }

  std::size_t code_of_accounts_ = 0;  // line number of the first, 0 before it
  std::size_t calibration_ = 0;
};

}  // namespace

std::vector<std::string> SkippedLinesIn(std::string_view text, unsigned long class_id) {
  std::vector<std::string> skipped;
  const std::optional<KindLineRoles> roles = RolesOf(class_id);
  if (!roles) return skipped;
  std::size_t number = 0;
  bool after_spec = false;
  std::vector<std::size_t> units_lines;
  IndexingHeads heads;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    const bool spec_before = std::exchange(after_spec, false);
    if (IsBlankLine(line)) return;
    if (roles->entry(line)) {
      after_spec = IsBarLine(line);
      return;
    }
    if (IsUnitsLine(line) && roles->other(line)) units_lines.push_back(number);
    const std::string where = "line " + std::to_string(number);
    // A pipe specification's remark belongs to the line just before it.
    if (class_id == 22011 && line[0] == 'R' && !spec_before) {
      skipped.push_back(where + " is a remark line \"R\" that follows no specification line");
    } else if (class_id == 24000 && CplNBSpecs::GetBulkType(std::string(line).c_str()) == kJunctionType) {
      // A volumetric model keeps no junctions; its load says which it drops.
    } else if (!roles->other(line)) {
      skipped.push_back(where + " begins with " + BeginningOf(line) + ", which begins no line of this kind of file");
    } else if (class_id == 24026) {
      if (auto unkept = heads.Unkept(line, number)) skipped.push_back(where + *unkept);
    }
  });
  // The units are read from a file's only units line: of several, none is.
  if (units_lines.size() > 1) {
    for (const std::size_t at : units_lines) {
      skipped.push_back("line " + std::to_string(at) + " is one of " + std::to_string(units_lines.size()) +
                        " units lines, of which a file holds one");
    }
  }
  return skipped;
}

std::optional<std::string> OtherKindIn(std::string_view text, unsigned long class_id) {
  const std::optional<KindLineRoles> roles = RolesOf(class_id);
  if (!roles) return std::nullopt;
  std::size_t number = 0;
  std::optional<std::size_t> first_without_role;
  bool entry = false;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    if (entry || IsBlankLine(line)) return;
    if (roles->entry(line)) {
      entry = true;
    } else if (!first_without_role && !roles->other(line)) {
      first_without_role = number;
    }
  });
  if (entry || !first_without_role) return std::nullopt;
  return "line " + std::to_string(*first_without_role) +
         " is no line of this kind of flat file, and no line is an entry of it: the file is of another kind";
}

}  // namespace pl::flatfiles
