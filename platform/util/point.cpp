#include "platform/util/point.h"

#include <charconv>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ReadInt(std::string_view text, int& out) {
  text = Trimmed(text);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

CplPoint::CplPoint(const char* text) {
  if (text == nullptr) return;
  std::string_view rest(text);
  int* const coordinates[] = {&m_x, &m_y, &m_z};
  for (int i = 0; i < 3; ++i) {
    const auto comma = i < 2 ? rest.find(',') : std::string_view::npos;
    if (i < 2 && comma == std::string_view::npos) return;
    if (!ReadInt(rest.substr(0, comma), *coordinates[i])) return;
    if (i < 2) rest.remove_prefix(comma + 1);
  }
  m_valid = true;
}

std::string CplPoint::Text() const {
  if (!m_valid) return {};
  return std::to_string(m_x) + "," + std::to_string(m_y) + "," + std::to_string(m_z);
}

int CplPoint::GetPoint(int* x, int* y, int* z) const {
  if (!m_valid || x == nullptr || y == nullptr) return 0;
  *x = m_x;
  *y = m_y;
  if (z != nullptr) *z = m_z;
  return 1;
}
