/*
 * Works on a card file that rests in scrambled form and keeps no decoded copy between calls: each
 * patch decodes, changes and encodes the whole deck anew. A header setter hands its change to
 * PatchHeaderCard, which applies it to the first card through PatchCards; clearing the W1 column
 * goes to PatchCards directly. Reading as text needs no temporary file and takes records straight
 * from the codec, whose open file is one for the whole process.
 */
#include "project/decks/specs_file.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/util/file_functions.h"
#include "platform/util/string_lib.h"
#include "project/core/text_tests.h"
#include "project/decks/scrtext.h"
#include "project/decks/temp_card_file.h"

namespace {


using pl::core::IsEmptyText;

// Decodes the handle's file into a temporary plain copy, lets `patch` change
// its cards (lines), and encodes it back. A file that does not decode is not
// re-encoded, so its cards are never replaced by an empty deck.
int PatchCards(SpecsFileHandle handle, const std::function<void(std::vector<std::string>&)>& patch) {
  if (handle == nullptr || ffile_exists(handle->Path()) == 0) return 0;
  const pl::facade::TempCardFile plain("PLFL");
  if (!plain.ok() || scrtext_decode_file(handle->Path(), plain.path()) != 0) return 0;
  pl::Result<std::string> text = pl::fs::ReadFile(plain.path());
  if (!text.ok()) return 0;
  // The last line break is taken off before the split, or it would yield an extra empty card, and
  // is remembered so that the deck ends as it did: "A\nB\n" and "A\nB" both give two cards.
  const bool ends_with_line_break = !text->empty() && text->back() == '\n';
  if (ends_with_line_break) text->pop_back();
  std::vector<std::string> cards;
  for (std::size_t start = 0;;) {
    const std::size_t end = text->find('\n', start);
    cards.push_back(text->substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  patch(cards);
  std::string patched;
  for (const std::string& card : cards) patched += card + '\n';
  // Needs at least one card: the split yields one even for an empty file, so a patch must not
  // remove them all.
  if (!ends_with_line_break) patched.pop_back();
  if (!pl::fs::AtomicWriteFile(plain.path(), patched).ok()) return 0;
  return scrtext_encode_file(plain.path(), handle->Path()) == 0 ? 1 : 0;
}

// `text` over a card from `column` (0-based) on; a card that ends before
// the field is filled with blanks up to it, so nothing reaches the next card.
void PutAt(std::string& card, std::size_t column, std::string_view text) {
  // The replacement below throws if the column lies past the card's end. A header of 20 characters
  // given an identifier at 74 grows to 80, blank from 20 to 73.
  if (card.size() < column + text.size()) card.resize(column + text.size(), ' ');
  card.replace(column, text.size(), text);
}

int PatchHeaderCard(SpecsFileHandle handle, const std::function<void(std::string&)>& patch) {
  return PatchCards(handle, [&patch](std::vector<std::string>& cards) {
    if (cards.empty()) cards.emplace_back();
    patch(cards.front());
  });
}

constexpr std::size_t kProjectIdColumn = 74;
constexpr std::size_t kProjectIdWidth = 6;

// The project identifier ends the header card.
void PutProjectId(std::string& header, std::string_view id) {
  PutAt(header, kProjectIdColumn, id.substr(0, kProjectIdWidth));
  // A full identifier ends the card at column 80 and drops what followed. An empty one changes no
  // identifier already there.
  if (id.size() >= kProjectIdWidth) header.resize(kProjectIdColumn + kProjectIdWidth);
}

}  // namespace

void specs_file_open(SpecsFileHandle* handle, const char* path) {
  if (handle != nullptr) *handle = new CplFile(path);
}

void specs_file_close(SpecsFileHandle* handle) {
  if (handle == nullptr) return;
  delete *handle;
  *handle = nullptr;
}

int specs_file_decode_to(SpecsFileHandle handle, const char* path) {
  if (handle == nullptr || IsEmptyText(path)) return 0;
  scrtext_decode_file(handle->Path(), path);
  return 1;
}

int specs_file_encode_from(SpecsFileHandle handle, const char* path) {
  if (handle == nullptr || IsEmptyText(path)) return 0;
  scrtext_encode_file(path, handle->Path());
  return 1;
}

// This also overwrites the identifier, so a call to specs_file_set_project_id has to come after it
// to last.
int specs_file_set_header_flags(SpecsFileHandle handle, int flag) {
  return PatchHeaderCard(handle, [flag](std::string& header) {
    PutAt(header, 37, flag != 0 ? "R" : " ");
    PutProjectId(header, "PROJID");
  });
}

int specs_file_set_project_id(SpecsFileHandle handle, const char* id) {
  // A null id counts as empty. The patch runs before this function returns, so it may hold the
  // text by reference.
  const std::string text = id != nullptr ? id : "";
  return PatchHeaderCard(handle, [&text](std::string& header) { PutProjectId(header, text); });
}

int specs_file_set_colour_flag(SpecsFileHandle handle, int flag) {
  return PatchHeaderCard(handle, [flag](std::string& header) { PutAt(header, 33, flag != 0 ? "Y" : "N"); });
}

int specs_file_clear_w1_column(SpecsFileHandle handle) {
  return PatchCards(handle, [](std::vector<std::string>& cards) {
    for (std::string& card : cards) {
      // A W1 card of nine characters or fewer has no column 10; it is passed over and the search
      // goes on.
      if (card.size() > 9 && card.compare(0, 2, "W1") == 0) {
        card[9] = ' ';
        return;
      }
    }
  });
}

char* specs_file_read_text(SpecsFileHandle handle) {
  if (handle == nullptr || ffile_exists(handle->Path()) == 0) return nullptr;
  if (scrtext_open_read(handle->Path()) != 0) return nullptr;
  std::string text;
  char record[kScrTextRecordSize];
  char line[kScrTextRecordSize];
  while (scrtext_read_record(record) == 0) {
    if (!text.empty()) text += '\n';
    text += scrtext_decode_record(record, line);
  }
  scrtext_close();
  return CplStringLib::Duplicate(text.c_str());
}
