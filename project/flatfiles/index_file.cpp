// Cost index files (class 24026, "INDEXING.DAT"): the material ("X2"),
// man-hour ("X3") and location ("X4") index sets, the name of the code of
// accounts they refer to ("COA FILE:" line) and a calibration level
// ("CALIBRATION LEVEL:" line).
//
// Index lines whose template or card layout is missing are remembered as
// unread, and such a file is not written back (Commit answers 0), so that
// they are never dropped. Comment lines are kept as they stand and written
// back before the code-of-accounts line. A code-of-accounts name read from
// the file is looked up only when it is a bare file name: a name that climbs
// out of the code-of-accounts directory finds nothing (it is still written
// back).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"
#include "project/accounts/index_data.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item_set.h"
#include "project/config/config_object.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/card_processors.h"
#include "project/decks/flat_card_placement.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

namespace {

constexpr unsigned long kCodeOfAccounts = 2220;
constexpr unsigned long kMaterialSet = 24032;
constexpr unsigned long kManHourSet = 24031;
constexpr unsigned long kLocationSet = 24033;
constexpr std::string_view kCoaFileMarker = "COA FILE:";
constexpr std::string_view kCalibrationMarker = "CALIBRATION LEVEL:";
constexpr const char* kProjectCodeOfAccounts = "COA.DAT";
constexpr const char* kSystemCodeOfAccounts = "PELORIN.COA";

// An indexing file's lines by role, each in file order.
struct IndexLines {
  CStrList comments;
  CStrList coaFile;
  CStrList calibration;
  CStrList material;
  CStrList manHour;
  CStrList location;
};

IndexLines SortIndexLines(std::string_view text) {
  IndexLines sorted;
  for (const std::string& line : pl::flatfiles::SplitLines(text)) {
    if (pl::flatfiles::IsBlankLine(line)) continue;
    const std::string_view code = std::string_view(line).substr(0, 2);
    CStrList* role = nullptr;
    if (line[0] == '#') {
      role = &sorted.comments;
    } else if (code == "CO") {
      role = &sorted.coaFile;
    } else if (code == "CA") {
      role = &sorted.calibration;
    } else if (code == "X2") {
      role = &sorted.material;
    } else if (code == "X3") {
      role = &sorted.manHour;
    } else if (code == "X4") {
      role = &sorted.location;
    }
    if (role != nullptr) role->Append(line.c_str());
  }
  return sorted;
}

// The text after `marker` in the first of `lines`; nothing when there is no
// line, the first one is empty or it holds no marker.
std::optional<std::string> AfterMarker(const CStrList& lines, std::string_view marker) {
  const char* first = lines.GetTextAt(0);
  if (first == nullptr || *first == '\0') return std::nullopt;
  const std::string_view line = first;
  const std::size_t at = line.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(at + marker.size()));
}

// `name` in the installation directory registered under `key`; empty when
// the directory is not registered.
std::string InInstallDir(const char* key, std::string_view name) {
  char dir[512] = {};
  if (OVRRegGetInstallDir(key, dir, sizeof dir) == 0 || dir[0] == '\0') return {};
  return pl::fs::Join(dir, name);
}

// A code-of-accounts configuration over `file`; null when it is not valid.
std::unique_ptr<CplProjectConfig> CodeOfAccounts(unsigned long user_instance, const std::string& file,
                                                 const char* project, const char* scenario, const char* path) {
  if (file.empty()) return nullptr;
  auto config = std::make_unique<CplProjectConfig>(user_instance, kCodeOfAccounts, file.c_str(), nullptr, project,
                                                   scenario, 0, path);
  return config->IsValid() != 0 ? std::move(config) : nullptr;
}

using IndexSet = std::unique_ptr<CplProjectConfigItemSetInMemory>;

