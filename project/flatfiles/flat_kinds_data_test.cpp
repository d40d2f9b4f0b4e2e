// The shipped flat files of the indirects, currency, civil and steel kinds
// load whole and come back from a commit unchanged but for the version
// line, and their templates keep column 2 of civil and steel cards free,
// so that no item line reads as a currency-conversion line ("|C").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/template_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

class FlatKindsDataTest : public FlatKindsTest {};

TEST_F(FlatKindsDataTest, ShippedFilesLoadWholeAndCommitUnchanged) {
  const struct {
    const char* shipped;  // under the home
    unsigned long class_id;
    std::size_t entries;
    std::size_t conversions;
  } files[] = {
      {"reference/indirects/INDIRECT.DAT", 22004, 6, 0}, {"reference/currency/CURRENCY.DAT", 22010, 8, 0},
      {"archive/P1/BaseCase/CURRENCY.DAT", 22010, 8, 0}, {"reference/civil/CIVMATMH.DAT", 22005, 10, 2},
      {"reference/steel/ip/STLMAT.DAT", 22018, 15, 0},   {"reference/steel/met/STLMAT.DAT", 22018, 15, 0},
  };
  for (const auto& f : files) {
    std::ifstream in(home_ / f.shipped, std::ios::binary);
    ASSERT_TRUE(in.good()) << f.shipped;
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = std::filesystem::path(f.shipped).filename().string();
    int loaded = 0;
    auto file = Load(f.class_id, name, text.str(), &loaded);
    ASSERT_EQ(loaded, 1) << f.shipped;
    EXPECT_EQ(EntriesOf(*file).size(), f.entries) << f.shipped;
    EXPECT_EQ(file->HasVersion(), 1) << f.shipped;
    EXPECT_EQ(file->HasRemarks(), 1) << f.shipped;
    EXPECT_EQ(file->HasUOM(), f.class_id != 22010 ? 1 : 0) << f.shipped;
    file->SetClassId(22001);
    EXPECT_EQ(EntriesOf(*file).size(), f.conversions) << f.shipped;
    file->SetClassId(f.class_id);
    ASSERT_EQ(file->Commit(), 1) << f.shipped;
    EXPECT_EQ(WithoutVersionLine(ReadBack(name)), WithoutVersionLine(text.str())) << f.shipped;
  }
}

TEST_F(FlatKindsDataTest, CivilAndSteelCardsLeaveColumnTwoFree) {
  for (const int ip : {1, 0}) {
    for (const char* name : {"External Civil", "External Steel"}) {
      CplTemplateObject card_template(8000, name, ip, 0);
      ASSERT_EQ(card_template.IsValid(), 1) << name;
      CStrList slots;
      card_template.GetSlots(slots, 0, 0);
      for (const std::string& slot : slots.Texts()) {
        CplString first;
        CplString length;
        if (card_template.GetSlotAttribute(slot.c_str(), "Card Pos", first) == 0) continue;
        ASSERT_EQ(card_template.GetSlotAttribute(slot.c_str(), "Data Length", length), 1) << name << " " << slot;
        const long from = std::atol(first.Text());
        EXPECT_TRUE(from > 2 || from + std::atol(length.Text()) - 1 < 2) << name << " " << slot;
      }
    }
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
