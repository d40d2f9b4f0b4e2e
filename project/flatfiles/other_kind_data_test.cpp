// Every kind of flat file refuses the text of every other kind: the load
// names the file and the line that does not fit the kind, and nothing is
// written. The shipped files of each kind, as shipped and tidied by hand
// (blanks at line ends, a blank line, a number written with other digits
// within its field), load, and what a commit writes of them reads back and
// is written again unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/text_output.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

// A shipped file of a kind and, for its hand-tidied form, a number of an
// entry line (with the blanks before it) written with other digits in the
// same columns.
struct ShippedSample {
  const char* shipped;  // under the home
  unsigned long class_id;
  const char* number;
  const char* rewritten;
};

constexpr ShippedSample kSamples[] = {
    {"reference/pid/ip/PIPESPEC.DAT", 22011, "    .063 Carbon steel utility", "   .0630 Carbon steel utility"},
    {"reference/pid/met/PIPESPEC.DAT", 22011, "     1.6 Carbon steel utility", "    1.60 Carbon steel utility"},
    {"reference/indirects/INDIRECT.DAT", 22004, "     5000", "   5000.0"},
    {"reference/currency/CURRENCY.DAT", 22010, "         .92 Euro", "        0.92 Euro"},
    {"archive/P1/BaseCase/CURRENCY.DAT", 22010, "         .92 Euro", "       .9200 Euro"},
    {"reference/civil/CIVMATMH.DAT", 22005, "     5.5 2026", "    5.50 2026"},
    {"reference/steel/ip/STLMAT.DAT", 22018, "        1.1        .85", "       1.10        .85"},
    {"reference/steel/met/STLMAT.DAT", 22018, "      46.13", "     46.130"},
    {"reference/index/INDEXING.DAT", 24026, "  104.5", " 104.50"},
    {"reference/insulation_hot/MedSched.DAT", 22021, "|   1|   1| 200|", "| 1.0|   1| 200|"},
    {"reference/insulation_cold/ColdSched.DAT", 22023, "|   1|   1|  40|", "| 1.0|   1|40.0|"},
};

// The classes a file is read as, with the name it is put under. Hot and
// cold insulation tables are one kind of file.
struct FileKind {
  unsigned long class_id;
  const char* name;
};

constexpr FileKind kKinds[] = {
    {22011, "PIPESPEC.DAT"}, {22004, "INDIRECT.DAT"},  {22010, "CURRENCY.DAT"},
    {22005, "CIVMATMH.DAT"}, {22018, "STLMAT.DAT"},    {24026, "INDEXING.DAT"},
    {22021, "HOTSCHED.DAT"}, {22023, "COLDSCHED.DAT"}, {24000, "VOLMOD.DAT"},
};

unsigned long KindOf(unsigned long class_id) { return class_id == 22023 ? 22021 : class_id; }

std::string NameOfClass(unsigned long class_id) {
  for (const FileKind& kind : kKinds) {
    if (kind.class_id == class_id) return kind.name;
  }
  return {};
}

// `text` with blanks at the end of every line, a blank line after the
// first, and `number` written as `rewritten` (once).
std::string TidiedByHand(const std::string& text, const std::string& number, const std::string& rewritten) {
  std::string tidied;
  std::istringstream lines(text);
  bool first = true;
  for (std::string line; std::getline(lines, line);) {
    tidied += line + "   \n";
    if (first) tidied += "\n";
    first = false;
  }
  const std::size_t at = tidied.find(number);
  if (at != std::string::npos) tidied.replace(at, number.size(), rewritten);
  return tidied;
}

