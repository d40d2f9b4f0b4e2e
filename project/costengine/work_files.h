// The work files of an engine run, in the current directory or by path:
// read whole as lines, written whole or appended to, removed only when they are regular
// files. Paths go through platform/fs (either separator, any letter case).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pl::costengine {

// The lines of a text file, without their line ends (a line feed, a
// carriage return and a line feed, or a carriage return alone); a last line
// without a line end is a line. NotFound when there is no such regular file.
Result<std::vector<std::string>> ReadLines(std::string_view path);

// Replaces the file with `text`.
Status WriteWhole(std::string_view path, std::string_view text);

// Appends `text` to the regular file (made when missing) in one write.
Status AppendText(std::string_view path, std::string_view text);

// Removes the file when it is a regular file; a link, a directory or nothing
// at that path is left alone (false).
bool RemoveRegularFile(std::string_view path);

// `path` as seen from `directory`: itself when absolute, else joined to the
// directory (an empty directory is the current one).
std::string InDirectory(std::string_view directory, std::string_view path);

// The file name of a path without directory (either separator) and without
// its extension.
std::string BaseNameOf(std::string_view path);

}  // namespace pl::costengine
