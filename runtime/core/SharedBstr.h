// A BSTR shared by several owners and freed with the last of them. Holders
// never change the text they share: giving a holder other text replaces its
// share. An empty holder stands for the null BSTR.
#pragma once

#include <memory>
#include <utility>

#include "platform/com/bstr.h"

namespace pl::runtime {

class SharedBstr {
 public:
  SharedBstr() = default;

  // Takes ownership of `text`; a null `text` gives the empty holder.
  static SharedBstr Adopt(BSTR text) {
    SharedBstr shared;
    if (text != nullptr) {
      shared.text_ = std::make_shared<const pl::com::UniqueBstr>(pl::com::UniqueBstr::Adopt(text));
    }
    return shared;
  }

  // Shares `text`, which lives as long as the process and is never freed
  // through a holder; holding it allocates nothing.
  static SharedBstr Permanent(const pl::com::UniqueBstr& text) {
    SharedBstr shared;
    shared.text_ = std::shared_ptr<const pl::com::UniqueBstr>(std::shared_ptr<void>(), &text);
    return shared;
  }

  BSTR Get() const { return text_ ? text_->Get() : nullptr; }
  void Reset() { text_.reset(); }

 private:
  std::shared_ptr<const pl::com::UniqueBstr> text_;
};

}  // namespace pl::runtime
