// The export tool of specification decks: a scrambled card file in, its plain
// cards out in every format it knows; anything else answers -1 and writes
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fs/test_files.h"
#include "project/decks/ips_export.h"
#include "project/decks/scrtext.h"

namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

// Each card ends in a line break, the blank third one too, because the export adds one after every
// record; the output can then be compared with this text whole.
constexpr const char* kCards = "T 1 PROJECT                                R\nU01 AREA\n\nQ   1 DCP CENTRIF   P-101\n";

class IpsExportTest : public pl::fs::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    PutFile(dir_ / "plain.dat", kCards);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // scrambled deck.
    ASSERT_EQ(scrtext_encode_file(At("plain.dat").c_str(), At("specs.scr").c_str()), 0);
  }
};

TEST_F(IpsExportTest, WritesThePlainCardsOfTheScrambledDeckInEveryFormat) {
  for (const char* format : {"-cst", "-pl2", "-q", "-qjx"}) {
    SCOPED_TRACE(format);
    // Skipping the hyphen gives "SPECcst.TMP" for "-cst"; with a file for each format, one
    // format's output cannot pass for the next one's.
    const std::string output = At(std::string("SPEC") + (format + 1) + ".TMP");
    ASSERT_EQ(ips_export("-w", format, "-ed", At("specs.scr").c_str(), output.c_str(), ""), 0);
    EXPECT_EQ(GetFile(output), kCards);
  }
}

TEST_F(IpsExportTest, RefusesWhatItCannotExportAndWritesNothing) {
  // substr leaves a shorter text whole, so the scrambled deck must be longer than 40420 bytes for
  // this to cut anything.
  PutFile(dir_ / "damaged.scr", GetFile(dir_ / "specs.scr").substr(0, 40320 + 100));
  struct Case {
    const char* what;
    const char* write_switch;
    const char* format;
    const char* deck_switch;
    // Held as strings because the path At returns is a temporary; a pointer from its c_str would
    // dangle once the table is built.
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {"an unknown format", "-w", "-xyz", "-ed", At("specs.scr"), At("out.tmp")},
      {"no write switch", "-r", "-pl2", "-ed", At("specs.scr"), At("out.tmp")},
      {"no deck switch", "-w", "-pl2", "-e", At("specs.scr"), At("out.tmp")},
      {"a missing input", "-w", "-pl2", "-ed", At("missing.scr"), At("out.tmp")},
      {"a plain input", "-w", "-pl2", "-ed", At("plain.dat"), At("out.tmp")},
      {"an input ending inside a record", "-w", "-pl2", "-ed", At("damaged.scr"), At("out.tmp")},
      {"an output in no directory", "-w", "-pl2", "-ed", At("specs.scr"), At("no/dir/out.tmp")},
      {"an empty output", "-w", "-pl2", "-ed", At("specs.scr"), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ips_export(c.write_switch, c.format, c.deck_switch, c.input.c_str(), c.output.c_str(), ""), -1) << c.what;
    // The cases share one directory and nothing is deleted between them, so an "out.tmp" left by
    // one case also fails those after it.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.tmp")) << c.what;
  }
}

}  // namespace
