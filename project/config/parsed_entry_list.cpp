#include "project/config/parsed_entry_list.h"

#include <utility>

namespace pl::config {
namespace {

constexpr std::string_view kNameValueDelimiter = "#@!@#";
constexpr std::string_view kPairDelimiter = "#$!$#";

// Whether `text` ends in the beginning of a delimiter: a delimiter appended
// to it could then be found earlier, inside the old text, and read it apart
// differently. The escaping of entry lists never leaves such an end; a text
// written by others might.
bool EndsInPartOfDelimiter(std::string_view text) {
  for (const std::string_view delimiter : {kNameValueDelimiter, kPairDelimiter}) {
    for (std::size_t length = 1; length < delimiter.size(); ++length) {
      if (text.ends_with(delimiter.substr(0, length))) return true;
    }
  }
  return false;
}

}  // namespace

CplStrListPair EntryListPairs() {
  CplStrListPair pairs;
  pairs.SetDelimiters(kNameValueDelimiter.data(), kPairDelimiter.data());
  return pairs;
}

const CplStrListPair& ParsedEntryList::Of(const std::string& stored) {
  if (known_ && text_ == stored) return pairs_;
  CplStrListPair pairs = EntryListPairs();
  pairs.AddTextBlob(stored.c_str());
  Replace(stored, std::move(pairs));
  return pairs_;
}

void ParsedEntryList::Replace(std::string text, CplStrListPair pairs) {
  text_ = std::move(text);
  pairs_ = std::move(pairs);
  known_ = true;
}

void ParsedEntryList::Append(std::string_view tail, const char* slot, const char* name) {
  if (!known_ || text_.empty() || EndsInPartOfDelimiter(text_)) {
    Forget();
    return;
  }
  text_ += tail;
  pairs_.SetValue(slot, name);
}

void ParsedEntryList::Forget() {
  known_ = false;
  text_.clear();
  text_.shrink_to_fit();
  pairs_ = EntryListPairs();
}

}  // namespace pl::config
