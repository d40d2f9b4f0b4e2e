/*
 * Shows progress in the status window, with the heading written once and the entry line rewritten
 * at each step.
 */
#include "project/config/item_set_progress.h"

#include "platform/ui/progress.h"

namespace pl::config {

namespace {
constexpr int kHeadingLine = 3;
constexpr int kItemLine = 4;
}  // namespace

ExchangeProgress::ExchangeProgress(const char* title) {
  status_init(title, nullptr, nullptr);
  status_write(0, kHeadingLine, "Specifications");
}

ExchangeProgress::~ExchangeProgress() { status_close(); }

void ExchangeProgress::Entry(unsigned long done, unsigned long all, const std::string& name) {
  // Rounds up: 1 of 3 gives 102 / 3 = 34. Zero entries count as 100, avoiding a division by zero.
  const unsigned long percent = all == 0 ? 100 : (100 * done + all - 1) / all;
  status_write(static_cast<int>(percent), kItemLine, name.c_str());
}

}  // namespace pl::config
