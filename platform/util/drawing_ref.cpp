#include "platform/util/drawing_ref.h"

#include <string>
#include <string_view>

#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/util/app_files.h"

namespace {

constexpr std::string_view kDefaultLibrary = "REFCOMP";

struct Reference {
  std::string library;
  std::string symbol;
};

bool Split(const char* text, Reference& out) {
  if (text == nullptr || *text == '\0') return false;
  const std::string_view reference(text);
  const auto colon = reference.find(':');
  out.library = colon == std::string_view::npos ? std::string(kDefaultLibrary) : std::string(reference.substr(0, colon));
  out.symbol = colon == std::string_view::npos ? std::string(reference) : std::string(reference.substr(colon + 1));
  return !out.symbol.empty() && pl::fs::IsValidName(out.library);
}

int Give(std::string_view text, char* out, int size) {
  if (out == nullptr || size <= 0) return 0;
  if (pl::objstore::CopyText(text, out, static_cast<std::size_t>(size))) return 1;
  out[0] = '\0';
  return 0;
}

}  // namespace

int CplDrawingRef::GetRefCompFile(const char* reference, char* file, int size) {
  Reference parts;
  char dir[CplAppFiles::kPathSize];
  if (!Split(reference, parts) || !CplAppFiles::GetTemplatesDir(dir, sizeof dir)) return Give("", file, size) * 0;
  return Give(pl::fs::Join(dir, parts.library), file, size);
}

int CplDrawingRef::GetRefCompObjectName(const char* reference, char* object, int size) {
  Reference parts;
  if (!Split(reference, parts)) return Give("", object, size) * 0;
  return Give(parts.symbol, object, size);
}
