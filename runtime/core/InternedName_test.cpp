/*
 * Checks that a GUID text gets one entry with matching text, BSTR and GUID, that other texts get
 * null, and that threads adding the same texts at once receive the same pointers.
 */
#include "runtime/core/InternedName.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/text.h"

namespace {

using pl::runtime::InternedName;
using pl::runtime::InternGuidText;

TEST(InternedNameTest, OneEntryPerGuidTextWithItsBstrAndGuid) {
  // One GUID in three spellings: entries are told apart by their text, so case and braces each
  // make a separate entry.
  const char* const texts[] = {"af848d7d-586a-4438-9cf5-4f9dc2bdf7be", "AF848D7D-586A-4438-9CF5-4F9DC2BDF7BE",
                               "{af848d7d-586a-4438-9cf5-4f9dc2bdf7be}"};
  for (const char* text : texts) {
    const InternedName* entry = InternGuidText(text);
    ASSERT_NE(entry, nullptr) << text;
    // A copy of the text at another address must find the same entry, as characters are compared,
    // not pointers.
    EXPECT_EQ(InternGuidText(std::string(text)), entry) << text;
    EXPECT_EQ(entry->text, text);
    EXPECT_EQ(pl::com::WideToNarrow(pl::com::BstrView(entry->bstr.Get())), text);
    EXPECT_EQ(entry->guid, pl::com::GuidFromLiteral("af848d7d-586a-4438-9cf5-4f9dc2bdf7be"));
  }
  EXPECT_NE(InternGuidText(texts[0]), InternGuidText(texts[1]));
}

TEST(InternedNameTest, TextsThatAreNoGuidsAreNotKept) {
  // The third and fourth texts have 36 characters and fail only in parsing; the others are refused
  // by their lengths of 0, 4 and 37.
  for (const char* text : {"", "name", "af848d7d-586a-4438-9cf5-4f9dc2bdf7bx", "af848d7d+586a-4438-9cf5-4f9dc2bdf7be",
                           "af848d7d-586a-4438-9cf5-4f9dc2bdf7be0"}) {
    EXPECT_EQ(InternGuidText(text), nullptr) << text;
  }
}

// Many threads interning the same new texts at once (the table grows under
// them) all get one entry per text.
TEST(InternedNameTest, ThreadsInterningTogetherShareTheEntries) {
  constexpr int kThreads = 4;
  // Starting from empty, the 4096-slot table doubles at its 2049th entry and again at its 4097th,
  // so 6000 texts pass both.
  constexpr int kTexts = 6000;
  std::vector<std::string> texts;
  for (int i = 0; i < kTexts; ++i) {
    char text[37];
    std::snprintf(text, sizeof text, "%08x-1111-4222-8333-%012x", 0x5eed0000 + i, i);
    texts.emplace_back(text);
  }
  std::vector<std::vector<const InternedName*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread appends to its own inner vector, so `seen` needs no lock.
    threads.emplace_back([&, t] {
      for (const std::string& text : texts) seen[t].push_back(InternGuidText(text));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kTexts; ++i) {
    ASSERT_NE(seen[0][i], nullptr);
    EXPECT_EQ(seen[0][i]->text, texts[i]);
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t][i], seen[0][i]);
  }
}

}  // namespace
