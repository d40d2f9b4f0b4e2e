/*
 * Decides from a file's stamp whether to show a warning box: 4299 passes quietly with 0, 4300
 * shows it and gives 1.
 */
#include "project/upgrade/newer_file_warning.h"

#include <string>

#include "platform/ui/message_box.h"

int pl::upgrade::WarnOfNewerFile(int stamp, const char* caption, const char* first_line, const char* second_line) {
  if (stamp <= 0 || stamp < kFirstNewerBuild) return 0;
  const std::string text = std::string(first_line) + "\n" + second_line;
  MessageBoxA(nullptr, text.c_str(), caption, MB_OK | MB_ICONWARNING);
  return 1;
}
