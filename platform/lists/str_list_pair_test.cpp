/*
 * Exercises CplStrListPair from outside: lists are filled by SetValue, by parallel lists or from a
 * blob, then read back and compared with literal pairs. Comparing whole pair sequences makes a
 * wrong order fail as surely as a wrong value. The blob tests write with one list and read with a
 * second, fresh one, so only the text carries the pairs across. The sort tests also look names up
 * afterwards, because the position kept for each name has to follow its pair.
 */
#include "platform/lists/str_list_pair.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Stops at GetLength, since GetNameAt and GetValueAt give null past the end and a std::string
// cannot be built from null.
Pairs PairsOf(const CplStrListPair& list) {
  Pairs pairs;
  for (unsigned long i = 0; i < list.GetLength(); ++i) pairs.emplace_back(list.GetNameAt(i), list.GetValueAt(i));
  return pairs;
}

TEST(CplStrListPairTest, BlobsRoundTripEvenWithTheDelimitersInside) {
  // The hard cases put part of a delimiter at the edge of an entry. The name "#@!@" written raw
  // before "#@!@#" gives "#@!@#@!@#", where the first delimiter is found at 0 and the name would
  // come back empty. The last value holds the escape byte followed by "23", which would decode to
  // "#" if the escape byte were not itself escaped; its literal is split so that \x10 does not
  // take in the digits after it.
  const Pairs cases[] = {
      {},
      {{"a", "1"}, {"b", "2"}},
      {{"", ""}},
      {{"name", ""}, {"", "value"}},
      {{"Units", "_$T$_CM"}, {"Long Desc", "two\nlines"}},
      {{"x#@!@#y", "v#$!$#w"}, {"#@!@", "#$!$"}},
      {{"a#", "@!@#"}, {"#$", "!$#b"}},
      {{"tail#@!@", "#@!@#@!@#"}, {"$!$#", "#$!$#$!$#"}},
      {{"nested", "a#@!@#1#$!$#b#@!@#2"}},
      {{"esc",
        "\x10"
        "23@!@#"}},
  };
  for (const Pairs& pairs : cases) {
    CplStrListPair list;
    ASSERT_EQ(list.SetDelimiters("#@!@#", "#$!$#"), 1);
    // A repeated name would overwrite the earlier pair, so the names within one case have to
    // differ for the comparison below to hold.
    for (const auto& [name, value] : pairs) ASSERT_EQ(list.SetValue(name.c_str(), value.c_str(), 0), 1);
    CplString blob;
    ASSERT_EQ(list.GetTextBlob(blob), 1);
    // Keeps its default delimiters, so the texts set on `list` above have to be those same
    // defaults for this list to read the blob.
    CplStrListPair back;
    ASSERT_EQ(back.AddTextBlob(blob), 1);
    EXPECT_EQ(PairsOf(back), pairs) << "blob \"" << blob.Text() << '"';
  }
}

