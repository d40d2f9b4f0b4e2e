/*
 * Runs pipe-specification files through load and commit, comparing the bytes on disk and the
 * values of the entries with what is expected. Each test puts a small text in a file, opens it as
 * a CplFlatFile, loads it and reads entries through the set that the file holds. The recommit
 * tests commit more than once on the same object, because the cards kept from one commit to the
 * next live in that object and a fresh one would have none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "project/config/config_in_memory.h"
#include "project/config/in_memory_caches.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_file_test_support.h"

namespace pl::flatfiles {
namespace {

using pl::classes::kPipeSpecsClass;

// Reads through a new item made from the set, so the answer is what the set holds now and not what
// an earlier item kept. A missing entry, an absent slot and an empty value give three different
// answers; a test for "" therefore also proves that the slot is there. The caller owns the
// instantiated item.
std::string EntryValue(CplProjectConfigItemSetInMemory& set, const char* entry, const char* slot) {
  const std::unique_ptr<CplProjectConfigItemInMemory> item(set.InstantiateEntry(entry));
  if (item == nullptr) return "<no entry>";
  CplSlot value;
  CplString text;
  if (item->GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<absent>";
  return text.str();
}

std::string EntryNames(CplFlatFile& file) {
  CStrList names;
  if (file.GetEntries(names) == 0) return "<none>";
  return names.GetTextList(',');
}

class PipeSpecFileTest : public testing::FlatFileTest {};

// Cards as the writer lays them out from the template's columns.
constexpr const char* kFirst = "| A1A     A106B      150       285       100    .063 Carbon steel utility";
constexpr const char* kSecond = "| B1A     A335P11    300       215       650";
// The column that holds 150 in the first card is blank here, and 275 stands under 285. The spaces
// are part of the layout: closing them up would move the values into other columns.
constexpr const char* kThird = "| S1A     A312-304             275       100       0 Stainless";

TEST_F(PipeSpecFileTest, RoundTripKeepsCardsAndRemarksAndStampsTheVersion) {
  // The loader takes a remark only from the line right after a card. The first of these follows a
  // remark and the second a comment, so neither has a card to belong to; the third starts with no
  // known mark.
  const std::string passed_over[] = {"R second remark line is ignored\n", "R after a comment is skipped\n",
                                     "not a line of this kind\n"};
  const std::string text = std::string("# Plant specifications\n") + kFirst + "\nR Cooling water\n" +
                           passed_over[0] + "# between\n" + passed_over[1] + "\n   \n" + kSecond + "\n" +
                           passed_over[2] + kThird + "\n";
  const std::string path = Put("PIPESPEC.DAT", text);
  auto file = Open(kPipeSpecsClass, path);
  ASSERT_EQ(file->Load(), 1);
  ASSERT_NE(file->GetSpecsSet(), nullptr);
  CplProjectConfigItemSetInMemory& set = *file->GetSpecsSet();
  EXPECT_EQ(EntryNames(*file), "Item 1,Item 2,Item 3");
  EXPECT_EQ(EntryValue(set, "Item 1", "GpCustomPipeSpecName"), "A1A");
  EXPECT_EQ(EntryValue(set, "Item 2", "GpCustomPipeSpecFlangeClass"), "300");
  EXPECT_EQ(EntryValue(set, "Item 3", "GpCustomPipeSpecDescription"), "Stainless");
  EXPECT_EQ(EntryValue(set, "Item 1", "GpCustomPipeSpecRemark"), "Cooling water");
  EXPECT_EQ(EntryValue(set, "Item 2", "GpCustomPipeSpecRemark"), "");
  EXPECT_EQ(EntryValue(set, "Item 3", "GpCustomPipeSpecRemark"), "");  // the last line of the file
  EXPECT_EQ(file->HasVersion(), 0);

  // A commit would lose the lines the load passed over: it is refused and
  // the file kept. Without them the file is written as the writer lays it
  // out.
  EXPECT_EQ(file->SkippedLines().size(), 3u);
  ASSERT_EQ(file->Commit(), 0);
  EXPECT_EQ(Read(path), text);
  std::string mended = text;
  // Each passed-over line occurs once and carries its own line break, so erasing it leaves the
  // neighbouring lines whole.
  for (const std::string& line : passed_over) mended.erase(mended.find(line), line.size());
  file = Open(kPipeSpecsClass, Put("PIPESPEC.DAT", mended));
  ASSERT_EQ(file->Load(), 1);

  // Comments are collected apart from the cards and written ahead of them, so "# between" moves up
  // from its place between the first two cards. The blank line is dropped without counting as
  // skipped.
  const std::string expected = std::string("#VERSION_NUM4299\n# Plant specifications\n# between\n") + kFirst +
                               "\nR Cooling water\n" + kSecond + "\n" + kThird + "\n";
  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(Read(path), expected);
  // The entries keep their remarks: a second commit writes the same file.
  EXPECT_EQ(EntryValue(*file->GetSpecsSet(), "Item 1", "GpCustomPipeSpecRemark"), "Cooling water");
  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(Read(path), expected);
}

TEST_F(PipeSpecFileTest, LongRemarksAreKeptWhole) {
  const std::string remark(600, 'r');
  const std::string path = Put("PIPESPEC.DAT", std::string(kFirst) + "\nR " + remark + "\n");
  auto file = Open(kPipeSpecsClass, path);
  ASSERT_EQ(file->Load(), 1);
  EXPECT_EQ(EntryValue(*file->GetSpecsSet(), "Item 1", "GpCustomPipeSpecRemark"), remark);
  ASSERT_EQ(file->Commit(), 1);
  EXPECT_NE(Read(path).find("R " + remark + "\n"), std::string::npos);
}

TEST_F(PipeSpecFileTest, ItemsOfTheEntriesStayInTheInMemoryCache) {
  const std::string path = Put("PIPESPEC.DAT", std::string(kFirst) + "\n" + kSecond + "\n");
  auto file = Open(kPipeSpecsClass, path);
  ASSERT_EQ(file->Load(), 1);
  ASSERT_NE(file->ItemsCache(), nullptr);
  CplItemInMemoryCache* items = file->ItemsCache()->ItemCache(2380);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->Length(), 2u);
  ASSERT_NE(items->Item(1u), nullptr);
  CplSlot name;
  // Positions count from zero, so 1 is the second entry, whose card names B1A.
  ASSERT_EQ(items->Item(1u)->GetValue("GpCustomPipeSpecName", name), 1);
  EXPECT_STREQ(name.Text(), "B1A");
}

// A commit takes over the cards of the entries unchanged since the last one;
// the entries changed in between get new cards and keep their remarks.
TEST_F(PipeSpecFileTest, RecommitWritesTheChangedEntriesAnew) {
  const std::string original = std::string(kFirst) + "\nR Cooling water\n" + kSecond + "\n" + kThird + "\nR Acid\n";
  const struct {
    const char* entry;
    const char* slot;
    const char* value;
    // Null when only a remark changes: the card lines must then stay as they were and the new
    // value appear in the third entry's R line.
    const char* changed_card;
  } changes[] = {
      {"Item 2", "GpCustomPipeSpecName", "B2B", "| B2B     A335P11    300       215       650"},
      {"Item 3", "GpCustomPipeSpecRemark", "Caustic", nullptr},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.entry);
    const std::string path = Put("PIPESPEC.DAT", original);
    auto file = Open(kPipeSpecsClass, path);
    ASSERT_EQ(file->Load(), 1);
    // This commit fills the memo of cards; without it the next one would make every entry anew and
    // the reuse would go untested.
    ASSERT_EQ(file->Commit(), 1);
    CplProjectConfigItemSetInMemory& set = *file->GetSpecsSet();
    {
      const std::unique_ptr<CplProjectConfigItemInMemory> item(set.InstantiateEntry(change.entry));
      ASSERT_NE(item, nullptr);
      item->SetValue(change.slot, change.value, 0);
      // Brings the change into the set. The entry's values then differ from those noted at the
      // last commit, which is what makes its card be made again.
      item->Commit();
    }
    ASSERT_EQ(file->Commit(), 1);
    // The first row expects the B2B card and "Acid"; the second expects the old second card and
    // "Caustic".
    const std::string second = change.changed_card != nullptr ? change.changed_card : kSecond;
    const std::string third_remark = change.changed_card != nullptr ? "Acid" : change.value;
    EXPECT_EQ(Read(path), std::string("#VERSION_NUM4299\n") + kFirst + "\nR Cooling water\n" + second + "\n" + kThird +
                              "\nR " + third_remark + "\n");
    EXPECT_EQ(EntryValue(set, "Item 1", "GpCustomPipeSpecRemark"), "Cooling water");
    EXPECT_EQ(EntryValue(set, change.entry, change.slot), change.value);
  }
}

// A commit after one that changed nothing writes what the set holds now,
// whatever was written to it in between.
TEST_F(PipeSpecFileTest, RecommitFollowsEveryWriteToTheSet) {
  const std::string original = std::string(kFirst) + "\nR Cooling water\n" + kSecond + "\n" + kThird + "\nR Acid\n";
  const std::string written = "#VERSION_NUM4299\n" + original;
  // Remarks are matched to card lines by position. With Item 2 gone, a list left from before would
  // pair the third card with Item 2's empty remark and lose "Acid", so the list must be rebuilt
  // with the cards.
  const std::string tail = std::string(kThird) + "\nR Acid\n";
  const struct {
    const char* what;
    std::function<void(CplProjectConfigItemSetInMemory&)> write;
    std::string expected;
  } cases[] = {
      {"nothing", [](CplProjectConfigItemSetInMemory&) {}, written},
      {"the gathered cards",
       [](CplProjectConfigItemSetInMemory& set) {
         // Overwriting the gathered text leaves the entries as they were, so the commit must
         // gather their cards again and the junk must not reach the file.
         CplString slot;
         set.GetCardSlot(slot);
         set.SetValue(slot, "| junk", 0);
       },
       written},
      {"an entry's own cards",
       [](CplProjectConfigItemSetInMemory& set) {
         const std::unique_ptr<CplProjectConfigItemInMemory> item(set.InstantiateEntry("Item 1"));
         // The entry's values stay the same, so its noted card is still good and has to be put
         // back over the junk.
         set.SetValue((std::string(item->SlotName()) + CplProjectConfigItemSetInMemory::kCardsSuffix).c_str(), "| junk", 0);
       },
       written},
      {"an entry deleted", [](CplProjectConfigItemSetInMemory& set) { set.DeleteEntry("Item 2"); },
       "#VERSION_NUM4299\n" + std::string(kFirst) + "\nR Cooling water\n" + tail},
  };
  for (const auto& change : cases) {
    SCOPED_TRACE(change.what);
    const std::string path = Put("PIPESPEC.DAT", original);
    auto file = Open(kPipeSpecsClass, path);
    ASSERT_EQ(file->Load(), 1);
    ASSERT_EQ(file->Commit(), 1);
    // With no write in between, this commit may use the gathered cards as they stand. The write
    // that follows must change the store's mark, or the last commit would repeat the old text.
    ASSERT_EQ(file->Commit(), 1);
    change.write(*file->GetSpecsSet());
    ASSERT_EQ(file->Commit(), 1);
    EXPECT_EQ(Read(path), change.expected);
  }
}

}  // namespace
}  // namespace pl::flatfiles
