/*
 * Turns a message box request into a record, lets the host's policy pick the answer and hands the
 * finished record to the host's sink. MessageBoxA is the one path for this: m_printf formats its
 * text and then goes through it too. Sink and policy are process-wide and share one mutex, which
 * is held just long enough to swap or copy them. The policy runs before the sink, so the sink sees
 * the final answer.
 */
#include "platform/ui/message_box.h"

#include <algorithm>
#include <cstdarg>
#include <mutex>
#include <utility>

namespace pl::ui {
namespace {

constexpr unsigned int kButtonMask = 0xF;
constexpr unsigned int kIconMask = 0xF0;
constexpr unsigned int kDefaultButtonMask = 0xF00;

std::mutex& BoxHandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

void PrintBoxToStderr(const MessageBoxRecord& box) { PrintMessageBox(stderr, box); }

BoxSink& CurrentBoxSink() {
  static BoxSink sink = PrintBoxToStderr;
  return sink;
}

BoxPolicy& CurrentBoxPolicy() {
  static BoxPolicy policy;
  return policy;
}

// The low four bits pick the set. A value outside the known kinds, such as 0x7, gives a lone OK,
// so the list is never empty and DescribeMessageBox can rely on front().
std::vector<int> Buttons(unsigned int type) {
  switch (type & kButtonMask) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

BoxIcon Icon(unsigned int type) {
  // The icon bits form one number, not separate flags: 0x30 is a warning, not an error combined
  // with a question.
  switch (type & kIconMask) {
    case MB_ICONERROR: return BoxIcon::kError;
    case MB_ICONQUESTION: return BoxIcon::kQuestion;
    case MB_ICONWARNING: return BoxIcon::kWarning;
    case MB_ICONINFORMATION: return BoxIcon::kInformation;
    default: return BoxIcon::kNone;
  }
}

}  // namespace

BoxSink SetMessageBoxSink(BoxSink sink) {
  std::lock_guard<std::mutex> guard(BoxHandlerMutex());
  return std::exchange(CurrentBoxSink(), sink ? std::move(sink) : BoxSink(PrintBoxToStderr));
}

BoxPolicy SetMessageBoxPolicy(BoxPolicy policy) {
  std::lock_guard<std::mutex> guard(BoxHandlerMutex());
  return std::exchange(CurrentBoxPolicy(), std::move(policy));
}

MessageBoxRecord DescribeMessageBox(HWND owner, const char* text, const char* caption, unsigned int type) {
  MessageBoxRecord box;
  box.has_owner = owner != nullptr;
  box.caption = caption != nullptr ? caption : "Error";
  box.text = text != nullptr ? text : "";
  box.icon = Icon(type);
  box.buttons = Buttons(type);
  // The index sits in bits 8 to 11: for MB_YESNO | MB_DEFBUTTON2, 0x104, it is 0x100 >> 8 = 1,
  // which makes IDNO the default. An index past the last button falls back to the first.
  const std::size_t default_index = (type & kDefaultButtonMask) >> 8;
  box.default_answer = default_index < box.buttons.size() ? box.buttons[default_index] : box.buttons.front();
  box.answer = box.default_answer;
  return box;
}

std::string AnswerName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDTRYAGAIN: return "Try Again";
    case IDCONTINUE: return "Continue";
    default: return "answer " + std::to_string(answer);
  }
}

std::string_view IconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::kError: return "error";
    case BoxIcon::kQuestion: return "question";
    case BoxIcon::kWarning: return "warning";
    case BoxIcon::kInformation: return "information";
    case BoxIcon::kNone: break;
  }
  return "no icon";
}

void PrintMessageBox(std::FILE* out, const MessageBoxRecord& box) {
  std::string buttons;
  for (int button : box.buttons) buttons += (buttons.empty() ? "" : "/") + AnswerName(button);
  std::string lines = "[message box] " + box.caption + " (" + std::string(IconName(box.icon)) + "; " + buttons + ")\n";
  std::size_t start = 0;
  // With <= an empty text still prints one blank line. For "a\nb" (size 3) start goes 0, 2, 4 and
  // the loop ends after two lines; min() turns a failed find into the end of the text.
  while (start <= box.text.size()) {
    const std::size_t end = std::min(box.text.find('\n', start), box.text.size());
    lines += "  " + box.text.substr(start, end - start) + "\n";
    start = end + 1;
  }
  lines += "  -> " + AnswerName(box.answer) + "\n";
  std::fputs(lines.c_str(), out);
  std::fflush(out);
}

}  // namespace pl::ui

int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned int type) {
  using namespace pl::ui;
  MessageBoxRecord box = DescribeMessageBox(owner, text, caption, type);
  BoxSink sink;
  BoxPolicy policy;
  {
    // Working on copies lets a policy or sink open another box or replace the handlers without
    // locking this non-recursive mutex twice.
    std::lock_guard<std::mutex> guard(BoxHandlerMutex());
    sink = CurrentBoxSink();
    policy = CurrentBoxPolicy();
  }
  if (policy) {
    const int chosen = policy(box);
    if (std::find(box.buttons.begin(), box.buttons.end(), chosen) != box.buttons.end()) box.answer = chosen;
  }
  sink(box);
  return box.answer;
}

int m_printf(const char* format, ...) {
  if (format == nullptr) return MessageBoxA(nullptr, "", "Message", MB_OK);
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list counting;
  va_copy(counting, arguments);
  // This pass only measures, but it uses up its argument list, hence the copy. A negative length,
  // meaning a formatting error, leads to an empty box, as 0 does.
  const int length = std::vsnprintf(nullptr, 0, format, counting);
  va_end(counting);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The extra one is the terminator, which lands on the string's own closing null.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return MessageBoxA(nullptr, text.c_str(), "Message", MB_OK);
}