TEST(CplStrListPairTest, PlainBlobsReadAndWriteAsTheyStand) {
  CplStrListPair list;
  list.AddTextBlob("a#@!@#1#$!$#b#@!@#2");
  EXPECT_EQ(PairsOf(list), (Pairs{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(list.GetTextBlob(), "a#@!@#1#$!$#b#@!@#2");

  // A later pair of the same name takes its value in place.
  list.AddTextBlob("b#@!@#20#$!$#c#@!@#3");
  EXPECT_EQ(PairsOf(list), (Pairs{{"a", "1"}, {"b", "20"}, {"c", "3"}}));

  CplStrListPair other;
  ASSERT_EQ(other.SetDelimiters("=", ";"), 1);
  // "y" has no "=", so it becomes a name with an empty value; the empty stretch between the two
  // ";" adds no pair; "z=" gives an explicit empty value.
  other.AddTextBlob("x=1;y;;z=");
  EXPECT_EQ(PairsOf(other), (Pairs{{"x", "1"}, {"y", ""}, {"z", ""}}));
  // With one text for both roles a reader could not tell the end of a name from the end of a pair.
  EXPECT_EQ(other.SetDelimiters("=", "="), 0);
  EXPECT_EQ(other.SetDelimiters("", ";"), 0);
  EXPECT_EQ(CplStrListPair().GetTextBlob(), "");
}

TEST(CplStrListPairTest, SetReplaceDeleteAndFind) {
  CStrList names;
  CStrList values;
  for (const char* n : {"a", "b", "c"}) names.Append(n, 0);
  values.Append("1", 0);
  values.Append("2", 0);
  CplStrListPair list(names, values);  // "c" has no value: empty
  EXPECT_EQ(PairsOf(list), (Pairs{{"a", "1"}, {"b", "2"}, {"c", ""}}));

  EXPECT_EQ(list.ReplaceValue("b", "22"), 1);
  EXPECT_EQ(list.ReplaceValue("d", "4"), 0);
  // ReplaceValue has just refused "d"; SetValue adds it at the end, with the number 9.
  EXPECT_EQ(list.SetValue("d", "4", 9), 1);
  CplString value("untouched");
  std::uint64_t data = 0;
  EXPECT_EQ(list.GetValue("d", value, &data), 1);
  EXPECT_STREQ(value, "4");
  EXPECT_EQ(data, 9u);
  // A miss must leave the caller's string alone, so a marker text is put in before the call.
  value = "untouched";
  EXPECT_EQ(list.GetValue("missing", value), 0);
  EXPECT_STREQ(value, "untouched");
  EXPECT_EQ(list.FindPos("c"), 2);
  EXPECT_EQ(list.IsMember("A"), 0);

  CStrList gone;
  gone.Append("a", 0);
  gone.Append("missing", 0);
  EXPECT_EQ(list.Delete(gone), 0);  // "a" removed, "missing" was not there
  // Removing "a" moved "b" from position 1 to 0, so this succeeds only if the lookup by name
  // followed the move.
  EXPECT_EQ(list.Delete("b"), 1);
  // GetSlots and GetValues append, so both lists have to start empty for the exact comparison.
  CStrList slots;
  CStrList vals;
  list.GetSlots(slots);
  list.GetValues(vals);
  EXPECT_EQ(slots.Texts(), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(vals.Texts(), (std::vector<std::string>{"", "4"}));
}

}  // namespace

namespace {

TEST(CplStrListPairTest, BlobsGrownPairByPairReadBackAsTheirPairs) {
  // Delimiters sit in values and in a name. The fourth value has the escape byte before "41",
  // which would decode to "A" if left as it is, and the last value ends the blob with a delimiter
  // that lacks its final byte.
  const Pairs pairs = {{"__$$__CFG_ENTRY_1", "A"},
                       {"__$$__CFG_ENTRY_2", "x#$!$#y"},
                       {"__$$__CFG_ENTRY_3", "p#@!@#q"},
                       {"__$$__CFG_ENTRY_4",
                        "esc\x10"
                        "41"},
                       {"n#$!$#", "#@!@"}};
  CplStrListPair list;
  std::string grown;
  for (const auto& [name, value] : pairs) {
    // Whether `grown` is empty decides if a pair delimiter goes first, so the same string has to
    // be passed on from pair to pair.
    list.AppendPairToBlob(grown, name, value);
    ASSERT_EQ(list.SetValue(name.c_str(), value.c_str()), 1);
  }
  EXPECT_EQ(grown, list.GetTextBlob());  // the same text as the whole list writes
  CplStrListPair back;
  ASSERT_EQ(back.AddTextBlob(grown.c_str()), 1);
  EXPECT_EQ(PairsOf(back), pairs);
  EXPECT_EQ(CplStrListPair().GetLength(), 0u);  // appending leaves the list alone
  std::string one;
  CplStrListPair().AppendPairToBlob(one, "a", "1");
  EXPECT_EQ(one, "a#@!@#1");
}

}  // namespace

TEST(CplStrListPairTest, SortsByNamesReadAsNumbersKeepingTiesInOrder) {
  CplStrListPair pairs;
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"300", "c"}, {"20", "b"}, {"x", "first zero"}, {"100", "a"}, {"0", "second zero"}, {"1000", "d"}}) {
    pairs.SetValue(name, value);
  }
  EXPECT_EQ(pairs.SortAsNumber(), 1);
  std::vector<std::string> order;
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) order.push_back(pairs.GetValueAt(i));
  // "x" and "0" both count as 0 and stay in the order they were added; then come 20, 100, 300 and
  // 1000. As text, "1000" would come before "20".
  EXPECT_EQ(order, (std::vector<std::string>{"first zero", "second zero", "b", "a", "c", "d"}));
  CplString value;
  ASSERT_EQ(pairs.GetValue("100", value), 1);  // found again by name after the sort
  EXPECT_EQ(value.str(), "a");
}

TEST(CplStrListPairTest, SortsByValuesAsNumbersWhenBothAreNumbersElseAsText) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> pairs;  // name, value
    std::vector<std::string> names;                          // after the sort
  };
  // In the first case 2.5 < 9 = 9 < 12 gives c, b, d, a, with "b" ahead of "d" because it was
  // added first. In the third an empty value is no number, so it is compared with "1" as text and
  // comes first.
  const Case cases[] = {
      {{{"a", "12"}, {"b", "9"}, {"c", "2.5"}, {"d", "9"}}, {"c", "b", "d", "a"}},  // numbers, ties kept
      {{{"a", "beta"}, {"b", "Alpha"}, {"c", "alpha"}}, {"b", "c", "a"}},             // text, byte order
      {{{"a", "2"}, {"b", ""}, {"c", "1"}, {"d", ""}}, {"b", "d", "c", "a"}},          // empty before digits
      {{}, {}},
  };
  for (const Case& c : cases) {
    CplStrListPair pairs;
    for (const auto& [name, value] : c.pairs) pairs.SetValue(name, value);
    EXPECT_EQ(pairs.SortByValue(), 1);
    std::vector<std::string> names;
    for (unsigned long i = 0; i < pairs.GetLength(); ++i) names.push_back(pairs.GetNameAt(i));
    EXPECT_EQ(names, c.names);
    // An empty list has no last name, and back() on an empty vector is undefined.
    if (!c.names.empty()) {
      EXPECT_EQ(pairs.FindPos(c.names.back().c_str()), static_cast<long>(c.names.size() - 1));  // found by name
    }
  }
  // Numbers and texts that form no single order still end sorted pairwise
  // where the order is clear, with every pair kept.
  CplStrListPair mixed;
  // "10" < "1a" and "1a" < "9" as text, yet "9" < "10" as numbers, which makes a circle. Only the
  // count is checked afterwards. Each value is its own name, so the five stay distinct pairs.
  for (const char* value : {"10", "1a", "9", "b", "0"}) mixed.SetValue(value, value);
  EXPECT_EQ(mixed.SortByValue(), 1);
  EXPECT_EQ(mixed.GetLength(), 5u);
}
