/*
 * Exercises the deck export, the standard text file and the user data of a project on real files,
 * and checks what reaches the disk, what the user is asked and what an import brings back. The
 * fixture adds an area with a pump of its own to the sample scenario, giving the tests known
 * content to look for. Scoped recorders answer message boxes and capture refusal texts in place of
 * a user. Round trips go through a second, newly made project, so that values found there must
 * have come through the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/spec_decks_test_support.h"
#include "project/testing/template_source.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;

// The stored object name, with its three blanks. The pump that SetUp makes as "P-201" gets the
// same form, "DCP CENTRIF   P-201".
constexpr const char* kSamplePump = "DCP CENTRIF   P-101";

// Binary mode keeps the comparisons byte for byte. A file that cannot be opened reads as empty
// text, not as an error.
std::string Read(const stdfs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An ofstream makes no directories, so they are made first. The temporary stream closes at the end
// of the statement, so the file is complete for the next call.
void Write(const stdfs::path& file, const std::string& text) {
  stdfs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class SpecExportTest : public testing::SpecDeckTest {
 protected:
  void SetUp() override {
    SpecDeckTest::SetUp();
    // The pump's user attributes, named by its user template.
    pl::testing::WriteTemplateObject(InstallDir("UserDataDir") / "templates" / "ip" / "TPLUSER", "DCP CENTRIF",
                                     pl::testing::SlotsNamed({"UserTag", "UserSize"}));
    // Must follow the writing of the user template, so that the list is made with UserTag and
    // UserSize in place before the pumps are committed.
    LoadTemplates();
    CplProjectObject pump(kSamplePump, 1705, *project_, 0);
    ASSERT_EQ(pump.IsValid(), 1);
    ASSERT_EQ(pump.Commit(), 1);  // its cards, by its template
    // An area with a pump of its own, recorded as the project's child.
    CplProjectObject area("Export Area", 155, *project_, 1);
    ASSERT_EQ(area.SetValue("ArAreaSubAreaTitle", "Export Area", 0), 1);
    ASSERT_EQ(area.Commit(), 1);
    // The pump takes the area as its parent, so the area is filled and committed first.
    CplProjectObject exported("P-201", 1705, "DCP CENTRIF", area, 1);
    ASSERT_EQ(exported.SetValue("CpItemDescription", "Export pump", 0), 1);
    ASSERT_EQ(exported.Commit(), 1);
  }
  // With separators normalized, since a backslash is an ordinary character to a POSIX filesystem
  // path.
  stdfs::path Scenario() const { return pl::fs::NormalizeSeparators(project_->Path()); }
};

// The deck's directory is the project's own, so the flat file step ends before it looks for
// existing files: no box appears and COA.DAT keeps its bytes, while the deck is still written.
TEST_F(SpecExportTest, IntoTheProjectsOwnDirectoryNothingIsCopiedOrAsked) {
  pl::ui::ScopedBoxRecorder boxes;
  const stdfs::path deck = Scenario() / "deck.txt";
  const std::string coa = Read(Scenario() / "COA.DAT");
  ASSERT_EQ(project_->ExportToPL2000(deck.string().c_str(), 0), 1);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(Read(Scenario() / "COA.DAT"), coa);
  const std::string cards = Read(deck);
  EXPECT_TRUE(cards.starts_with("PCOST")) << cards;
  // The leading line break ties the match to the start of a card, so "U01" inside another field
  // does not count.
  EXPECT_NE(cards.find("\nU01"), std::string::npos) << cards;
  EXPECT_NE(cards.find("Export pump"), std::string::npos) << cards;
  const auto names = pl::fs::ListDirectory(Scenario().string());
  ASSERT_TRUE(names.ok());
  // The export puts its work files, prefixed "SPEC", in this very directory; none may remain once
  // it has returned.
  for (const std::string& name : *names) EXPECT_FALSE(name.starts_with("SPEC")) << name;
}

TEST_F(SpecExportTest, AnExportedDeckImportsIntoANewProjectWithItsComponentsAndValues) {
  const stdfs::path deck = dir_ / "round" / "deck.txt";
  // The export makes no directory for its target and refuses a path whose directory is missing.
  stdfs::create_directories(deck.parent_path());
  ASSERT_EQ(project_->ExportToPL2000(deck.string().c_str(), 1), 1);
  auto target = NewProject("P6");
  ASSERT_EQ(target->ImportSpecs(deck.string().c_str(), PL_SPECS_PL2, 0, 0), 1);
  const std::string exported = "DCP CENTRIF   P-201";
  // The name joins the pump's type with its item name, so finding it shows that both came through
  // the deck.
  ASSERT_TRUE(HasObject(*target, exported)) << Read(deck);
  EXPECT_EQ(SlotOf(*target, exported, "CpItemDescription"), "Export pump");
  // AreaClass tries 155 and then 165, so this also shows that the area did not change its class on
  // the way.
  EXPECT_EQ(AreaClass(*target, "Export Area"), 155u);
}

// Exports to one directory twice, answering No and then Yes, and then exports a deck alone. The
// answer decides about the flat files; the deck is written either way.
TEST_F(SpecExportTest, AFlatFileThereAlreadyIsAskedAboutAndNoStillWritesTheDeck) {
  const stdfs::path out = dir_ / "out";
  Write(out / "COA.DAT", "mine");
  {
    pl::ui::ScopedBoxRecorder boxes;
    // Queued beforehand, because the box is answered inside the export call.
    boxes.AnswerNext(IDNO);
    ASSERT_EQ(project_->ExportToPL2000((out / "deck.txt").string().c_str(), 0), 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Overwrite files?");
    // COA.DAT alone is named, as the question lists just those flat files that the target
    // directory already holds.
    EXPECT_EQ(boxes.boxes()[0].text, "The external file(s): COA.DAT already exist in file export location.  Do you "
                                     "wish to continue with the file export and overwrite the file(s)?");
    EXPECT_EQ(Read(out / "COA.DAT"), "mine");
    // No leaves out all flat files, even this one, which would have overwritten nothing.
    EXPECT_FALSE(stdfs::exists(out / "PIPESPEC.DAT"));
    EXPECT_FALSE(Read(out / "deck.txt").empty());
  }
  {
    pl::ui::ScopedBoxRecorder boxes;
    boxes.AnswerNext(IDYES);
    ASSERT_EQ(project_->ExportToPL2000((out / "deck.txt").string().c_str(), 0), 1);
    // PIPESPEC.DAT was not copied the first time, so COA.DAT is again the one file in the way. Yes
    // then copies both.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(Read(out / "COA.DAT"), Read(Scenario() / "COA.DAT"));
    EXPECT_EQ(Read(out / "PIPESPEC.DAT"), Read(Scenario() / "PIPESPEC.DAT"));
  }
  pl::ui::ScopedBoxRecorder boxes;
  // The target is checked before anything is written, so a missing directory ends the export with
  // 0.
  ASSERT_EQ(project_->ExportToPL2000((dir_ / "alone" / "deck.txt").string().c_str(), 1), 0)
      << "no directory to write into";
  stdfs::create_directories(dir_ / "alone");
  // Deck only: the flat file step is skipped, so there is neither a copy nor a question.
  ASSERT_EQ(project_->ExportToPL2000((dir_ / "alone" / "deck.txt").string().c_str(), 1), 1);
  EXPECT_FALSE(stdfs::exists(dir_ / "alone" / "COA.DAT"));
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(project_->ExportToPL2000("", 0), 0);
}

// With copy 0 the text goes in plain and comes out decoded; with copy 1 the stored bytes pass
// unchanged in both directions.
TEST_F(SpecExportTest, TheStandardTextFileGoesOutDecodedOrAsItIs) {
  Write(dir_ / "basis.txt", "T1 STANDARD BASIS\n");
  ASSERT_EQ(project_->ImportStdFile((dir_ / "basis.txt").string().c_str(), PL_SPECS_PL2, 0), 1);
  const stdfs::path standard = Scenario() / "STD.STD";
  const std::string before = Read(standard);
  ASSERT_FALSE(before.empty());
  // Exporting the file onto itself answers 1 without opening it, so it is never source and target
  // of one copy.
  EXPECT_EQ(project_->ExportStdFile(standard.string().c_str(), PL_SPECS_PL2, 1), 1);
  EXPECT_EQ(Read(standard), before);
  ASSERT_EQ(project_->ExportStdFile((dir_ / "copy.std").string().c_str(), PL_SPECS_PL2, 1), 1);
  EXPECT_EQ(Read(dir_ / "copy.std"), before);
  ASSERT_EQ(project_->ExportStdFile((dir_ / "plain.txt").string().c_str(), PL_SPECS_PL2, 0), 1);
  EXPECT_TRUE(Read(dir_ / "plain.txt").starts_with("T1 STANDARD BASIS")) << Read(dir_ / "plain.txt");
  EXPECT_EQ(project_->ExportStdFile("", PL_SPECS_PL2, 0), 0);

  // In again as it is.
  Write(dir_ / "other.txt", "T1 OTHER BASIS\n");
  // Other text goes in first, so the "T1 STANDARD BASIS" read at the end can only have come from
  // copy.std.
  ASSERT_EQ(project_->ImportStdFile((dir_ / "other.txt").string().c_str(), PL_SPECS_PL2, 0), 1);
  ASSERT_EQ(project_->ImportStdFile((dir_ / "copy.std").string().c_str(), PL_SPECS_PL2, 1), 1);
  ASSERT_EQ(project_->ExportStdFile((dir_ / "again.txt").string().c_str(), PL_SPECS_PL2, 0), 1);
  EXPECT_TRUE(Read(dir_ / "again.txt").starts_with("T1 STANDARD BASIS")) << Read(dir_ / "again.txt");
  // Opened without being created, the project is not valid, and both calls answer 0 for that
  // reason.
  CplProject invalid(0, "NoSuchProject", "BaseCase", 0, nullptr, nullptr, 0);
  EXPECT_EQ(invalid.ImportStdFile((dir_ / "plain.txt").string().c_str(), PL_SPECS_PL2, 0), 0);
  EXPECT_EQ(invalid.ExportStdFile((dir_ / "none.txt").string().c_str(), PL_SPECS_PL2, 0), 0);
}

// USER.DAT writes numbers with six decimals: a user attribute other than
// zero that they would show as zero refuses the file, which is then not
// written; the smallest number they keep, and zero, are written.
TEST_F(SpecExportTest, AUserAttributeWrittenAsZeroRefusesTheUserData) {
  // At six decimals 4e-7 rounds to 0.000000, while 1e-6 is still 0.000001. The negative case shows
  // that the size counts and not the sign, and 1e-300 that even the tiniest value is told apart
  // from a true zero.
  const struct {
    double size;
    const char* line;  // null: refused
  } cases[] = {{4e-7, nullptr}, {-4e-7, nullptr}, {1e-300, nullptr}, {1e-6, "UserSize : 0.000001"},
               {0, "UserSize : 0.000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Removed in each round, so that a file from an earlier case cannot decide the checks of this
    // one.
    std::filesystem::remove(Scenario() / "USER.DAT");
    {
      // The inner scope ends the pump object before the user data is written from the project.
      CplProjectObject pump(kSamplePump, 1705, *project_, 0);
      ASSERT_EQ(pump.SetValue("UserSize", c.size, "", 0), 1);
    }
    pl::ui::ScopedTextCapture said;
    if (c.line == nullptr) {
      EXPECT_EQ(project_->CreateUserData(), 0);
      EXPECT_FALSE(std::filesystem::exists(Scenario() / "USER.DAT"));
      // The refusal names both the object and the slot, so the user can find the value to change.
      EXPECT_NE(said.Take().find("DCP CENTRIF   P-101: UserSize"), std::string::npos);
    } else {
      ASSERT_EQ(project_->CreateUserData(), 1);
      EXPECT_NE(Read(Scenario() / "USER.DAT").find(c.line), std::string::npos);
    }
  }
}

// Writes one text and one number out to USER.DAT, then imports a deck into a new project that has
// this file in its directory, and expects both values on the pump of the same name.
TEST_F(SpecExportTest, UserAttributesGoOutAndComeBackAsTheUserTemplateNamesThem) {
  {
    CplProjectObject pump(kSamplePump, 1705, *project_, 0);
    ASSERT_EQ(pump.SetValue("UserTag", "feed line", 0), 1);
    ASSERT_EQ(pump.SetValue("UserSize", 12.5, "", 0), 1);
  }
  ASSERT_EQ(project_->CreateUserData(), 1);
  const std::string user_data = Read(Scenario() / "USER.DAT");
  // A text follows its colon directly, a number after a blank and with six decimals. The second
  // pump has no values set, so its object line stands alone, and the file ends without a line
  // break.
  EXPECT_EQ(user_data,
            "Object : DCP CENTRIF   P-101\nUserTag :feed line\nUserSize : 12.500000\nObject : DCP CENTRIF   P-201");

  // The demo's cards carry no item name, so the deck names its pump itself.
  const std::string deck = WriteDeck("deck.txt", {testing::AreaCard("Area 1"), testing::PumpCards("P-101")});
  // The project is made first because its path says where USER.DAT goes; the file must lie there
  // before the import runs.
  auto target = NewProject("P5");
  // A foreign file there names identity and number slots too.
  Write(stdfs::path(pl::fs::NormalizeSeparators(target->Path())) / "USER.DAT",
        user_data + "\nDisplay Name :taken over\n__pl__REFERENCE_NUMBER : 99.000000");
  ASSERT_EQ(target->ImportSpecs(deck.c_str(), PL_SPECS_PL2, 0, 0), 1);
  EXPECT_EQ(SlotOf(*target, kSamplePump, "UserTag"), "feed line");
  // Written as 12.500000 and read back as 12.5, so the value was taken in as a number and not as
  // the file's text.
  EXPECT_EQ(SlotOf(*target, kSamplePump, "UserSize"), "12.5");
  EXPECT_NE(SlotOf(*target, kSamplePump, "Display Name"), "taken over");
  EXPECT_NE(SlotOf(*target, kSamplePump, "__pl__REFERENCE_NUMBER"), "99");
}

}  // namespace
}  // namespace pl::session
