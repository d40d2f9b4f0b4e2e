#include "project/decks/text_deck_source.h"

#include <fcntl.h>

#include <cstdint>
#include <utility>

#include "platform/fs/fd_io.h"
#include "platform/fs/files.h"
#include "platform/fs/regular_file.h"
#include "platform/ui/text_output.h"
#include "platform/util/text_lines.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/text_deck_reader.h"

namespace pl::flatfiles {
namespace {

// Everything from the descriptor's position to the end of the file, whose
// size is expected to be `expected_size`.
std::string ReadToEnd(int fd, std::size_t expected_size) {
  constexpr std::size_t kChunk = 64 * 1024;
  std::string text = fs::ReadUpTo(fd, expected_size);
  if (text.size() < expected_size) return text;
  for (;;) {
    const std::string chunk = fs::ReadUpTo(fd, kChunk);
    text += chunk;
    if (chunk.size() < kChunk) return text;
  }
}

}  // namespace

TextDeckIndex::TextDeckIndex(std::string text)
    : text_(std::move(text)),
      cards_(text_, kCardLength),
      long_cards_(cards_.longest_line() > kCardLength
                      ? std::optional<TextDeckLines>(std::in_place, text_, kComponentCardLength)
                      : std::nullopt) {}

int TextDeckIndex::AreaCount() {
  if (!areas_for_counting_) areas_for_counting_ = AreasForCounting(cards_);
  return static_cast<int>(areas_for_counting_->size());
}

int TextDeckIndex::ComponentCount(int area) {
  if (area < 1 || area > AreaCount()) return 0;
  const auto found = component_counts_.find(area);
  if (found != component_counts_.end()) return found->second;
  const int count = CountComponents(cards_, (*areas_for_counting_)[area - 1]);
  component_counts_.emplace(area, count);
  return count;
}

const std::vector<std::size_t>& TextDeckIndex::ComponentStarts(int area) {
  static const std::vector<std::size_t> kNone;
  if (!areas_for_cutting_) areas_for_cutting_ = AreasForCutting(component_cards());
  if (area < 1 || static_cast<std::size_t>(area) > areas_for_cutting_->size()) return kNone;
  const auto found = component_starts_.find(area);
  if (found != component_starts_.end()) return found->second;
  return component_starts_
      .emplace(area, pl::flatfiles::ComponentStarts(component_cards(), (*areas_for_cutting_)[area - 1]))
      .first->second;
}

void TextDeckSource::Report(const std::string& reason) {
  std::string report = "Deck " + file_name_ + ", " + reason + ". The deck is not read.\n";
  if (report != reported_) pl::ui::WriteText(report);
  reported_ = std::move(report);
}

TextDeckSource::TextDeckSource(std::string file_name, bool once) : file_name_(std::move(file_name)), once_(once) {}

TextDeckSource::~TextDeckSource() = default;

bool TextDeckSource::StillCurrent() {
  if (!version_) return false;
  // A relative name means another file as soon as the directory changes.
  if (directory_) {
    const auto directory = fs::CurrentDirectory();
    if (!directory.ok() || *directory != *directory_) return false;
  }
  return version_->IsCurrent(resolved_.string());
}

TextDeckIndex* TextDeckSource::Current() {
  if (once_ && read_) return index_.get();
  if (StillCurrent()) return index_.get();
  index_.reset();
  version_.reset();
  auto file = fs::RegularFile::Open(file_name_, O_RDONLY);
  read_ = true;
  if (!file.ok()) {
    // A deck not there reads as no deck, as it always has; anything else
    // there (a pipe, a directory, a link) is said once with its reason.
    if (file.status().code() != StatusCode::kNotFound) Report(file.status().message());
    return nullptr;
  }
  // The stamp is taken before the text: a change while reading shows as a
  // new stamp at the next call.
  const std::optional<fs::FileStamp> stamp = fs::StampOfOpenFile(file->fd());
  const bool settled = stamp && fs::IsSettled(*stamp);
  // Cards are placed by 32-bit offsets.
  if (stamp && stamp->size >= static_cast<std::int64_t>(UINT32_MAX)) return nullptr;
  const std::size_t size = stamp ? static_cast<std::size_t>(stamp->size) : 0;
  resolved_ = file->path();
  directory_.reset();
  bool known = stamp.has_value();
  if (resolved_.is_relative()) {
    auto now = fs::CurrentDirectory();
    if (now.ok()) {
      directory_ = std::move(*now);
    } else {
      known = false;
    }
  }
  std::string read = ReadToEnd(file->fd(), size);
  // A deck read once is never compared with the file again.
  if (known && !once_) version_.emplace(*stamp, settled, read);
  std::string text = pl::util::WithLineFeeds(std::move(read));
  if (const auto damage = NoTextIn(text)) {
    Report(*damage);
    return nullptr;
  }
  reported_.clear();
  index_ = std::make_unique<TextDeckIndex>(std::move(text));
  return index_.get();
}

}  // namespace pl::flatfiles
