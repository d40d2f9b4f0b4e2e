/*
 * Checks how card decks are sorted, numbered and read into slots. The fill-card test works on
 * plain strings; the others read decks by small templates that the fixture writes to disk and
 * opens. Most tests are tables: each row runs a deck into an in-memory object or a list of pairs,
 * writes the result out as "slot=value;" text and compares it with the expected string. Printed
 * text and message boxes are captured, so they can be compared too.
 */
#include "project/decks/card_processors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_parser_array.h"
#include "project/decks/equip_fill_cards.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"
#include "project/testing/template_source.h"

namespace {

using pl::testing::CardFieldSlot;
using pl::testing::TemplateSlot;

CStrList ListOf(const std::vector<std::string>& texts) {
  CStrList list;
  for (const std::string& text : texts) list.Append(text.c_str());
  return list;
}

// The slot=value pairs of `object` for `slots`, in that order.
std::string Stored(CplValueObject& object, const std::vector<std::string>& slots) {
  std::string stored;
  for (const std::string& slot : slots) {
    char value[256] = {};
    // A slot is listed only when GetValue answers 1, so a slot stored with an empty value shows as
    // "CpRemarks1=;" while one never stored leaves no trace.
    if (object.GetValue(slot.c_str(), value, sizeof value) == 1) stored += slot + "=" + value + ";";
  }
  return stored;
}

// The pairs are written in list order, so a comparison also checks whether a value was replaced in
// place or added at the end.
std::string Listed(const CplStrListPair& pairs) {
  std::string listed;
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
    listed += std::string(pairs.GetNameAt(i)) + "=" + pairs.GetValueAt(i) + ";";
  }
  return listed;
}

TEST(InsertFillCardsTest, FillCardsStandForTheNumberedCardsADeckLeavesOut) {
  struct Case {
    const char* what;
    std::vector<std::string> deck;
    std::vector<std::string> filled;
  };
  // The expected fill cards are 8 characters long: the number, up to three characters that follow
  // the number of a neighbouring card, then blanks. "1ABC X" and "6ABC Y" thus have "2ABC    "
  // between them, "3T" gives "1T      ", and a bare "7" gives "4       ".
  const Case cases[] = {
      {"a lead card and card 1", {"Q", "1ABC"}, {"Q", "1ABC"}},
      {"cards 2 to 5 between 1 and 6",
       {"Q", "1ABC X", "6ABC Y"},
       {"Q", "1ABC X", "2ABC    ", "3ABC    ", "4ABC    ", "5ABC    ", "6ABC Y"}},
      {"cards 4 and 5 after a 6 that follows the lead card", {"Q", "6XYZ"}, {"Q", "6XYZ", "4XYZ    ", "5XYZ    "}},
      {"a B lead card counts from 1, a short card pads its type code",
       {"B", "3T"},
       {"B", "3T", "1T      ", "2T      "}},
      {"an E lead card; a deck grown to three cards also takes the three-card fill",
       {"E", "5PMP"},
       {"E", "5PMP", "4PMP    ", "4PMP    "}},
      {"numbered cards without a lead card", {"1AB", "4AB"}, {"1AB", "2AB     ", "3AB     ", "4AB"}},
      {"the lead fill is spent once two numbered cards met", {"1AB", "2AB", "Q", "7AB"}, {"1AB", "2AB", "Q", "7AB"}},
      {"a deck of three cards fills from 4 at its third place",
       {"5AA", "Q", "7"},
       {"5AA", "Q", "4       ", "5       ", "6       ", "7"}},
      {"a card that carries no number stops nothing", {"Q", "1AB", "C", "3AB"}, {"Q", "1AB", "C", "3AB"}},
      {"one card", {"Q"}, {"Q"}},
  };
  for (const Case& c : cases) {
    // InsertFillCards changes its vector in place, and the table is const, so each row works on a
    // copy.
    std::vector<std::string> cards = c.deck;
    pl::decks::InsertFillCards(cards);
    EXPECT_EQ(cards, c.filled) << c.what;
  }
}

class CardProcessorsTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    const std::filesystem::path templates = MakeInstallDir("TemplatesDir", "test-templates");
    // Every template is written before the first is opened: the template
    // files are read once.
    pl::testing::WriteMainTemplate(
        templates, true, "EQUIP",
        {CardFieldSlot("CpTag", 0, 5, 6), CardFieldSlot("CpOne", 1, 2, 8), CardFieldSlot("CpRemarks1", 1, 3, 20),
         CardFieldSlot("CpRemarks2", 1, 3, 20), CardFieldSlot("CpFill2", 2, 1, 8), CardFieldSlot("CpSix", 6, 5, 6)});
    // The nozzle slots exist in this template and not in "EQUIP", so a value in one of them proves
    // that the card was read by the nozzle template.
    pl::testing::WriteMainTemplate(templates, true, "B-12",
                                   {CardFieldSlot("CpNozzle", 1, 2, 10), CardFieldSlot("CpNozzle2", 2, 2, 10)});
    // The field starts at column 5, just behind "NB0 ", so "NB0 PID-7" gives "PID-7".
    pl::testing::WriteMainTemplate(templates, true, "PID Info", {CardFieldSlot("CpPid", 1, 5, 10)});
    // CpZero, CpOne and CpTwo cover the same columns on cards 0, 1 and 2, so the slot that gets
    // the text shows which number a card was read under. CpRate is on card 1 only, at column 8: a
    // number there is stored when its card is card 1 and ignored otherwise.
    pl::testing::WriteMainTemplate(templates, true, "ITEM",
                                   {CardFieldSlot("CpZero", 0, 1, 6), CardFieldSlot("CpOne", 1, 1, 6),
                                    CardFieldSlot("CpTwo", 2, 1, 6), CardFieldSlot("CpRate", 1, 8, 5, 2)});
    equip_ = std::make_unique<CplTemplate>(8000, "EQUIP", 1, 0);
    item_ = std::make_unique<CplTemplate>(8000, "ITEM", 1, 0);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both templates
    // without checking them again.
    ASSERT_EQ(equip_->IsValid(), 1);
    ASSERT_EQ(item_->IsValid(), 1);
  }

  // Declared before the two templates, so it is built before they are opened and destroyed after
  // them.
  CplTemplateList templates_;
  std::unique_ptr<CplTemplate> equip_;
  std::unique_ptr<CplTemplate> item_;
};

