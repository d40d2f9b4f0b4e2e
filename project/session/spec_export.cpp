// The project's standard text file in and out, and the export of the
// project as a deck of the older generation with its flat files beside it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/output_file.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/lists/str_list.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_output.h"
#include "platform/util/app_files.h"
#include "platform/util/file.h"
#include "platform/util/file_functions.h"
#include "project/core/class_files.h"
#include "project/core/object_file_use.h"
#include "project/core/text_tests.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/specs_file.h"
#include "project/decks/temp_card_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/scenario_file_work.h"
#include "project/session/spec_read_back.h"

namespace {

using pl::facade::ObjectFileUse;

constexpr std::size_t kFileListSize = 65536;
// The overwrite question names the files in room for 2048 characters.
constexpr std::size_t kNamesRoom = 2047;

using pl::core::IsEmptyText;

// Whether `a` and `b` name one directory (or, when either is missing, the
// same text without regard to separators and case).
bool SameDirectory(const std::string& a, const std::string& b) {
  const auto left = pl::fs::ResolveExisting(a);
  const auto right = pl::fs::ResolveExisting(b);
  std::error_code error;
  if (left.ok() && right.ok()) return std::filesystem::equivalent(*left, *right, error);
  return pl::fs::EqualsIgnoreCase(pl::fs::NormalizeSeparators(a), pl::fs::NormalizeSeparators(b));
}

// The names of the project directory's ".DAT" files, each with ".DAT".
std::vector<std::string> FlatFileNames(const std::string& project_dir) {
  std::vector<char> listed(kFileListSize);
  if (dir_get_filelist_basename(pl::fs::Join(project_dir, "*.DAT").c_str(), listed.data(), listed.size()) == 0) {
    return {};
  }
  CStrList stems;
  stems.AddTextList(listed.data());
  std::vector<std::string> names;
  for (const std::string& stem : stems.Texts()) names.push_back(stem + ".DAT");
  return names;
}

// Copies the project directory's ".DAT" files into the directory of `path`,
// asking first when any is there already; No copies none. Every copy is a
// caller's output: when one of them may not be written there, none is, and
// the refusal is the answer (false).
bool CopyFlatFilesBeside(const std::string& project_dir, const char* path) {
  const std::string export_dir = pl::fs::ParentPath(pl::fs::NormalizeSeparators(path));
  if (export_dir.empty()) return true;
  const std::vector<std::string> names = FlatFileNames(project_dir);
  if (names.empty() || SameDirectory(export_dir, project_dir)) return true;
  std::string existing;
  for (const std::string& name : names) {
    const std::string target = pl::fs::Join(export_dir, name);
    if (const pl::Status checked = pl::fs::CheckOutputTarget(target); !checked.ok()) {
      pl::ui::WriteText(checked.message() + "\n");
      return false;
    }
    if (ffile_exists(target.c_str()) == 0) continue;
    if (!existing.empty()) existing += ", ";
    existing += name;
  }
  if (existing.size() > kNamesRoom) existing.resize(kNamesRoom);
  if (!existing.empty()) {
    const std::string question = "The external file(s): " + existing +
                                 " already exist in file export location.  Do you wish to continue with the file "
                                 "export and overwrite the file(s)?";
    if (MessageBoxA(nullptr, question.c_str(), "Overwrite files?", MB_YESNO) != IDYES) return true;
  }
  for (const std::string& name : names) {
    const pl::Status copied =
        pl::fs::CopyToOutputFile(pl::fs::Join(project_dir, name), pl::fs::Join(export_dir, name));
    pl::IgnoreFailure(copied, "a flat file that cannot be copied is left out, as the deck is still written");
  }
  return true;
}

// What the deck export keeps open while it writes: the project's own file,
// its relation file, the simulator file "proc" and the plain card file, a
// work file beside "proj".
class DeckFiles {
 public:
  explicit DeckFiles(CplProject& project)
      : own_file_(project.FnWithPath(), ObjectFileUse::Mode::kWrite), plain_("SPEC", project.Path(), ".TMP") {
    if (!plain_.ok()) return;
    char relation_file[512] = {};
    if (project.GetRF(relation_file) != 0) relations_.emplace(relation_file, ObjectFileUse::Mode::kWrite);
    simulator_.emplace(pl::fs::Join(project.Path(), "proc"), ObjectFileUse::Mode::kWrite);
    cards_ = std::make_unique<CplCardFile>(plain_.path());
    cards_->Create();
  }
  DeckFiles(const DeckFiles&) = delete;
  DeckFiles& operator=(const DeckFiles&) = delete;

  bool ok() const { return cards_ != nullptr; }
  CplCardFile& cards() { return *cards_; }
  const char* plain() const { return plain_.path(); }
  void Close() {
    simulator_.reset();
    relations_.reset();
    if (cards_) cards_->Close();
  }

