// Path text as the rest of the system writes it: Windows style ("%s\\%s"),
// POSIX style, or a mix. These functions work on the text alone and never
// touch the disk; what they return uses '/' as its only separator.
// Case folding here is ASCII only: names differing in letters outside
// A-Z/a-z are different names.
#pragma once

#include <string>
#include <string_view>

namespace pl::fs {

// True for '\\' and '/'.
bool IsSeparator(char c);

// Both separators become '/', runs of separators become one, and a trailing
// separator is dropped (except for the root "/" itself).
std::string NormalizeSeparators(std::string_view path);

// True when the text starts with a Windows drive letter ("C:", "c:\\x").
// Drive letters mean nothing on this system; the resolving functions refuse
// such paths rather than guess where they point.
bool HasDrivePrefix(std::string_view path);

// `dir` and `name` joined by one '/', whichever separators either carries at
// the seam; an empty side yields the other. The result is normalised.
std::string Join(std::string_view dir, std::string_view name);

// The last component ("a\\b\\c.dat" gives "c.dat"); trailing separators are
// ignored. Empty for "" and for the root.
std::string FileName(std::string_view path);

// Everything before the last component ("a\\b\\c.dat" gives "a/b"; "c.dat"
// gives ""; "/c.dat" gives "/").
std::string ParentPath(std::string_view path);

// The file name's extension with its dot ("COA.DAT" gives ".DAT"); empty when
// there is none or when the only dot leads the name (".hidden").
std::string Extension(std::string_view path);

// The file name without its extension ("COA.DAT" gives "COA").
std::string Stem(std::string_view path);

// The path with its extension replaced by `extension` (given with or without
// its dot; empty removes it): ("case.xml", ".vds") gives "case.vds".
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// ASCII case folding and comparison of names ("PROCAZ" equals "procAZ").
char FoldAscii(char c);
std::string FoldCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Negative, zero or positive as `a` sorts before, with or after `b` once both
// are folded to lower case.
int CompareIgnoreCase(std::string_view a, std::string_view b);

}  // namespace pl::fs