TEST_F(CardProcessorsTest, EquipmentDecksSortIntoItemRemarkNozzleAndNb0Cards) {
  // Holds slots of all three templates, so a card that went to the wrong one shows up as an
  // unexpected value. Its order is the order of the expected strings below.
  const std::vector<std::string> read = {"CpTag", "CpOne",    "CpRemarks1", "CpRemarks2", "CpFill2",
                                         "CpSix", "CpNozzle", "CpNozzle2",  "CpPid"};
  struct Case {
    const char* what;
    std::vector<std::string> deck;
    const char* stored;
    const char* printed;
  };
  // Item cards are numbered from 0 after the fill cards are in. The deck "Q", "6XYZ SIX" grows to
  // "Q", "6XYZ SIX", "4XYZ", "5XYZ", so the 6 card is read as card 1 and lands in CpOne, and
  // "4XYZ" as card 2 lands in CpFill2. With a "1" card present, cards 2 to 5 are filled in and the
  // 6 card really is card 6. In the nozzle row the "D" card is the third item card, number 2,
  // which is why CpFill2 holds "D".
  const Case cases[] = {
      {"Q and 1: no fill card", {"Q   TAG1", "1ABC ONE"}, "CpTag=TAG1;CpOne=ABC ONE;", "Progress Status: "},
      {"Q, 1 and 6: the 6 card reads as card 6",
       {"Q   TAG1", "1ABC ONE", "6ABC SIX"},
       "CpTag=TAG1;CpOne=ABC ONE;CpFill2=2ABC;CpSix=SIX;",
       "Progress Status: "},
      {"Q and 6: fill cards 4 and 5 after the 6",
       {"Q   TAG1", "6XYZ SIX"},
       "CpTag=TAG1;CpOne=XYZ SIX;CpFill2=4XYZ;",
       "Progress Status: "},
      {"1 to 3 after a D card are nozzle cards",
       {"Q   TAG1", "1ABC ONE", "D", "1NOZZLE A", "2NOZZLE B"},
       "CpTag=TAG1;CpOne=ABC ONE;CpFill2=D;CpNozzle=NOZZLE A;CpNozzle2=NOZZLE B;",
       "Progress Status: "},
      {"NB0 cards go to their template, NB1 cards are passed over",
       {"Q   TAG1", "NB0 PID-7", "NB1 OTHER", "K1 X"},
       "CpTag=TAG1;CpPid=PID-7;",
       "Progress Status: "},
      {"three remarks: two stored, the item cards write neither",
       {"R FIRST", "R SECOND", "R THIRD", "Q   TAG1", "1ABC ONE"},
       "CpTag=TAG1;CpOne=ABC ONE;CpRemarks1=FIRST;CpRemarks2=SECOND;",
       "Progress Status: More than 2 remark lines for equipment P-101!  Will be skipped."},
      {"a bare remark card gives an empty remark", {"R"}, "CpRemarks1=;", "Progress Status: "},
      {"unknown cards are counted",
       {"Q   TAG1", "Z", "0ZERO", "", "q"},
       "CpTag=TAG1;",
       "Progress Status: \n\n-------------------------------\nNumber of Unknown Entries = 3.\n"
       "-------------------------------\n"},
      {"carriage returns are dropped",
       {"Q   TAG1\r", "R\r", "1ABC ONE\r"},
       "CpTag=TAG1;CpOne=ABC ONE;CpRemarks1=;",
       "Progress Status: "},
      {"bytes above 127 are no card codes",
       {"\xC4 TAG", "Q   \xC4TAG"},
       "CpTag=\xC4TAG;",
       "Progress Status: \n\n-------------------------------\nNumber of Unknown Entries = 1.\n"
       "-------------------------------\n"},
  };
  for (const Case& c : cases) {
    pl::ui::ScopedTextCapture printed;
    // A new item for each row, so a value left by an earlier deck cannot pass for one that this
    // deck stored.
    CplGenericObjectInMemory item(1, "x");
    // The name is part of the message about a third remark line, which the remark row expects word
    // for word.
    item.SetObjectName("P-101");
    // The reading changes the class for its template lookups; this value is none of theirs, so the
    // last check of the loop would notice a class not given back.
    item.SetClassId(1234);
    CStrList deck = ListOf(c.deck);
    EXPECT_EQ(ProcessEquipCards(equip_.get(), &deck, &item), 1) << c.what;
    EXPECT_EQ(Stored(item, read), c.stored) << c.what;
    // The whole output is compared, so an extra line fails the row just as a missing one does.
    EXPECT_EQ(printed.Take(), c.printed) << c.what;
    EXPECT_EQ(item.ClassId(), 1234u) << c.what << ": the lent class is given back";
  }
}

TEST_F(CardProcessorsTest, AnEquipmentDeckThatCannotBeReadAnswers0) {
  pl::ui::ScopedTextCapture printed;
  CplGenericObjectInMemory item(1, "x");
  CStrList remarks = ListOf({"R FIRST", "Q   TAG1"});
  EXPECT_EQ(ProcessEquipCards(nullptr, &remarks, &item), 0) << "a remark without a template";
  EXPECT_EQ(Stored(item, {"CpTag"}), "") << "nothing read after a remark failed";
  // This deck has no remark card, so the 0 comes from reading the item cards and not from a remark
  // that could not be stored.
  CStrList items = ListOf({"Q   TAG1"});
  EXPECT_EQ(ProcessEquipCards(nullptr, &items, &item), 0);
}

