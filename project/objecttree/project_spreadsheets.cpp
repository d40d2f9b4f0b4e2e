// The project accessor's report workbooks: refreshed by the property library
// from the installation's report reference file, and the summary file
// "YPROJID" of an evaluation stamped with this scenario's names and archive
// directory.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/proplib/proplib.h"
#include "platform/util/app_files.h"
#include "project/core/buffers.h"
#include "project/core/scenario_dirs.h"
#include "project/objecttree/cpl_project.h"

namespace {

constexpr int kReferenceFileSize = 256;
constexpr const char* kSummaryFile = "YPROJID";
// Lines of the summary file are read in pieces of at most this many
// characters.
constexpr std::size_t kSummaryReadLength = 254;

// The summary line with `value` in the field after `label`: the line up to
// two characters past the label, the value, then the rest of the line from
// the first '|' after that point (all the rest when there is none).
std::string WithField(std::string_view line, std::size_t label_at, std::size_t label_length,
                      std::string_view value) {
  const std::size_t cut = std::min(line.size(), label_at + label_length + 2);
  const std::size_t bar = line.find('|', cut);
  std::string changed(line.substr(0, cut));
  changed += value;
  changed += line.substr(bar != std::string_view::npos ? bar : cut);
  return changed;
}

}  // namespace

int CplProject::ExportSpreadsheets(int /*unused*/) {
  char reference[kReferenceFileSize] = {};
  if (IsValid() == 0 || CplAppFiles::GetPLSRefFile(reference, sizeof reference) == 0) return 0;
  plsupd_update_pls_Files(reference, 0, 0);
  return 1;
}

int CplProject::ExportSumSpreadsheet() {
  char reference[kReferenceFileSize] = {};
  if (IsValid() == 0 || CplAppFiles::GetPLSRefFile(reference, sizeof reference) == 0) return 0;
  plsupd_update_pls_Files(reference, 0, 1);

  const std::string summary = ScenarioFile(kSummaryFile);
  const std::string copy = summary + ".tmp";
  if (!pl::fs::CopyFile(summary, copy).ok()) return 0;

  char archive_dir[pl::facade::kPathBufferSize] = {};
  std::string scenario = ScenarioName() != nullptr ? ScenarioName() : "";
  pl::facade::GetProjectDir(ProjectName(), archive_dir, 0, scenario.data(), 1);
  const struct {
    const char* label;
    std::string value;
  } fields[] = {{"Project Name", ProjectName() != nullptr ? ProjectName() : ""},
                {"Scenario Name", scenario},
                {"Project Directory", archive_dir}};
  // The summary is rewritten whole or not at all.
  const auto text = pl::fs::ReadFile(copy);
  if (text.ok()) {
    std::string rewritten;
    std::string_view rest = *text;
    while (!rest.empty()) {
      const std::size_t line_end = rest.find('\n');
      const std::size_t length =
          std::min(line_end != std::string_view::npos ? line_end + 1 : rest.size(), kSummaryReadLength);
      std::string line(rest.substr(0, length));
      rest.remove_prefix(length);
      for (const auto& field : fields) {
        const std::size_t at = line.find(field.label);
        if (at == std::string::npos) continue;
        line = WithField(line, at, std::strlen(field.label), field.value);
        break;
      }
      rewritten += line;
    }
    pl::IgnoreFailure(pl::fs::AtomicWriteFile(summary, rewritten), "the summary keeps its old text");
  }
  pl::IgnoreFailure(pl::fs::RemoveFile(copy), "removes a temporary copy");
  return 1;
}
