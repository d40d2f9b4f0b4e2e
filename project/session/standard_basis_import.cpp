// The project accessor's standard text file: a card file taken in as the
// scenario's "STD.STD", whose project card values are then saved into the
// project and its report data.
#include <memory>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/proplib/proplib.h"
#include "platform/util/app_files.h"
#include "project/config/project_card_values.h"
#include "project/core/text_tests.h"
#include "project/decks/specs_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/import_work.h"

namespace {

constexpr int kReferenceFileSize = 256;

using pl::core::IsEmptyText;

struct SpecsFileCloser {
  // specs_file_close takes the address of a handle, so the pointer that unique_ptr passes by value
  // is first put into a local variable.
  void operator()(CplFile* handle) const {
    SpecsFileHandle closing = handle;
    specs_file_close(&closing);
  }
};

}  // namespace

// Answers 0 for an empty path or an invalid project before anything is opened; the type plays no
// part in the result.
int pl::session::ImportWork::impSF(CplProject& project, const char* path, PL_SPECS_TYPE /*type*/, int copy) {
  if (IsEmptyText(path) || project.IsValid() == 0) return 0;
  return project.TakeStandardTextFile(path, copy);
}

// With `copy` 0 the standard file is encoded from `path`, otherwise it is copied from it. The
// result is 0 only if the standard file's name or handle cannot be had; once the file is taken the
// answer is 1, whether or not the project values were loaded.
int pl::session::ImportWork::TakeStandardTextFile(CplProject& project, const char* path, int copy) {
  char name[CplAppFiles::kPathSize] = {};
  if (CplAppFiles::GetStdTextFile(name) == 0) return 0;
  const std::string standard_file = project.ScenarioFile(name);

  SpecsFileHandle opened = nullptr;
  specs_file_open(&opened, standard_file.c_str());
  const std::unique_ptr<CplFile, SpecsFileCloser> handle(opened);
  if (!handle) return 0;
  if (copy == 0) {
    specs_file_encode_from(handle.get(), path);
  } else if (!pl::fs::EqualsIgnoreCase(pl::fs::NormalizeSeparators(path),
                                       pl::fs::NormalizeSeparators(standard_file))) {
    handle->copyFrom(path);
  }
  specs_file_set_header_flags(handle.get(), 1);

  if (pl::config::LoadProjectSpecsData(project.UserInstance(), project.ProjectName(), project.ScenarioName()) != 0) {
    char address[kReferenceFileSize] = {};
    char reference[kReferenceFileSize] = {};
    // The update needs both file names, so it is passed over when either is not available.
    if (CplAppFiles::GetObplsAddressFile(address, sizeof address) != 0 &&
        CplAppFiles::GetPLSRefFile(reference, sizeof reference) != 0) {
      plsupd_obpls_update("STD", "Standard Basis Input File", address, reference);
    }
  }
  return 1;
}
