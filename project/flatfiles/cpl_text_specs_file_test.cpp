#include "project/decks/cpl_text_specs_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fs/test_files.h"
#include "platform/util/string_lib.h"

namespace pl::flatfiles {
namespace {

using pl::fs::testing::PutFile;

class TextSpecsFileTest : public pl::fs::testing::TempDirTest {
 protected:
  // The project part of a deck, or "<null>".
  std::string ProjectPart(const char* file) {
    CplTextSpecsFile deck(file);
    char* cards = deck.GetProjectCards();
    if (cards == nullptr) return "<null>";
    std::string text = cards;
    CplStringLib::Free(cards);
    return text;
  }
};

TEST_F(TextSpecsFileTest, ProjectPartEndsAtTheFirstAreaOrComponent) {
  const std::string long_card = "X" + std::string(328, 'a') + "R" + std::string(10, 'b');
  const struct {
    const char* deck;
    std::string part;
  } cases[] = {
      // Remarks just before an area are the project's, before a component
      // the component's.
      {"T1 P\r\nR1 NOTE\nB CARD\nR2 LAST NOTE\nU01 AREA\nB LATER\n", "T1 P\nR1 NOTE\nB CARD\nR2 LAST NOTE\n"},
      {"T1 P\nR1 NOTE\nGP1 PIPELINE\n", "T1 P\nR1 NOTE\n"},
      {"T1 P\nR1 PUMP NOTE\nQ PUMP\n", "T1 P\n"},
      {"Q COMPONENT\nT1 P\n", ""},
      {"R1 ONLY REMARKS\n", ""},
  };
  for (const auto& c : cases) {
    PutFile(dir_ / "deck.txt", c.deck);
    EXPECT_EQ(ProjectPart(At("deck.txt").c_str()), c.part) << c.deck;
  }
  // A card of more than 329 characters is read in pieces: the remark piece
  // of this one is held back and dropped at the end of the part.
  PutFile(dir_ / "long.txt", long_card + "\nQ\n");
  EXPECT_EQ(ProjectPart(At("long.txt").c_str()), long_card.substr(0, 329));
  EXPECT_EQ(ProjectPart(At("none.txt").c_str()), "<null>");
  EXPECT_EQ(ProjectPart(nullptr), "<null>");
}

}  // namespace
}  // namespace pl::flatfiles
