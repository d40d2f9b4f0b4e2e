// Civil material and man-hour files (class 22005): card lines beginning
// with a vertical bar, currency-conversion lines ("|C"), a units line and
// remarks. The writer serves steel files too.
#include <memory>

#include "project/config/config_in_memory.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

using pl::flatfiles::KindLines;

int CplFlatFile::LoadCivil() {
  const KindLines lines = pl::flatfiles::SortLines(ReadAll().value_or(""), pl::flatfiles::LineKind::kBarCards);
  if (LoadCardEntries(lines) == 0) return 0;
  CStrList units = pl::flatfiles::ToList(lines.units);
  LoadUOM(units);
  CStrList conversions = pl::flatfiles::ToList(lines.curConv);
  LoadCurConv(conversions);
  return 1;
}

int CplFlatFile::UnLoadCivil() {
  if (m_specs == nullptr) return 0;
  CStrList remarks;
  UnLoadRemarks(remarks);
  return pl::flatfiles::WriteKindFile(
      FnWithPath(), pl::flatfiles::BlocksOf(*this, remarks, pl::flatfiles::KindParts::kWithUnitsAndCurConv));
}
