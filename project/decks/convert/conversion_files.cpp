/*
 * Carries one deck conversion from its opened files to the finished ones. OpenConversion reads and
 * checks the input, opens the output and hands both over; the caller then builds the deck and
 * fills its SideFile objects, and FinishConversion writes the deck first and the side files after
 * it. New content is held in memory until those commits, so a refusal on the way leaves the old
 * files in place.
 */
#include "project/decks/convert/conversion_files.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/fs/output_file.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/resolve.h"
#include "platform/ui/text_output.h"
#include "project/decks/flat_file_lines.h"

namespace pl::decks {

SideFile::SideFile(std::string_view directory, std::string_view name) : path_(pl::fs::Join(directory, name)) {}

bool SideFile::Open() {
  if (writer_) return true;
  // One refusal holds for the life of the object, so the cards of a run are not split between the
  // deck and a side file that became available halfway.
  if (refused_) return false;
  // A directory or other non-file of the name cannot take the cards.
  const auto existing = pl::fs::ResolveExistingEntry(path_);
  if (existing.ok() && existing.value().type != std::filesystem::file_type::regular) {
    refused_ = true;
    return false;
  }
  auto writer = pl::fs::OpenOutputFile(path_);
  if (!writer.ok()) {
    refused_ = true;
    return false;
  }
  writer_.emplace(std::move(writer).value());
  return true;
}

Status SideFile::Commit() {
  if (!writer_) return Status::Ok();
  // The text is written in one piece, and a failed write returns before the commit, so a partial
  // text is not put in place of the old file.
  if (Status written = writer_->Write(content_); !written.ok()) return written;
  return writer_->Commit();
}

namespace {

// The first line that can be no card of the deck language, said with its
// number; a blank line is none. A line longer than a card goes on in the
// cards after its first, which carry no code.
std::optional<std::string> LineOfNoCard(const std::vector<std::string>& cards, const std::vector<std::size_t>& lines) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Cards cut from one line share its number: a line of 700 characters at 320 columns gives
    // three cards, and just the first is tested for a code.
    if (i > 0 && lines[i] == lines[i - 1]) continue;
    const std::string& card = cards[i];
    const char first = card.front();
    if (IsCardCodeLetter(first)) continue;
    if (first == ' ' && card.find_first_not_of(' ') == std::string::npos) continue;
    const std::string where = "line " + std::to_string(lines[i]) + ": ";
    if (first == ' ') return where + "a blank stands in column 1 before its text, where a card has its code";
    return where + "no card begins with \"" + std::string(1, first) + "\", so the line is no card of the deck language";
  }
  return std::nullopt;
}

}  // namespace

void RefuseDeck(std::string_view input, std::string_view why) {
  pl::ui::WriteText("the deck " + std::string(input) + " is refused: " + std::string(why) + "\n");
}

std::optional<ConversionFiles> OpenConversion(std::string_view input, std::string_view output, KnownCard known,
                                              int columns) {
  auto bytes = pl::fs::ReadRegularFile(input);
  if (!bytes.ok()) return std::nullopt;
  const auto refuse = [input](std::string_view why) {
    RefuseDeck(input, why);
    return std::nullopt;
  };
  if (const auto damage = pl::flatfiles::DeckTextFault(bytes.value())) return refuse(*damage);
  auto writer = pl::fs::OpenOutputFile(output);
  if (!writer.ok()) {
    pl::ui::WriteText(writer.status().message() + "\n");
    return std::nullopt;
  }
  // A writer dropped uncommitted leaves no output behind.
  std::vector<std::size_t> lines;
  std::vector<std::string> cards = SplitDeck(bytes.value(), columns, &lines);
  if (const auto no_card = LineOfNoCard(cards, lines)) return refuse(*no_card);
  ConversionFiles files{std::move(cards), std::move(lines), std::move(writer).value()};
  // none_of is also true for a list without cards, so an empty deck is refused here.
  if (std::none_of(files.cards.begin(), files.cards.end(), known)) {
    return refuse("it holds no card this conversion takes");
  }
  return files;
}

// Not the same set as IsCardCodeLetter: F, H, O and V pass here, while the bar does not.
bool BeginsWithCardCode(std::string_view card) {
  const char first = card.empty() ? ' ' : card.front();
  return (first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9');
}

void FinishConversion(ConversionFiles& files, std::string_view deck, std::initializer_list<SideFile*> side_files) {
  // A failed write skips the commit, and either failure returns before the side files, so they do
  // not run ahead of the deck.
  if (!files.output.Write(deck).ok() || !files.output.Commit().ok()) return;
  for (SideFile* side_file : side_files) {
    pl::IgnoreFailure(side_file->Commit(), "a side file that cannot be written keeps its old content");
  }
}

}  // namespace pl::decks
