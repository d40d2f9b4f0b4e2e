/*
 * Converts a deck file into another file with one of three converters, chosen by the KIND
 * argument. The input and the output's directory are checked before a converter runs. Success is
 * then judged from the output file itself, by comparing its identity before and after the run.
 */
#include "tools/plhost/deck_convert_command.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/fs/regular_file.h"
#include "project/decks/convert/deck_converters.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kConvertCommand = "deck convert";

// The units field is both input and output: it starts as the option's value or the default, is
// handed to the zp and anovr converters, and is printed afterwards as they left it. This is why
// Convert takes the options as non-const.
struct ConvertOptions {
  std::string kind;
  std::string input;
  std::string output;
  std::string units = "I-P";
};

// The identity of the file at `path`, or 0 when there is none: the
// converters replace their output as a new file, or leave it alone.
std::uintmax_t FileIdentity(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<std::uintmax_t>(status.st_ino) : 0;
}

int Convert(ConvertOptions& options) {
  if (const auto why = pl::fs::WhyNotReadable(options.input)) return Fail(kConvertCommand, *why);
  std::error_code error;
  // A bare name such as "new.dat" has an empty parent path, which would fail the directory test,
  // so it is read as the current directory. The zp and anovr converters also receive this
  // directory.
  std::string directory = std::filesystem::path(options.output).parent_path().string();
  if (directory.empty()) directory = ".";
  if (!std::filesystem::is_directory(directory, error)) {
    return Fail(kConvertCommand, "the directory of " + options.output + " does not exist");
  }
  // Must be taken before the converter runs. With no earlier output it is 0, so any file found
  // afterwards counts as written. If the file was 812 before and is still 812 afterwards, it was
  // not replaced and the command fails.
  const std::uintmax_t before = FileIdentity(options.output);
  if (options.kind == "fix") {
    pl::decks::fixPL2import(options.input, options.output);
  } else if (options.kind == "zp") {
    pl::decks::convertZPtoT(options.input, options.output, options.units, directory);
  } else {
    // Only "anovr" can arrive here, since the parser admits no kinds but the three.
    pl::decks::convertANOVR(options.input, options.output, options.units, directory);
  }
  const std::uintmax_t after = FileIdentity(options.output);
  if (after == 0 || after == before)
    return Fail(kConvertCommand, "the deck " + options.output + " could not be written");
  // The fix converter takes no units, so there are none to report for it.
  if (options.kind != "fix") std::printf("units: %s\n", options.units.c_str());
  return 0;
}

}  // namespace

void AddDeckConvertCommand(CLI::App& deck_group, Action& chosen) {
  const auto options = std::make_shared<ConvertOptions>();
  CLI::App& convert = AddCommand(deck_group, "convert", "convert a deck of an older layout or build", chosen,
                                 [options] { return Convert(*options); });
  convert.add_option("KIND", options->kind, "zp, anovr or fix")
      ->required()
      ->check(CLI::IsMember({"zp", "anovr", "fix"}))
      ->type_name("");
  convert.add_option("IN", options->input, "the deck to convert")
      ->required()
      ->type_name("FILE")
      ->transform(CallersPath());
  convert.add_option("OUT", options->output, "the converted deck")
      ->required()
      ->type_name("FILE")
      ->transform(CallersPath());
  convert.add_option("--units", options->units, "the deck's units until its header says (default I-P)")
      ->check(CLI::IsMember({"I-P", "METRIC"}))
      ->type_name("I-P|METRIC");
}

}  // namespace plhost
