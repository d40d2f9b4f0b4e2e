#include "project/config/legacy_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/services/version_info.h"
#include "platform/settings/registry.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/decks/legacy_deck_test_support.h"
#include "project/decks/scrtext.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace {

namespace stdfs = std::filesystem;
using pl::decks::testing::Place;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

constexpr const char* kProjectStamp = "Project File Information";
constexpr const char* kStdStamp = "Standard Basis File Information";

// The three characters placed at column 70 put `digit` in column 72, where the "T 1" scan looks
// for it; the units start at column 75 of "T 2". Passing a letter as `digit` makes a deck without
// a format digit.
std::string Pl2000Deck(const char* units, char digit = '9') {
  return Place(Place("T 1", 70, std::string("12") + digit), 81, "  3000") + "\n" + Place("T 2", 75, units) + "\n";
}

// Converters that record their calls: each copies its input to its output
// and writes the side files it is given into the current directory.
struct RecordingConverters {
  struct Call {
    std::string input;
    std::string units;
  };
  std::vector<Call> calls;
  std::vector<std::pair<std::string, std::string>> side_files;  // name, content
  std::vector<std::string> refreshed;                           // "digit units"

  // The returned functions hold `this`, so the recorder must outlive them. Calls pile up over
  // several imports within one test, because Make clears nothing.
  pl::decks::LegacyConverters Make() {
    auto convert = [this](const std::string& input, const std::string& output, const std::string& units) {
      calls.push_back({stdfs::path(input).filename().string(), units});
      // The call is recorded before this check, so a call with unusable units still shows up in
      // `calls` but produces no output deck.
      if (units != "I-P" && units != "METRIC") return;
      PutFile(output, GetFile(input));
      // The names are relative, while the tests look for the results in the scenario, so the
      // import has to call a converter with the scenario as its current directory.
      for (const auto& [name, content] : side_files) std::ofstream(name, std::ios::binary) << content;
    };
    // One function serves as both deck converters, so `calls` does not tell which of the two ran.
    // The third function only notes the digit and the units.
    return {convert, convert, [this](const std::string&, int digit, const std::string& units) {
              refreshed.push_back(std::to_string(digit) + " " + units);
            }};
  }
};

class LegacyImportTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // The base class has to set up the home first, since the paths here are built on its `cache_`
  // and `dir_`.
  void SetUp() override {
    InstalledHomeTest::SetUp();
    scenario_ = cache_ / "P1" / "BaseCase";
    source_ = dir_ / "legacy";
    stdfs::create_directories(source_);
    SetStamps("4100");
  }

  // The two use objects keep the files open for writing until the end of the function. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void SetStamps(const char* stamp) {
    const pl::facade::ObjectFileUse project_file((scenario_ / "proj").string(), pl::facade::ObjectFileUse::Mode::kWrite);
    const pl::facade::ObjectFileUse std_file((scenario_ / "STD").string(), pl::facade::ObjectFileUse::Mode::kWrite);
    ASSERT_TRUE(pl::core::PutText((scenario_ / "proj").string(), kProjectStamp, "Explosion Build Number", stamp).ok());
    ASSERT_TRUE(pl::core::PutText((scenario_ / "STD").string(), kStdStamp, "Explosion Build Number", stamp).ok());
  }
  // A stamp that cannot be read comes back as "?", which no test expects, so a missing stamp fails
  // the comparison.
  std::string Stamp(const char* file, const char* object) const {
    const std::string path = (scenario_ / file).string();
    const pl::facade::ObjectFileUse use(path, pl::facade::ObjectFileUse::Mode::kRead);
    return pl::core::ReadTextOr(path, object, "Explosion Build Number", "?");
  }
  // A file of the scenario by its name in any letter case.
  std::string ScenarioFile(const char* name) const {
    auto content = pl::fs::ReadFile((scenario_ / name).string());
    return content.ok() ? *content : "(missing)";
  }
  int Import(int type, const std::string& source) {
    return pl::decks::ImportExternalFile("P1", "BaseCase", type, source.c_str(), converters_.Make());
  }
  // No working file of the import is left in the scenario.
  void ExpectNoWorkFiles() const {
    for (const char* name : {"specs", "__specs.tmp", "std.tmp", "__std.tmp", "specs.pl2"}) {
      EXPECT_FALSE(stdfs::exists(scenario_ / name)) << name;
    }
  }

  stdfs::path scenario_;
  stdfs::path source_;
  RecordingConverters converters_;
};

