#include "project/core/open_mode.h"

int CplOpenMode::m_nflag = 0;

int CplOpenMode::IsTemplateMode() { return m_nflag; }

void CplOpenMode::SetTemplateMode(int flag) { m_nflag = flag; }
