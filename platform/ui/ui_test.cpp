/*
 * Tests message boxes and progress reporting without a screen: boxes go to a recorder or a host
 * sink, and their answers come from queued replies, a policy or the default button. Status calls
 * are followed to a recording sink, while the two displays are driven directly and write into
 * memory, where their output is compared. A sink set through a free function would outlive its
 * test, so the earlier one has to be put back.
 */
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "platform/ui/progress_display.h"

namespace pl::ui {
namespace {

TEST(MessageBoxTest, RecordsCaptionTextIconAndButtonsAndAnswersTheDefaultButton) {
  struct Case {
    unsigned int type;
    BoxIcon icon;
    std::vector<int> buttons;
    int answer;
  };
  // The default-button flag picks by position: the second of Yes/No gives IDNO and the third of
  // Yes/No/Cancel gives IDCANCEL. OK/Cancel has two buttons, so asking for its third falls back to
  // the first, IDOK.
  const Case cases[] = {
      {MB_OK, BoxIcon::kNone, {IDOK}, IDOK},
      {MB_OK | MB_ICONWARNING, BoxIcon::kWarning, {IDOK}, IDOK},
      {MB_YESNO | MB_ICONERROR, BoxIcon::kError, {IDYES, IDNO}, IDYES},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, BoxIcon::kQuestion, {IDYES, IDNO}, IDNO},
      {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, BoxIcon::kInformation, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON3 | MB_TASKMODAL, BoxIcon::kNone, {IDOK, IDCANCEL}, IDOK},  // no third button
      {MB_RETRYCANCEL | MB_ICONSTOP, BoxIcon::kError, {IDRETRY, IDCANCEL}, IDRETRY},
  };
  ScopedBoxRecorder recorder;
  for (const Case& c : cases) {
    EXPECT_EQ(MessageBoxA(nullptr, "Unable to locate project cache directory!", "Project Cache Error", c.type), c.answer)
        << std::hex << c.type;
  }
  ASSERT_EQ(recorder.boxes().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const MessageBoxRecord& box = recorder.boxes()[i];
    EXPECT_EQ(box.caption, "Project Cache Error");
    EXPECT_EQ(box.text, "Unable to locate project cache directory!");
    EXPECT_EQ(box.icon, cases[i].icon);
    EXPECT_EQ(box.buttons, cases[i].buttons);
    EXPECT_EQ(box.answer, cases[i].answer);
    EXPECT_FALSE(box.has_owner);
  }

  // Null caption and null text must both be accepted: the first is recorded as "Error", the second
  // as an empty string.
  MessageBoxA(nullptr, nullptr, nullptr, MB_OK);
  EXPECT_EQ(recorder.boxes().back().caption, "Error");  // the platform's caption for a box without one
  EXPECT_EQ(recorder.boxes().back().text, "");
}

TEST(MessageBoxTest, ThePolicyAnswersAndAnAnswerNotOfferedCountsAsTheDefault) {
  ScopedBoxRecorder recorder;
  // Queued answers are used one per box, in order. The first box gets IDNO; the second draws
  // IDCANCEL, which a Yes/No box lacks, so it returns its default button, IDYES.
  recorder.AnswerNext(IDNO);
  recorder.AnswerNext(IDCANCEL);  // not on a Yes/No box
  const char* text = "Some Simulator Units of measure are undefined.";
  EXPECT_EQ(MessageBoxA(nullptr, text, "WARNING!! Undefined Simulator units", MB_YESNO | MB_ICONERROR), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, text, "WARNING!! Undefined Simulator units", MB_YESNO | MB_ICONERROR), IDYES);
  EXPECT_EQ(recorder.boxes().at(0).answer, IDNO);
  EXPECT_EQ(recorder.boxes().at(1).answer, IDYES);

  EXPECT_EQ(m_printf("Code of Account is not within (100,299) range.\nIt is: %s\nSetting it to %d.", "99", 100), IDOK);
  EXPECT_EQ(recorder.boxes().at(2).caption, "Message");
  EXPECT_EQ(recorder.boxes().at(2).text, "Code of Account is not within (100,299) range.\nIt is: 99\nSetting it to 100.");
  // A formatted message of 5000 characters must arrive whole, so cutting it to a shorter buffer
  // would fail here.
  const std::string long_text(5000, 'x');
  m_printf("%s", long_text.c_str());
  EXPECT_EQ(recorder.boxes().at(3).text, long_text);
}