class OtherKindDataTest : public FlatKindsTest {
 protected:
  // Read before any file is put into the sample scenario, which holds some.
  void SetUp() override {
    FlatKindsTest::SetUp();
    for (const ShippedSample& sample : kSamples) {
      std::ifstream in(home_ / sample.shipped, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      shipped_[sample.shipped] = text.str();
    }
  }
  const std::string& Shipped(const char* shipped) { return shipped_[shipped]; }

  std::map<std::string, std::string> shipped_;
};

TEST_F(OtherKindDataTest, EachKindRefusesTheTextOfEveryOtherKindAndWritesNothing) {
  for (const FileKind& kind : kKinds) {
    for (const ShippedSample& sample : kSamples) {
      if (KindOf(sample.class_id) == KindOf(kind.class_id)) continue;
      const std::string label = std::string(sample.shipped) + " as " + kind.name;
      const std::string text = Shipped(sample.shipped);
      ASSERT_FALSE(text.empty()) << label;
      CplFlatFile::ClearPipeSpecCache();
      const std::string path = Put(kind.name, text);
      pl::ui::ScopedTextCapture said;
      auto file = Open(kind.class_id, path);
      EXPECT_EQ(file->Load(), 0) << label;
      EXPECT_TRUE(file->LoadRefused()) << label;
      EXPECT_EQ(file->Commit(), 0) << label;
      EXPECT_EQ(Read(path), text) << label;
      const std::string message = said.Take();
      EXPECT_NE(message.find("Flat file " + path + ", line "), std::string::npos) << label << ": " << message;
      EXPECT_NE(message.find("The file is neither read nor written."), std::string::npos) << label << ": " << message;
    }
  }
}

TEST_F(OtherKindDataTest, SteelItemsReadAsPipeSpecificationsAreRefusedAtTheirFirstMovedText) {
  CplFlatFile::ClearPipeSpecCache();
  const std::string path = Put("PIPESPEC.DAT", Shipped("reference/steel/ip/STLMAT.DAT"));
  auto file = Open(22011, path);
  EXPECT_EQ(file->Load(), 0);
  EXPECT_EQ(file->LoadRefusal(),
            "line 5: column 59: GpCustomPipeSpecDescription \"1.1        .85 2026\" begins after its field's first "
            "column, 54");
}

// The units line of every kind's shipped file with its unit system one
// column right, or running on into the gap after its field: the file is
// refused at that line and kept. The units line of an insulation table is
// read in the columns the upgrade writes it in, its label one column into
// the first field.
TEST_F(OtherKindDataTest, AUnitsLineOutOfItsFieldsIsRefused) {
  const struct {
    const char* from;
    const char* to;
  } damages[] = {{"LM1 I-P", "LM1  I-P"}, {"LM1 I-P ", "LM1 I-PXXXX"}};
  for (const ShippedSample& sample : kSamples) {
    const std::string shipped = Shipped(sample.shipped);
    for (const auto& damage : damages) {
      const std::size_t at = shipped.find(std::string("\n") + damage.from);
      if (at == std::string::npos) continue;
      std::string text = shipped;
      text.replace(at + 1, std::string(damage.from).size(), damage.to);
      const std::string label = std::string(sample.shipped) + " with " + damage.to;
      CplFlatFile::ClearPipeSpecCache();
      const std::string path = Put(NameOfClass(sample.class_id), text);
      pl::ui::ScopedTextCapture said;
      auto file = Open(sample.class_id, path);
      if (KindOf(sample.class_id) == 22021) {
        EXPECT_EQ(file->Load(), 1) << label << ": " << file->LoadRefusal();
        continue;
      }
      EXPECT_EQ(file->Load(), 0) << label;
      const std::string line = "line " + std::to_string(std::count(text.begin(), text.begin() + at + 1, '\n') + 1);
      EXPECT_EQ(file->LoadRefusal().rfind(line + ": column ", 0), 0u) << label << ": " << file->LoadRefusal();
      EXPECT_EQ(file->Commit(), 0) << label;
      EXPECT_EQ(Read(path), text) << label;
    }
  }
}

// A megabyte of text run on from a value of an entry line of every kind's
// shipped file: the refusal quotes the head of it and its length, not all
// of it.
TEST_F(OtherKindDataTest, ARefusalQuotesALongValueByItsHead) {
  const std::string megabyte(1 << 20, 'X');
  for (const ShippedSample& sample : kSamples) {
    std::string text = Shipped(sample.shipped);
    const std::size_t at = text.find(sample.number);
    ASSERT_NE(at, std::string::npos) << sample.shipped;
    text.insert(at + std::string(sample.number).size(), megabyte);
    CplFlatFile::ClearPipeSpecCache();
    const std::string path = Put(NameOfClass(sample.class_id), text);
    pl::ui::ScopedTextCapture said;
    auto file = Open(sample.class_id, path);
    EXPECT_EQ(file->Load(), 0) << sample.shipped;
    const std::string refusal = file->LoadRefusal();
    EXPECT_LT(refusal.size(), 400u) << sample.shipped;
    // An insulation row's fields stand side by side: the next one refuses
    // its share of the text.
    if (KindOf(sample.class_id) == 22021) continue;
    EXPECT_NE(refusal.find(" characters)"), std::string::npos) << sample.shipped << ": " << refusal.substr(0, 400);
  }
}

// An entry line of every kind's shipped file (and of a volumetric-model
// file) with a byte before its mark is a line of no role, which the load
// passes over: the load says so by line, and a commit, which would write
// the file without it, is refused and keeps the file as it was. So is a
// remark line of a pipe specification that follows no specification line.
TEST_F(OtherKindDataTest, ALineTheLoadPassesOverIsNamedAndNotCommittedAway) {
  const struct {
    const char* before;
    const char* said;
  } damages[] = {{" ", "begins with a blank"},
                 {"X", "begins with \"X\""},
                 {"\xA0", "begins with byte 0xA0"},
                 {"\x7F", "begins with byte 0x7F"},
                 {"\xEF\xBB\xBF", "begins with a UTF-8 byte-order mark"}};
  struct Target {
    std::string label;
    unsigned long class_id;
    std::string text;
    std::size_t entry_at;  // where the entry line begins
  };
  std::vector<Target> targets;
  for (const ShippedSample& sample : kSamples) {
    const std::string text = Shipped(sample.shipped);
    const std::size_t number = text.find(sample.number);
    ASSERT_NE(number, std::string::npos) << sample.shipped;
    targets.push_back({sample.shipped, sample.class_id, text, text.rfind('\n', number) + 1});
  }
  const std::string volumetric = "LM1 I-P\nNB1  DEMO 12.5\nNB2  SKID                          12\n";
  targets.push_back({"VOLMOD.DAT", 24000, volumetric, volumetric.find("NB2")});
  for (const Target& target : targets) {
    const std::string line =
        "line " + std::to_string(std::count(target.text.begin(), target.text.begin() + target.entry_at, '\n') + 1);
    for (const auto& damage : damages) {
      std::string text = target.text;
      text.insert(target.entry_at, damage.before);
      const std::string label = target.label + " with " + damage.said;
      CplFlatFile::ClearPipeSpecCache();
      const std::string path = Put(NameOfClass(target.class_id), text);
      const std::string skipped = "Flat file " + path + ", " + line + " " + damage.said;
      pl::ui::ScopedTextCapture said;
      // A second load of a pipe-specification file takes the cache's
      // content, and must know the line as well.
      for (const int pass : {1, 2}) {
        auto file = Open(target.class_id, path);
        EXPECT_EQ(file->Load(), 1) << label << ": " << file->LoadRefusal();
        // A pipe specification's remark is passed over with its line.
        ASSERT_FALSE(file->SkippedLines().empty()) << label;
        EXPECT_NE(said.Take().find(skipped), std::string::npos) << label << " pass " << pass;
        EXPECT_EQ(file->Commit(), 0) << label << " pass " << pass;
        EXPECT_EQ(Read(path), text) << label << " pass " << pass;
        const std::string refusal = said.Take();
        EXPECT_NE(refusal.find(skipped), std::string::npos) << label << ": " << refusal;
        EXPECT_NE(refusal.find("The file is not written"), std::string::npos) << label << ": " << refusal;
      }
    }
  }
}

// A second units line in every kind's shipped file that has one: the load
// reads the units from neither, and a commit would write neither.
TEST_F(OtherKindDataTest, TwoUnitsLinesAreNamedAndNotCommittedAway) {
  for (const ShippedSample& sample : kSamples) {
    const std::string shipped = Shipped(sample.shipped);
    const std::size_t units = shipped.rfind("\nLM", shipped.find(sample.number)) + 1;
    if (units == 0) continue;
    const std::string units_line = shipped.substr(units, shipped.find('\n', units) + 1 - units);
    const std::string text = std::string(shipped).insert(units, units_line);
    CplFlatFile::ClearPipeSpecCache();
    const std::string path = Put(NameOfClass(sample.class_id), text);
    pl::ui::ScopedTextCapture said;
    auto file = Open(sample.class_id, path);
    EXPECT_EQ(file->Load(), 1) << sample.shipped << ": " << file->LoadRefusal();
    ASSERT_EQ(file->SkippedLines().size(), 2u) << sample.shipped;
    EXPECT_NE(file->SkippedLines()[1].find("is one of 2 units lines"), std::string::npos) << file->SkippedLines()[1];
    EXPECT_EQ(file->Commit(), 0) << sample.shipped;
    EXPECT_EQ(Read(path), text) << sample.shipped;
  }
}

TEST_F(OtherKindDataTest, APipeSpecificationRemarkAfterNoSpecificationIsNotCommittedAway) {
  const std::string shipped = Shipped("reference/pid/ip/PIPESPEC.DAT");
  const std::size_t spec = shipped.find("\n|") + 1;
  ASSERT_NE(spec, 0u);
  const std::string line = "line " + std::to_string(std::count(shipped.begin(), shipped.begin() + spec, '\n') + 1);
  // Before a specification line, after a comment, and second after one
  // (A1B has no remark of its own).
  const std::size_t after_spec = shipped.find('\n', shipped.find("\n| A1B ") + 1) + 1;
  const struct {
    std::string text;
    std::string skipped;
  } cases[] = {
      {std::string(shipped).insert(spec, "R lost remark\n"), line + " is a remark line"},
      {std::string(shipped).insert(spec, "# note\nR lost remark\n"),
       "line " + std::to_string(std::count(shipped.begin(), shipped.begin() + spec, '\n') + 2) + " is a remark line"},
      {std::string(shipped).insert(after_spec, "R kept remark\nR lost remark\n"),
       "line " + std::to_string(std::count(shipped.begin(), shipped.begin() + after_spec, '\n') + 2) +
           " is a remark line"},
  };
  for (const auto& each : cases) {
    CplFlatFile::ClearPipeSpecCache();
    const std::string path = Put("PIPESPEC.DAT", each.text);
    pl::ui::ScopedTextCapture said;
    auto file = Open(22011, path);
    EXPECT_EQ(file->Load(), 1);
    ASSERT_EQ(file->SkippedLines().size(), 1u) << each.skipped;
    EXPECT_EQ(file->SkippedLines()[0].rfind(each.skipped, 0), 0u) << file->SkippedLines()[0];
    EXPECT_EQ(file->Commit(), 0) << each.skipped;
    EXPECT_EQ(Read(path), each.text) << each.skipped;
  }
  // A remark right after its specification is read, and a commit keeps it.
  const std::string kept = std::string(shipped).insert(after_spec, "R kept remark\n");
  CplFlatFile::ClearPipeSpecCache();
  const std::string path = Put("PIPESPEC.DAT", kept);
  auto file = Open(22011, path);
  EXPECT_EQ(file->Load(), 1);
  EXPECT_TRUE(file->SkippedLines().empty());
  EXPECT_EQ(file->Commit(), 1);
  EXPECT_NE(Read(path).find("R kept remark"), std::string::npos);
}

TEST_F(OtherKindDataTest, ShippedAndHandTidiedFilesReadBackAsTheyAreWritten) {
  for (const ShippedSample& sample : kSamples) {
    const std::string shipped = Shipped(sample.shipped);
    const std::string tidied = TidiedByHand(shipped, sample.number, sample.rewritten);
    ASSERT_NE(tidied.find(sample.rewritten), std::string::npos) << sample.shipped;
    for (const bool by_hand : {false, true}) {
      const std::string& text = by_hand ? tidied : shipped;
      const std::string label = std::string(sample.shipped) + (by_hand ? " tidied" : "");
      const std::string name = NameOfClass(sample.class_id);
      std::string written;
      for (const int pass : {1, 2}) {
        CplFlatFile::ClearPipeSpecCache();
        const std::string path = Put(name, pass == 1 ? text : written);
        auto file = Open(sample.class_id, path);
        ASSERT_EQ(file->Load(), 1) << label << " pass " << pass << ": " << file->LoadRefusal();
        ASSERT_EQ(file->Commit(), 1) << label << " pass " << pass;
        if (pass == 2) {
          EXPECT_EQ(Read(path), written) << label;
        }
        written = Read(path);
      }
    }
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
