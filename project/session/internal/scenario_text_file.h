// Inside project sessions: the text files an accessor writes into its
// scenario directory ("ZPROJID", "UPROJID"), named there rather than in the
// current directory, which another accessor may have moved.
#pragma once

#include <string>

#include "platform/fs/regular_file.h"

class CplProject;

namespace pl::session {

using TextFile = pl::fs::StdioFile;

// A bare `name` in the accessor's scenario directory; a name with a
// directory as given.
std::string ScenarioTextPath(const CplProject& project, const char* name);

// Creates (truncating) the text file; null when it cannot be made or
// something other than a regular file has the name.
TextFile CreateTextFile(const std::string& path);

// The box of a results database that cannot be reached.
void ShowResultsDbConnectionFailed();

}  // namespace pl::session
