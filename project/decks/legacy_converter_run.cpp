/*
 * Runs an external converter that turns a card file into a deck, and answers Ok only when the deck
 * it leaves holds the expected header cards. The steps go in a fixed order: clear the old deck,
 * find the program under the registered installation directory, run it with a time limit, check
 * its exit, then read the deck. The first step to fail ends the run with its status.
 */
#include "project/decks/legacy_converter_run.h"

#include <chrono>
#include <sstream>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/process/launch.h"
#include "platform/settings/registry.h"
#include "platform/util/text_lines.h"

namespace pl::decks {
namespace {

constexpr const char* kConverterName = "Trisolm.exe";
// A conversion reads and writes one deck; a program still running after this
// long is stuck, and the import must not wait for it forever.
constexpr std::chrono::minutes kConverterTimeout{2};

Result<std::string> ConverterProgram() {
  char dir[260] = {};
  if (OVRRegGetInstallDir("SourceDir", dir, sizeof dir) == 0 || dir[0] == '\0') {
    return Status::NotFound("no installation directory \"SourceDir\" for the deck converter");
  }
  const std::string program = pl::fs::Join(dir, kConverterName);
  if (!pl::fs::Exists(program)) return Status::NotFound("the deck converter " + program + " is not installed");
  return program;
}

// rfind from position 0 tests the prefix only, so "T 1 PROJECT" counts and " T 1" does not. The
// two cards may come in either order, and reading stops once both are seen.
bool HoldsHeaderCards(const std::string& deck) {
  auto text = pl::fs::ReadFile(deck);
  if (!text.ok()) return false;
  std::istringstream in(std::move(*text));
  bool t1 = false;
  bool t2 = false;
  for (std::string card; pl::util::ReadTextLine(in, card) && !(t1 && t2);) {
    t1 = t1 || card.rfind("T 1", 0) == 0;
    t2 = t2 || card.rfind("T 2", 0) == 0;
  }
  return t1 && t2;
}

}  // namespace

Status RunDeckConverter(const std::string& card_file, const std::string& deck) {
  // A deck left from an earlier run would pass the header check below even if the converter wrote
  // nothing. It is gone even when the program is then not found.
  if (pl::fs::Exists(deck)) {
    if (Status removed = pl::fs::RemoveFile(deck); !removed.ok()) return removed;
  }
  auto program = ConverterProgram();
  if (!program.ok()) return program.status();
  pl::process::LaunchRequest request;
  request.program = *program;
  request.arguments = {kConverterPassPhrase, card_file, deck};
  request.timeout = kConverterTimeout;
  auto outcome = pl::process::Launch(request);
  if (!outcome.ok()) return outcome.status();
  if (!outcome->Succeeded()) {
    return Status::IoError("the deck converter failed on " + card_file + " (exit code " +
                           std::to_string(outcome->exit_code) + ")");
  }
  if (!HoldsHeaderCards(deck)) return Status::IoError("the deck converter left no deck with \"T 1\" and \"T 2\"");
  return Status::Ok();
}

}  // namespace pl::decks
