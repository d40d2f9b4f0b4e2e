/*
 * Turns card codes into four-level class names and back, through one process-wide menu held as two
 * parallel lists. Both converters call LoadCodeMenu first, which fills the lists through ReadMenu
 * on first use; the lookups then search one list and answer from the other. Menu entries and the
 * level names given to ConvertClassToCode both pass through WithoutBlanks and ClassPath, so the
 * two sides build their keys alike.
 */
#include "project/decks/code_menu.h"

#include <cstring>
#include <sstream>
#include <string>

#include "platform/fs/files.h"
#include "platform/lists/list2.h"
#include "platform/settings/registry.h"
#include "platform/util/str_helpers.h"
#include "platform/util/text_lines.h"
#include "project/core/project_dirs.h"

namespace pl::facade {
namespace {

struct CodeMenu {
  CStrList paths;
  CStrList codes;
  bool loaded = false;
};

CodeMenu& Menu() {
  static CodeMenu menu;
  return menu;
}

// One entry a line: one to four ":" give the level, then the name and,
// after "*1", the code. Reading stops at a line left empty by the blank
// removal or holding only the level marks.
void ReadMenu(const std::string& text, CodeMenu& menu) {
  // Names stay here from line to line, so a deeper entry takes its parents from the lines above:
  // after ":A" and "::B", the line ":::C*1X" stores the levels A, B, C and an empty fourth with
  // the code "X".
  std::string levels[4];
  std::istringstream in(text);
  for (std::string line; pl::util::ReadTextLine(in, line);) {
    line = WithoutBlanks(line);
    if (line.empty()) break;
    const std::size_t level = line.find_first_not_of(':');
    if (level == std::string::npos) break;
    std::string entry = line.substr(level);
    std::string code;
    const std::size_t mark = entry.find("*1");
    if (mark != std::string::npos) {
      if (entry.size() - mark > 2) code = WithoutBlanks(entry.substr(mark + 2));
      entry.resize(mark);
    }
    const std::string name = WithoutBlanks(entry);
    // The fourth level has nothing below it, so it must not carry over to the next entry.
    levels[3].clear();
    switch (level) {
      case 1:
        levels[0] = name;
        levels[1].clear();
        levels[2].clear();
        break;
      case 2:
        levels[1] = name;
        levels[2].clear();
        break;
      case 3:
        levels[2] = name;
        break;
      case 4:
        levels[3] = name;
        break;
      // A line with no leading colon, or with more than four, adds no pair.
      default:
        continue;
    }
    list2_add_slot_value(&menu.paths, &menu.codes, ClassPath(levels).c_str(), code.c_str());
  }
}

}  // namespace

std::string WithoutBlanks(std::string text) {
  str_del_blanks(text.data());
  // The blanks go in place in the character buffer, so the string's own length has to be brought
  // back to the terminator.
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string ClassPath(const std::string (&levels)[4]) {
  return levels[0] + "\n" + levels[1] + "\n" + levels[2] + "\n" + levels[3];
}

bool LoadCodeMenu() {
  CodeMenu& menu = Menu();
  if (menu.loaded) return true;
  menu.paths.RemoveAll();
  menu.codes.RemoveAll();
  char dir[260] = {};
  if (PlRegGetInstallDir("UserDataDir", dir, sizeof dir) == 0) return false;
  const auto text = pl::fs::ReadFile(JoinPath(dir, "CodeMenu.txt"));
  if (text.ok()) ReadMenu(*text, menu);
  menu.loaded = true;
  return true;
}

// Does not load the menu itself: before LoadCodeMenu the lists are empty.
std::optional<std::string> ClassPathOfCode(const std::string& code) {
  const char* path = list2_get_slot_value(&Menu().codes, &Menu().paths, code.c_str());
  if (path == nullptr) return std::nullopt;
  return path;
}

std::optional<std::string> CodeOfClassPath(const std::string& path) {
  const char* code = list2_get_slot_value(&Menu().paths, &Menu().codes, path.c_str());
  if (code == nullptr) return std::nullopt;
  return code;
}

void ResetCodeMenuForTesting() {
  Menu().paths.RemoveAll();
  Menu().codes.RemoveAll();
  Menu().loaded = false;
}

}  // namespace pl::facade

namespace {

// The extra byte is the terminator; `out` needs room for it, as no buffer size is passed.
void CopyWhole(const std::string& text, char* out) { std::memcpy(out, text.c_str(), text.size() + 1); }

}  // namespace

int pl::decks::ConvertCodeToClass(char* code, char* first, char* second, char* third, char* fourth) {
  if (!pl::facade::LoadCodeMenu()) return 0;
  char* const outputs[4] = {first, second, third, fourth};
  if (code == nullptr || *code == '\0') return 0;
  for (char* out : outputs) {
    if (out == nullptr) return 0;
  }
  // Cleared before the lookup, so an unknown code leaves four empty names and no old text.
  for (char* out : outputs) out[0] = '\0';
  const auto found = pl::facade::ClassPathOfCode(code);
  if (!found) return 0;
  const std::string& path = *found;
  // The first three levels end at line feeds; the fourth is the rest.
  std::size_t start = 0;
  // For "A\nB\n\n" the cuts give "A", "B" and "", and start ends at 5, the path's size, so the
  // fourth name stays empty.
  for (int i = 0; i < 3 && start <= path.size(); ++i) {
    std::size_t end = path.find('\n', start);
    if (end == std::string::npos) end = path.size();
    CopyWhole(path.substr(start, end - start), outputs[i]);
    start = end + 1;
  }
  if (start < path.size()) CopyWhole(path.substr(start), outputs[3]);
  return 1;
}

int pl::decks::ConvertClassToCode(char* /*unused*/, char* first, char* second, char* third, char* fourth,
                                  int /*unused*/, char* code) {
  if (!pl::facade::LoadCodeMenu() || code == nullptr) return 0;
  std::string levels[4];
  const char* const given[4] = {first, second, third, fourth};
  for (int i = 0; i < 4; ++i) {
    // A null level counts as an empty one, so callers may leave out the deeper levels.
    if (given[i] != nullptr) levels[i] = pl::facade::WithoutBlanks(given[i]);
  }
  code[0] = '\0';
  const auto found = pl::facade::CodeOfClassPath(pl::facade::ClassPath(levels));
  if (!found) return 0;
  CopyWhole(*found, code);
  return 1;
}
