// Libraries whose object file is damaged: refused whole, never listed in
// part, never escalated or written over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/objstore/damaged_files.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/test_hooks.h"
#include "project/libraries/ucl_library_test_support.h"

namespace pl::libraries::testing {
namespace {

namespace damage = pl::objstore::testing;

class DamagedLibraryTest : public UclLibraryTest {
 protected:
  // A library of many entries over several pages, of either kind.
  std::unique_ptr<CplLibrary> Filled(bool unit_cost) {
    std::vector<std::string> lines;
    if (unit_cost) {
      std::vector<UclLine> entries(80);
      for (std::size_t i = 0; i < entries.size(); ++i) entries[i].id = "A" + std::to_string(10000 + i);
      lines = UclLibraryTest::FileOf(entries);
    } else {
      std::vector<EmlRecord> records(60);
      for (std::size_t i = 0; i < records.size(); ++i) records[i].id = "A" + std::to_string(10000 + i);
      lines = LibraryTest::FileOf(records);
    }
    std::string text = WriteText("library.txt", lines);
    auto library = Open(unit_cost);
    const int imported = unit_cost ? static_cast<CplUCLLibrary&>(*library).Import_LIB_file(text.data())
                                   : static_cast<CplEMLLibrary&>(*library).Import_LIB_file(text.data());
    EXPECT_EQ(imported, 1);
    return library;
  }
  std::unique_ptr<CplLibrary> Open(bool unit_cost) {
    if (unit_cost) return UclLibrary();
    return Library();
  }
};

TEST_F(DamagedLibraryTest, ADamagedLibraryIsRefusedWithItsNameAndLeftAsItWas) {
  const std::filesystem::path file = library_file_ + ".aee";
  for (const bool unit_cost : {false, true}) {
    const std::string kind = unit_cost ? "unit cost library" : "equipment model library";
    std::filesystem::remove(file);
    ASSERT_EQ(Filled(unit_cost)->Exists(), 1) << kind;
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    const std::string good = damage::FileBytes(file);
    for (const damage::DamagedForm& form : damage::DamagedObjectFiles(good, dir_)) {
      damage::PutFileBytes(file, form.bytes);
      const auto library = Open(unit_cost);
      int class_id = 0;
      CStrList ids;
      EXPECT_EQ(library->GetDatabaseEntries(class_id, &ids, nullptr, nullptr, nullptr), 0) << kind << ", " << form.name;
      EXPECT_EQ(ids.GetLength(), 0u) << kind << ", " << form.name;
      EXPECT_NE(std::string(pl::objstore::LastErrorMessage()).find(file.string()), std::string::npos)
          << kind << ", " << form.name << ": " << pl::objstore::LastErrorMessage();
      EXPECT_EQ(library->Escalate("2027-01-01", 110, 110), 0) << kind << ", " << form.name;
      EXPECT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
      EXPECT_EQ(damage::FileBytes(file), form.bytes) << kind << ", " << form.name;
    }
  }
}

TEST_F(DamagedLibraryTest, EscalateAnswersWhetherItWroteTheLibrary) {
  for (const bool unit_cost : {false, true}) {
    std::filesystem::remove(library_file_ + ".aee");
    const auto library = Filled(unit_cost);
    EXPECT_EQ(library->Escalate("2027-01-01", 110, 120), 1) << unit_cost;
    CplString date;
    EXPECT_EQ(library->GetLibDate(date), 1);
    EXPECT_STREQ(date, "2027-01-01");
    EXPECT_EQ(library->Escalate("2027-01-01-X", 110, 120), 0) << "a date over ten characters";
  }
}

// A read that fails anywhere in a listing (every fifth read tried) fails
// the listing, which then hands back no entry; one that fails in no read
// lists them all. A commit that fails fails the escalation.
TEST_F(DamagedLibraryTest, FailedReadsAndCommitsFailTheListingAndTheEscalation) {
  for (const bool unit_cost : {false, true}) {
    std::filesystem::remove(library_file_ + ".aee");
    const std::unique_ptr<CplLibrary> library = Filled(unit_cost);
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    int class_id = 0;
    CStrList all;
    ASSERT_EQ(library->GetDatabaseEntries(class_id, &all, nullptr, nullptr, nullptr), 1);
    ASSERT_GT(all.GetLength(), 50u);
    bool fired = true;
    for (std::uint64_t n = 1; fired; n += 5) {
      const std::uint64_t failures = pl::objstore::StorageFailureCount();
      pl::objstore::FailReadNumber(n);
      CStrList ids;
      CStrList descriptions;
      const int listed = library->GetDatabaseEntries(class_id, &ids, &descriptions, nullptr, nullptr);
      fired = pl::objstore::StorageFailureCount() != failures;
      EXPECT_EQ(listed, fired ? 0 : 1) << unit_cost << ", read " << n;
      EXPECT_EQ(ids.GetLength(), fired ? 0u : all.GetLength()) << unit_cost << ", read " << n;
      EXPECT_EQ(descriptions.GetLength(), ids.GetLength()) << unit_cost << ", read " << n;
    }
    pl::objstore::EndTestHooks();

    pl::objstore::FailCommit(1);
    EXPECT_EQ(library->Escalate("2029-01-01", 110, 120), 0) << unit_cost;
    CplString date;
    EXPECT_EQ(library->GetLibDate(date), 1);
    EXPECT_STRNE(date, "2029-01-01") << unit_cost;
    EXPECT_EQ(library->Escalate("2029-01-01", 110, 120), 1) << unit_cost;
  }
}

// A percentage that would make a cost infinite or no number is refused, the
// library left as it was, date and all.
TEST_F(DamagedLibraryTest, EscalateRefusesCostsThatAreNoFiniteNumber) {
  const std::filesystem::path file = library_file_ + ".aee";
  const double percents[][2] = {{1e307, 1e307}, {1e308, 100}, {100, 1e308}, {std::nan(""), 100},
                                {-std::numeric_limits<double>::infinity(), 100}};
  for (const bool unit_cost : {false, true}) {
    std::filesystem::remove(file);
    ASSERT_EQ(Filled(unit_cost)->Exists(), 1) << unit_cost;
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    const std::string before = damage::FileBytes(file);
    for (const auto& [first, second] : percents) {
      // The second percentage escalates the labour of unit costs alone.
      if (!unit_cost && second != 100) continue;
      EXPECT_EQ(Open(unit_cost)->Escalate("2031-01-01", first, second), 0) << unit_cost << ": " << first << ", " << second;
      ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
      EXPECT_TRUE(damage::FileBytes(file) == before) << unit_cost << ": " << first << ", " << second;
    }
  }
}

// A NUL byte would cut the line's fields short, and a numeric field that
// holds no number a value keeps ("1e999", "inf", "10x") would be stored as
// a text that reads back as no number, or as another number: such a line is
// refused and named with its field, and the lines around it are taken.
TEST_F(DamagedLibraryTest, ImportRefusesLinesWithANulByteOrANumericFieldThatHoldsNoNumberByTheirNumber) {
  struct Case {
    std::string what;
    std::string bad_line;
    std::string said;
  };
  std::vector<Case> ucl_cases;
  UclLine nul;
  nul.id = "B10000";
  nul.description = std::string("PAV\0ING", 7);
  ucl_cases.push_back({"NUL", nul.Line(), "Line 3: it holds a NUL byte"});
  const char* values[] = {"1e999", "inf", "nan", "-inf", "0x1F", "10x", "ABCD"};
  for (const std::string value : values) {
    UclLine bad;
    bad.id = "B10000";
    bad.labor_cost = value;
    ucl_cases.push_back({value, bad.Line(), "Line 3: CpLaborCostPerUnit \"" + value + "\" is "});
  }
  for (const Case& c : ucl_cases) {
    std::filesystem::remove(library_file_ + ".aee");
    UclLine first;
    UclLine last;
    last.id = "C10000";
    std::vector<std::string> lines = UclLibraryTest::FileOf({first});
    lines.push_back(c.bad_line);
    lines.push_back(last.Line());
    std::string text = WriteText("library.txt", lines);
    ImportSummary summary;
    EXPECT_EQ(UclLibrary()->Import_LIB_file(text.data(), summary), 1) << c.what;
    EXPECT_EQ(summary.taken, 2) << c.what;
    EXPECT_EQ(summary.refused, 1) << c.what;
    EXPECT_EQ(BoxesBeginningWith(c.said), 1) << c.what;
  }

  // Each record has ten lines after the header: the second record's line 1
  // is line 12, its cost points line 18, its cost adjustments line 21.
  std::vector<std::pair<EmlRecord, std::string>> eml_cases;
  EmlRecord nul_record;
  nul_record.id = "B10000";
  nul_record.description = std::string("SK\0ID", 5);
  eml_cases.emplace_back(nul_record, "Line 12: it holds a NUL byte");
  for (const std::string value : values) {
    EmlRecord bad;
    bad.id = "B10000";
    bad.costs = {"1000", "2000", value};
    eml_cases.emplace_back(bad, "Line 18: CpCostAtSizeValue3 \"" + value + "\" is ");
  }
  for (const auto& [bad, said] : eml_cases) {
    std::filesystem::remove(library_file_ + ".aee");
    EmlRecord last;
    last.id = "C10000";
    std::string text = WriteText("library.txt", LibraryTest::FileOf({EmlRecord(), bad, last}));
    const auto library = Library();
    EXPECT_EQ(library->Import_LIB_file(text.data()), 1) << said;
    EXPECT_EQ(Entries(*library), (std::vector<std::string>{"A00001", "C10000"})) << said;
    EXPECT_EQ(BoxesBeginningWith(said), 1) << said;
  }
}

// A line ends at a line feed, a carriage return and a line feed, or a
// carriage return alone: a library text of any of them gives every entry.
TEST_F(DamagedLibraryTest, ImportReadsTheSameEntriesWhateverEndsTheLines) {
  EmlRecord second;
  second.id = "C10000";
  UclLine other;
  other.id = "C10000";
  for (const char* line_end : {"\r\n", "\r"}) {
    for (const bool unit_cost : {false, true}) {
      std::filesystem::remove(library_file_ + ".aee");
      std::string text;
      const std::vector<std::string> lines =
          unit_cost ? UclLibraryTest::FileOf({UclLine(), other}) : LibraryTest::FileOf({EmlRecord(), second});
      for (const std::string& line : lines) text += line + line_end;
      const std::string path = (dir_ / "library.txt").string();
      pl::fs::testing::PutFile(path, text);
      std::string name = path;
      auto library = Open(unit_cost);
      const int imported = unit_cost ? static_cast<CplUCLLibrary&>(*library).Import_LIB_file(name.data())
                                     : static_cast<CplEMLLibrary&>(*library).Import_LIB_file(name.data());
      EXPECT_EQ(imported, 1) << unit_cost;
      EXPECT_EQ(Entries(*library), (std::vector<std::string>{"A00001", "C10000"})) << unit_cost;
    }
  }
}

}  // namespace
}  // namespace pl::libraries::testing
