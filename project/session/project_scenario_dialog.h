// The property library's dialog in which the user picks a project and a
// scenario of the archive.
//
// There is no window to show it in, so it answers as a user who cancels.
#pragma once

// Mode 1 opens a scenario. Fills the 260-byte buffers and answers nonzero
// when the user chose; 0 when the user cancelled.
int TqwDlg_ProjScenario(int mode, char* project, char* scenario);
