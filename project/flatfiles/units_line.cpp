// The units line ("LM") of a flat file: the units object (class 22002).
#include "project/flatfiles/cpl_flat_file.h"

#include "project/config/config_in_memory.h"

int CplFlatFile::LoadUOM(CStrList& /*lines*/) { return 0; }

int CplFlatFile::HasUOM() { return m_uom != nullptr && m_uom->IsValid() != 0 ? 1 : 0; }

int CplFlatFile::GetUnits(int& /*metric*/) { return 0; }

int CplFlatFile::SetUOMValue(const char* /*slot*/, const char* /*value*/) { return 0; }

int CplFlatFile::SetUOMValue(const char* /*slot*/, CplSlot& /*value*/) { return 0; }
