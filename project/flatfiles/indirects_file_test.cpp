/*
 * Loads an indirects file from text and commits it back, checking which lines become entries,
 * units or remarks, and when a commit is refused. Refused commits must leave the file on disk byte
 * for byte as it was. Card columns matter, so the sample cards are built by position rather than
 * typed out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lists/str_list.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

class IndirectsFileTest : public FlatKindsTest {};

const std::string kPiping =
    Card("IP", {{4, "**"}, {7, "0310"}, {12, "Piping pro-ratable"}, {109, "PIPM"}, {114, Right("2", 4)}});
const std::string kOffice =
    Card("IP", {{4, "01"}, {7, "9110"}, {12, "Field office"}, {37, Right("10000", 8)}, {46, Right("5000", 8)}});

TEST_F(IndirectsFileTest, RoundTripKeepsUnitsRemarksAndCardsAndStampsTheVersion) {
  const std::string text =
      "# Indirects of the sample plant\n"
      "LM1 I-P\n" +
      kPiping + "\n$ a dollar line is no comment here\nIP\n\n   \n" + kOffice + "\n";
  int loaded = 0;
  auto file = Load(22004, "INDIRECT.DAT", text, &loaded);
  ASSERT_EQ(loaded, 1);
  // The bare "IP" line makes no entry and takes no number, so the second full card is "Item 2".
  EXPECT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  int metric = -1;
  EXPECT_EQ(file->GetUnits(metric), 1);
  EXPECT_EQ(metric, 0);

  // A commit would lose the lines of no role: refused, the file kept.
  EXPECT_EQ(file->SkippedLines().size(), 2u);
  ASSERT_EQ(file->Commit(), 0);
  EXPECT_EQ(ReadBack("INDIRECT.DAT"), text);
  std::string mended = text;
  // Cuts from the dollar line through the bare "IP" line, the two skipped lines. The blank lines
  // stay in, showing that they don't block a commit and are dropped from the output.
  mended.erase(mended.find("$ a dollar"), mended.find("IP\n") + 3 - mended.find("$ a dollar"));
  file = Load(22004, "INDIRECT.DAT", mended, &loaded);
  ASSERT_EQ(loaded, 1);

  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(ReadBack("INDIRECT.DAT"),
            "#VERSION_NUM4299\n# Indirects of the sample plant\nLM1 I-P\n" + kPiping + "\n" + kOffice + "\n");
}

TEST_F(IndirectsFileTest, WithoutItsTemplateNoEntryIsMadeAndTheFileIsKept) {
  // An installation without templates.
  MakeInstallDir("TemplatesDir", "no-templates");
  templates_.RemoveAll();
  const std::string text = "# kept\nLM1 I-P\n" + kPiping + "\n";
  int loaded = -1;
  auto file = Load(22004, "INDIRECT.DAT", text, &loaded);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(file->HasSpecs(), 1);
  EXPECT_TRUE(EntriesOf(*file).empty());
  EXPECT_EQ(file->HasUOM(), 1);
  EXPECT_EQ(file->HasRemarks(), 1);
  // Units and remarks were loaded, yet the card has no entry to be written from, so committing
  // would lose it.
  EXPECT_EQ(file->Commit(), 0);
  EXPECT_EQ(ReadBack("INDIRECT.DAT"), text);
}

}  // namespace
}  // namespace pl::flatfiles::testing
