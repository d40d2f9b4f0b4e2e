// CplProjectObject: an item's cards written into a card file for the cost
// engine (an area with its items in order-number order), and the export of
// one component with its area, or of one area with its items, behind the
// project's cards into a specification file.
//
// The export's work files ("SPEC*.TMP" plain, "SPEC*.ENC" scrambled) are
// made in the item's scenario directory, named there rather than in the
// current directory (which any accessor may move), and removed on every path.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/output_file.h"
#include "platform/lists/tlist.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/object_factory.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/core/relation_types.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/project_cards.h"
#include "project/decks/specs_file.h"
#include "project/decks/temp_card_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kEmlItemClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kUclItemClass;
using pl::facade::ObjectFileUse;
using pl::facade::TempCardFile;
using pl::relation_types::kParentRelation;

constexpr const char* kSpecPrefix = "SPEC";
constexpr int kDisplayNameSize = 512;
// Component cards written on their own into an export are item 1.
constexpr int kExportedItemNumber = 1;

bool IsAnyArea(unsigned long class_id) { return class_id == kAreaClass || class_id == kPipelineAreaClass; }
bool IsExportType(PL_SPECS_TYPE type) { return type == PL_SPECS_SCAN || type == PL_SPECS_PID_SIZING; }

// The item's "__pl__REFERENCE_NUMBER" (a number or a text) when above 0,
// truncated.
std::optional<int> ReferenceNumber(CplProjectObject& item) {
  CplSlot value;
  CplString text;
  if (item.GetValue("__pl__REFERENCE_NUMBER", value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  const double number = std::strtod(text, nullptr);
  if (!(number > 0) || number >= 2147483647.0) return std::nullopt;
  return static_cast<int>(number);
}

// Everything an export keeps open while it writes: an accessor of the
// item's scenario, the item's file, the project's relation file and the
// simulator file "proc", and the plain card file.
// Whether the caller's `path` may take an export; when not, the reason is
// told before anything of the scenario is opened for writing.
bool MayTakeExport(const char* path) {
  const pl::Status target = pl::fs::CheckOutputTarget(path);
  if (!target.ok()) pl::ui::WriteText(target.message() + "\n");
  return target.ok();
}

class ExportRun {
 public:
  explicit ExportRun(CplProjectObject& item)
      : project_(item.UserInstance(), item.ProjectName(), item.ScenarioName(), 0, nullptr, nullptr, 0),
        own_file_(item.FnWithPath(), ObjectFileUse::Mode::kWrite),
        plain_(kSpecPrefix, item.Path(), ".TMP"),
        directory_(item.Path()) {
    if (project_.IsValid() == 0 || !plain_.ok()) return;
    char relation_file[512] = {};
    if (project_.GetRF(relation_file) != 0) relations_.emplace(relation_file, ObjectFileUse::Mode::kWrite);
    simulator_.emplace(pl::facade::JoinPath(directory_, "proc"), ObjectFileUse::Mode::kWrite);
    cards_ = std::make_unique<CplCardFile>(plain_.path());
    cards_->Create();
    ok_ = true;
  }
  ExportRun(const ExportRun&) = delete;
  ExportRun& operator=(const ExportRun&) = delete;
  ~ExportRun() { CloseFiles(); }

  bool ok() const { return ok_; }
  CplProject& project() { return project_; }
  CplCardFile& cards() { return *cards_; }

  void CloseFiles() {
    simulator_.reset();
    relations_.reset();
    if (cards_) cards_->Close();
  }

  // The written cards scrambled, flagged in their header card and
  // converted into `path`; the conversion's answer.
  int Convert(const char* path, PL_SPECS_TYPE type, int encode) {
    CloseFiles();
    const TempCardFile scrambled(kSpecPrefix, directory_.c_str(), ".ENC");
    if (!scrambled.ok()) return 0;
    SpecsFileHandle handle = nullptr;
    specs_file_open(&handle, scrambled.path());
    const int encoded = specs_file_encode_from(handle, plain_.path());
    if (encoded != 0) specs_file_set_header_flags(handle, 1);
    specs_file_close(&handle);
    if (encoded == 0) return 0;
    return pl::decks::ExportSpecsFormat(scrambled.path(), path, type, encode);
  }

 private:
  CplProject project_;
  ObjectFileUse own_file_;
  TempCardFile plain_;
  std::string directory_;
  std::optional<ObjectFileUse> relations_;
  std::optional<ObjectFileUse> simulator_;
  std::unique_ptr<CplCardFile> cards_;
  bool ok_ = false;
};

}  // namespace

int CplProjectObject::wC(CplCardFile& file, PL_SPECS_TYPE type, int default_number, int& counter, int children,
                         CStrList* names, CStrList* display_names, int allow_incomplete) {
  const unsigned long class_id = ClassId();
  const bool component = pl::classes::IsProjectComponentClass(class_id) != 0;
  if (!component && !IsAnyArea(class_id)) return 0;
  const ObjectFileUse own_file(FnWithPath(), ObjectFileUse::Mode::kRead);
  const int number = ReferenceNumber(*this).value_or(default_number);
  char* text = gFC(number, type);
  if (text == nullptr) return 0;
  const bool incomplete = component && std::string_view(text).find('?') != std::string_view::npos;
  if (incomplete && allow_incomplete == 0) {
    CplStringLib::Free(text);
    return 0;
  }
  file.WriteLine(text);
  CplStringLib::Free(text);
  if (component && names != nullptr) {
    const auto entry_number = static_cast<std::uint64_t>(number);
    if (display_names != nullptr) {
      char display[kDisplayNameSize] = {};
      const bool named = GetDisplayName(display) != 0 && display[0] != '\0';
      display_names->Append(named ? display : "   ", entry_number);
    }
    names->Append(ObjectName(), entry_number);
  }
  if (children != 0 && IsAnyArea(class_id)) {
    return wAPC(file, type, counter, allow_incomplete, names, display_names);
  }
  return 1;
}

int CplProjectObject::wC(CplCardFile& file, PL_SPECS_TYPE type, int default_number, CStrList* names,
                         CStrList* display_names, int allow_incomplete) {
  int counter = 1;
  return wC(file, type, default_number, counter, 0, names, display_names, allow_incomplete);
}

int CplProjectObject::wAPC(CplCardFile& file, PL_SPECS_TYPE type, int& counter, int allow_incomplete,
                           CStrList* names, CStrList* display_names) {
  if (!IsAnyArea(ClassId())) return 0;
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  const ObjectFileUse own_file(FnWithPath(), ObjectFileUse::Mode::kRead);
  // The relation file stays open while the items are written rather than
  // being opened and closed by each item.
  std::optional<ObjectFileUse> relations;
  char relation_file[512] = {};
  if (project.IsValid() != 0 && project.GetRF(relation_file) != 0) {
    relations.emplace(relation_file, ObjectFileUse::Mode::kWrite);
  }
  TList<CplObjectInfoNode> items;
  GetEquipment(&items, 1);
  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    CplObjectInfoNode* info = items.ItemAt(i);
    std::unique_ptr<CplProjectObject> item;
    switch (info->ClassId()) {
      case kComponentClass:
        item = std::make_unique<CplProjectObject>(info->ObjectName(), kComponentClass, *this, 0);
        break;
      case kUclItemClass:
      case kEmlItemClass:
        if (const auto make = pl::core::FindProjectObjectMaker(info->ClassId())) {
          item = make(info->ObjectName(), *this, 0);
        }
        break;
      default:
        continue;
    }
    if (item == nullptr || item->IsValid() == 0) continue;
    if (item->wC(file, type, counter, names, display_names, allow_incomplete) != 0) ++counter;
  }
  return 1;
}

