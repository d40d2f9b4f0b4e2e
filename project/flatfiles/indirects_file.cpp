// Indirects files (class 22004): "IP" card lines, one entry each, with the
// file's units line and remarks.
#include <memory>

#include "project/config/config_in_memory.h"
#include "project/core/config_classes.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

using pl::flatfiles::BoundTemplate;
using pl::flatfiles::KindLines;

int CplFlatFile::LoadIndirects() {
  const KindLines lines = pl::flatfiles::SortLines(ReadAll().value_or(""), pl::flatfiles::LineKind::kIndirects);
  auto set =
      pl::flatfiles::NewItemSet(pl::flatfiles::SetClassOf(ClassId()), FnWithPath(), ProjectName(), ScenarioName());
  if (set == nullptr) return 0;
  // Without its template the file keeps an empty set, its units and its
  // remarks, and the load answers 0.
  int result = 0;
  {
    const BoundTemplate bound(*set);
    if (bound.Get() != nullptr) {
      pl::flatfiles::AddCardEntries(*set, *bound.Get(), lines.cards);
      result = 1;
    }
  }
  m_specs = std::move(set);
  CStrList units = pl::flatfiles::ToList(lines.units);
  LoadUOM(units);
  if (!lines.comments.empty()) {
    CStrList comments = pl::flatfiles::ToList(lines.comments);
    LoadRemarks(comments);
  }
  return result;
}

int CplFlatFile::UnLoadIndirects() {
  if (m_specs == nullptr) return 0;
  CStrList remarks;
  UnLoadRemarks(remarks);
  return pl::flatfiles::WriteKindFile(FnWithPath(),
                                      pl::flatfiles::BlocksOf(*this, remarks, pl::flatfiles::KindParts::kWithUnits));
}
