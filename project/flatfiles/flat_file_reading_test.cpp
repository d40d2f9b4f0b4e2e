// What every kind of flat file takes from its text by one rule: a numeric
// field holds a number its field keeps or the file is refused with its line
// and field; a line ends at a line feed, a carriage return and a line feed,
// or a carriage return alone; a text with lines but no entry of the kind is
// a file of another kind and refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/text_output.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

// A kind of flat file, a text of it and, on one of its lines, a number in a
// field of the kind that the tests replace.
struct Kind {
  unsigned long class_id;
  const char* name;
  std::string text;
  std::string number;  // stands once in `text`
  bool whole;          // a field of whole numbers
  bool left = false;   // the number begins its field, else it ends it
  std::size_t widest = std::string::npos;  // the field's width, where a longer value cannot stand
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {22011, "PIPESPEC.DAT",
       Lines({"#VERSION_NUM4299", "LM1 I-P", "| A1A     A106B      150       285       100    .063 Carbon steel",
              "R Cooling water"}),
       "285", false},
      {22011, "PIPESPEC.DAT", Lines({"LM1 I-P", "| A1A     A106B      150       285       100    .063 Carbon steel"}),
       "150", true},
      {22004, "INDIRECT.DAT", Lines({"# indirects", "LM1 I-P", "IP 01 9110 Field office                10000     5000"}),
       "10000", false},
      {22010, "CURRENCY.DAT",
       Lines({"$ rates", "CUR USD EUR          .92 Euro                 European Union",
              "CUR USD JPY        147.5 Yen                  Japan"}),
       "147.5", false},
      {22005, "CIVMATMH.DAT",
       Lines({"LM1 I-P", "|CURCON EUR USD         1.08 2026 Supplier prices in euro",
              "| C0010  Concrete, foundations          CY              165      5.5 2026"}),
       "1.08", false},
      {22005, "CIVMATMH.DAT", Lines({"LM1 I-P", "| C0010  Concrete, foundations          CY              165      5.5 2026"}),
       "2026", true},
      {22018, "STLMAT.DAT", Lines({"LM1 I-P", "| S0010  W8X31                                  31        1.1        .85 2026"}),
       "1.1", false},
      {24026, "INDEXING.DAT", Lines({"COA FILE:ALT.COA", "X2 MATL  100  299  104.5", "X3 MHRS  100  299    108"}),
       "104.5", false},
      {22021, "INSHOT01.DAT",
       Lines({"LM1 I-P    F        INCH     PSIG     HP", "|M|MedSched", "|   1|   1| 200| 400| 1.5|"}), "400", false,
       false, 4},
      {24000, "VOLMOD.DAT", Lines({"LM1 I-P", Card("NB1", {{6, "DEMO"}, {11, "12.5"}})}), "12.5", false, true},
  };
  return kinds;
}

// The text of `kind` with its number replaced by `value`, which begins or
// ends where the number did.
std::string Replaced(const Kind& kind, const std::string& value) {
  const std::size_t at = kind.text.find(kind.number);
  const std::size_t width = std::max(kind.number.size(), value.size());
  if (kind.left) {
    std::string field = value;
    field.resize(width, ' ');
    return kind.text.substr(0, at) + field + kind.text.substr(at + kind.number.size());
  }
  const std::size_t end = at + kind.number.size();
  return kind.text.substr(0, end - width) + Right(value, width) + kind.text.substr(end);
}

class FlatFileReadingTest : public FlatKindsTest {
 protected:
  std::string Written(const Kind& kind, const std::string& text) {
    auto file = Load(kind.class_id, kind.name, text);
    EXPECT_FALSE(file->LoadRefused()) << kind.name << ": " << file->LoadRefusal();
    EXPECT_EQ(file->Commit(), 1) << kind.name;
    CplFlatFile::ClearPipeSpecCache();
    return WithoutVersionLine(ReadBack(kind.name));
  }

  // Loads `text` as `kind`: refused with a reason that holds each of
  // `said`, which the text output shows, and neither kept nor written back.
  void ExpectRefused(const Kind& kind, const std::string& text, const std::vector<std::string>& said) {
    pl::ui::ScopedTextCapture output;
    int loaded = 1;
    auto file = Load(kind.class_id, kind.name, text, &loaded);
    EXPECT_EQ(loaded, 0) << kind.name << " " << said.back();
    for (const std::string& part : said) {
      EXPECT_NE(file->LoadRefusal().find(part), std::string::npos) << kind.name << ": " << file->LoadRefusal();
    }
    EXPECT_NE(output.Take().find(file->LoadRefusal()), std::string::npos) << kind.name;
    EXPECT_EQ(file->GetSpecsSet(), nullptr) << kind.name;
    EXPECT_EQ(file->Commit(), 0) << kind.name;
    EXPECT_EQ(ReadBack(kind.name), text) << kind.name << " " << said.back();
    CplFlatFile::ClearPipeSpecCache();
  }
};