// The source holds a usable deck, so the type alone causes the refusal. No converter may have been
// called and both stamps must still read 4100.
TEST_F(LegacyImportTest, TypesOutsideOneToFiveAreRefusedWithTheStampsUnchanged) {
  PutFile(source_ / "specs", Pl2000Deck("I-P"));
  for (int type : {0, 6, -1}) {
    EXPECT_EQ(Import(type, source_.string()), 0) << type;
  }
  EXPECT_EQ(Stamp("proj", kProjectStamp), "4100");
  EXPECT_EQ(Stamp("STD", kStdStamp), "4100");
  EXPECT_TRUE(converters_.calls.empty());
  EXPECT_EQ(pl::decks::ImportExternalFile("NOPROJECT", "BaseCase", 1, source_.c_str(), converters_.Make()), 0);
}

// The two decks name different units, so the recorded "I-P" proves that "specs" was taken over
// "specs.pl2". The source's coa.dat only points to MYCOA.DAT, and the text of that file is what
// must arrive under the name coa.dat.
TEST_F(LegacyImportTest, DeckDirectoryPrefersSpecsAndBringsOnlyFlatFiles) {
  PutFile(source_ / "specs", Pl2000Deck("I-P"));
  PutFile(source_ / "specs.pl2", Pl2000Deck("METRIC"));
  PutFile(source_ / "coa.dat", Place(Place("A1", 10, "0"), 18, "MYCOA.DAT") + "\n");
  PutFile(source_ / "MYCOA.DAT", "A1 named accounts\n");
  PutFile(source_ / "Extra.Dat", "extra\n");
  PutFile(source_ / "proj.aee", "not an object file");
  PutFile(source_ / "PROJECT.LCK", "lock");

  EXPECT_EQ(Import(1, source_.string()), 1);
  ASSERT_EQ(converters_.calls.size(), 1u);
  EXPECT_EQ(converters_.calls[0].input, "specs");
  EXPECT_EQ(converters_.calls[0].units, "I-P");
  EXPECT_EQ(ScenarioFile("coa.dat"), "A1 named accounts\n");  // the file coa.dat names
  EXPECT_EQ(ScenarioFile("Extra.Dat"), "extra\n");
  // The scenario's own object file stays one (the import writes into it;
  // the source's "proj.aee" is not brought over it).
  EXPECT_TRUE(ScenarioFile("proj.aee").starts_with("SQLite format 3")) << "the source's proj.aee came in";
  EXPECT_FALSE(stdfs::exists(scenario_ / "PROJECT.LCK"));
  // The deck import leaves the project one below the program's build, the
  // explosion of its project cards stamps the standard basis with it.
  EXPECT_EQ(Stamp("proj", kProjectStamp), "4298");
  EXPECT_EQ(Stamp("STD", kStdStamp), "4299");
  ExpectNoWorkFiles();
}

TEST_F(LegacyImportTest, DeckDirectoryWithoutAConvertedDeckImportsNothing) {
  PutFile(scenario_ / "__specs.tmp", Pl2000Deck("I-P"));  // left by an earlier run: never taken
  struct Case {
    const char* name;
    const char* file;
    std::string deck;
  } const cases[] = {
      {"no units card", "specs.pl2", "T 1\n"},
      {"units neither", "SPECS", Pl2000Deck("SI")},
      {"no deck", "other", Pl2000Deck("I-P")},
  };
  for (const Case& c : cases) {
    const stdfs::path dir = dir_ / c.name;
    PutFile(dir / c.file, c.deck);
    EXPECT_EQ(Import(1, dir.string()), 0) << c.name;
  }
  EXPECT_EQ(Import(1, (dir_ / "missing").string()), 0);
}

