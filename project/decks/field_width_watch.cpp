/*
 * Keeps, for each thread, the first complaint about a value that does not fit its card field, for
 * whoever opened the watch. A watch puts itself in a thread-local pointer when made and restores
 * the outer one when destroyed, so watches must end in reverse order on the thread that made them.
 * Notes reach only the innermost watch. UnfitCards holds such notes by slot once the watch is
 * gone.
 */
#include "project/decks/field_width_watch.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/objstore/text_form.h"

namespace pl::decks {
namespace {

thread_local FieldWidthWatch* current_watch = nullptr;
thread_local SetValueWatch* current_set_watch = nullptr;
std::atomic<std::uint64_t> decks_made{0};

// " does not fit its 4 columns"
std::string DoesNotFit(int width) {
  return " does not fit its " + std::to_string(width) + (width == 1 ? " column" : " columns");
}

}  // namespace

FieldWidthWatch::FieldWidthWatch() : outer_(current_watch) { current_watch = this; }

FieldWidthWatch::~FieldWidthWatch() { current_watch = outer_; }

// The exchange empties first_, so the watch can note again; a plain move would leave the optional
// filled and Note would drop what follows.
std::optional<std::string> FieldWidthWatch::Take() { return std::exchange(first_, std::nullopt); }

void FieldWidthWatch::Note(std::string text) {
  if (!first_) first_ = std::move(text);
}

void NoteTooWideField(std::string_view slot, double x, int width) {
  if (current_watch == nullptr) return;
  current_watch->Note(std::string(slot) + " " + pl::objstore::FormatNumber(x) + DoesNotFit(width));
}

void NoteTooWideField(std::string_view slot, std::string_view number, int width) {
  if (current_watch == nullptr) return;
  current_watch->Note(std::string(slot) + " " + std::string(number) + DoesNotFit(width));
}

SetValueWatch::SetValueWatch(const std::vector<std::string>& slots) : outer_(current_set_watch), slots_(slots) {
  current_set_watch = this;
}

SetValueWatch::~SetValueWatch() { current_set_watch = outer_; }

std::optional<std::string> SetValueWatch::Take() { return std::exchange(first_, std::nullopt); }

bool IsSetValueWatched(std::string_view slot) {
  const SetValueWatch* watch = current_set_watch;
  // A watch that already holds a note answers false, which spares callers a check whose result
  // would be dropped.
  if (watch == nullptr || watch->first_) return false;
  const auto same = [slot](const std::string& name) {
    // Sizes are compared first because a view need not end in a NUL and a mere prefix must not
    // match.
    return name.size() == slot.size() && strncasecmp(name.data(), slot.data(), slot.size()) == 0;
  };
  return std::any_of(watch->slots_.begin(), watch->slots_.end(), same);
}

void NoteSetValueMisread(std::string note) {
  SetValueWatch* watch = current_set_watch;
  if (watch != nullptr && !watch->first_) watch->first_ = std::move(note);
}

void UnfitCards::Note(std::string_view slot, std::optional<std::string> unfit) {
  // A deck that fits clears the note of the deck it replaces.
  if (!unfit) return Forget(slot);
  const auto found = by_slot_.find(slot);
  if (found != by_slot_.end()) {
    found->second = std::move(*unfit);
  } else {
    by_slot_.emplace(std::string(slot), std::move(*unfit));
  }
}

void UnfitCards::Forget(std::string_view slot) {
  if (by_slot_.empty()) return;
  if (const auto found = by_slot_.find(slot); found != by_slot_.end()) by_slot_.erase(found);
}

const std::string* UnfitCards::Find(std::string_view slot) const {
  if (by_slot_.empty()) return nullptr;
  const auto found = by_slot_.find(slot);
  return found != by_slot_.end() ? &found->second : nullptr;
}

std::uint64_t DecksMadeCount() { return decks_made.load(std::memory_order_relaxed); }

void CountDeckMade() { decks_made.fetch_add(1, std::memory_order_relaxed); }

}  // namespace pl::decks