TEST_F(FlatFileReadingTest, ANumericFieldThatHoldsNoNumberItKeepsRefusesTheFileWithLineAndField) {
  // Without L, M, H or C, which make an insulation table's line a header.
  const std::vector<std::string> any_field = {"1e999", "inf", "nan", "-inf", "0x1F", "10x", "TEXT"};
  const std::vector<std::string> whole_field = {"1.5", "1e3", "TEXT", "inf"};
  for (const Kind& kind : Kinds()) {
    ASSERT_NE(Written(kind, kind.text), "") << kind.name << " must load as it stands";
    const std::size_t line = static_cast<std::size_t>(
        std::count(kind.text.begin(), kind.text.begin() + static_cast<long>(kind.text.find(kind.number)), '\n') + 1);
    for (const std::string& value : kind.whole ? whole_field : any_field) {
      if (value.size() > kind.widest) continue;
      ExpectRefused(kind, Replaced(kind, value),
                    {"line " + std::to_string(line) + ": ", "\"" + value + "\" is "});
    }
  }
}

TEST_F(FlatFileReadingTest, EveryKindReadsTheSameLinesWhateverEndsThem) {
  for (const Kind& kind : Kinds()) {
    const std::string written = Written(kind, kind.text);
    for (const char* line_end : {"\r\n", "\r"}) {
      std::string text;
      for (const std::string& line : SplitLines(kind.text)) text += line + line_end;
      EXPECT_EQ(Written(kind, text), written) << kind.name << " with line ends " << (line_end[1] ? "CR LF" : "CR");
    }
  }
}

TEST_F(FlatFileReadingTest, ATextWithLinesButNoEntryOfTheKindIsAFileOfAnotherKind) {
  const Kind& pipe_specs = Kinds()[0];
  const Kind& currency = Kinds()[3];
  for (const Kind& kind : Kinds()) {
    const Kind& other = kind.class_id == currency.class_id ? pipe_specs : currency;
    ExpectRefused(kind, other.text, {"is no line of this kind of flat file"});
    // Remarks and a units line alone are a file of the kind without entries.
    const std::string empty = kind.class_id == 24026 ? "# none\nCOA FILE:ALT.COA\n" : "# none\nLM1 I-P\n";
    int loaded = 0;
    auto file = Load(kind.class_id, kind.name, kind.class_id == 22010 ? "# none\n$ rates\n" : empty, &loaded);
    EXPECT_FALSE(file->LoadRefused()) << kind.name << ": " << file->LoadRefusal();
    CplFlatFile::ClearPipeSpecCache();
  }
}

// A UTF-8 byte-order mark before a file would hide the role of its first
// line, which would be dropped: the file is refused instead.
TEST_F(FlatFileReadingTest, AByteOrderMarkBeforeAFileRefusesIt) {
  for (const Kind& kind : Kinds()) {
    ExpectRefused(kind, std::string(kUtf8ByteOrderMark) + kind.text,
                  {"line 1: the bytes 0xEF 0xBB 0xBF at column 1 are a UTF-8 byte-order mark"});
  }
}

// A version is kept as a number: one whose digits that number would not
// give back is refused rather than written back as other digits.
TEST_F(FlatFileReadingTest, AVersionLineKeepsTheDigitsItWasReadWith) {
  const Kind& currency = Kinds()[3];
  const struct {
    const char* digits;
    bool kept;
  } cases[] = {
      {"4299", true},
      {"9007199254740992", true},
      {"9007199254740993", false},
      {"9999999999999999999", false},
      {"18446744073709551615", false},
      {"99999999999999999999", false},
  };
  for (const auto& c : cases) {
    const std::string text = "#VERSION_NUM" + std::string(c.digits) + "\n" + currency.text;
    if (!c.kept) {
      ExpectRefused(currency, text, {"line 1: the version number is too large"});
      continue;
    }
    auto file = Load(currency.class_id, currency.name, text);
    ASSERT_EQ(file->Commit(), 1) << c.digits;
    EXPECT_EQ(ReadBack(currency.name), text) << c.digits;
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