TEST(MessageBoxTest, TheHostSinkSeesEveryBoxAndThePrintedFormIsReadable) {
  std::vector<MessageBoxRecord> seen;
  ScopedBoxRecorder restore_afterwards;
  // The lambda refers to `seen`, which is declared before the recorder and so is destroyed after
  // it.
  SetMessageBoxSink([&seen](const MessageBoxRecord& box) { seen.push_back(box); });
  SetMessageBoxPolicy([](const MessageBoxRecord&) { return IDNO; });
  EXPECT_EQ(MessageBoxA(nullptr, "Continue?", "Export", MB_YESNO | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(seen.size(), 1u);
  // The host sink took the recorder's place, so the recorder must have seen nothing.
  EXPECT_TRUE(restore_afterwards.boxes().empty());

  char* printed = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&printed, &size);
  ASSERT_NE(out, nullptr);
  PrintMessageBox(out, seen[0]);
  // The memory stream brings the pointer and size up to date when flushed or closed, so `printed`
  // is read after this call; the test then has to free it.
  std::fclose(out);
  EXPECT_STREQ(printed, "[message box] Export (question; Yes/No)\n  Continue?\n  -> No\n");
  std::free(printed);
}

// Records the calls a progress sink gets.
class RecordingProgress : public ProgressSink {
 public:
  // The views are copied into strings, because the records are read after the calls have returned.
  void Open(std::string_view title) override { calls.push_back("open " + std::string(title)); }
  void Write(int percent, int line, std::string_view text) override {
    calls.push_back(std::to_string(percent) + "/" + std::to_string(line) + " " + std::string(text));
  }
  void Close() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

// Runs `show` with a display writing into memory and gives what it wrote.
template <typename Show>
std::string Captured(Show show) {
  char* bytes = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&bytes, &size);
  show(out);
  std::fclose(out);
  // Copied by length before the buffer is freed; closing the stream has by then set `bytes` and
  // `size`.
  std::string text(bytes, size);
  std::free(bytes);
  return text;
}

TEST(ProgressTest, StatusCallsReachTheHostSinkAndTheDisplaysShowThem) {
  auto recording = std::make_shared<RecordingProgress>();
  auto previous = SetProgressSink(recording);
  EXPECT_EQ(status_init("Importing Standard Basis", nullptr, nullptr), 1);
  EXPECT_EQ(status_write(2, 4, "Grouping Project level cards"), 1);
  EXPECT_EQ(status_write(100, 3, nullptr), 1);
  EXPECT_EQ(status_close(), 1);
  SetProgressSink(previous);
  // A record reads percent/line and then the text, so the null text shows up as nothing after the
  // blank in "100/3 ".
  EXPECT_EQ(recording->calls, (std::vector<std::string>{"open Importing Standard Basis",
                                                        "2/4 Grouping Project level cards", "100/3 ", "close"}));
  EXPECT_EQ(status_write(5, 3, "with no sink"), 1);

  const std::string lines = Captured([](FILE* out) {
    PlainLineProgress display(out);
    display.Open("Saving data");
    display.Write(0, 3, "Specifications");
    display.Write(50, 4, "");
    display.Write(150, 4, "Item 2");
    display.Close();
  });
  // The write with an empty text prints no line, 150 percent is held to 100, and Close adds
  // nothing.
  EXPECT_EQ(lines, "Saving data\nSaving data:   0% Specifications\nSaving data: 100% Item 2\n");

  const std::string bar = Captured([](FILE* out) {
    TerminalProgressBar display(out, 60);
    display.Open("Saving");
    display.Write(50, 3, "Specifications");
    display.Write(75, 4, "a very long item name that cannot fit in the sixty columns of this terminal");
    display.Close();
  });
  // The bar has 20 cells, so 50 percent fills 10 and 75 percent fills 15. The escape at the end
  // erases the rest of the line, where a longer earlier text could remain.
  EXPECT_NE(bar.find("\rSaving [##########----------]  50% Specifications\x1b[K"), std::string::npos) << bar;
  const std::size_t last = bar.rfind('\r');
  EXPECT_EQ(bar.substr(last, 60), "\rSaving [###############-----]  75% Specifications: a very l");
  EXPECT_EQ(bar.back(), '\n');
}

}  // namespace
}  // namespace pl::ui
