/*
 * Turns the bytes of an XML file into a pugixml tree and hands out light handles into it. Load
 * checks the file and its size and passes the bytes to Parse, which gives the tree to the
 * Document; Root then yields the first Node, from which the others are reached. A Node is a bare
 * pointer into that tree, so it must not be used after its Document is gone. Node lookups answer a
 * null node with null or empty results, so a chain of them needs no check between steps.
 */
#include "platform/xml/xml_document.h"

#include <pugixml.hpp>

#include "platform/fs/regular_file.h"

namespace pl::xml {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool IsTextNode(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Walks depth first, which keeps the pieces in document order: text "a", an element holding "b"
// and text "c" give "abc". Comments and instructions match neither branch and add nothing. The
// recursion goes as deep as the elements are nested.
void AppendDescendantText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (IsTextNode(child)) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      AppendDescendantText(child, out);
    }
  }
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  // Text of blanks alone, or none, ends here; going on would call substr with npos, which throws.
  if (first == std::string_view::npos) return {};
  // The result is a view into the caller's string. For a blank, "a b" and a line end, first is 1
  // and the last is 3, giving a length of 3.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string CutUtf8(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  // Reading text[end] is within bounds because the text is longer than max_bytes. For a two-byte
  // character cut to 1, the byte at 1 is a continuation, so end falls to 0 and nothing is kept.
  std::size_t end = max_bytes;
  // Step back over continuation bytes (10xxxxxx) to the start of the
  // character that does not fit whole.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

pugi::xml_node Node::Pugi() const { return pugi::xml_node(node_); }

std::string Node::Name() const { return node_ == nullptr ? std::string() : std::string(Pugi().name()); }

Node Node::Child(std::string_view name) const {
  if (node_ == nullptr) return Node();
  for (pugi::xml_node child = Pugi().first_child(); child; child = child.next_sibling()) {
    // The type is tested as well as the name, because pugixml gives processing instructions a name
    // too, and one could match.
    if (child.type() == pugi::node_element && name == child.name()) return Node(child.internal_object());
  }
  return Node();
}

std::vector<Node> Node::Children(std::string_view name) const {
  std::vector<Node> found;
  if (node_ == nullptr) return found;
  for (pugi::xml_node child = Pugi().first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && name == child.name()) found.push_back(Node(child.internal_object()));
  }
  return found;
}

std::vector<Node> Node::ElementChildren() const {
  std::vector<Node> found;
  if (node_ == nullptr) return found;
  for (pugi::xml_node child = Pugi().first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) found.push_back(Node(child.internal_object()));
  }
  return found;
}

Node Node::FirstElementChild() const {
  if (node_ == nullptr) return Node();
  for (pugi::xml_node child = Pugi().first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) return Node(child.internal_object());
  }
  return Node();
}

Node Node::LastElementChild() const {
  if (node_ == nullptr) return Node();
  for (pugi::xml_node child = Pugi().last_child(); child; child = child.previous_sibling()) {
    if (child.type() == pugi::node_element) return Node(child.internal_object());
  }
  return Node();
}

std::optional<std::string> Node::Attribute(std::string_view name, std::size_t max_bytes) const {
  if (node_ == nullptr) return std::nullopt;
  for (pugi::xml_attribute attribute = Pugi().first_attribute(); attribute; attribute = attribute.next_attribute()) {
    // An attribute that is present but empty gives an empty string, which callers can tell from
    // the absent one below.
    if (name == attribute.name()) return CutUtf8(attribute.value(), max_bytes);
  }
  return std::nullopt;
}

std::string Node::Text(std::size_t max_bytes) const {
  if (node_ == nullptr) return std::string();
  std::string text;
  AppendDescendantText(Pugi(), text);
  // Trimmed before the cut, so leading blanks do not use up the limit. The cut itself may leave a
  // blank at the end: "ab cd" cut to 3 gives "ab" and a space.
  return CutUtf8(Trimmed(text), max_bytes);
}

// Defined here because unique_ptr needs the complete pugi::xml_document, which the header only
// declares. A move hands over the pointer to the tree, so nodes taken earlier stay valid under the
// new owner.
Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Result<Document> Document::Load(std::string_view path) {
  // One byte more than allowed is asked for, so a file of 16777216 bytes passes while a longer one
  // shows itself in the size check below.
  auto bytes = fs::ReadRegularFile(path, kMaxFileSize + 1);
  if (!bytes.ok()) {
    // A missing file keeps its own status without a DomError detail, so callers can tell it from
    // one that exists but cannot be read.
    if (bytes.status().code() == StatusCode::kNotFound) return bytes.status();
    return Status::IoError("cannot read the XML file " + std::string(path))
        .WithDetail(static_cast<int>(DomError::kUnreadable));
  }
  if (bytes->size() > kMaxFileSize) {
    return Status::InvalidArgument("the XML file " + std::string(path) + " is too large")
        .WithDetail(static_cast<int>(DomError::kTooLarge));
  }
  return Parse(*bytes);
}

Document Document::Parse(std::string_view bytes) {
  Document document;
  // Load has checked this already; the test here serves callers that pass bytes directly.
  if (bytes.size() > kMaxFileSize) return document;
  auto parsed = std::make_unique<pugi::xml_document>();
  // The default options less DOCTYPE handling; pugixml never reads external
  // entities or DTDs, and leaves unknown entity references as text.
  const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
  // load_buffer copies the input, so the tree does not depend on `bytes` after this call.
  const pugi::xml_parse_result result = parsed->load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
  // pugixml keeps the part it read before an error; returning before the tree is handed over
  // discards that part, so a half-read file looks empty.
  if (!result) return document;
  document.doc_ = std::move(parsed);
  document.parsed_ = true;
  return document;
}

Node Document::Root() const {
  if (doc_ == nullptr) return Node();
  return Node(doc_->document_element().internal_object());
}

}  // namespace pl::xml
