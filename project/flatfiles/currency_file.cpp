// Currency files (class 22010): "CU" card lines, one currency each; "$"
// lines are comments too. The file has no units line.
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

using pl::flatfiles::KindLines;

int CplFlatFile::LoadCurrency() {
  const KindLines lines = pl::flatfiles::SortLines(ReadAll().value_or(""), pl::flatfiles::LineKind::kCurrency);
  return LoadCardEntries(lines);
}

int CplFlatFile::UnLoadCurrency() {
  if (m_specs == nullptr) return 0;
  CStrList remarks;
  UnLoadRemarks(remarks);
  return pl::flatfiles::WriteKindFile(FnWithPath(),
                                      pl::flatfiles::BlocksOf(*this, remarks, pl::flatfiles::KindParts::kEntriesOnly));
}