// The member of an index set by a type the callers use (24028 to 24030 for
// the sets' entries, 24031 to 24033 for the sets), and the set's class;
// null for any other type.
IndexSet* IndexMember(unsigned long type, IndexSet& material, IndexSet& man_hour, IndexSet& location,
                      unsigned long& set_class) {
  switch (type) {
    case 24028:
    case kMaterialSet: set_class = kMaterialSet; return &material;
    case 24029:
    case kManHourSet: set_class = kManHourSet; return &man_hour;
    case 24030:
    case kLocationSet: set_class = kLocationSet; return &location;
    default: return nullptr;
  }
}

enum class IndexLoad { kNoLines, kLoaded, kUnread };

// A new set of `set_class` in `member`, one entry "Item n" per line parsed
// through the card layout of the set's template. kUnread when there were
// lines but no set, template or layout to read them with (the set then
// stays, empty, or is null).
IndexLoad LoadIndexLines(IndexSet& member, unsigned long set_class, const std::string& file, const CStrList& lines) {
  member.reset();
  if (lines.GetLength() == 0) return IndexLoad::kNoLines;
  // The set lives in memory only: its entries are the file's lines.
  member = pl::flatfiles::NewItemSet(set_class, file, nullptr, nullptr);
  if (member == nullptr) return IndexLoad::kUnread;
  const pl::flatfiles::BoundTemplate card_template(*member);
  CplCardParserArray* layout = nullptr;
  if (card_template.Get() == nullptr ||
      CplCardParserArrayList::GetACardParserArray(card_template.Get(), &layout) == 0 || layout == nullptr) {
    return IndexLoad::kUnread;
  }
  const std::vector<pl::decks::CardValueField> fields = pl::decks::FlatCardFields(*layout);
  for (unsigned long i = 0; i < lines.GetLength(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Item %lu", i + 1);
    // A new set: entries numbered in turn are the lowest free ones.
    const std::unique_ptr<CplProjectConfigItemInMemory> item(member->QuickEntry(name));
    if (item == nullptr || item->IsValid() == 0) continue;
    CStrList card;
    card.Append(lines.GetTextAt(i));
    ProcessFlatFileCard(layout, &card, item.get());
    pl::decks::NoteMisplacedValues(card, fields);
    item->Commit();
  }
  return IndexLoad::kLoaded;
}

// An item set of an object file keeps each entry's values as the facets of
// its entry slot, a set in memory as a text of that slot: the entries are
// copied one by one, each then making its cards. 0 when an entry cannot be
// listed, read or stored.
int CopyEntries(CplProjectConfigItemSet& source, CplProjectConfigItemSetInMemory& target) {
  CStrList names;
  if (source.GetEntries(names) == 0) return 0;
  for (const std::string& name : names.Texts()) {
    const std::unique_ptr<CplProjectConfigItem> entry(source.InstantiateEntry(name.c_str()));
    CStrList slots;
    CStrList values;
    if (entry == nullptr || entry->IsValid() == 0 || entry->LoadAllSlots(slots, values, 0, 0) == 0) return 0;
    if (target.AddEntry(name.c_str()) == 0) return 0;
    const std::unique_ptr<CplProjectConfigItemInMemory> copy(target.InstantiateEntry(name.c_str()));
    if (copy == nullptr || copy->UnLoadAllSlots(slots, values, 0) == 0 || copy->Commit() == 0) return 0;
  }
  return 1;
}

// `member` replaced by a set holding a copy of every slot of `source` (of
// every entry, for an item set of an object file); the copy's answer, 0
// when the source or the new set is missing or not valid.
int CopyIndexSet(IndexSet& member, unsigned long set_class, CplValueObject* source, const std::string& file,
                 const char* project, const char* scenario) {
  member.reset();
  if (source == nullptr || source->IsValid() == 0) return 0;
  member = pl::flatfiles::NewItemSet(set_class, file, project, scenario);
  if (member == nullptr) return 0;
  if (auto* set = dynamic_cast<CplProjectConfigItemSet*>(source)) return CopyEntries(*set, *member);
  const bool opened = source->OpenFile() != 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  int copied = 0;
  if (source->LoadAllSlots(names, values, facets, 0, 0) != 0) {
    copied = member->UnLoadAllSlots(names, values, facets, 0, 0);
  }
  if (opened) source->CloseFile(0, 0);
  return copied;
}

std::string CardsOf(CplProjectConfigItemSetInMemory* set) {
  CplString cards;
  if (set == nullptr || set->GetCards(cards) == 0) return {};
  return cards.str();
}

}  // namespace