TEST_F(LegacyImportTest, ZpDeckTakesItsPipeSpecificationsAndNamedAccounts) {
  // The dot in the directory name checks that the extension is cut from the file name alone:
  // "jobs.v2/job.zp" must lead to "jobs.v2/job.spc". The file "jobs.spc" is a decoy with a similar
  // name.
  const stdfs::path dir = dir_ / "jobs.v2";
  const std::string deck = Place("ZP1", 72, "METRIC") + "\n";
  PutFile(dir / "job.zp", deck);
  PutFile(dir / "job.spc", "pipe specs of the job\n");
  PutFile(dir / "jobs.spc", "not the job's\n");
  PutFile(dir / "ACCTS.DAT", "accounts of the job\n");
  // The converter's COA.DAT names "accts.dat" in small letters, while the file beside the deck is
  // "ACCTS.DAT", so the import must find it whatever the letter case.
  converters_.side_files = {{"COA.DAT", Place(Place("A1", 10, "0"), 18, "accts.dat") + "\n"}};

  EXPECT_EQ(Import(2, (dir / "job.zp").string()), 1);
  ASSERT_EQ(converters_.calls.size(), 1u);
  EXPECT_EQ(converters_.calls[0].units, "METRIC");
  EXPECT_EQ(ScenarioFile("pipespec.dat"), "pipe specs of the job\n");
  EXPECT_EQ(ScenarioFile("coa.dat"), "accounts of the job\n");
  ExpectNoWorkFiles();

  // The converter's own pipe specifications replace the ".spc" file.
  converters_.side_files = {{"PIPESPEC.DAT", "converted pipe specs\n"}};
  EXPECT_EQ(Import(3, (dir / "job.zp").string()), 1);
  EXPECT_EQ(ScenarioFile("pipespec.dat"), "converted pipe specs\n");

  // find_units_type gives 1 for a deck without a "ZP1" card, so the import cannot go by that
  // result alone: it must also refuse a deck that named no units.
  PutFile(dir / "plain.zp", "ZP0 no units\n");
  EXPECT_EQ(Import(2, (dir / "plain.zp").string()), 0);
}

}  // namespace

