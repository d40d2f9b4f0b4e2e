/*
 * Checks the list functions through plain character buffers, mostly by popping or appending and
 * then comparing both the entry and what is left of the list. Where a size limit matters, the
 * buffer is followed by guard bytes that must survive the call.
 */
#include "platform/lists/text_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/lists/str_list.h"

namespace {

constexpr char kGuard = '\x7E';

// An entry buffer of exactly `size` bytes followed by guard bytes, so a write
// past the size shows.
struct GuardedBuffer {
  // The size used for bytes is the parameter, not the member, which is declared later and not yet
  // set at that point.
  explicit GuardedBuffer(std::size_t size) : bytes(size + 16, kGuard), size(size) {}
  bool GuardIntact() const {
    for (std::size_t i = size; i < bytes.size(); ++i) {
      if (bytes[i] != kGuard) return false;
    }
    return true;
  }
  std::vector<char> bytes;
  std::size_t size;
};

TEST(TextListTest, PopTakesEntriesInOrderAndEmptiesTheList) {
  // The doubled line feed encloses an empty entry, which a pop must report with 1, so that the
  // loop does not mistake it for the end of the list.
  char list[] = "first\nsecond entry\n\nlast";
  char entry[kListEntrySize];
  std::vector<std::string> taken;
  while (list_pop_first(list, entry)) taken.emplace_back(entry);
  EXPECT_EQ(taken, (std::vector<std::string>{"first", "second entry", "", "last"}));
  EXPECT_STREQ(list, "");
  EXPECT_EQ(list_pop_first(list, entry), 0);
  EXPECT_STREQ(entry, "");
}

TEST(TextListTest, BoundedPopsNeverOverrunTheEntryBuffer) {
  struct Case {
    int (*pop)(char*, char*);
    std::size_t size;
  };
  const Case cases[] = {{list_pop_first, kListEntrySize}, {list_pop_first_s, kListEntrySizeLong}};
  for (const Case& c : cases) {
    // For the 512-byte form these are 511, 512, 513 and 1536: the longest entry that fits whole,
    // then three that are cut to 511 bytes.
    for (const std::size_t length : {c.size - 1, c.size, c.size + 1, 3 * c.size}) {
      std::string text(length, 'x');
      text += "\nnext";
      GuardedBuffer entry(c.size);
      ASSERT_EQ(c.pop(text.data(), entry.bytes.data()), 1);
      EXPECT_TRUE(entry.GuardIntact()) << "entry of " << length << " into " << c.size;
      EXPECT_EQ(std::strlen(entry.bytes.data()), std::min(length, c.size - 1));
      EXPECT_STREQ(text.c_str(), "next");  // the whole entry left the list
    }
  }
}

TEST(TextListTest, ACutEntryEndsOnACharacterBoundary) {
  // "é" is two bytes; the third of four bytes would split the second one.
  std::string text = "\xC3\xA9\xC3\xA9";
  // Four bytes leave three for text, and only the first two make up whole characters.
  GuardedBuffer entry(4);
  ASSERT_EQ(list_pop_first_n(text.data(), entry.bytes.data(), entry.size), 1);
  EXPECT_STREQ(entry.bytes.data(), "\xC3\xA9");
  EXPECT_TRUE(entry.GuardIntact());
}

TEST(TextListTest, EntriesWithLineBreaksSurviveAppendAndPop) {
  CStrList source;
  source.Append("R remark\nsecond line", 0);
  source.Append("plain", 0);
  std::string list = source.GetTextList('\n');
  char entry[kListEntrySizeLong];
  ASSERT_EQ(list_pop_first_s(list.data(), entry), 1);
  EXPECT_STREQ(entry, "R remark\nsecond line");
  EXPECT_EQ(list_is_one_sublist(list.c_str(), "plain", 5), 1);

  char buffer[kListAppendBufferSize] = "";
  EXPECT_EQ(list_append(buffer, "a\nb"), 1);
  EXPECT_EQ(list_append(buffer, "c"), 1);
  // This form writes at most 512 bytes, so the 2048-byte entry buffer is large enough.
  ASSERT_EQ(list_pop_first(buffer, entry), 1);
  EXPECT_STREQ(entry, "a\nb");
  EXPECT_STREQ(buffer, "c");
}

TEST(TextListTest, IsOneSublistMatchesWholeEntriesOnly) {
  const char* ports = "Inlet\nOutlet 1\nOutlet";
  struct Case {
    const char* name;
    int length;
    int expected;
  };
  // The length picks the part of name that counts: "Outlet 1" with 6 becomes "Outlet" and matches
  // the third entry, while "Out" is only the start of one. A length of 99 stops at the end of
  // "Inlet", and an empty name finds no empty entry here.
  const Case cases[] = {{"Outlet", 6, 1}, {"Outlet 1", 8, 1}, {"Outlet 1", 6, 1}, {"Out", 3, 0},
                        {"inlet", 5, 0},  {"Inlet", 99, 1},   {"", 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(list_is_one_sublist(ports, c.name, c.length), c.expected) << c.name << "/" << c.length;
  }
  EXPECT_EQ(list_is_one_sublist(nullptr, "x", 1), 0);
}

TEST(TextListTest, AppendRefusesWhatDoesNotFit) {
  GuardedBuffer buffer(8);
  // The guard fill holds no terminator, so without this byte the first append would be refused as
  // unterminated.
  buffer.bytes[0] = '\0';
  EXPECT_EQ(list_append_n(buffer.bytes.data(), buffer.size, "abc"), 1);
  EXPECT_EQ(list_append_n(buffer.bytes.data(), buffer.size, "def"), 1);  // "abc\ndef" + NUL = 8
  // Seven bytes are used and "\ng" adds two, which with the terminator would take 10 of the 8
  // bytes.
  EXPECT_EQ(list_append_n(buffer.bytes.data(), buffer.size, "g"), 0);
  EXPECT_STREQ(buffer.bytes.data(), "abc\ndef");
  EXPECT_TRUE(buffer.GuardIntact());

  char unterminated[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(list_append_n(unterminated, sizeof unterminated, "x"), 0);
}

}  // namespace
