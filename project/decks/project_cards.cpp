// A scenario's project card file read as text, and the export of a card
// file into another specification format.
#include "project/decks/project_cards.h"

#include <string>

#include "platform/fs/output_file.h"
#include "platform/ui/text_output.h"
#include "platform/util/app_files.h"
#include "project/core/buffers.h"
#include "project/core/project_dirs.h"
#include "project/core/text_tests.h"
#include "project/decks/ips_export.h"
#include "project/decks/scrtext.h"
#include "project/decks/specs_file.h"
#include "project/decks/temp_card_file.h"

namespace {

using pl::core::IsEmptyText;

const char* ExportSwitch(PL_SPECS_TYPE type) {
  switch (type) {
    case 0:
      return "-cst";
    case 2:
      return "-q";
    case 3:
      return "-qjx";
    default:
      return "-pl2";
  }
}

// 1 when the output was written; else 0, its reason told.
int Exported(const pl::Status& written) {
  if (written.ok()) return 1;
  pl::ui::WriteText(written.message() + "\n");
  return 0;
}

}  // namespace

char* pl::decks::GetProjectCards(const char* project, const char* scenario) {
  if (IsEmptyText(project)) return nullptr;
  // The scenario's directory as the facade gives it: a path that would not
  // fit its caller buffer is refused.
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  char name[pl::facade::kPathBufferSize] = {};
  if (!dir.ok() || dir->size() >= pl::facade::kPathBufferSize ||
      CplAppFiles::GetStdTextFile(name, sizeof name) == 0) {
    return nullptr;
  }
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, pl::facade::JoinPath(*dir, name).c_str());
  char* cards = specs_file_read_text(handle);
  specs_file_close(&handle);
  return cards;
}

// The output is replaced only once the export has succeeded, and then
// whole: a failed export leaves it as it was.
int pl::decks::ExportSpecsFormat(const char* input, const char* output, PL_SPECS_TYPE type, int scramble) {
  if (IsEmptyText(input) || IsEmptyText(output)) return 0;
  const pl::facade::TempCardFile exported("SPEC");
  if (!exported.ok() || ips_export("-w", ExportSwitch(type), "-ed", input, exported.path(), "") == -1) return 0;
  if (scramble == 0) return Exported(pl::fs::CopyToOutputFile(exported.path(), output));
  const pl::facade::TempCardFile scrambled("SPEC");
  if (!scrambled.ok() || scrtext_encode_file(exported.path(), scrambled.path()) != 0) return 0;
  return Exported(pl::fs::CopyToOutputFile(scrambled.path(), output));
}
