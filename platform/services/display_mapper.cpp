/*
 * Keeps a single process-wide map in memory from OpenCreate until Close. SetNodeData only alters
 * the memory copy and marks it changed; Store, Close or the next OpenCreate brings it to disk
 * through Write. Reading goes through Parse, which accepts a file whole or not at all. MapMutex
 * guards the map and ResolverMutex the fallback resolver, and the two are not held together.
 */
#include "platform/services/display_mapper.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/left_temporaries.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/settings/c_buffer.h"

namespace {

constexpr std::string_view kFileName = "DISPMAP.DAT";
// Parse skips this line only when it matches exactly. The "<TAB>" in it is plain text, not a tab,
// so a file with a differently worded header would fail as a line without a tab.
constexpr std::string_view kHeader = "# display-name map: node<TAB>display text\n";

struct OpenMap {
  std::string file;
  std::map<std::string, std::string> nodes;
  // Set by SetNodeData and cleared only by a successful write, so CloseLocked can skip the file
  // when nothing is pending.
  bool changed = false;
};

std::mutex& MapMutex() {
  static std::mutex mutex;
  return mutex;
}

std::mutex& ResolverMutex() {
  static std::mutex mutex;
  return mutex;
}

DisplayMapper::NodeResolver& Resolver() {
  static DisplayMapper::NodeResolver resolver;
  return resolver;
}

// Empty while no map is open. Callers hold MapMutex for as long as they use the reference.
std::optional<OpenMap>& Current() {
  static std::optional<OpenMap> map;
  return map;
}

// Tabs and newlines separate fields and lines in the file, so they may not appear raw in a name or
// text. The backslash is doubled so that a real backslash followed by "t" does not come back as a
// tab.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash at the very end has nothing to escape, which makes the text malformed.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

std::optional<std::map<std::string, std::string>> Parse(std::string_view text) {
  std::map<std::string, std::string> nodes;
  // Only the first line is a comment: node names may start with '#' ("#2#P-101").
  if (text.substr(0, kHeader.size()) == kHeader) text.remove_prefix(kHeader.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a final newline `end` is npos and substr takes the rest, so an unterminated last
    // line still counts.
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    auto name = Unescape(line.substr(0, tab));
    auto data = Unescape(line.substr(tab + 1));
    if (!name || !data || name->empty()) return std::nullopt;
    // When a name occurs twice, the later line wins.
    nodes[*name] = *data;
  }
  return nodes;
}

bool Write(OpenMap& map) {
  std::string text(kHeader);
  for (const auto& [name, data] : map.nodes) text += Escape(name) + "\t" + Escape(data) + "\n";
  if (!pl::fs::AtomicWriteFile(map.file, text).ok()) return false;
  map.changed = false;
  return true;
}

// Closes the open map, writing its changes; false (and still open) when they cannot be written.
bool CloseLocked() {
  std::optional<OpenMap>& map = Current();
  if (map && map->changed && !Write(*map)) return false;
  map.reset();
  return true;
}

}  // namespace

int DisplayMapper::OpenCreate(const char* directory) {
  if (directory == nullptr || *directory == '\0') return 0;
  std::lock_guard<std::mutex> guard(MapMutex());
  // The old map goes first: if its changes cannot be written it stays open and the new directory
  // is not tried. Once it is closed, a later failure here leaves no map open.
  if (!CloseLocked()) return 0;
  const auto resolved = pl::fs::ResolveExisting(directory);
  if (!resolved.ok() || !pl::fs::IsDirectory(resolved->string())) return 0;
  OpenMap map;
  map.file = pl::fs::Join(resolved->string(), kFileName);
  // The map's writes are this process's while the scenario is open here: a
  // temporary beside the file is what a killed one left.
  pl::IgnoreFailure(pl::fs::RemoveLeftTemporaries(map.file).status(), "a temporary left stays harmless");
  if (pl::fs::Exists(map.file)) {
    const auto text = pl::fs::ReadFile(map.file);
    if (!text.ok()) return 0;
    auto nodes = Parse(*text);
    if (!nodes) return 0;
    map.nodes = std::move(*nodes);
  } else if (!Write(map)) {
    return 0;
  }
  // Only a map that was fully parsed, or whose new file was written, becomes the open one.
  Current() = std::move(map);
  return 1;
}

int DisplayMapper::Store() {
  std::lock_guard<std::mutex> guard(MapMutex());
  // Writes even when nothing has changed, unlike Close.
  return Current() && Write(*Current()) ? 1 : 0;
}

int DisplayMapper::Close() {
  std::lock_guard<std::mutex> guard(MapMutex());
  return CloseLocked() ? 1 : 0;
}

int DisplayMapper::GetNodeData(const char* name, char* data, int size) {
  if (data == nullptr || size < 1) return 0;
  data[0] = '\0';
  if (name == nullptr) return 0;
  {
    std::lock_guard<std::mutex> guard(MapMutex());
    if (Current()) {
      const auto found = Current()->nodes.find(name);
      if (found != Current()->nodes.end()) {
        // Copied while the lock is held, since another thread could change or close the map
        // afterwards.
        pl::settings::CopyToBuffer(found->second, data, size);
        return 1;
      }
    }
  }
  // Asked outside the map's lock: a resolver may well read the map itself.
  NodeResolver resolver;
  {
    std::lock_guard<std::mutex> guard(ResolverMutex());
    // A copy is called, so neither lock is held during the call. A resolver already copied can
    // therefore still run after SetNodeResolver has replaced it.
    resolver = Resolver();
  }
  if (!resolver) return 0;
  const std::optional<std::string> text = resolver(name);
  if (!text) return 0;
  pl::settings::CopyToBuffer(*text, data, size);
  return 1;
}

void DisplayMapper::SetNodeResolver(NodeResolver resolver) {
  std::lock_guard<std::mutex> guard(ResolverMutex());
  Resolver() = std::move(resolver);
}

int DisplayMapper::SetNodeData(const char* name, const char* data) {
  if (name == nullptr || *name == '\0' || data == nullptr) return 0;
  std::lock_guard<std::mutex> guard(MapMutex());
  if (!Current()) return 0;
  // An empty text is stored as well, and then hides whatever the resolver would answer for this
  // node.
  Current()->nodes[name] = data;
  Current()->changed = true;
  return 1;
}