TEST_F(CardProcessorsTest, ItemDecksAreNumberedByTheirProcessors) {
  CplCardParserArray layout(item_.get());
  const std::vector<std::string> read = {"CpZero", "CpOne", "CpTwo", "CpRate"};
  const std::string progress = "Progress Status: ";
  const std::string one_unknown = progress +
                                  "\n\n-------------------------------\nNumber of Unknown Entries = 1.\n"
                                  "-------------------------------\n";
  using Processor = std::function<int(CStrList*, CplValueObject*)>;
  // Wrapping each processor in a function of the same shape lets those that read by template and
  // those that read by layout share one loop.
  struct Case {
    const char* what;
    Processor process;
    std::vector<std::string> deck;
    const char* stored;
    std::string printed;
  };
  CplTemplate* card_template = item_.get();
  // In the bulk row "Q" takes no number, so "NBETA  12.5" is card 2 and its 12.5 is not stored,
  // CpRate being on card 1. In the master-file rows numbering starts at 0, so the second card is
  // card 1 and its 3.5 does reach CpRate, without the carriage return. In the flat-file rows "2x"
  // stands in the columns of CpRate on card 1 but is no number, and the slot stays unset.
  const Case cases[] = {
      {"bulk: J and N cards from 1",
       [&](CStrList* d, CplValueObject* o) { return ProcessBulkCards(card_template, d, o); },
       {"JALPHA", "Q", "NBETA  12.5"},
       "CpOne=JALPHA;CpTwo=NBETA;",
       one_unknown},
      {"K cards from 1",
       [&](CStrList* d, CplValueObject* o) { return ProcessKCards(card_template, d, o); },
       {"JALPHA", "KBETA  7", ""},
       "CpOne=KBETA;CpRate=7;",
       one_unknown},
      {"rich lines from 1",
       [&](CStrList* d, CplValueObject* o) { return ProcessRichLines(card_template, d, o); },
       {"ALPHA", "BETA"},
       "CpOne=ALPHA;CpTwo=BETA;",
       ""},
      {"master file by template from 0",
       [&](CStrList* d, CplValueObject* o) { return ProcessMasterFile(card_template, d, o); },
       {"ALPHA", "BETA   3.5\r"},
       "CpZero=ALPHA;CpOne=BETA;CpRate=3.5;",
       ""},
      {"master file by layout from 0",
       [&](CStrList* d, CplValueObject* o) { return ProcessMasterFile(&layout, d, o); },
       {"ALPHA", "BETA   3.5\r"},
       "CpZero=ALPHA;CpOne=BETA;CpRate=3.5;",
       ""},
      {"flat-file card by template from 1",
       [&](CStrList* d, CplValueObject* o) { return ProcessFlatFileCard(card_template, d, o); },
       {"ALPHA  2x", "BETA"},
       "CpOne=ALPHA;CpTwo=BETA;",
       progress},
      {"flat-file card by layout from 1",
       [&](CStrList* d, CplValueObject* o) { return ProcessFlatFileCard(&layout, d, o); },
       {"ALPHA  2x", "BETA"},
       "CpOne=ALPHA;CpTwo=BETA;",
       progress},
      {"an empty flat-file record",
       [&](CStrList* d, CplValueObject* o) { return ProcessFlatFileCard(&layout, d, o); },
       {},
       "",
       progress},
  };
  for (const Case& c : cases) {
    pl::ui::ScopedTextCapture printed;
    CplGenericObjectInMemory object(1, "x");
    CStrList deck = ListOf(c.deck);
    // Every row expects 1, the empty record included: nothing to read is not a failure.
    EXPECT_EQ(c.process(&deck, &object), 1) << c.what;
    EXPECT_EQ(Stored(object, read), c.stored) << c.what;
    // The empty string in the rich-line and master-file rows checks that these processors print
    // nothing.
    EXPECT_EQ(printed.Take(), c.printed) << c.what;
  }
}