// Loading.

int CplFlatFile::LoadIndices() {
  IndexLines lines = SortIndexLines(ReadAll().value_or(""));
  m_indexComments = lines.comments.Texts();
  LoadX2(lines.material);
  LoadX3(lines.manHour);
  LoadX4(lines.location);
  if (lines.comments.GetLength() > 0) LoadRemarks(lines.comments);
  LoadFileSpec(lines.coaFile);
  LoadCalibrationLevel(lines.calibration);
  return 1;
}

// Unread index lines keep the file from being written over them.
int CplFlatFile::LoadX2(CStrList& lines) {
  const IndexLoad load = LoadIndexLines(m_matIndex, kMaterialSet, FnWithPath(), lines);
  if (load == IndexLoad::kUnread) m_loadIncomplete = true;
  return load == IndexLoad::kLoaded ? 1 : 0;
}

int CplFlatFile::LoadX3(CStrList& lines) {
  const IndexLoad load = LoadIndexLines(m_mhrIndex, kManHourSet, FnWithPath(), lines);
  if (load == IndexLoad::kUnread) m_loadIncomplete = true;
  return load == IndexLoad::kLoaded ? 1 : 0;
}

int CplFlatFile::LoadX4(CStrList& lines) {
  const IndexLoad load = LoadIndexLines(m_locIndex, kLocationSet, FnWithPath(), lines);
  if (load == IndexLoad::kUnread) m_loadIncomplete = true;
  return load == IndexLoad::kLoaded ? 1 : 0;
}

int CplFlatFile::LoadFileSpec(CStrList& lines) {
  m_fileSpec.reset();
  if (lines.GetLength() > 0 && *lines.GetTextAt(0) != '\0') {
    const auto name = AfterMarker(lines, kCoaFileMarker);
    if (!name) return 0;
    m_coaFile = name->c_str();
  }
  if (ProjectName() != nullptr) {
    // The project's own code of accounts beside this file, else the system's.
    m_fileSpec = CodeOfAccounts(UserInstance(), kProjectCodeOfAccounts, ProjectName(), ScenarioName(), Path());
    if (m_fileSpec == nullptr) {
      m_fileSpec = CodeOfAccounts(UserInstance(), InInstallDir("SystemCacheDir", kSystemCodeOfAccounts),
                                  ProjectName(), ScenarioName(), Path());
    }
    return m_fileSpec != nullptr ? 1 : 0;
  }
  const std::string name = m_coaFile.str();
  if (name.empty() || !pl::fs::IsValidName(name)) return 0;
  const std::string file = InInstallDir("COADir", name);
  m_fileSpec = CodeOfAccounts(UserInstance(), file, nullptr, nullptr, file.c_str());
  return m_fileSpec != nullptr ? 1 : 0;
}

int CplFlatFile::LoadCalibrationLevel(CStrList& lines) {
  const auto level = AfterMarker(lines, kCalibrationMarker);
  if (!level) return 0;
  m_calibrationLevel = level->c_str();
  return 1;
}

// Writing.