int CplProjectObject::eTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names,
                          int /*unused*/) {
  const unsigned long class_id = ClassId();
  if ((pl::classes::IsProjectComponentClass(class_id) == 0 && class_id != kAreaClass) || path == nullptr ||
      *path == '\0' || !IsExportType(type) || !MayTakeExport(path)) {
    return 0;
  }
  ExportRun run(*this);
  if (!run.ok()) return 0;
  run.project().wC(run.cards(), type);

  int written = 0;
  if (class_id == kAreaClass) {
    written = wC(run.cards(), type, kExportedItemNumber, nullptr, nullptr, 1);
  } else {
    // A component whose parents hold no area (a pipeline component) is not exported.
    std::unique_ptr<CplProjectObject> area;
    const std::unique_ptr<TList<CplObjectInfoNode>> parents(GetRelatives(kParentRelation, 0));
    for (unsigned long i = 0; parents && i < parents->GetLength() && !area; ++i) {
      std::unique_ptr<CplProjectObject> parent(parents->ItemAt(i)->Instantiate(run.project(), 0));
      if (parent && parent->IsValid() != 0 && parent->ClassId() == kAreaClass) area = std::move(parent);
    }
    if (!area) return 0;
    const int number = ReferenceNumber(*this).value_or(0);
    const std::string display = ReadText("Display Name").value_or(" ");
    area->wC(run.cards(), type, kExportedItemNumber, nullptr, nullptr, 1);
    std::unique_ptr<CplProjectObject> library_item;
    if (const auto make = pl::core::FindProjectObjectMaker(class_id)) library_item = make(ObjectName(), *area, 0);
    if (library_item) {
      written = library_item->IsValid() != 0
                    ? library_item->wC(run.cards(), type, kExportedItemNumber, nullptr, nullptr, 1)
                    : 0;
    } else {
      written = wC(run.cards(), type, kExportedItemNumber, nullptr, nullptr, 1);
    }
    if (names != nullptr) names->Append(ObjectName(), static_cast<std::uint64_t>(number));
    if (display_names != nullptr) display_names->Append(display.c_str(), static_cast<std::uint64_t>(number));
  }
  if (written == 0) return 0;
  run.CloseFiles();
  run.project().CreateStreamsInfo();
  return run.Convert(path, type, encode);
}

int CplProjectObject::aTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names,
                          int allow_incomplete) {
  if (!IsAnyArea(ClassId()) || path == nullptr || *path == '\0' || !IsExportType(type) || !MayTakeExport(path)) {
    return 0;
  }
  ExportRun run(*this);
  if (!run.ok()) return 0;
  run.project().wC(run.cards(), type);
  wC(run.cards(), type, kExportedItemNumber, nullptr, nullptr, 1);
  int counter = 0;
  wAPC(run.cards(), type, counter, allow_incomplete, names, display_names);
  return run.Convert(path, type, encode);
}
