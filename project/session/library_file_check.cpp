#include "project/session/library_file_check.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/file_use.h"
#include "platform/fs/regular_file.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "platform/units/project_files.h"
#include "project/config/accounts_hooks.h"
#include "project/config/coa_data_list.h"
#include "project/config/streams_config.h"
#include "project/core/build_stamps.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"

namespace pl::session {

namespace {

// The objects by which a file of the class is told from files of other
// classes: a file of the class holds one of them. Design criteria hold
// their version stamp, or their values in the older layout's one object or
// the current layout's general object; a component map holds the models
// mapped by the user or the simulator's tower types.
struct ClassObjects {
  unsigned long class_id;
  std::vector<std::string_view> objects;
};

const std::vector<ClassObjects>& ObjectsOfClasses() {
  static const std::vector<ClassObjects> table = {
      {1805, {CplProjectStreamsConfig::kParentObject}},
      {1905, {CplProjectStreamsConfig::kParentObject}},
      {2005, {CplProjectStreamsConfig::kParentObject}},
      {2105, {"Design Criteria File Information", "Global", "Design Criteria"}},
      {2205, {"Standard Basis Input File"}},
      {2305, {"Operating Unit Costs"}},
      {2405, {"Investment Analysis Parameters"}},
      {2505, {pl::units::kSimulatorUnitsObject}},
      {2605, {"Mapped Models (Source-PELORIN)", "Mapping TOWER Packing Type", "Mapping TOWER Tray Type"}},
      {10000, {pl::core::kScheduleFileInformation}},
  };
  return table;
}

const std::vector<std::string_view>* ObjectsOfClass(unsigned long class_id) {
  for (const ClassObjects& entry : ObjectsOfClasses()) {
    if (entry.class_id == class_id) return &entry.objects;
  }
  return nullptr;
}

constexpr unsigned long kCodeOfAccountsClass = 2220;
constexpr unsigned long kMappingWorkbookClass = 22026;
constexpr unsigned long kInsulationClass = 22009;
constexpr unsigned long kHotInsulationClass = 22021;

// The flat-file kinds that have a reader, which knows a file of its kind.
constexpr std::array<unsigned long, 6> kFlatFileReaderClasses = {22004, 22005, 22009, 22010, 22011, 24026};

bool HasFlatFileReader(unsigned long class_id) {
  for (unsigned long reader : kFlatFileReaderClasses) {
    if (reader == class_id) return true;
  }
  return false;
}

Status NoFileOfClass(const std::string& library, unsigned long class_id, const std::string& why) {
  return Status::InvalidArgument("'" + library + "' is no file of class " + std::to_string(class_id) + ": " + why);
}

Status CheckObjectLibraryFile(unsigned long class_id, const std::string& library) {
  // Opened through the store, whose open refuses what is no whole object
  // file, with its reason.
  const std::vector<std::string_view>* objects = ObjectsOfClass(class_id);
  auto holds = pl::base::OnFile<bool>(library, pl::base::FileUse::Mode::kRead,
                                      [&](pl::objstore::ObjectFile& file) -> pl::Result<bool> {
                                        if (objects == nullptr) return true;
                                        for (std::string_view object : *objects) {
                                          auto exists = file.ObjectExists(object);
                                          if (!exists.ok() || *exists) return exists;
                                        }
                                        return false;
                                      });
  if (!holds.ok()) return holds.status();
  if (!*holds) {
    return NoFileOfClass(library + std::string(pl::objstore::kObjectFileExtension), class_id,
                         "it holds no \"" + std::string(objects->front()) + "\"");
  }
  return Status::Ok();
}

// The readers' own reports of a file they refuse are not shown while the
// kinds are tried: the refusal of the apply says what the file is not.
class QuietText {
 public:
  QuietText() : previous_(pl::ui::SetTextSink(nullptr)) {}
  ~QuietText() { pl::ui::SetTextSink(std::move(previous_)); }
  QuietText(const QuietText&) = delete;
  QuietText& operator=(const QuietText&) = delete;

