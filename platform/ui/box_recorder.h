// For tests of any layer: records every message box shown while it lives and
// answers them from a list given beforehand (then by the default button).
// Puts the previous sink and policy back when destroyed.
//   pl::ui::ScopedBoxRecorder boxes;
//   boxes.AnswerNext(IDNO);
//   ... code under test ...
//   EXPECT_EQ(boxes.boxes().at(0).caption, "Project Warning");
#pragma once

#include <deque>
#include <vector>

#include "platform/ui/message_box.h"

namespace pl::ui {

class ScopedBoxRecorder {
 public:
  ScopedBoxRecorder()
      : previous_sink_(SetMessageBoxSink([this](const MessageBoxRecord& box) { boxes_.push_back(box); })),
        previous_policy_(SetMessageBoxPolicy([this](const MessageBoxRecord& box) {
          if (answers_.empty()) return box.default_answer;
          const int answer = answers_.front();
          answers_.pop_front();
          return answer;
        })) {}
  ~ScopedBoxRecorder() {
    SetMessageBoxSink(previous_sink_);
    SetMessageBoxPolicy(previous_policy_);
  }
  ScopedBoxRecorder(const ScopedBoxRecorder&) = delete;
  ScopedBoxRecorder& operator=(const ScopedBoxRecorder&) = delete;

  void AnswerNext(int answer) { answers_.push_back(answer); }
  const std::vector<MessageBoxRecord>& boxes() const { return boxes_; }

 private:
  std::vector<MessageBoxRecord> boxes_;
  std::deque<int> answers_;
  BoxSink previous_sink_;
  BoxPolicy previous_policy_;
};

}  // namespace pl::ui
