// A read-only XML document for the installation's map files and the
// exchanger-design program's result files, over pugixml.
//
// Loading is synchronous and never validates: no DTD is read (a DOCTYPE is
// skipped), no entity but the five predefined ones and character references
// is expanded, and nothing is fetched from the network or another file. A
// file larger than kMaxFileSize is refused. UTF-8 and UTF-16 input (told by
// its byte order mark or declaration) is read; every text handed out is UTF-8.
// A file that does not parse gives an empty document (Root() is null), not an
// error: only a file that cannot be read at all fails the load.
//
// Nodes are element handles that live as long as their document. Lookups go
// by exact element and attribute names along the child axis only; there are
// no queries. Whitespace text, comments and processing instructions are never
// counted among children. Texts handed out are cut to kMaxTextBytes (callers
// may ask for less) without splitting a character.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace pl::xml {

// The answers of a failed document call, as negative numbers the readers
// of the map and result files pass on to their callers.
enum class DomError : int {
  kUnreadable = -1,  // the file exists but cannot be read
  kTooLarge = -2,    // the file is larger than kMaxFileSize
};

inline constexpr std::size_t kMaxFileSize = 16u << 20;
inline constexpr std::size_t kMaxTextBytes = 255;

// `text` cut to at most `max_bytes` bytes, ending on a whole UTF-8 character.
std::string CutUtf8(std::string_view text, std::size_t max_bytes);

class Node {
 public:
  Node() = default;

  explicit operator bool() const { return node_ != nullptr; }
  std::string Name() const;

  // The first child element of this name; null when none.
  Node Child(std::string_view name) const;
  // Every child element of this name, in document order.
  std::vector<Node> Children(std::string_view name) const;
  // Every child element, in document order.
  std::vector<Node> ElementChildren() const;
  Node FirstElementChild() const;
  Node LastElementChild() const;

  // The attribute's value; nothing when the element has no such attribute.
  std::optional<std::string> Attribute(std::string_view name, std::size_t max_bytes = kMaxTextBytes) const;
  // The text of every descendant text and CDATA node joined in document
  // order, blanks and line ends at both ends trimmed; empty for a null node.
  std::string Text(std::size_t max_bytes = kMaxTextBytes) const;

 private:
  friend class Document;
  explicit Node(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node Pugi() const;

  pugi::xml_node_struct* node_ = nullptr;
};

class Document {
 public:
  // An empty document.
  Document();
  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  // Reads and parses the file at `path` (resolved as platform/fs resolves
  // paths). NotFound when there is no such file; a failure with the detail
  // of a DomError when it cannot be read or is too large. A file that does
  // not parse loads as an empty document.
  static Result<Document> Load(std::string_view path);
  // Parses `bytes` as a file's content; an empty document when they do not
  // parse or are larger than kMaxFileSize.
  static Document Parse(std::string_view bytes);

  // Whether the content parsed.
  bool Parsed() const { return parsed_; }
  // The document element; null for an empty document.
  Node Root() const;

 private:
  std::unique_ptr<pugi::xml_document> doc_;
  bool parsed_ = false;
};

}  // namespace pl::xml
