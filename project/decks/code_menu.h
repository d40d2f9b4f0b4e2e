// Inside the facade: the card code menu of "CodeMenu.txt" in the user data
// directory, read once per process: pairs of a class path (four level names
// joined by line feeds) and a code. A missing file reads as an empty menu; a
// missing directory key is tried again on the next use.
#pragma once

#include <optional>
#include <string>

namespace pl::facade {

// True when the menu is loaded (now or before).
bool LoadCodeMenu();
// The class path of a code, or the code of a class path.
std::optional<std::string> ClassPathOfCode(const std::string& code);
std::optional<std::string> CodeOfClassPath(const std::string& path);
// The four level names joined as a class path.
std::string ClassPath(const std::string (&levels)[4]);
// The text without spaces, tabs and line breaks, as menu entries are kept.
std::string WithoutBlanks(std::string text);
// Forgets the menu, so the next use reads the file again (tests).
void ResetCodeMenuForTesting();

}  // namespace pl::facade

// The work behind the facade's members of the same names.
namespace pl::decks {

int ConvertCodeToClass(char* code, char* first, char* second, char* third, char* fourth);
int ConvertClassToCode(char* unused, char* first, char* second, char* third, char* fourth, int unused_flag,
                       char* code);

}  // namespace pl::decks
