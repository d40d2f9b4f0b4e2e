#include "project/decks/field_width_watch.h"

#include <utility>

#include "platform/objstore/text_form.h"

namespace pl::decks {
namespace {

thread_local FieldWidthWatch* current_watch = nullptr;

}  // namespace

FieldWidthWatch::FieldWidthWatch() : outer_(current_watch) { current_watch = this; }

FieldWidthWatch::~FieldWidthWatch() { current_watch = outer_; }

std::optional<std::string> FieldWidthWatch::Take() { return std::exchange(first_, std::nullopt); }

void NoteTooWideField(std::string_view slot, double x, int width) {
  FieldWidthWatch* watch = current_watch;
  if (watch == nullptr || watch->first_) return;
  watch->first_ = std::string(slot) + " " + pl::objstore::FormatNumber(x) + " does not fit its " +
                  std::to_string(width) + (width == 1 ? " column" : " columns");
}

}  // namespace pl::decks
