// Inside the object tree: a text that an object owns, or none. The classes of
// the tree hand their texts out as `const char*`, null when not set; an empty
// text is a text.
#pragma once

#include <optional>
#include <string>

namespace pl::objecttree {

class OwnedText {
 public:
  OwnedText() = default;
  explicit OwnedText(const char* text) { Set(text); }

  // A copy of `text`; null clears.
  void Set(const char* text) {
    if (text == nullptr) {
      text_.reset();
    } else {
      text_ = text;
    }
  }
  void Clear() { text_.reset(); }
  const char* Get() const { return text_ ? text_->c_str() : nullptr; }
  bool IsSet() const { return text_.has_value(); }
  // Set and not empty.
  bool HasText() const { return text_ && !text_->empty(); }
  const std::string& str() const {
    static const std::string kEmpty;
    return text_ ? *text_ : kEmpty;
  }

 private:
  std::optional<std::string> text_;
};

}  // namespace pl::objecttree
