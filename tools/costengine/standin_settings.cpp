/*
 * Fills a settings structure from key=value lines over its defaults; lines without "=" and unknown
 * keys are passed over, and a repeated key takes its last value.
 */
#include "tools/costengine/standin_settings.h"

#include <fstream>
#include <string_view>

#include "platform/util/text_lines.h"

namespace pl::costengine {

StandinSettings ReadSettings(const std::filesystem::path& program_dir) {
  StandinSettings settings;
  std::ifstream in(program_dir / kSettingsFile);
  std::string line;
  while (pl::util::ReadTextLine(in, line)) {
    // The first "=" splits the line, so a value may hold more of them.
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view key = std::string_view(line).substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "fixture") settings.fixture = value;
    if (key == "mode") settings.mode = value;
    if (key == "file") settings.file = value;
    if (key == "value") settings.value = value;
  }
  return settings;
}

}  // namespace pl::costengine