TEST_F(CardProcessorsTest, AMissingListOrTargetIsReportedAndAnswered) {
  CplCardParserArray layout(item_.get());
  CplTemplate* card_template = item_.get();
  CplGenericObjectInMemory object(1, "x");
  // Holds a "J" and a "K" card, so the bulk and the K processor would both have something to read
  // if the target were there.
  CStrList deck = ListOf({"JALPHA", "KALPHA"});
  struct Case {
    const char* what;
    std::function<int(CStrList*, CplValueObject*)> process;
    const char* function;  // named in the box; null for no box
    int answer;
  };
  const Case cases[] = {
      {"equipment", [&](CStrList* d, CplValueObject* o) { return ProcessEquipCards(card_template, d, o); },
       ".ProcessProjectCard", 1},
      {"bulk", [&](CStrList* d, CplValueObject* o) { return ProcessBulkCards(card_template, d, o); },
       ".ProcessProjectCard", 1},
      {"K", [&](CStrList* d, CplValueObject* o) { return ProcessKCards(card_template, d, o); }, ".ProcessProjectCard",
       1},
      {"master file", [&](CStrList* d, CplValueObject* o) { return ProcessMasterFile(card_template, d, o); },
       ".ProcessMasterFile", 1},
      {"master file by layout", [&](CStrList* d, CplValueObject* o) { return ProcessMasterFile(&layout, d, o); },
       ".ProcessMasterFile", 1},
      {"flat file", [&](CStrList* d, CplValueObject* o) { return ProcessFlatFileCard(card_template, d, o); },
       ".ProcessFlatFileCard", 1},
      {"flat file by layout", [&](CStrList* d, CplValueObject* o) { return ProcessFlatFileCard(&layout, d, o); },
       ".ProcessFlatFileCard", 1},
      {"rich lines", [&](CStrList* d, CplValueObject* o) { return ProcessRichLines(card_template, d, o); }, nullptr, 0},
  };
  // Keeps the progress text out of the test's own output; it is not compared here.
  pl::ui::ScopedTextCapture printed;
  for (const Case& c : cases) {
    // Each processor runs twice, once without the list and once without the target, so each check
    // is met on its own.
    for (const bool list_missing : {true, false}) {
      // A new recorder for each call, so the count of one box below belongs to that call alone.
      pl::ui::ScopedBoxRecorder boxes;
      const int answer = list_missing ? c.process(nullptr, &object) : c.process(&deck, nullptr);
      EXPECT_EQ(answer, c.answer) << c.what;
      if (c.function == nullptr) {
        EXPECT_TRUE(boxes.boxes().empty()) << c.what;
        continue;
      }
      // Fatal on purpose, since the next check reads the first box and needs it to exist.
      ASSERT_EQ(boxes.boxes().size(), 1u) << c.what;
      EXPECT_EQ(boxes.boxes()[0].text,
                std::string("Null passed in as one of the required parameters!.\nIn ") + c.function + ".\n")
          << c.what;
    }
  }
  // The one object served all the calls that had a target, so this shows that none of them stored
  // anything.
  EXPECT_EQ(Stored(object, {"CpZero", "CpOne", "CpTwo"}), "");
}

