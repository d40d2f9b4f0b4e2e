// The writers of components, installation bulks and unit-cost library items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/decks/card_writer_test_support.h"
#include "project/decks/create_cards.h"
#include "project/templates/cpl_template_list.h"

namespace pl::decks::testing {
namespace {

// Line trims its cards, so this pads them back to the 319 columns some decks keep. The card may
// not be longer than that, since the subtraction is unsigned.
std::string Full(std::string card) { return card.append(319 - card.size(), ' '); }

class ClassWritersTest : public CardWriterTest {
 protected:
  std::string Written(CplValueObject& object, CplTemplate& slot_template, int expected_result = 1) {
    // The starting text tells a deck that was never set from one set to empty: the first still
    // reads "untouched" afterwards.
    std::string deck = "untouched";
    EXPECT_EQ(pl::decks::CreateCards(&object, &slot_template, deck), expected_result);
    return deck;
  }
};

// The field's card number picks the code in front: card 0 goes out as Q, card 1 as the category
// card DCP and card 3 as 5CP. The remark field is also on card 1 but leaves it for an R card at
// the top, keeping its column 5.
TEST_F(ClassWritersTest, AComponentDeckStartsWithItsQAndCategoryCards) {
  CplTemplate& pump = Template("Centrifugal pump", {Field("Q0", 0, 0, 5, 3), Field("C1", 0, 1, 40, 4),
                                                    Field("C3", 0, 3, 10, 3), Field("CpRemarks01", 0, 1, 5, 20),
                                                    Field("C300", 0, 300, 10, 3)});
  // The model key takes the first 14 characters, padding included; what follows, P-1, is the
  // item's name that the category card shows at column 56.
  MemoryObject component(1705, "DCP CENTRIF   P-1");
  component.Text("CpRemarks01", "A REMARK").Text("Q0", "QQQ").Text("C1", "ONE").Text("C3", "TRE").Text("C300", "X");
  EXPECT_EQ(Written(component, pump),
            Deck({Line({{1, "R"}, {5, "A REMARK"}}), Line({{1, "Q"}, {5, "QQQ"}}),
                  Line({{1, "DCP"}, {21, "CENTRIF"}, {40, "ONE"}, {56, "P-1"}}), Line({{1, "5CP"}, {10, "TRE"}})}))
      << "the item's name where an import reads it; card 2 (4CP) has no field; card 300 is past the deck";

  CplTemplate& sd = Template("SD model", {Field("S1", 0, 1, 10, 3), Field("S2", 0, 2, 10, 3)});
  MemoryObject solids(1705, "SD  TYPEX     S-1");
  solids.Text("S1", "AAA").Text("S2", "BBB");
  EXPECT_EQ(Written(solids, sd), Deck({Line({{1, "SD"}, {10, "AAA"}, {33, "TYPEX"}}), Line({{1, "1D"}, {10, "BBB"}})}))
      << "a field in the name's columns keeps its place";

  // The template and the slot are the ones that just gave a deck, so only the object's name can
  // cause the result 0.
  MemoryObject no_rule(1705, "QX  WHATEVER  X-1");
  no_rule.Text("S1", "AAA");
  EXPECT_EQ(Written(no_rule, sd, 0), "untouched");
}

// The component's own template has no field for NzSize or PidTag, so their cards can come only
// from the B-12 and PID Info templates. Slot Other has a field in none of them and leaves no
// trace.
TEST_F(ClassWritersTest, BulkTemplateFieldsGoBeforeTheFirstNumberedCardAndNb0CardsLast) {
  pl::testing::WriteMainTemplate(source_, true, "B-12", {Field("NzSize", 0, 2, 10, 3)});
  pl::testing::WriteMainTemplate(source_, true, "PID Info", {Field("PidTag", 0, 1, 10, 5)});
  CplTemplate& pump = Template("Pump with bulks", {Field("C1", 0, 1, 40, 4), Field("C3", 0, 3, 10, 3)});
  CplTemplateList list;
  ASSERT_EQ(CplTemplateList::Current(), &list);

  MemoryObject component(1705, "DCP CENTRIF   P-1");
  component.Text("C1", "ONE").Text("C3", "TRE").Text("NzSize", "6").Text("PidTag", "TAG1").Text("Other", "X");
  // NzSize is on card 2 of its template and becomes 2CP. It goes before 5CP, the first card here
  // that begins with a digit, while NB0 follows everything else.
  EXPECT_EQ(Written(component, pump),
            Deck({Line({{1, "DCP"}, {21, "CENTRIF"}, {40, "ONE"}, {56, "P-1"}}), Line({{1, "2CP"}, {10, "6"}}),
                  Line({{1, "5CP"}, {10, "TRE"}}), Line({{1, "NB0"}, {10, "TAG1"}})}));
  EXPECT_EQ(component.ClassId(), 1705u) << "the class is the component's again";

  MemoryObject without_numbered_card(1705, "DCP CENTRIF   P-2");
  without_numbered_card.Text("C1", "ONE").Text("NzSize", "6");
  EXPECT_EQ(Written(without_numbered_card, pump), Line({{1, "DCP"}, {21, "CENTRIF"}, {40, "ONE"}, {56, "P-2"}}))
      << "no card begins with a digit: the bulk cards are left out, and no NB0 field means no NB0 card";
}

// The template's name and the card number form the code, so cards 1 and 2 of B-3 become NB31 and
// NB32. The field on card 0 gets no card, though P0 has a value, and Title has no field at all.
TEST_F(ClassWritersTest, InstallationBulksWriteNumberedNbCardsAtFullWidth) {
  CplTemplate& piping = Template("B-3", {Field("P1", 0, 1, 10, 5), Field("P2", 1, 2, 20, 3), Field("P0", 0, 0, 30, 3)});
  MemoryObject general(7125);
  general.Text("P1", "AB").Number("P2", 42).Text("P0", "X").Text("Title", "skipped");
  EXPECT_EQ(Written(general, piping), Deck({Full(Line({{1, "NB31"}, {10, "AB"}})), Full(Line({{1, "NB32"}, {20, "42"}}))}));
  // The echo is checked too, because bulk decks are announced under a heading of their own.
  EXPECT_NE(echo_.Take().find("\nThe NB card is:\n----------------------------\n"), std::string::npos);

  MemoryObject joints(7225);
  joints.Number("P2", 7);
  // The same template under class 7225 numbers its cards differently: the first is plain JL and
  // the second JL1. Card 1 has no value here but still goes out as its code and 317 blanks, which
  // keeps P2 on the second line.
  EXPECT_EQ(Written(joints, piping), Deck({"JL" + std::string(317, ' '), Full(Line({{1, "JL1"}, {20, "7"}}))}));

  // X covers columns 1 to 3 and Y columns 2 to 3, both under the card's code. The result is still
  // 1 with an empty deck, unlike a component without a rule, which gives 0 and sets no deck.
  CplTemplate& clash = Template("B-1", {Field("X", 0, 1, 1, 3), Field("Y", 1, 1, 2, 2)});
  MemoryObject adjustment(7105);
  adjustment.Text("X", "ZZZ").Number("Y", 12);
  EXPECT_EQ(Written(adjustment, clash), "") << "every field meets the code";
}

// L2 has a value but sits on card 2, past the code card that ends this deck. The remark again
// moves to an R card in front of Q, at its own column 3, and the name after the 14-character key
// lands at column 57 rather than the pump's 56.
TEST_F(ClassWritersTest, AUnitCostItemWritesOnlyItsHeadCards) {
  CplTemplate& item = Template("LIB Entry", {Field("Q0", 0, 0, 5, 3), Field("L1", 0, 1, 10, 4), Field("L2", 0, 2, 10, 4),
                                             Field("remarks001", 0, 1, 3, 10)});
  MemoryObject entry(9001, "LIB           X");
  entry.Text("Q0", "QQ").Text("L1", "ONE").Text("L2", "TWO").Text("remarks001", "NOTE");
  // The code card names the item where an import reads its name.
  EXPECT_EQ(Written(entry, item), Deck({Line({{1, "R"}, {3, "NOTE"}}), Line({{1, "Q"}, {5, "QQ"}}),
                                        Line({{1, "LIB"}, {10, "ONE"}, {57, "X"}})}));
}

}  // namespace
}  // namespace pl::decks::testing
