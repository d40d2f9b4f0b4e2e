/*
 * Takes path text apart by first bringing it to one normal form and then cutting that at its last
 * '/'. Extension and Stem cut the file name once more at a dot, and ReplaceExtension puts parent
 * and stem together again through Join. The case functions share one byte-by-byte folding, and
 * nothing here keeps state between calls.
 */
#include "platform/fs/path_text.h"

#include <algorithm>

namespace pl::fs {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

namespace {

// Whether the text is its own normal form: no '\\', no run of separators,
// no trailing separator but the root's.
bool IsNormal(std::string_view path) {
  if (path.size() > 1 && path.back() == '/') return false;
  if (path.find('\\') != std::string_view::npos) return false;
  return path.find("//") == std::string_view::npos;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
  // Most texts are normal already (the paths the system builds itself), and
  // are copied whole.
  if (IsNormal(path)) return std::string(path);
  std::string out;
  out.reserve(path.size());
  for (const char c : path) {
    if (IsSeparator(c)) {
      // A separator is added only after something else or at the very start, so "\\\\a" becomes
      // "/a" and an absolute path stays absolute.
      if (out.empty() || out.back() != '/') out.push_back('/');
    } else {
      out.push_back(c);
    }
  }
  // Runs are already collapsed, so one removal is enough; the size check spares the root.
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

bool HasDrivePrefix(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char letter = FoldAscii(path[0]);
  return letter >= 'a' && letter <= 'z';
}

std::string Join(std::string_view dir, std::string_view name) {
  if (dir.empty()) return NormalizeSeparators(name);
  if (name.empty()) return NormalizeSeparators(dir);
  std::string joined;
  joined.reserve(dir.size() + 1 + name.size());
  // The seam may now hold several separators: "/" and "case" give "//case", normalised to "/case".
  // A leading separator in `name` does not restart at the root: "a" and "/b" give "a/b".
  joined.append(dir).push_back('/');
  joined.append(name);
  return IsNormal(joined) ? joined : NormalizeSeparators(joined);
}

namespace {

// Index of the last separator of normalised text, or npos.
std::string::size_type LastSeparator(const std::string& normal) { return normal.rfind('/'); }

}  // namespace

std::string FileName(std::string_view path) {
  const std::string normal = NormalizeSeparators(path);
  if (normal == "/") return {};
  const auto slash = LastSeparator(normal);
  return slash == std::string::npos ? normal : normal.substr(slash + 1);
}

std::string ParentPath(std::string_view path) {
  const std::string normal = NormalizeSeparators(path);
  const auto slash = LastSeparator(normal);
  // The root is caught here, before the next line could name it its own parent.
  if (slash == std::string::npos || normal == "/") return {};
  if (slash == 0) return "/";
  return normal.substr(0, slash);
}

namespace {

// Position of the extension's dot in a file name, or npos.
std::string::size_type ExtensionDot(const std::string& name) {
  const auto dot = name.rfind('.');
  // A dot at index 0 covers ".hidden" and "."; the last dot of ".." is at index 1, so that name
  // needs its own check.
  if (dot == std::string::npos || dot == 0 || name == "..") return std::string::npos;
  return dot;
}

}  // namespace

std::string Extension(std::string_view path) {
  const std::string name = FileName(path);
  const auto dot = ExtensionDot(name);
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string Stem(std::string_view path) {
  const std::string name = FileName(path);
  // Without an extension the count is npos, which takes the whole name.
  return name.substr(0, ExtensionDot(name));
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  std::string result = Join(ParentPath(path), Stem(path));
  if (extension.empty()) return result;
  if (extension.front() != '.') result.push_back('.');
  result.append(extension);
  return result;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
  return folded;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes above 0x7F sort after ASCII whether or not char is signed.
    const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
    const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace pl::fs
