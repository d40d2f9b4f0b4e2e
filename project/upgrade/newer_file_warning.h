// The warning about a file written by a newer build than this program: a
// file stamped 4300 or above. The project, standard basis, design criteria
// and schedule each show it with their own caption and text.
#pragma once

namespace pl::upgrade {

inline constexpr int kFirstNewerBuild = 4300;

// Shows a modal warning box (OK button, no owner) with `caption` and the two
// lines of text when `stamp` is above 0 and at least kFirstNewerBuild; 1
// when shown.
int WarnOfNewerFile(int stamp, const char* caption, const char* first_line, const char* second_line);

}  // namespace pl::upgrade