 private:
  std::shared_ptr<pl::ui::TextSink> previous_;
};

// The class whose reader reads the files of `class_id`: the insulation file
// of the scenario is the hot and cold insulation schedules' file.
unsigned long ReaderClass(unsigned long class_id) { return class_id == kInsulationClass ? kHotInsulationClass : class_id; }

// Why the reader of `class_id` refuses the file; nullopt when it reads it.
std::optional<std::string> ReaderRefusal(unsigned long class_id, const std::string& library) {
  if (class_id == kCodeOfAccountsClass) {
    const std::unique_ptr<pl::config::CodeOfAccountsDeck> deck =
        pl::config::OpenCodeOfAccountsDeck(library.c_str(), class_id);
    if (!deck || deck->Load() != 0) return std::nullopt;
    const std::string refusal = deck->LoadRefusal();
    return refusal.empty() ? "it is no code-of-accounts deck" : "it is no code-of-accounts deck: " + refusal;
  }
  // The reader refuses a file of another kind before it needs the kind's
  // template, which may not be loaded here.
  CplFlatFile flat_file(0, ReaderClass(class_id), library.c_str(), nullptr, nullptr);
  static_cast<void>(flat_file.Load());
  if (!flat_file.LoadRefused()) return std::nullopt;
  return flat_file.LoadRefusal();
}

// The class of a reader that takes the file as one of its own kind with
// entries, other than `class_id`.
std::optional<unsigned long> ReaderOfAnotherClass(unsigned long class_id, const std::string& library) {
  std::vector<unsigned long> readers(kFlatFileReaderClasses.begin(), kFlatFileReaderClasses.end());
  readers.push_back(kCodeOfAccountsClass);
  for (unsigned long reader : readers) {
    if (reader == class_id) continue;
    if (reader == kCodeOfAccountsClass) {
      const std::unique_ptr<pl::config::CodeOfAccountsDeck> deck =
          pl::config::OpenCodeOfAccountsDeck(library.c_str(), reader);
      CplCOADataList definitions;
      if (deck && deck->Load() != 0 && deck->GetCOADefList(definitions) != 0) return reader;
      continue;
    }
    CplFlatFile flat_file(0, ReaderClass(reader), library.c_str(), nullptr, nullptr);
    CStrList entries;
    if (flat_file.Load() != 0 && flat_file.GetEntries(entries) != 0 && entries.GetLength() > 0) return reader;
  }
  return std::nullopt;
}

Status CheckFlatLibraryFile(unsigned long class_id, const std::string& library) {
  auto text = pl::fs::ReadRegularFile(library);
  if (!text.ok()) return text.status();
  // A file without a line of text reads as a flat file of any kind with no
  // entries: it would replace the scenario's entries with none.
  if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
    return NoFileOfClass(library, class_id, "it holds nothing");
  }
  // A workbook is a zip archive.
  if (class_id == kMappingWorkbookClass) {
    if (text->rfind("PK\x03\x04", 0) == 0) return Status::Ok();
    return NoFileOfClass(library, class_id, "it is no workbook");
  }
  const QuietText quiet;
  if (class_id == kCodeOfAccountsClass || HasFlatFileReader(class_id)) {
    if (const auto refusal = ReaderRefusal(class_id, library)) return NoFileOfClass(library, class_id, *refusal);
    return Status::Ok();
  }
  // The module has no reader of the remaining kinds, which it copies as they
  // stand: one is a text, and not a file another reader takes as its own.
  if (const auto no_text = pl::flatfiles::NoTextIn(*text)) return NoFileOfClass(library, class_id, *no_text);
  if (const auto other = ReaderOfAnotherClass(class_id, library)) {
    return NoFileOfClass(library, class_id, "it is a file of class " + std::to_string(*other));
  }
  return Status::Ok();
}

}  // namespace

Status CheckLibraryFile(unsigned long class_id, const std::string& library, bool object_file) {
  return object_file ? CheckObjectLibraryFile(class_id, library) : CheckFlatLibraryFile(class_id, library);
}

}  // namespace pl::session