 private:
  ObjectFileUse own_file_;
  pl::facade::TempCardFile plain_;
  std::optional<ObjectFileUse> relations_;
  std::optional<ObjectFileUse> simulator_;
  std::unique_ptr<CplCardFile> cards_;
};

// An area that writes its cards with its items' into a card file, as the
// object tree keeps to its own family.
class DeckArea : public CplProjectObject {
 public:
  using CplProjectObject::CplProjectObject;
  using CplProjectObject::wC;
};

// Every area's cards with its items', areas in reference-number order, each
// numbered from 1 and its items counted on across areas.
std::vector<pl::session::WrittenArea> WriteAreas(CplProject& project, CplCardFile& cards, PL_SPECS_TYPE type) {
  // Areas without a reference number follow those with one.
  CStrList areas;
  project.GetAreas(areas, 1);
  CStrList all;
  project.GetAreas(all, 0);
  for (const std::string& name : all.Texts()) {
    if (areas.IsMember(name.c_str()) == 0) areas.Append(name.c_str());
  }
  const std::string file = project.FnWithPath();
  std::vector<pl::session::WrittenArea> written;
  int area_number = 1;
  int item_counter = 1;
  for (const std::string& name : areas.Texts()) {
    std::string object = name;
    const unsigned long class_id = pl::classes::GetClassId(file.c_str(), object.data());
    DeckArea area(name.c_str(), class_id, project, 0);
    if (area.IsValid() == 0) continue;
    pl::session::WrittenArea area_written{name, class_id, {}};
    if (area.wC(cards, type, area_number++, item_counter, 1, &area_written.items, nullptr, 1) != 0) {
      written.push_back(std::move(area_written));
    }
  }
  return written;
}

// The deck of the plain card file `plain` as plain text at `path`, its
// header card flagged for the results database (the flags are set on its
// scrambled form, a work file in `dir`); 1 when `path` was written.
int WritePlainDeck(const char* plain, const std::string& dir, const char* path) {
  const pl::facade::TempCardFile scrambled("SPEC", dir.c_str(), ".ENC");
  const pl::facade::TempCardFile flagged("SPEC", dir.c_str(), ".TMP");
  if (!scrambled.ok() || !flagged.ok()) return 0;
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, scrambled.path());
  int written = specs_file_encode_from(handle, plain);
  if (written != 0) {
    specs_file_set_header_flags(handle, 1);
    written = specs_file_decode_to(handle, flagged.path());
  }
  specs_file_close(&handle);
  if (written == 0) return 0;
  if (const pl::Status copied = pl::fs::CopyToOutputFile(flagged.path(), path); !copied.ok()) {
    pl::ui::WriteText(copied.message() + "\n");
    return 0;
  }
  return 1;
}

}  // namespace

int pl::session::ScenarioFileWork::ImportStdFile(CplProject& project, const char* path, PL_SPECS_TYPE type, int copy) {
  return project.IsValid() != 0 ? project.impSF(path, type, copy) : 0;
}

int pl::session::ScenarioFileWork::ExportStdFile(CplProject& project, const char* path, PL_SPECS_TYPE /*type*/,
                                                 int copy) {
  char name[CplAppFiles::kPathSize] = {};
  if (IsEmptyText(path) || CplAppFiles::GetStdTextFile(name) == 0 || project.IsValid() == 0) return 0;
  const std::string standard_file = project.ScenarioFile(name);
  const bool onto_itself = copy != 0 && pl::fs::EqualsIgnoreCase(pl::fs::NormalizeSeparators(path),
                                                                 pl::fs::NormalizeSeparators(standard_file));
  if (onto_itself) return 1;
  if (const pl::Status target = pl::fs::CheckOutputTarget(path); !target.ok()) {
    pl::ui::WriteText(target.message() + "\n");
    return 0;
  }
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, standard_file.c_str());
  if (copy == 0) {
    specs_file_decode_to(handle, path);
  } else {
    CplFile(path).copyFrom(standard_file.c_str());
  }
  specs_file_close(&handle);
  return 1;
}

int pl::session::ScenarioFileWork::ExportToPL2000(CplProject& project, const char* path, int deck_only) {
  if (IsEmptyText(path) || project.IsValid() == 0) return 0;
  // Nothing is written, not even the flat files beside it, for a deck
  // that may not be written where it is asked for.
  if (const pl::Status target = pl::fs::CheckOutputTarget(path); !target.ok()) {
    pl::ui::WriteText(target.message() + "\n");
    return 0;
  }
  if (deck_only == 0 && !CopyFlatFilesBeside(project.Path(), path)) return 0;

  DeckFiles files(project);
  if (!files.ok()) return 0;
  project.wC(files.cards(), PL_SPECS_PL2);
  const std::vector<pl::session::WrittenArea> written = WriteAreas(project, files.cards(), PL_SPECS_PL2);
  files.Close();
  // A deck is imported again: one that would read back different is not
  // written at all.
  const auto text = pl::fs::ReadFile(files.plain());
  if (!text.ok()) return 0;
  const std::vector<std::string> misread = pl::session::MisreadItems(project, *text, written);
  if (!misread.empty()) {
    std::string message = "The specs deck is not written to " + std::string(path) +
                          ": an import would read these back different from the scenario:\n";
    for (const std::string& line : misread) message += "  " + line + "\n";
    pl::ui::WriteText(message);
    return 0;
  }
  // The older generation reads this system's card layout as plain text; a
  // deck that could not be written at `path` is a failed export.
  return WritePlainDeck(files.plain(), project.Path(), path);
}
