#include "platform/util/str_helpers.h"

#include <string>
#include <string_view>

#include "platform/lists/text_compare.h"

namespace {

std::string WithoutBlanks(const char* text) {
  std::string out;
  if (!text) return out;
  for (const char* p = text; *p; ++p) {
    if (!pl::lists::IsBlankChar(*p)) out += *p;
  }
  return out;
}

}  // namespace

int str_del_blanks(char* text) {
  if (!text) return 0;
  char* write = text;
  for (const char* read = text; *read; ++read) {
    if (!pl::lists::IsBlankChar(*read)) *write++ = *read;
  }
  *write = '\0';
  return static_cast<int>(write - text);
}

int str_is_blank(const char* text) { return !text || pl::lists::IsBlankText(text) ? 1 : 0; }

int stricmpwos(const char* a, const char* b) { return pl::lists::CompareNoCase(WithoutBlanks(a), WithoutBlanks(b)); }

int convert_todouble(const char* text, double* value) {
  if (!text || !value) return 1;
  const auto number = pl::lists::ParseNumber(text);
  if (!number) return 1;
  *value = *number;
  return 0;
}
