#include "runtime/core/PropertyName.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/core/NarrowText.h"

namespace pl::runtime {

struct PropertyNameSlot {
  std::string text;
  pl::com::UniqueBstr bstr;
  int pins = 0;  // names using this slot now; a pinned slot is never replaced
};

namespace {

constexpr std::size_t kSlots = 512;
// Longer texts are no GUIDs; they get a BSTR of their own.
constexpr std::size_t kLongestCached = kGuidFieldSize - 1;

// GUID texts start with eight random hexadecimal digits, enough to spread them.
std::size_t SlotOf(const char* text, std::size_t length) {
  std::uint64_t head = 0;
  std::memcpy(&head, text, length < sizeof head ? length : sizeof head);
  return static_cast<std::size_t>((head * 0x9E3779B97F4A7C15ull) >> 40) % kSlots;
}

std::array<PropertyNameSlot, kSlots>& Slots() {
  thread_local std::array<PropertyNameSlot, kSlots> slots;
  return slots;
}

}  // namespace

PropertyName::PropertyName(const char* text) {
  const char* name = text != nullptr ? text : "";
  const std::size_t length = strnlen(name, kLongestCached + 1);
  if (length > kLongestCached) {
    own_ = NarrowToBstr(name);
    text_ = own_.Get();
    return;
  }
  PropertyNameSlot& slot = Slots()[SlotOf(name, length)];
  if (slot.text.size() != length || std::memcmp(slot.text.data(), name, length) != 0) {
    if (slot.pins != 0) {
      own_ = NarrowToBstr(std::string_view(name, length));
      text_ = own_.Get();
      return;
    }
    pl::com::UniqueBstr converted = NarrowToBstr(std::string_view(name, length));
    slot.text.assign(name, length);
    slot.bstr = std::move(converted);
  }
  ++slot.pins;
  pinned_ = &slot;
  text_ = slot.bstr.Get();
}

PropertyName::~PropertyName() {
  if (pinned_ != nullptr) --pinned_->pins;
}

}  // namespace pl::runtime
