// libFuzzer target: every operation of the text specification deck reader
// on any bytes as a deck file. The answers must keep to what the deck holds:
// no text longer than the deck (line feeds added to components aside), and
// counts that agree with the parts cut; a deck of bytes no text holds is
// refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/fs/temp.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/decks/cpl_text_specs_file.h"
#include "project/decks/flat_file_lines.h"

namespace {

const std::string& DeckPath() {
  // One file of unique name for the whole run, removed at exit.
  static const std::string path = [] {
    auto made = pl::fs::MakeTempFile("text_deck_fuzz");
    if (!made.ok()) std::abort();
    static std::string name = made->string();
    std::atexit([] { std::remove(name.c_str()); });
    return name;
  }();
  return path;
}

// The length of an answered text, released; 0 for null.
std::size_t Taken(char* text) {
  if (text == nullptr) return 0;
  const std::size_t length = std::strlen(text);
  CplStringLib::Free(text);
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(DeckPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  static const bool quiet = (pl::ui::SetTextSink(nullptr), true);
  (void)quiet;
  CplTextSpecsFile deck(DeckPath().c_str());
  // A deck holding bytes no text holds is refused: every answer is a failure.
  if (pl::flatfiles::NoTextIn(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (deck.GetNumAreas() != -1 || Taken(deck.GetAllCards()) != 0 || Taken(deck.GetCompCards(1, 1)) != 0) {
      std::abort();
    }
    return 0;
  }
  if (Taken(deck.GetAllCards()) > size) std::abort();
  if (Taken(deck.GetProjectCards()) > size) std::abort();
  if (Taken(deck.GetUOMCards()) > size) std::abort();
  const int areas = deck.GetNumAreas();
  if (areas < 0) std::abort();
  for (int area = 0; area <= areas + 1; ++area) {
    if (Taken(deck.GetAreaCards(area)) > size) std::abort();
    const int components = deck.GetNumComps(area);
    if (area >= 1 && area <= areas && components < 0) std::abort();
    for (int component = 0; component <= components + 1 && component < 64; ++component) {
      // Each line of a component gains at most one line feed.
      if (Taken(deck.GetCompCards(area, component)) > 2 * size + 1) std::abort();
    }
  }
  return 0;
}
