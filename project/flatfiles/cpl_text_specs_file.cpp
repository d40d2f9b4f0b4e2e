/*
 * Reads a deck anew on each call, splits its text into cards and joins those of the project part
 * into one new string. Remark cards are held back until the next card shows whether they belong to
 * the project part.
 */
#include "project/flatfiles/cpl_text_specs_file.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/files.h"
#include "platform/util/string_lib.h"

namespace {

constexpr std::size_t kCardPieceLength = 329;

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// "GP" needs both letters: a card that begins with "G" and another letter stays in the project
// part.
bool EndsProjectPart(std::string_view card) {
  return StartsWith(card, "Q") || StartsWith(card, "U") || StartsWith(card, "GP");
}

// The cards of a deck's text: its lines, long ones cut into pieces.
std::vector<std::string> Cards(const std::string& text) {
  std::vector<std::string> cards;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The cutting loop below makes no piece of an empty line, so the blank card is added here.
    if (line.empty()) {
      cards.emplace_back();
      continue;
    }
    // A line of 700 characters gives pieces of 329, 329 and 42, each then tested as a card of its
    // own.
    for (std::size_t at = 0; at < line.size(); at += kCardPieceLength) cards.push_back(line.substr(at, kCardPieceLength));
  }
  return cards;
}

}  // namespace

CplTextSpecsFile::CplTextSpecsFile(const char* file) {
  if (file != nullptr) m_file = file;
}

CplTextSpecsFile::~CplTextSpecsFile() = default;

char* CplTextSpecsFile::GetProjectCards() {
  if (!m_file) return nullptr;
  const auto text = pl::fs::ReadFile(*m_file);
  if (!text.ok()) return nullptr;
  std::string part;
  std::vector<std::string> remarks;
  const auto append = [&part](const std::string& card) {
    if (!part.empty()) part += '\n';
    part += card;
  };
  for (const std::string& card : Cards(*text)) {
    if (EndsProjectPart(card)) break;
    if (StartsWith(card, "R")) {
      remarks.push_back(card);
      continue;
    }
    // Cards "A", "R1", "B", "R2", "Q" give "A", "R1", "B": R1 is released by B, while R2 is still
    // held when Q ends the loop.
    for (const std::string& remark : remarks) append(remark);
    remarks.clear();
    append(card);
  }
  return CplStringLib::Duplicate(part.c_str());
}