TEST_F(CardProcessorsTest, DriversReadEveryCardOrAnswer0WithoutALayoutOrTarget) {
  CplCardParserArray layout(item_.get());
  // No template of this name was written by the fixture, so it opens as invalid. It reaches the
  // validity check, which a null pointer would not get to.
  CplTemplate invalid(8000, "NO SUCH TEMPLATE", 1, 0);
  ASSERT_EQ(invalid.IsValid(), 0);
  // The "1" stands at column 8, so it reaches CpRate only when numbering starts at 1 and the first
  // card is card 1.
  CStrList deck = ListOf({"ALPHA  1", "BETA\r", "GAMMA"});
  CStrList skip = ListOf({"CpTwo"});
  CplGenericObjectInMemory object(1, "x");
  CplGenericObjectInMemory unusable(1, "x");
  // An object that exists but is marked invalid, so that refusing it is tested apart from refusing
  // a null one.
  unusable.SetValid(0);
  CplStrListPair pairs;

  struct Case {
    const char* what;
    std::function<int()> drive;
    int answer;
  };
  const Case failures[] = {
      {"object: no template", [&] { return ProcessCardsToObject(0, deck, &object, nullptr, 1, 0, nullptr); }, 0},
      {"object: invalid template", [&] { return ProcessCardsToObject(0, deck, &object, &invalid, 1, 0, nullptr); }, 0},
      {"object: no object", [&] { return ProcessCardsToObject(0, deck, nullptr, item_.get(), 1, 0, nullptr); }, 0},
      {"object: invalid object", [&] { return ProcessCardsToObject(0, deck, &unusable, item_.get(), 1, 0, nullptr); },
       0},
      {"pairs by template: invalid template",
       [&] { return ProcessCardsToPairsByTemplate(0, deck, &pairs, &invalid, 1, 0, nullptr); }, 0},
      {"pairs by template: no pairs",
       [&] { return ProcessCardsToPairsByTemplate(0, deck, nullptr, item_.get(), 1, 0, nullptr); }, 0},
      {"object by layout: no layout", [&] { return ProcessCardsToObjectByLayout(0, deck, &object, nullptr); }, 0},
      {"object by layout: invalid object", [&] { return ProcessCardsToObjectByLayout(0, deck, &unusable, &layout); },
       0},
      {"pairs: no layout", [&] { return ProcessCardsToPairs(0, deck, &pairs, nullptr); }, 0},
      {"pairs: no pairs", [&] { return ProcessCardsToPairs(0, deck, nullptr, &layout); }, 0},
      {"pairs with flags: no layout", [&] { return ProcessCardsToPairs(0, deck, &pairs, nullptr, 1, 1, &skip); }, 0},
      {"remark: invalid template", [&] { return ProcessRemarkLine(1, "ALPHA", &object, &invalid, "CpOne", 1); }, 0},
      {"remark: no object", [&] { return ProcessRemarkLine(1, "ALPHA", nullptr, item_.get(), "CpOne", 1); }, 0},
  };
  for (const Case& c : failures) EXPECT_EQ(c.drive(), c.answer) << c.what;
  // All the failing calls shared this object and this list of pairs, so both being empty shows
  // that none wrote before answering 0.
  EXPECT_EQ(Stored(object, {"CpZero", "CpOne", "CpTwo", "CpRate"}), "");
  EXPECT_EQ(pairs.GetLength(), 0u);

  // Each read starts from a list that holds "CpTwo" already.
  struct Read {
    const char* what;
    std::function<int(CplStrListPair&)> drive;
    const char* listed;
  };
  // From 1 the cards are 1, 2 and 3: "BETA" goes to CpTwo and "GAMMA" finds no slot. From 0 they
  // are 0, 1 and 2, so "GAMMA" goes to CpTwo and CpRate stays out, since "BETA" is now card 1 and
  // has no number. CpTwo comes first in every expected string because its entry was there before
  // and is replaced where it stands, while new slots are added behind it.
  const Read reads[] = {
      {"pairs by template from 1",
       [&](CplStrListPair& p) { return ProcessCardsToPairsByTemplate(1, deck, &p, item_.get(), 1, 0, nullptr); },
       "CpTwo=BETA;CpOne=ALPHA;CpRate=1;"},
      {"pairs by template with a skip list",
       [&](CplStrListPair& p) { return ProcessCardsToPairsByTemplate(1, deck, &p, item_.get(), 1, 1, &skip); },
       "CpTwo=KEPT;CpOne=ALPHA;CpRate=1;"},
      {"pairs by layout from 0", [&](CplStrListPair& p) { return ProcessCardsToPairs(0, deck, &p, &layout); },
       "CpTwo=GAMMA;CpZero=ALPHA;CpOne=BETA;"},
      {"pairs by layout, flags as the account deck passes them",
       [&](CplStrListPair& p) { return ProcessCardsToPairs(1, deck, &p, &layout, 1, 0, nullptr); },
       "CpTwo=BETA;CpOne=ALPHA;CpRate=1;"},
      {"pairs by layout with a skip list",
       [&](CplStrListPair& p) { return ProcessCardsToPairs(1, deck, &p, &layout, 1, 1, &skip); },
       "CpTwo=KEPT;CpOne=ALPHA;CpRate=1;"},
  };
  for (const Read& r : reads) {
    CplStrListPair read;
    // The value put in beforehand tells the two outcomes apart: "KEPT" survives only when the skip
    // list names the slot and is switched on.
    read.SetValue("CpTwo", "KEPT", 0);
    EXPECT_EQ(r.drive(read), 1) << r.what;
    EXPECT_EQ(Listed(read), r.listed) << r.what;
  }

  // The field covers columns 1 to 6, and its leading blank is skipped, which gives "NOTE". The 9
  // stands in the columns of CpRate on the same card but is not stored, because only the named
  // slot is read.
  EXPECT_EQ(ProcessRemarkLine(1, " NOTE  9\r", &object, item_.get(), "CpOne", 1), 1);
  EXPECT_EQ(ProcessRemarkLine(1, "ALPHA", &object, item_.get(), "CpZero", 1), 1) << "CpZero is on card 0";
  // CpZero is missing although its call answered 1: a slot that is not on the given card is passed
  // over without an error.
  EXPECT_EQ(Stored(object, {"CpZero", "CpOne", "CpTwo", "CpRate"}), "CpOne=NOTE;");
}

}  // namespace
