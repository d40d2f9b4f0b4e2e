// Window handles as the project layer passes them. No window exists on this
// system: a handle is only carried along (an owner of a box, the host window
// of the progress display) and never used.
#pragma once

struct PlWindow;
using HWND = PlWindow*;

// The window that has the user's attention: there is none.
inline HWND GetActiveWindow() { return nullptr; }
