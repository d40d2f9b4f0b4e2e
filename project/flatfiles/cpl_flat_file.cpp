/*
 * Keeps one flat file in memory as a group of parts and moves it between disk and those parts,
 * with the class id choosing the loader and the writer. Load first drops what an earlier load
 * made, then notes any reason why writing the file back would lose something. Commit honours those
 * notes, commits the parts, and has UnLoad lay the whole file out anew. Card entries may wait
 * uncommitted after a load until GetSpecsSet, ItemsCache, UnLoad or Commit needs them.
 */
#include "project/flatfiles/cpl_flat_file.h"

#include <optional>
#include <string>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/services/version_info.h"
#include "platform/ui/text_output.h"
#include "project/bulks/installation_bulk_in_memory.h"
#include "project/bulks/installation_bulk_set_in_memory.h"
#include "project/config/config_in_memory.h"
#include "project/config/in_memory_caches.h"
#include "project/core/class_tests.h"
#include "project/decks/card_codes.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/number_field_watch.h"
#include "project/flatfiles/internal/bulk_types.h"
#include "project/flatfiles/internal/card_kind.h"
#include "project/flatfiles/internal/kind_of_lines.h"
#include "project/flatfiles/internal/entry_cards_memo.h"
#include "project/flatfiles/internal/field_widths.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

