// The currency-conversion lines ("|C") of civil and steel files: the
// currency-conversion set (class 22001), one entry per line. Its cards are
// written after the units card (see the civil writer).
#include <memory>

#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

namespace {

constexpr unsigned long kCurConvClass = 22001;

}  // namespace

int CplFlatFile::LoadCurConv(CStrList& lines) {
  m_curConv.reset();
  if (lines.GetLength() == 0) return 0;
  auto set = pl::flatfiles::NewItemSet(kCurConvClass, FnWithPath(), ProjectName(), ScenarioName());
  if (set == nullptr) return 0;
  {
    const pl::flatfiles::BoundTemplate bound(*set);
    if (bound.Get() == nullptr) return 0;
    pl::flatfiles::AddCardEntries(*set, *bound.Get(), lines.Texts());
  }
  m_curConv = std::move(set);
  return 1;
}