int CplFlatFile::UnLoadIndices() {
  const std::string path = FnWithPath();
  const bool existed = pl::fs::Exists(path);
  if (m_matIndex == nullptr && m_mhrIndex == nullptr && m_locIndex == nullptr && m_coaFile.IsEmpty() != 0 &&
      m_calibrationLevel.IsEmpty() != 0 && m_indexComments.empty()) {
    return 0;
  }
  pl::flatfiles::FlatFileText out;
  unsigned long version = 0;
  if (HasVersion() != 0 && GetVersion(version) != 0) out.Add(pl::flatfiles::VersionLine(version));
  bool content = false;
  CStrList remarks;
  UnLoadRemarks(remarks);
  for (const std::string& remark : remarks.Texts()) {
    out.Add(remark);
    content = true;
  }
  for (const std::string& comment : m_indexComments) {
    out.Add(comment);
    content = true;
  }
  if (m_coaFile.IsEmpty() == 0) {
    out.Add(std::string(kCoaFileMarker) + m_coaFile.str());
    content = true;
  }
  if (m_calibrationLevel.IsEmpty() == 0) {
    out.Add(std::string(kCalibrationMarker) + m_calibrationLevel.str());
    content = true;
  }
  for (CplProjectConfigItemSetInMemory* set : {m_matIndex.get(), m_mhrIndex.get(), m_locIndex.get()}) {
    for (const std::string& card : pl::flatfiles::SplitLines(CardsOf(set))) {
      if (pl::flatfiles::IsBlankLine(card)) continue;
      out.Add(card);
      content = true;
    }
  }
  if (out.HasLines()) return out.Write(path) != 0 && content ? 1 : 0;
  // Nothing at all to write: an existing file is left empty.
  if (existed) pl::IgnoreFailure(pl::fs::AtomicWriteFile(path, ""), "the answer is 0 either way");
  return 0;
}

// The index sets.

CplProjectConfigItemSetInMemory* CplFlatFile::GetIndexSetPtr(unsigned long type, int create) {
  unsigned long set_class = 0;
  IndexSet* member = IndexMember(type, m_matIndex, m_mhrIndex, m_locIndex, set_class);
  if (member == nullptr) return nullptr;
  if (*member != nullptr && (*member)->IsValid() != 0) return member->get();
  if (create == 0) return nullptr;
  IndexSet made = pl::flatfiles::NewItemSet(set_class, FnWithPath(), ProjectName(), ScenarioName());
  if (made == nullptr) return nullptr;
  *member = std::move(made);
  return member->get();
}

int CplFlatFile::HasIndexSpecs(unsigned long type) {
  unsigned long set_class = 0;
  IndexSet* member = IndexMember(type, m_matIndex, m_mhrIndex, m_locIndex, set_class);
  if (member == nullptr || *member == nullptr || (*member)->IsValid() == 0) return 0;
  CStrList names;
  return (*member)->GetEntries(names) != 0 && names.GetLength() > 0 ? 1 : 0;
}

int CplFlatFile::LoadManIndexFromData(CplValueObject* data) {
  return CopyIndexSet(m_matIndex, kMaterialSet, data, FnWithPath(), ProjectName(), ScenarioName());
}

int CplFlatFile::LoadMHrIndexFromData(CplValueObject* data) {
  return CopyIndexSet(m_mhrIndex, kManHourSet, data, FnWithPath(), ProjectName(), ScenarioName());
}

int CplFlatFile::LoadLocIndexFromData(CplValueObject* data) {
  return CopyIndexSet(m_locIndex, kLocationSet, data, FnWithPath(), ProjectName(), ScenarioName());
}

int CplFlatFile::IsIndexCompatible(CplProjectConfig* code_of_accounts) {
  if (code_of_accounts == nullptr || code_of_accounts->IsValid() == 0) return 0;
  for (CplProjectConfigItemSetInMemory* set : {m_matIndex.get(), m_mhrIndex.get(), m_locIndex.get()}) {
    if (set == nullptr) continue;
    CplIndexData data(set, ' ');
    if (data.IsCompatible(code_of_accounts) == 0) return 0;
  }
  return 1;
}
