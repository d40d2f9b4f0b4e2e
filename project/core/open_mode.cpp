/*
 * Holds two independent static flags; setting the current mode does not update the previous one,
 * so callers set both.
 */
#include "project/core/open_mode.h"

int CplOpenMode::m_nflag = 0;
int CplOpenMode::m_nprev = 0;

int CplOpenMode::IsTemplateMode() { return m_nflag; }

void CplOpenMode::SetTemplateMode(int flag) { m_nflag = flag; }

int CplOpenMode::IsPrevModeTemplate() { return m_nprev; }

void CplOpenMode::SetPrevMode(int flag) { m_nprev = flag; }