namespace {

class StandardBasisImportTest : public LegacyImportTest {
 protected:
  // The scenario's STD.STD is stored scrambled, so the plain text is written elsewhere first and
  // then encoded into place.
  void PutStandardBasis(const std::string& plain) {
    const stdfs::path text = dir_ / "std.txt";
    PutFile(text, plain);
    ASSERT_EQ(scrtext_encode_file(text.c_str(), (scenario_ / "STD.STD").c_str()), 0);
  }
  std::string DecodedStandardBasis() {
    const stdfs::path text = dir_ / "decoded.txt";
    if (scrtext_decode_file((scenario_ / "STD.STD").c_str(), text.c_str()) != 0) return "(undecodable)";
    std::string deck;
    std::istringstream lines(GetFile(text));
    // Blanks at the end of each line are cut before comparing, so padding added by the card file
    // does not matter: "GP1" with three blanks reads as "GP1". A line of blanks becomes empty,
    // since npos + 1 is 0.
    for (std::string line; std::getline(lines, line);) deck += line.erase(line.find_last_not_of(' ') + 1) + "\n";
    return deck;
  }
  // A converter program of its own in a directory registered as SourceDir.
  void InstallConverterScript(const std::string& body) {
    const stdfs::path program = dir_ / "program" / "Trisolm.exe";
    PutFile(program, "#!/bin/sh\n" + body + "\n");
    stdfs::permissions(program, stdfs::perms::owner_all);
    ASSERT_EQ(PlRegSetInstallDir("SourceDir", program.parent_path().c_str()), 1);
  }
};

TEST_F(StandardBasisImportTest, ConvertedStandardBasisIsImportedAndWrittenBack) {
  PutStandardBasis(Pl2000Deck("I-P") + "GP1   \nA1 DEFIN\n");
  // Type 4 reads STD.STD from the scenario, so the source argument has no effect on the result.
  EXPECT_EQ(Import(4, "not used"), 1);
  ASSERT_EQ(converters_.calls.size(), 1u);
  EXPECT_EQ(converters_.calls[0].input, "std.tmp");
  // The digit and the units handed on are those of the decoded deck: 9 from column 72 of "T 1" and
  // "I-P" from "T 2".
  EXPECT_EQ(converters_.refreshed, (std::vector<std::string>{"9 I-P"}));
  EXPECT_EQ(DecodedStandardBasis(), Pl2000Deck("I-P") + "GP1\nA1 DEFIN\n");
  // The import lowers the project's stamp, then explodes the project, which
  // stamps it with the program's build.
  EXPECT_EQ(Stamp("proj", kProjectStamp), std::to_string(kProgramBuildNumber));
  ExpectNoWorkFiles();
}

TEST_F(StandardBasisImportTest, NothingIsImportedUnlessTheConverterMadeAFreshDeck) {
  const CplTemplateList templates;  // the cards are read by their templates
  const std::string good_deck = Pl2000Deck("METRIC");
  struct Case {
    const char* name;
    std::string standard_basis;  // scrambled unless it starts with "plain:"
    const char* script;          // null: the installed converter
  } const cases[] = {
      // A card whose value the standard-basis import would lose refuses it.
      {"a card that would lose a value", good_deck + "G EQUIP  7  10.0\n", nullptr},
      {"not scrambled", "plain:" + good_deck, nullptr},
      {"no T 2 card", "T 1\nGP1\n", nullptr},
      {"no format digit", Pl2000Deck("METRIC", 'X'), nullptr},
      {"converter fails after writing", good_deck, "printf 'T 1\\nT 2\\n' > \"$3\"; exit 1"},
      {"converter writes nothing", good_deck, "exit 0"},
  };
  for (const Case& c : cases) {
    if (c.script != nullptr) InstallConverterScript(c.script);
    if (c.standard_basis.rfind("plain:", 0) == 0) {
      // The text after the 6 characters of "plain:" is stored as it stands, so decoding meets a
      // file that was never scrambled.
      PutFile(scenario_ / "STD.STD", c.standard_basis.substr(6));
    } else {
      PutStandardBasis(c.standard_basis);
    }
    // Both leftovers are complete, valid decks, so an import that took one by mistake would
    // succeed and the expected 0 would fail.
    PutFile(scenario_ / "std.tmp", good_deck);    // stale outputs of an earlier run
    PutFile(scenario_ / "__std.tmp", good_deck);
    const std::string before = GetFile(scenario_ / "STD.STD");
    EXPECT_EQ(Import(5, ""), 0) << c.name;
    // A refused import must leave the standard basis unchanged byte for byte, and the refresh step
    // must not have run.
    EXPECT_EQ(GetFile(scenario_ / "STD.STD"), before) << c.name;
    EXPECT_TRUE(converters_.refreshed.empty()) << c.name;
  }
}

TEST_F(StandardBasisImportTest, NoConverterRunsFromTheScenario) {
  PutStandardBasis(Pl2000Deck("I-P"));
  // No program is placed in the registered directory, so the only Trisolm.exe within reach is the
  // one in the scenario. If it were started there, it would leave the file "ran" behind.
  ASSERT_EQ(PlRegSetInstallDir("SourceDir", (dir_ / "empty").c_str()), 1);
  PutFile(scenario_ / "Trisolm.exe", "#!/bin/sh\ntouch ran\nexit 0\n");
  stdfs::permissions(scenario_ / "Trisolm.exe", stdfs::perms::owner_all);
  EXPECT_EQ(Import(4, ""), 0);
  EXPECT_FALSE(stdfs::exists(scenario_ / "ran"));
  EXPECT_TRUE(converters_.calls.empty());
}

}  // namespace
