// A flat file's commit makes each entry's cards once and looks no entry up
// by name: its work grows with the file, counted at two sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/text_output.h"
#include "project/config/config_in_memory.h"
#include "project/decks/field_width_watch.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

// The numbers cycle so that they keep within their columns however many lines are made: 150 to
// 600, 100 to 999 and 100 to 599. A line must fit the buffer, as a cut one would lose its newline
// and run into the next.
std::string PipeSpecLines(int count) {
  std::string text;
  char line[96];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "| S%-6d A106B      %3d %9d %9d    .063 Carbon steel line %d\n", i,
                  150 * (1 + i % 4), 100 + i % 900, 100 + i % 500, i);
    text += line;
  }
  return text;
}

std::string CivilLines(int count) {
  std::string text;
  char line[96];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "| C%-5d Concrete grade %-11d     CY       %10.2f\n", i, i % 40,
                  80.0 + i % 700 * 0.25);
    text += line;
  }
  return text;
}

// What one commit added to two running counters, so the work of other commits does not show in it.
struct Work {
  std::uint64_t decks = 0;
  std::uint64_t searched = 0;
};

class CommitWorkTest : public FlatKindsTest {
 protected:
  // The work of the first commit after the load, with one entry changed.
  Work FirstCommit(unsigned long class_id, const std::string& text, const std::string& name);
};

Work CommitWorkTest::FirstCommit(unsigned long class_id, const std::string& text, const std::string& name) {
  auto file = Load(class_id, name, text);
  // Asking for the set commits the waiting entries now, before the counters are read, so that work
  // belonging to the load is not counted.
  CplProjectConfigItemSetInMemory* set = file->GetSpecsSet();
  EXPECT_NE(set, nullptr) << name;
  // A function that returns a value cannot use the ASSERT macros, hence the check and the early
  // return.
  if (set == nullptr) return {};
  const std::unique_ptr<CplProjectConfigItemInMemory> entry(set->InstantiateEntry("Item 2"));
  EXPECT_NE(entry, nullptr) << name;
  if (entry == nullptr) return {};
  entry->Commit();
  // Read after the entry's own commit, so that only the file's commit lies between the two
  // readings.
  const std::uint64_t decks = pl::decks::DecksMadeCount();
  const std::uint64_t searched = pl::config::EntriesSearchedByName();
  // Keeps the commit's messages out of the test's output and shows them if it fails.
  pl::ui::ScopedTextCapture said;
  EXPECT_EQ(file->Commit(), 1) << name << ": " << said.Take();
  return {pl::decks::DecksMadeCount() - decks, pl::config::EntriesSearchedByName() - searched};
}

TEST_F(CommitWorkTest, ACommitMakesEachEntrysCardsAtMostOnceAndSearchesNoEntryByName) {
  const struct {
    unsigned long class_id;
    const char* name;
    std::string (*lines)(int count);
  } kinds[] = {
      {22011, "PIPESPEC.DAT", PipeSpecLines},
      {22005, "CIVMATMH.DAT", CivilLines},
  };
  constexpr int kSmall = 100;
  for (const auto& kind : kinds) {
    const Work small = FirstCommit(kind.class_id, kind.lines(kSmall), kind.name);
    const Work large = FirstCommit(kind.class_id, kind.lines(10 * kSmall), kind.name);
    EXPECT_LE(small.decks, static_cast<std::uint64_t>(kSmall)) << kind.name;
    EXPECT_LE(large.decks, static_cast<std::uint64_t>(10 * kSmall)) << kind.name;
    // Ten times the lines may take twelve times the work, which leaves room for fixed costs. Work
    // growing with the square of the entries would come to about a hundred times and fail.
    EXPECT_LE(large.decks + large.searched, 12 * (small.decks + small.searched)) << kind.name;
    EXPECT_EQ(large.searched, 0U) << kind.name;
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
