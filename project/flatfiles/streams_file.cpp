// External-streams files (class 22016): nothing is read, as the content is
// rebuilt from the project's streams (LoadStreamFromData); the writer
// writes the version line and the streams' card lines, no remarks and no
// units card.
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

int CplFlatFile::LoadStreams() { return 0; }

int CplFlatFile::UnLoadStreams() {
  if (m_specs == nullptr) return 0;
  const CStrList no_remarks;
  pl::flatfiles::KindFileBlocks blocks =
      pl::flatfiles::BlocksOf(*this, no_remarks, pl::flatfiles::KindParts::kEntriesOnly);
  return pl::flatfiles::WriteKindFile(FnWithPath(), blocks);
}
