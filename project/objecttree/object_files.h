// Inside the object tree: names of relation, link and connection files as the
// tree's classes write them into callers' buffers, and the numbers of the
// relations store as texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pl::objecttree {

// The size of the file-name buffers that GetRF, GetLF and GetCF fill.
inline constexpr std::size_t kFileNameSize = 512;

// Copies `text` into a GetRF/GetLF/GetCF buffer; false (and an empty text)
// when it does not fit or there is no buffer.
bool PutFileName(std::string_view text, char* out);

// What a GetRF-style call names: nothing when it answers 0 or names nothing.
template <typename Getter>
std::optional<std::string> NamedFile(Getter&& get) {
  char file[kFileNameSize] = {};
  if (get(file) == 0 || file[0] == '\0') return std::nullopt;
  return std::string(file);
}

// The file name `name_of` gives (GetProcessRF, GetProcessCF, ...) copied into
// a GetRF-style buffer, led by `dir` unless `dir` is empty; 0 without a buffer
// or a name, or when it does not fit.
int PutNamedFile(int (*name_of)(char*), std::string_view dir, char* out);

// `dir` and `name` joined by one backslash; `name` alone without a directory.
std::string JoinDir(std::string_view dir, std::string_view name);

// A file named without a directory taken in `dir` (the directory of the
// object that names it: the files of one scenario lie side by side); a name
// with a directory as it is.
std::string BesideThis(std::string_view dir, std::string_view file);

// A relation, link or connection number as the store keeps it ("%ld").
std::string NumberText(unsigned long number);

// A leading decimal number of a text as atol reads it (0 when none).
long LeadingNumber(std::string_view text);

// No text: null or empty.
inline bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// A text the tree's classes hand out as `const char*`; empty for null.
inline std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace pl::objecttree
