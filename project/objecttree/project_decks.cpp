// CplProject: the project's deck for the engines and for an export: the
// project cards, then every area in sorted order with its items, scrambled
// and converted into the format of the specs type; and the project-level
// deck alone for the scheduler.
//
// The work files ("SPEC*.TMP" plain, "SPEC*.ENC" scrambled) are made in the
// scenario directory, named there rather than in the current directory
// (which any accessor may move), and removed on every path.
#include <memory>
#include <optional>
#include <string>

#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/ui/text_output.h"
#include "project/core/class_files.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/core/text_tests.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/project_cards.h"
#include "project/decks/specs_file.h"
#include "project/decks/temp_card_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::core::IsEmptyText;
using pl::facade::TempCardFile;

constexpr const char* kSpecPrefix = "SPEC";
constexpr const char* kSimulatorCaseFile = "proc";

// What a deck keeps open while it is written: the project's own file, its
// relation file and the simulator case file "proc", and the plain card file.
class DeckRun {
 public:
  explicit DeckRun(CplProject& project)
      : own_file_(project.FnWithPath(), ObjectFileUse::Mode::kWrite),
        plain_(kSpecPrefix, project.Path(), ".TMP"),
        directory_(project.Path()) {
    if (!plain_.ok()) return;
    char relation_file[512] = {};
    if (project.GetRF(relation_file) != 0) relations_.emplace(relation_file, ObjectFileUse::Mode::kWrite);
    simulator_.emplace(pl::facade::JoinPath(directory_, kSimulatorCaseFile), ObjectFileUse::Mode::kWrite);
    cards_ = std::make_unique<CplCardFile>(plain_.path());
    cards_->Create();
  }
  DeckRun(const DeckRun&) = delete;
  DeckRun& operator=(const DeckRun&) = delete;

  bool ok() const { return cards_ != nullptr; }
  CplCardFile& cards() { return *cards_; }
  void CloseCards() { cards_->Close(); }

  // The plain deck scrambled, its header card flagged, and converted into
  // `path` (the conversion's answer is not looked at); closes the files.
  void Convert(const char* path, PL_SPECS_TYPE type, int scramble) {
    CloseCards();
    {
      const TempCardFile scrambled(kSpecPrefix, directory_.c_str(), ".ENC");
      if (scrambled.ok()) {
        SpecsFileHandle handle = nullptr;
        specs_file_open(&handle, scrambled.path());
        const int encoded = specs_file_encode_from(handle, plain_.path());
        if (encoded != 0) specs_file_set_header_flags(handle, 1);
        specs_file_close(&handle);
        if (encoded != 0) pl::decks::ExportSpecsFormat(scrambled.path(), path, type, scramble);
      }
    }
    simulator_.reset();
    relations_.reset();
  }

 private:
  ObjectFileUse own_file_;
  TempCardFile plain_;
  std::string directory_;
  std::optional<ObjectFileUse> relations_;
  std::optional<ObjectFileUse> simulator_;
  std::unique_ptr<CplCardFile> cards_;
};

// An area that writes no cards is left out of the deck with its items: said,
// so that a run that costs nothing of it says why.
void TellAreaLeftOut(CplProjectObject& area) {
  char display[512] = {};
  const std::string name = area.GetDisplayName(display) != 0 && display[0] != '\0' ? display : area.ObjectName();
  pl::ui::WriteText("area \"" + name + "\" and its items are left out of the deck: the area holds no cards\n");
}

}  // namespace

int CplProject::eTS(const char* path, PL_SPECS_TYPE type, int scramble, int allow_incomplete, int with_streams,
                    CStrList* names, CStrList* display_names) {
  if (IsEmptyText(path)) return 0;
  DeckRun run(*this);
  if (!run.ok()) return 0;
  wC(run.cards(), type);
  CStrList areas;
  GetAreas(areas, 1);
  const std::string file = FnWithPath();
  int area_number = 1;
  int counter = 1;
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    char object[512] = {};
    pl::objstore::CopyText(areas.GetTextAt(i), object, sizeof object);
    const unsigned long class_id = pl::classes::GetClassId(file.c_str(), object);
    CplProjectObject area(areas.GetTextAt(i), class_id, *this, 0);
    if (area.IsValid() == 0) continue;
    if (area.wC(run.cards(), type, area_number++, counter, 1, names, display_names, allow_incomplete) == 0) {
      TellAreaLeftOut(area);
    }
  }
  if (with_streams != 0) CreateStreamsInfo();
  run.Convert(path, type, scramble);
  return 1;
}

int CplProject::eTS(const char* cards, const char* path, PL_SPECS_TYPE type, int scramble, int /*allow_incomplete*/,
                    int with_streams) {
  if (IsEmptyText(cards) || IsEmptyText(path)) return 0;
  DeckRun run(*this);
  if (!run.ok()) return 0;
  wC(run.cards(), type);
  run.cards().WriteLine(cards);
  run.CloseCards();
  if (with_streams != 0) CreateStreamsInfo();
  run.Convert(path, type, scramble);
  return 1;
}

int CplProject::eSP(const char* path, PL_SPECS_TYPE type) {
  if (IsEmptyText(path)) return 0;
  CplCardFile file(path);
  file.Create();
  const int written = wC(file, type);
  file.Close();
  return written;
}
