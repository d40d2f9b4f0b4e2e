/*
 * Cuts a short code out of an object name, from the second to the fourth character.
 */
#include "platform/services/ccp_code.h"

#include <string>
#include <string_view>

#include "platform/settings/c_buffer.h"

int get_ccp_code(const char* object_name, char* code, int size) {
  if (code == nullptr || size < 1) return 0;
  code[0] = '\0';
  if (object_name == nullptr) return 0;
  const std::string_view name(object_name);
  if (name.size() < 2) return 0;
  // "DCP CENTRIF" yields "CP ", which loses its blank below; a shorter name yields what it has.
  std::string category(name.substr(1, 3));
  while (!category.empty() && category.back() == ' ') category.pop_back();
  if (category.empty() || category.front() == ' ') return 0;
  return pl::settings::CopyWholeToBuffer(category, code, size) ? 1 : 0;
}
