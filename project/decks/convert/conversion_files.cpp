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
  if (Status written = writer_->Write(content_); !written.ok()) return written;
  return writer_->Commit();
}

std::optional<ConversionFiles> OpenConversion(std::string_view input, std::string_view output, KnownCard known,
                                              int columns) {
  auto bytes = pl::fs::ReadRegularFile(input);
  if (!bytes.ok()) return std::nullopt;
  const auto refuse = [input](std::string_view why) {
    pl::ui::WriteText("the deck " + std::string(input) + " is refused: " + std::string(why) + "\n");
    return std::nullopt;
  };
  if (const auto damage = pl::flatfiles::DeckTextFault(bytes.value())) return refuse(*damage);
  auto writer = pl::fs::OpenOutputFile(output);
  if (!writer.ok()) {
    pl::ui::WriteText(writer.status().message() + "\n");
    return std::nullopt;
  }
  // A writer dropped uncommitted leaves no output behind.
  ConversionFiles files{SplitDeck(bytes.value(), columns), std::move(writer).value()};
  if (std::none_of(files.cards.begin(), files.cards.end(), known)) {
    return refuse("it holds no card this conversion takes");
  }
  return files;
}

bool BeginsWithCardCode(std::string_view card) {
  const char first = card.empty() ? ' ' : card.front();
  return (first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9');
}

void FinishConversion(ConversionFiles& files, std::string_view deck, std::initializer_list<SideFile*> side_files) {
  if (!files.output.Write(deck).ok() || !files.output.Commit().ok()) return;
  for (SideFile* side_file : side_files) {
    pl::IgnoreFailure(side_file->Commit(), "a side file that cannot be written keeps its old content");
  }
}

}  // namespace pl::decks