// Keeps null apart from an empty text, so that TextOf can give back null where null was given.
std::optional<std::string> Given(const char* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

// The pointer is into the stored text and holds only until that text is set again.
const char* TextOf(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

// 1 when the part was committed.
template <typename Part>
int Committed(const Part& part) {
  // A part that was never made counts the same as one whose commit failed.
  return part != nullptr && part->Commit() != 0 ? 1 : 0;
}

}  // namespace

CplFlatFile::CplFlatFile(unsigned long user_instance, unsigned long class_id, const char* file, const char* project,
                         const char* scenario)
    : CplBaseObject(user_instance, file, nullptr, class_id),
      m_projectName(Given(project)),
      m_scenarioName(Given(scenario)) {
  Validate(0);
}

// Takes over the names but none of the loaded parts, so a copy needs its own Load before it has
// content.
CplFlatFile::CplFlatFile(const CplFlatFile& other)
    : CplBaseObject(other), m_projectName(other.m_projectName), m_scenarioName(other.m_scenarioName) {}

CplFlatFile::~CplFlatFile() { ReleaseContent(); }

// Besides the content and the names, this clears the marks that hold Commit back, so that an
// object used again is not refused for its former file.
void CplFlatFile::Init() {
  ReleaseContent();
  initValues(0, nullptr, 0);
  SetFn(nullptr);
  SetPath(nullptr);
  m_projectName.reset();
  m_scenarioName.reset();
  m_coaFile.Empty();
  m_calibrationLevel.Empty();
  m_indexComments.clear();
  m_cachedPath.clear();
  m_cachedVersion.reset();
  m_loadIncomplete = false;
  m_loadRefusal.reset();
  m_skippedLines.clear();
}

void CplFlatFile::ReleaseContent() {
  // The waiting entries point into the entry set.
  m_pendingEntries.reset();
  m_madeCards.reset();
  // A count of one means the set dies with the reset below. With another owner it lives on, and a
  // template bound to it may keep its pointer.
  if (m_specs != nullptr && m_specs.use_count() == 1) {
    // A template bound to the set must not point at it once it is gone.
    if (CplTemplateList* templates = CplTemplateList::Current(); templates != nullptr) {
      CplTemplate* bound = templates->Fetch(m_specs.get());
      // The template found may by now be bound to some other set, so it is released only if it
      // points at this one.
      if (bound != nullptr && bound->IsValid() != 0 && bound->GetValObject() == m_specs.get()) {
        bound->SetValObject(nullptr);
      }
    }
  }
  m_specs.reset();
  m_uom.reset();
  m_shared = 0;
  m_curConv.reset();
  m_bulk7105.reset();
  m_bulkSet7305.reset();
  m_bulk7125.reset();
  m_bulkSet7315.reset();
  m_bulkSet7325.reset();
  m_bulk7155.reset();
  m_bulk7165.reset();
  m_bulkSet7335.reset();
  m_bulk7185.reset();
  m_bulk7195.reset();
  m_bulk7205.reset();
  m_matIndex.reset();
  m_mhrIndex.reset();
  m_locIndex.reset();
  m_fileSpec.reset();
  m_itemsCache.reset();
}

// Drops only what Load fills again. The bulk parts, the index sets and the items cache are left
// alone, unlike in ReleaseContent. The waiting entries go before the set they point into.
void CplFlatFile::DropLoadedParts() {
  m_pendingEntries.reset();
  m_madeCards.reset();
  m_curConv.reset();
  m_specs.reset();
  m_uom.reset();
  m_shared = 0;
}

int CplFlatFile::Exists() {
  return pl::classes::IsTextFileClass(ClassId()) != 0 && pl::fs::Exists(FnWithPath()) ? 1 : 0;
}

const char* CplFlatFile::ProjectName() const { return TextOf(m_projectName); }

int CplFlatFile::SetProjectName(const char* name) {
  m_projectName = Given(name);
  return 1;
}

const char* CplFlatFile::ScenarioName() const { return TextOf(m_scenarioName); }

int CplFlatFile::SetScenarioName(const char* name) {
  m_scenarioName = Given(name);
  return 1;
}

// Gives no text both for a missing file and for a refused one; the refusal is told apart by
// m_loadRefusal. A loader such as LoadCivil may therefore go on with an empty text, as Load throws
// its parts away after a refusal.
std::optional<std::string> CplFlatFile::ReadAll() {
  auto text = pl::fs::ReadFile(FnWithPath());
  if (text.ok()) {
    auto damage = pl::flatfiles::DamageIn(*text);
    // Damage is looked for first, then lines of another kind of file. Skipped lines are gathered
    // only from a text that passed both.
    if (!damage) damage = pl::flatfiles::OtherKindIn(*text, ClassId());
    if (!damage) {
      m_skippedLines = pl::flatfiles::SkippedLinesIn(*text, ClassId());
      return std::move(*text);
    }
    RefuseLoad(*damage);
    return std::nullopt;
  }
  // Not there is an empty file to be; anything there that cannot be read
  // (a pipe, a directory, a link, a file without permission) is refused
  // with its reason and kept as it is.
  if (text.status().code() != pl::StatusCode::kNotFound) RefuseLoad(text.status().message());
  return std::nullopt;
}

// Sets two marks: m_loadIncomplete makes Commit return at once, and m_loadRefusal makes Load drop
// its parts and keeps the reason for LoadRefusal.
void CplFlatFile::RefuseLoad(const std::string& damage) {
  pl::ui::WriteText("Flat file " + FnWithPath() + ", " + damage + ". The file is neither read nor written.\n");
  m_loadIncomplete = true;
  m_loadRefusal = damage;
}

// Reads the file again to tell where the field stands. If that read fails, the place is sought in
// an empty text, but the load is refused all the same.
void CplFlatFile::RefuseNumberField(const pl::decks::RefusedNumberField& field) {
  // The loaders give the card readers the file's lines as they stand.
  const auto text = pl::fs::ReadFile(FnWithPath());
  RefuseLoad(pl::decks::WhereIn(text.ok() ? *text : std::string(), field));
}

const std::string& CplFlatFile::LoadRefusal() const {
  // Static, so that a reference can be returned even when there is no refusal.
  static const std::string kNone;
  return m_loadRefusal ? *m_loadRefusal : kNone;
}

int CplFlatFile::Load() {
  DropLoadedParts();
  m_loadIncomplete = false;
  m_loadRefusal.reset();
  m_skippedLines.clear();
  // Every numeric field the loaders' card readers pass over is a value the
  // file would lose.
  pl::decks::NumberFieldWatch numbers;
  int loaded = 0;
  switch (ClassId()) {
    case 22011:
      // Made once and kept over later loads, as DropLoadedParts does not touch it.
      if (m_itemsCache == nullptr) {
        m_itemsCache = std::make_unique<CplInMemoryCache>(UserInstance(), FnWithPath().c_str(), ProjectName(),
                                                          ScenarioName());
      }
      loaded = LoadPipeSpecs(*m_itemsCache);
      break;
    case 22004: loaded = LoadIndirects(); break;
    case 22010: loaded = LoadCurrency(); break;
    case 22005: loaded = LoadCivil(); break;
    case 22016: loaded = LoadStreams(); break;
    case 24000: loaded = LoadVolMod(); break;
    case 24026: loaded = LoadIndices(); break;
    case 22018: loaded = LoadSteel(); break;
    case 22021:
    case 22023: loaded = LoadInsulSpecs(); break;
    // A class without a loader, such as 22001, leaves here before any mark is set.
    default: return 0;
  }
  // An existing file whose kind could not be set up (no template, no
  // layout) must not be overwritten by what little was loaded. External
  // streams load nothing by design.
  if (loaded == 0 && ClassId() != 22016 && pl::fs::Exists(FnWithPath())) m_loadIncomplete = true;
  // A refusal made while reading stands; a passed-over number field is reported only when there is
  // none, so the user gets one reason.
  if (const auto field = numbers.Take(); field && !m_loadRefusal) RefuseNumberField(*field);
  if (m_loadRefusal) {
    DropLoadedParts();
    return 0;
  }
  // The load still succeeds with these lines left out, but Commit will not write while the list
  // holds any.
  for (const std::string& skipped : m_skippedLines) {
    pl::ui::WriteText("Flat file " + FnWithPath() + ", " + skipped + ": the line is skipped.\n");
  }
  return loaded;
}

// Does its work once for each load that leaves entries waiting, since later calls find the pointer
// empty. It is const because readers such as GetSpecsSet set it off.
void CplFlatFile::CommitPendingEntries() const {
  // Taken first: the commits must not come back here.
  if (m_pendingEntries != nullptr) {
    const std::unique_ptr<pl::flatfiles::PendingEntries> pending = std::move(m_pendingEntries);
    pending->CommitAll();
  }
}

// The file keeps its share of the set, and the next Load lets go of it, so the pointer should be
// fetched again after a load.
CplProjectConfigItemSetInMemory* CplFlatFile::GetSpecsSet() const {
  CommitPendingEntries();
  return m_specs.get();
}

// Only picks the writer for the class; Commit tests the reasons not to write before it gets here.
int CplFlatFile::UnLoad() {
  CommitPendingEntries();
  switch (ClassId()) {
    case 22011: return UnLoadPipeSpecs();
    case 22004: return UnLoadIndirects();
    case 22010: return UnLoadCurrency();
    case 22005: return UnLoadCivil();
    case 22016: return UnLoadStreams();
    case 24000: return UnLoadVolMod();
    case 24026: return UnLoadIndices();
    case 22018: return UnLoadSteel();
    case 22021:
    case 22023: return UnLoadInsulSpecs();
    default: return 0;
  }
}

// Returns 0 when the file is refused or cannot be written. The order matters: the load's marks are
// tested first, then the waiting entries are completed so that the width check sees every entry,
// then the parts are committed, and the file is written last.
int CplFlatFile::Commit() {
  if (m_loadIncomplete) return 0;
  // The writer lays the file out anew from what was read: a line the load
  // passed over would be gone without a word.
  if (!m_skippedLines.empty()) {
    std::string lines;
    for (const std::string& skipped : m_skippedLines) lines += (lines.empty() ? "" : "; ") + skipped;
    pl::ui::WriteText("Flat file " + FnWithPath() + ", " + lines +
                      ". The file is not written, as it would lose these lines: mend or remove them.\n");
    return 0;
  }
  CommitPendingEntries();
  // A number too wide for its field would be read back as the nines its
  // card holds, one too small to show as zero: the file is refused before
  // any entry set of it is committed.
  if (const auto too_wide = pl::flatfiles::ValueTooWideIn(
          {m_curConv.get(), m_specs.get(), m_matIndex.get(), m_mhrIndex.get(), m_locIndex.get()})) {
    return RefuseUnfitValue(*too_wide);
  }
  // Becomes 1 as soon as one part has been committed, which sends WriteAfterCommit to the writer.
  int result = 0;
  if (Committed(m_curConv) != 0) result = 1;
  if (Committed(m_uom) != 0) result = 1;
  if (Committed(m_specs) != 0) result = 1;
  // Stamps the program's build number only on a file with no version, so one read with version
  // 4200 keeps it.
  if (m_specs != nullptr && HasVersion() == 0) {
    SetVersion(kProgramBuildNumber);
  }
  // The whole list is evaluated before the loop starts, so each part is committed whatever became
  // of the others.
  for (int committed : {Committed(m_bulk7105), Committed(m_bulkSet7305), Committed(m_bulk7125),
                        Committed(m_bulkSet7315), Committed(m_bulkSet7325), Committed(m_bulk7155),
                        Committed(m_bulk7165), Committed(m_bulkSet7335), Committed(m_bulk7185),
                        Committed(m_bulk7195), Committed(m_bulk7205), Committed(m_matIndex), Committed(m_mhrIndex),
                        Committed(m_locIndex)}) {
    if (committed != 0) result = 1;
  }
  // The bulk parts' commits make their cards.
  for (const pl::flatfiles::BulkType& type : pl::flatfiles::kBulkTypes) {
    CplInstallationBulkInMemory* part = BulkPart(type.partClass);
    if (part == nullptr) continue;
    // These cards exist only now, so a bulk value too wide is found after the commits but still
    // before anything is written to the file.
    if (const auto too_wide = pl::flatfiles::ValueTooWideIn(*part, pl::decks::NbCode(type.componentClass))) {
      return RefuseUnfitValue(*too_wide);
    }
  }
  // A code-of-accounts file or index comments alone are reason enough to write, even with no part
  // committed.
  if (m_coaFile.IsEmpty() == 0 || !m_indexComments.empty()) result = 1;
  result = WriteAfterCommit(result);
  // A file not written must not stand in the pipe-spec cache as written.
  if (m_specs != nullptr && result != 0) SetPipeSpecCache(*this);
  return result;
}

// Returns 0 so that Commit can pass the refusal straight on.
int CplFlatFile::RefuseUnfitValue(const std::string& too_wide) {
  pl::ui::WriteText("Flat file " + FnWithPath() + ", " + too_wide + ". The file is not written.\n");
  return 0;
}

int CplFlatFile::WriteAfterCommit(int committed) {
  if (committed != 0) return UnLoad();
  // With nothing committed, a class that is not editable counts as done, and its file is not
  // touched.
  if (pl::classes::IsTextFileEditableClass(ClassId()) == 0) return 1;
  // Nothing to write: an editable file is left empty.
  return pl::fs::AtomicWriteFile(FnWithPath(), "").ok() ? 1 : 0;
}

int CplFlatFile::HasSpecs() { return m_specs != nullptr && m_specs->IsValid() != 0 ? 1 : 0; }

int CplFlatFile::HasCurConv() { return m_curConv != nullptr && m_curConv->IsValid() != 0 ? 1 : 0; }

int CplFlatFile::HasCOAFile() { return m_coaFile.IsEmpty() == 0 ? 1 : 0; }

int CplFlatFile::GetEntries(CStrList& names) {
  // Class 22001 lists the currency conversions, the others their specifications, so changing the
  // class id of a loaded civil file changes which names come back.
  CplProjectConfigItemSetInMemory* set = ClassId() == 22001 ? m_curConv.get() : m_specs.get();
  return set != nullptr ? set->GetEntries(names) : 0;
}

// The waiting entries are committed first, so a caller does not find the cache without them.
CplInMemoryCache* CplFlatFile::ItemsCache() {
  CommitPendingEntries();
  return m_itemsCache.get();
}

// Gives the address of the member rather than the part, so that MakeBulkPart and ReleaseBulkPart
// can replace it. Null means the class is not a single bulk part.
std::unique_ptr<CplInstallationBulkInMemory>* CplFlatFile::BulkMember(unsigned long bulk_class) {
  switch (bulk_class) {
    case 7105: return &m_bulk7105;
    case 7125: return &m_bulk7125;
    case 7155: return &m_bulk7155;
    case 7165: return &m_bulk7165;
    case 7185: return &m_bulk7185;
    case 7195: return &m_bulk7195;
    case 7205: return &m_bulk7205;
    default: return nullptr;
  }
}

// Its class numbers do not overlap those of BulkMember, so callers can try one and then the other.
std::unique_ptr<CplInstallationBulkSetInMemory>* CplFlatFile::BulkSetMember(unsigned long bulk_class) {
  switch (bulk_class) {
    case 7305: return &m_bulkSet7305;
    case 7315: return &m_bulkSet7315;
    case 7325: return &m_bulkSet7325;
    case 7335: return &m_bulkSet7335;
    default: return nullptr;
  }
}

// Null can mean an unknown class or a part not made yet. A set is returned as its base type.
CplInstallationBulkInMemory* CplFlatFile::BulkPart(unsigned long bulk_class) {
  if (auto* bulk = BulkMember(bulk_class)) return bulk->get();
  if (auto* set = BulkSetMember(bulk_class)) return set->get();
  return nullptr;
}

// A part already there is destroyed and replaced, so earlier pointers to it no longer hold. The
// file owns the new one.
CplInstallationBulkInMemory* CplFlatFile::MakeBulkPart(unsigned long bulk_class) {
  const std::string file = FnWithPath();
  if (auto* bulk = BulkMember(bulk_class)) {
    *bulk = std::make_unique<CplInstallationBulkInMemory>(bulk_class, file.c_str(), nullptr, nullptr, nullptr);
    return bulk->get();
  }
  if (auto* set = BulkSetMember(bulk_class)) {
    *set = std::make_unique<CplInstallationBulkSetInMemory>(bulk_class, file.c_str(), nullptr, nullptr, nullptr);
    return set->get();
  }
  return nullptr;
}

// Does nothing for an unknown class or a part that was never made.
void CplFlatFile::ReleaseBulkPart(unsigned long bulk_class) {
  if (auto* bulk = BulkMember(bulk_class)) bulk->reset();
  if (auto* set = BulkSetMember(bulk_class)) set->reset();
}

// Builds the entry set from the card lines. On either failure m_specs is left as it was and 0 is
// returned, which makes Load mark an existing file as not to be written. A file without cards
// still gets its empty set and returns 1.
int CplFlatFile::LoadCardEntries(const pl::flatfiles::KindLines& lines) {
  auto set =
      pl::flatfiles::NewItemSet(pl::flatfiles::SetClassOf(ClassId()), FnWithPath(), ProjectName(), ScenarioName());
  if (set == nullptr) return 0;
  pl::flatfiles::PendingEntries pending;
  {
    // The block ends the binding before the set is handed over to the member.
    const pl::flatfiles::BoundTemplate bound(*set);
    if (bound.Get() == nullptr) return 0;
    pending = pl::flatfiles::ParseCardEntries(*set, *bound.Get(), lines.cards);
  }
  // Only the pointer moves, not the set, so the waiting entries still point at the right object.
  m_specs = std::move(set);
  // Left null when nothing waits, which is what CommitPendingEntries tests.
  if (!pending.empty()) m_pendingEntries = std::make_unique<pl::flatfiles::PendingEntries>(std::move(pending));
  if (!lines.comments.empty()) {
    CStrList comments = pl::flatfiles::ToList(lines.comments);
    LoadRemarks(comments);
  }
  return 1;
}
