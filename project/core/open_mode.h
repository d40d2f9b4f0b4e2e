// CplOpenMode: the process-wide flag that a template, rather than a project,
// is open. Whoever opens or closes a template sets it; the standard-basis
// upgrade reads it to leave a template's currency and pipeline fields editable.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplOpenMode {
 public:
  // Non-zero while a template is open.
  static int IsTemplateMode();
  static void SetTemplateMode(int flag);

  // The mode that was open before the current one, kept for whoever
  // switches between a template and a project and back.
  static int IsPrevModeTemplate();
  static void SetPrevMode(int flag);

 private:
  static int m_nflag;
  static int m_nprev;
};
