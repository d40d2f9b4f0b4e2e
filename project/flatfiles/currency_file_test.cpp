/*
 * Loads a currency file from text, checks what was read and what was skipped, then commits and
 * compares the file on disk with the expected text. The first text holds two lines that the reader
 * gives no role, and they block the commit. With those two lines removed, the text is loaded again
 * and written back. One helper builds the card lines for both the input and the expected output,
 * so both follow the same columns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

class CurrencyFileTest : public FlatKindsTest {};

std::string Currency(const std::string& base, const std::string& symbol, const std::string& rate,
                     const std::string& name) {
  // The rate is set to the right in the 12 columns from 13 to 24, so "0.92" stands in columns 21
  // to 24, clear of the name at 26.
  return Card("CUR", {{5, base}, {9, symbol}, {13, Right(rate, 12)}, {26, name}});
}

TEST_F(CurrencyFileTest, RoundTripKeepsDollarRemarksAndWritesNoUnitsCard) {
  const std::string euro = Currency("USD", "EUR", "0.92", "Euro");
  const std::string pound = Currency("USD", "GBP", "0.79", "Pound sterling");
  const std::string text =
      "$ currencies of the sample plant\n# rates per US dollar\nLM1 Metric\nCU\n" + euro + "\n" + pound + "\n";
  int loaded = 0;
  auto file = Load(22010, "CURRENCY.DAT", text, &loaded);
  ASSERT_EQ(loaded, 1);
  EXPECT_EQ(file->HasUOM(), 0) << "a currency file's units line is not read";
  ASSERT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  const std::unique_ptr<CplProjectConfigItemInMemory> second(file->GetSpecsSet()->InstantiateEntry("Item 2"));
  ASSERT_NE(second, nullptr);
  char symbol[64] = {};
  ASSERT_EQ(second->GetValue("GpUsrCurrencySymbol", symbol, sizeof symbol), 1);
  EXPECT_STREQ(symbol, "GBP");

  // A commit would lose the lines of no role: refused, the file kept.
  EXPECT_EQ(file->SkippedLines().size(), 2u);
  ASSERT_EQ(file->Commit(), 0);
  EXPECT_EQ(ReadBack("CURRENCY.DAT"), text);
  // Only the units card and the bare "CU" line go; both remark lines stay, since the written file
  // is expected to keep them.
  std::string mended = text;
  mended.erase(mended.find("LM1 Metric\nCU\n"), std::string("LM1 Metric\nCU\n").size());
  file = Load(22010, "CURRENCY.DAT", mended, &loaded);
  ASSERT_EQ(loaded, 1);

  // The rates come back as the card writer writes numbers, without the
  // leading zero.
  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(ReadBack("CURRENCY.DAT"), "#VERSION_NUM4299\n$ currencies of the sample plant\n# rates per US dollar\n" +
                                          Currency("USD", "EUR", ".92", "Euro") + "\n" +
                                          Currency("USD", "GBP", ".79", "Pound sterling") + "\n");
}

}  // namespace
}  // namespace pl::flatfiles::testing
