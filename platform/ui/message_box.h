// Message boxes without windows. Every box the project layer shows is turned
// into a MessageBoxRecord, answered by the policy the host sets (by default
// the box's default button) and handed, with its answer, to the sink the
// host sets (by default printed to standard error). Callers see the answer a
// user would have given; nothing waits for anyone.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/ui/window.h"

// The box kinds, combined with '|': buttons, icon, default button, modality.
inline constexpr unsigned int MB_OK = 0x0;
inline constexpr unsigned int MB_OKCANCEL = 0x1;
inline constexpr unsigned int MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned int MB_YESNOCANCEL = 0x3;
inline constexpr unsigned int MB_YESNO = 0x4;
inline constexpr unsigned int MB_RETRYCANCEL = 0x5;
inline constexpr unsigned int MB_CANCELTRYCONTINUE = 0x6;
inline constexpr unsigned int MB_ICONERROR = 0x10;
inline constexpr unsigned int MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned int MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned int MB_ICONQUESTION = 0x20;
inline constexpr unsigned int MB_ICONWARNING = 0x30;
inline constexpr unsigned int MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned int MB_ICONINFORMATION = 0x40;
inline constexpr unsigned int MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr unsigned int MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned int MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned int MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned int MB_APPLMODAL = 0x0000;
inline constexpr unsigned int MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned int MB_TASKMODAL = 0x2000;
inline constexpr unsigned int MB_SETFOREGROUND = 0x10000;
inline constexpr unsigned int MB_TOPMOST = 0x40000;

// The answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

// A modal box: `caption` null means the platform's default caption, "Error".
// Answers the ID of the button chosen.
PL_EXPORT int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned int type);

// The utility library's printf-style box: an OK box captioned "Message".
PL_EXPORT int m_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace pl::ui {

enum class BoxIcon { kNone, kError, kQuestion, kWarning, kInformation };

struct MessageBoxRecord {
  bool has_owner = false;
  std::string caption;
  std::string text;
  BoxIcon icon = BoxIcon::kNone;
  std::vector<int> buttons;  // the answers the box offers, in button order
  int default_answer = IDOK;
  int answer = IDOK;  // as the policy chose it; set before the sink sees the record
};

using BoxSink = std::function<void(const MessageBoxRecord&)>;
using BoxPolicy = std::function<int(const MessageBoxRecord&)>;

// Each returns the one it replaces. A null sink restores the default
// (printing to standard error); a null policy the default (the default
// button). A policy's answer that the box does not offer counts as the
// default button.
PL_EXPORT BoxSink SetMessageBoxSink(BoxSink sink);
PL_EXPORT BoxPolicy SetMessageBoxPolicy(BoxPolicy policy);

// The record of a box of the given kind, as MessageBoxA makes it (answer = default).
PL_EXPORT MessageBoxRecord DescribeMessageBox(HWND owner, const char* text, const char* caption, unsigned int type);

// "OK", "Cancel", "Yes", ...; "answer N" for an unknown one.
PL_EXPORT std::string AnswerName(int answer);
PL_EXPORT std::string_view IconName(BoxIcon icon);

// Prints a record as a few readable lines; what the default sink does on stderr.
PL_EXPORT void PrintMessageBox(std::FILE* out, const MessageBoxRecord& box);

}  // namespace pl::ui
