/*
 * Runs fixed-column card lines through the card readers and checks what each stores, rejects or
 * notes. Most tests write a small template, open it through the fixture, read one line by it and
 * compare the result with a string of slot=value pairs. The same line often goes through both the
 * value-object form and the pair-list form, as the two differ in places. Group-entry tests write
 * into a database file instead, and the last tests build a column layout by hand and need no
 * template. Misplaced values are observed through a watch that is taken after a read, so reading
 * and taking must keep that order.
 */
#include "project/decks/card_line_matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_layout_matching.h"
#include "project/decks/card_parser_array.h"
#include "project/decks/number_field_watch.h"
#include "project/templates/cpl_template.h"
#include "project/testing/home_test.h"
#include "project/testing/template_source.h"

namespace {

using pl::testing::CardFieldSlot;
using pl::testing::TemplateSlot;

// Lays `pieces` (column, text) over a line of blanks.
std::string Card(const std::vector<std::pair<int, std::string>>& pieces) {
  // Columns count from 1, so a piece at column 5 starts at index 4 and gets four blanks before it.
  // The line grows only to the end of its furthest piece, and a later piece overwrites an earlier
  // one where they overlap.
  std::string line;
  for (const auto& [column, text] : pieces) {
    const std::size_t end = column - 1 + text.size();
    if (line.size() < end) line.resize(end, ' ');
    line.replace(column - 1, text.size(), text);
  }
  return line;
}

// Holds one open template at a time. The helpers share slots_, which Open refills, so a result is
// always listed by the slots of the template opened last.
class CardLineMatchingTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    templates_ = MakeInstallDir("TemplatesDir", "test-templates");
  }

  // The template `name` made of `slots`, with its slot list; the template
  // made before is gone.
  CplTemplate& Template(const std::string& name, const std::vector<TemplateSlot>& slots) {
    pl::testing::WriteMainTemplate(templates_, true, name, slots);
    return Open(name);
  }
  // An installed template, with its slot list. The template files are read
  // once: every template of a test is written before the first is opened.
  CplTemplate& Open(const std::string& name) {
    // The old template is destroyed before the new one is constructed; assigning the new pointer
    // directly would leave both alive during construction.
    template_.reset();
    template_ = std::make_unique<CplTemplate>(8000, name.c_str(), 1, 0);
    CplTemplate& made = *template_;
    EXPECT_EQ(made.IsValid(), 1) << name;
    // Emptied first, so that no slot name of the former template can remain in the list that the
    // matching calls and Stored use.
    slots_.RemoveAll();
    EXPECT_EQ(made.GetSlots(slots_, 0, 0), 1) << name;
    return made;
  }

  // What the value-object form stores from `line` into an empty object:
  // slot=value pairs in slot-list order.
  std::string MatchIntoObject(CplTemplate& card_template, const std::string& line, int card, int skip_blanks = 1,
                              CStrList* skip_list = nullptr, CplValueObject* object = nullptr) {
    CplGenericObjectInMemory empty(1, "x");
    // A caller's object keeps the values it already has, which lets a test see what a read leaves
    // alone. Without one, the read starts from an empty object.
    CplValueObject& into = object != nullptr ? *object : empty;
    // The flag follows from the list: 1 when a list is given, otherwise 0. A list passed with the
    // flag off needs a direct call, as ASkippedSlotKeepsItsValue makes.
    EXPECT_EQ(ProcessLineForIdiomMatchGroup(line.c_str(), &into, &card_template, slots_, card, skip_blanks,
                                            skip_list != nullptr ? 1 : 0, skip_list),
              1);
    return Stored(into);
  }
  // Leading blanks are always skipped here, so a case that turns skipping off does so for the
  // object form alone.
  std::string MatchIntoPairs(CplTemplate& card_template, const std::string& line, int card) {
    CplStrListPair pairs;
    EXPECT_EQ(ProcessLineForIdiomMatchGroup(line.c_str(), &pairs, &card_template, slots_, card, 1, 0, nullptr), 1);
    return Listed(pairs);
  }

  std::string Stored(CplValueObject& object) {
    std::string stored;
    // Asks the object for each slot of slots_ in turn, so the order is the template's and not that
    // of storing. A slot holding an empty text still appears, as "CpName=;", while an absent one
    // is left out.
    for (const std::string& slot : slots_.Texts()) {
      char value[512] = {};
      if (object.GetValue(slot.c_str(), value, sizeof value) == 1) stored += slot + "=" + value + ";";
    }
    return stored;
  }
  static std::string Listed(const CplStrListPair& pairs) {
    std::string listed;
    // Walks the pairs by index, so their own order and any repeated name show up in the result,
    // unlike in Stored.
    for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
      listed += std::string(pairs.GetNameAt(i)) + "=" + pairs.GetValueAt(i) + ";";
    }
    return listed;
  }

  std::filesystem::path templates_;
  std::unique_ptr<CplTemplate> template_;
  // Slot names of template_, filled by Open; passed to the matching calls and used again by Stored
  // to read the results back.
  CStrList slots_;
};

TEST(WordFitsTheBoundsAndTypeTest, StripsAcceptedTextsAndLeavesRejectedOnes) {
  struct Case {
    const char* text;
    int slot_type;
    int accepted;
    const char* after;
  };
  // Blanks alone pass as text and become empty, but an empty text is rejected, and blanks are no
  // number. "nan" and "inf" are rejected for the real types, while "1e3" passes for type 7.
  const Case cases[] = {
      {"  AB  ", 0, 1, "AB"},     {"   ", 0, 1, ""},        {"", 0, 0, ""},          {" 12.5 ", 2, 1, "12.5"},
      {"-7", 1, 1, "-7"},         {"12A", 2, 0, "12A"},     {"   ", 3, 0, "   "},     {"?", 2, 0, "?"},
      {" nan ", 4, 0, " nan "},   {"inf", 6, 0, "inf"},     {"1e3", 7, 1, "1e3"},    {"A B ", 0, 1, "A B"},
  };
  for (const Case& c : cases) {
    // The function strips in place, so the literal is copied into a writable buffer. The zero fill
    // ends the text, which must stay under 32 characters.
    char text[32] = {};
    std::copy_n(c.text, std::char_traits<char>::length(c.text), text);
    EXPECT_EQ(WordFitsTheBoundsAndType(text, c.slot_type), c.accepted) << '"' << c.text << "\" type " << c.slot_type;
    EXPECT_STREQ(text, c.after) << '"' << c.text << "\" type " << c.slot_type;
  }
}

TEST(WordFitsTheBoundsAndTypeTest, AnUnknownTypeIsRejectedWithItsBox) {
  pl::ui::ScopedBoxRecorder boxes;
  char text[] = "ABC";
  EXPECT_EQ(WordFitsTheBoundsAndType(text, 9), 0);
  // An ASSERT, since the next line reads the first box and must not run when none was recorded.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "I don't know this type!\nType: 9.\nIn .WordFitsTheBoundsAndType.");
  EXPECT_STREQ(text, "ABC");
}

TEST(IsAllBlanksTest, BlanksAndEmptyTextsAreAllBlanks) {
  EXPECT_EQ(IsAllBlanks(""), 1);
  EXPECT_EQ(IsAllBlanks(nullptr), 1);
  EXPECT_EQ(IsAllBlanks("   "), 1);
  EXPECT_EQ(IsAllBlanks("  x "), 0);
}

TEST_F(CardLineMatchingTest, FieldsAreCutTypeTestedAndStoredAsStrippedText) {
  // On card 1 the fields cover columns 5-10, 11-18, 19-21 and 40-44; CpOther takes columns 5-10 of
  // card 2. CpLoose has no layout entries at all and must never turn up in a result.
  CplTemplate& card_template = Template("MATCH", {CardFieldSlot("CpName", 1, 5, 6, 0),
                                                  CardFieldSlot("CpRate", 1, 11, 8, 2),
                                                  CardFieldSlot("CpCount", 1, 19, 3, 1),
                                                  CardFieldSlot("CpFar", 1, 40, 5, 0),
                                                  CardFieldSlot("CpOther", 2, 5, 6, 0),
                                                  {"CpLoose", {}}});
  struct Case {
    const char* what;
    std::string line;
    int skip_blanks;
    const char* stored;
  };
  // With "X" in column 5 the line ends before CpFar, which is then not stored at all. A lone "R"
  // instead stores empty texts for the type 0 fields CpName and CpFar and leaves the numeric ones
  // out; with more text on the card this emptying does not happen.
  const Case cases[] = {
      {"blanks around a text, skipped", Card({{5, "  AB  "}}), 1, "CpName=AB;"},
      {"blanks around a text, kept", Card({{5, "  AB  "}}), 0, "CpName=AB;"},
      {"a number between blanks", Card({{11, "  12.5  "}}), 1, "CpRate=12.5;"},
      {"a number followed by letters", Card({{11, "12A"}}), 1, ""},
      {"blanks inside a text stay", Card({{5, "A  B"}, {19, "3"}}), 1, "CpName=A  B;CpCount=3;"},
      {"a field past the end of the card", Card({{5, "X"}}), 1, "CpName=X;"},
      {"a bare remark card empties the text fields", "R", 1, "CpName=;CpFar=;"},
      {"a remark card with more on it", Card({{1, "R"}, {5, "ABCDEF"}}), 1, "CpName=ABCDEF;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchIntoObject(card_template, c.line, 1, c.skip_blanks), c.stored) << c.what;
    EXPECT_EQ(MatchIntoPairs(card_template, c.line, 1), c.stored) << c.what;
  }
  // CpName and CpOther share columns 5-10, so only the card number decides which of them receives
  // the text.
  EXPECT_EQ(MatchIntoObject(card_template, Card({{5, "OTHER"}}), 2), "CpOther=OTHER;");
}

// A value that begins in a column no field reads and runs into a field, or
// stands wholly between two fields, is noted and nothing of it is stored,
// text or number, by the template's reader and by the card layout's. On
// the card that names an item the export writes the code (columns 1-4), the
// item type (21-30) and the name (56-80) besides the fields, and the type
// may stand against the field after it; before a card's first field stands
// its code, which the template's reader lets run up to the field ("W4
// CRAFTPIPEFITTER") and the card layout's only without a blank in it.
// Columns after the last field are the card's own.
TEST_F(CardLineMatchingTest, AValueBeginningBeforeItsFieldOrStandingBetweenFieldsIsNoted) {
  // Card 1 has fields at columns 31-35 and 41-45, leaving 36-40 as a gap. Card 2 has them at
  // 10-15, 21-25 and 30-35, leaving 16-20 and 26-29.
  CplTemplate& card_template = Template("PLACE", {CardFieldSlot("CpMaterial", 1, 31, 5, 0),
                                                  CardFieldSlot("CpCount", 1, 41, 5, 1),
                                                  CardFieldSlot("CpFirst", 2, 10, 6, 0),
                                                  CardFieldSlot("CpRate", 2, 21, 5, 2),
                                                  CardFieldSlot("CpText", 2, 30, 6, 0)});
  const std::string head = Card({{1, "DCP"}, {21, "CENTRIF"}, {56, "P-1"}});
  // Overwrites the head from `column` on and lengthens it if needed. For example "CENTRIFUGECS" at
  // column 21 puts the ten-letter type in 21-30 and "CS" in 31-32, right at the start of
  // CpMaterial.
  const auto on_head = [&head](int column, const std::string& text) {
    std::string line = head;
    line.resize(std::max(line.size(), column - 1 + text.size()), ' ');
    line.replace(column - 1, text.size(), text);
    return line;
  };
  struct Case {
    const char* what;
    int card;
    std::string line;
    const char* noted;  // empty when the line reads whole
    const char* stored;
    // By default the card layout's reader is expected to note what the template's reader notes.
    // The case "E2 CODEXX" sets it to true by hand: the code holds a blank, so the layout's reader
    // notes it although the template's does not.
    bool layout_notes = *noted != '\0';  // card 2 only
  };
  const Case cases[] = {
      {"a head card as the export writes it", 1, on_head(31, "CS        1500"), "", "CpMaterial=CS;CpCount=1500;"},
      {"an item type of ten letters against a field", 1, on_head(21, "CENTRIFUGECS"), "", "CpMaterial=CS;"},
      {"a name beginning before its columns", 1, on_head(55, "XP-1"), "\"XP-1\" at columns 55-58 begins before", ""},
      {"an item type beginning before its columns", 1, on_head(20, "XCENTRIF"),
       "\"XCENTRIF\" at columns 20-27 begins before", ""},
      {"a number between the type and the count", 1, on_head(37, "1500"), "column 37: \"1500\" stands between", ""},
      {"a sign before a number", 1, on_head(40, "-1500"), "CpCount \"-1500\" at columns 40-44 begins before", ""},
      {"a letter before a text", 2, Card({{1, "E2"}, {29, "XABC"}}), "CpText \"XABC\" at columns 29-32 begins before",
       ""},
      {"a point before a number", 2, Card({{1, "E2"}, {20, ".5"}}), "CpRate \".5\" at columns 20-21 begins before", ""},
      {"a word between two fields", 2, Card({{1, "E2"}, {17, "77"}, {30, "ABC"}}),
       "column 17: \"77\" stands between", "CpText=ABC;"},
      {"the code against the first field", 2, Card({{1, "E2 CODEXX"}, {10, "ABCDEF"}}), "", "CpFirst=ABCDEF;", true},
      {"a word after the last field", 2, Card({{1, "E2"}, {30, "ABC"}, {40, "ZZ"}}), "", "CpText=ABC;"},
  };
  CplCardParserArray layout(&card_template);
  for (const Case& c : cases) {
    pl::decks::NumberFieldWatch watch;
    const std::string stored = MatchIntoObject(card_template, c.line, c.card);
    // Taken before the layout's reader runs below; otherwise a note of that reader would be
    // counted against the template's, as in the case of the code against the first field.
    const auto noted = watch.Take();
    if (*c.noted == '\0') {
      // The streamed text is evaluated only when the expectation fails, that is when a note
      // exists, so the empty optional is not dereferenced.
      EXPECT_FALSE(noted) << c.what << ": " << noted->what;
    } else if (!noted) {
      ADD_FAILURE() << c.what << ": not noted";
    } else {
      EXPECT_NE(noted->what.find(c.noted), std::string::npos) << c.what << ": " << noted->what;
    }
    EXPECT_EQ(stored, c.stored) << c.what;
    if (c.card == 2) {
      CplStrListPair pairs;
      // The pairs themselves are not compared; this call is made for the note it may leave in the
      // watch.
      ProcessLineToPairsByCardLayout(c.line.c_str(), &pairs, &layout, c.card);
      EXPECT_EQ(watch.Take().has_value(), c.layout_notes) << c.what << " (card layout)";
    }
  }
}

TEST_F(CardLineMatchingTest, ASkippedLeadingBlankMovesTheFieldButNotItsEnd) {
  CplTemplate& card_template = Template("MATCH", {CardFieldSlot("CpName", 1, 1, 4, 0)});
  CplGenericObjectInMemory object(1, "x");
  // The field covers columns 1-4. Skipping the blank moves its start to column 2 while its end
  // stays at 4, so "ABC" is stored and not "ABCD".
  ASSERT_EQ(ProcessLineForIdiomMatchGroup(" ABCDE", &object, &card_template, 1, "CpName", 1), 1);
  EXPECT_EQ(Stored(object), "CpName=ABC;");
  ASSERT_EQ(ProcessLineForIdiomMatchGroup("R", &object, &card_template, 2, "CpName", 1), 1);
  EXPECT_EQ(Stored(object), "CpName=ABC;") << "the one-slot form reads only its slot's card";
  // A slot name the template does not have is no failure: the call returns 1 and the object stays
  // as it was.
  ASSERT_EQ(ProcessLineForIdiomMatchGroup("WXYZ", &object, &card_template, 1, "CpNone", 1), 1);
  EXPECT_EQ(Stored(object), "CpName=ABC;");
}

TEST_F(CardLineMatchingTest, SlotsWithoutASoundLayoutArePassedOver) {
  // The first four slots lack a usable place: no position, a negative one, a length beyond a
  // 32-bit integer, and a field running to column 329. CpLast at column 319 is still read, and the
  // blank in its card number " 1" does no harm.
  CplTemplate& card_template = Template(
      "MATCH",
      {{"CpNoPos", {{"Card Number", "1"}, {"Data Length", "3"}, {"Slot Type", "0"}}},
       {"CpNegative", {{"Card Number", "1"}, {"Card Pos", "-5"}, {"Data Length", "9"}, {"Slot Type", "0"}}},
       {"CpHuge", {{"Card Number", "1"}, {"Card Pos", "2"}, {"Data Length", "99999999999"}, {"Slot Type", "0"}}},
       {"CpPastCard", {{"Card Number", "1"}, {"Card Pos", "300"}, {"Data Length", "30"}, {"Slot Type", "0"}}},
       {"CpLast", {{"Card Number", " 1"}, {"Card Pos", "319"}, {"Data Length", "1"}, {"Slot Type", "0"}}},
       CardFieldSlot("CpGood", 1, 1, 3, 0)});
  // A blank before the last column: a value against it begins before its field.
  const std::string line = std::string(317, 'A') + " Z";
  // The line is 319 characters long, so CpPastCard, starting at column 300, has text under it and
  // is passed over for its layout, not for want of characters.
  EXPECT_EQ(MatchIntoObject(card_template, line, 1), "CpLast=Z;CpGood=AAA;");
}

TEST_F(CardLineMatchingTest, AFieldLongerThanTheBufferIsCutWithOneOverflowLine) {
  CplTemplate& card_template = Template("MATCH", {CardFieldSlot("CpLong", 1, 1, 250, 0)});
  pl::ui::ScopedTextCapture printed;
  // The field asks for 250 of the 260 characters and gets the first 200. The cut value is still
  // stored, and the message is printed once, not per lost character.
  const std::string stored = MatchIntoObject(card_template, std::string(260, 'L'), 1);
  EXPECT_EQ(printed.Take(), "Buffer Overflow.\nIn .ProcessLineForIdiomMatchGroup.\n");
  EXPECT_EQ(stored, "CpLong=" + std::string(200, 'L') + ";");
}

TEST_F(CardLineMatchingTest, ATypeUnknownToTheTestShowsItsBoxAndStoresNothing) {
  // Stands before the read so that the box lands in the recorder, where its number and text can be
  // checked.
  pl::ui::ScopedBoxRecorder boxes;
  CplTemplate& card_template = Template("MATCH", {CardFieldSlot("CpOdd", 1, 1, 3, 9)});
  EXPECT_EQ(MatchIntoObject(card_template, "ABC", 1), "");
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "I don't know this type!\nType: 9.\nIn .WordFitsTheBoundsAndType.");
}

TEST_F(CardLineMatchingTest, ASkippedSlotKeepsItsValue) {
  CplTemplate& card_template =
      Template("MATCH", {CardFieldSlot("CpName", 1, 1, 4, 0), CardFieldSlot("CpKept", 1, 5, 4, 0)});
  CplGenericObjectInMemory object(1, "x");
  ASSERT_EQ(object.SetValue("CpKept", "OLD", 0), 1);
  CStrList skip;
  skip.Append("CpKept");
  // CpName takes columns 1-4 and CpKept 5-8. "NEW " lies under CpKept, yet the old value must
  // survive because the slot is on the list and the flag is set.
  EXPECT_EQ(MatchIntoObject(card_template, "NAMENEW ", 1, 1, &skip, &object), "CpName=NAME;CpKept=OLD;");
  ASSERT_EQ(ProcessLineForIdiomMatchGroup("NAMENEW ", &object, &card_template, slots_, 1, 1, 0, &skip), 1);
  EXPECT_EQ(Stored(object), "CpName=NAME;CpKept=NEW;") << "the list counts only with its flag";

  // The object is listed through slots_, which still names both slots, so a CpName stored by
  // mistake would show in the result.
  CStrList only_kept;
  only_kept.Append("CpKept");
  CplGenericObjectInMemory other(1, "x");
  ASSERT_EQ(ProcessLineForIdiomMatchGroup("NAMEMINE", &other, &card_template, only_kept, 1, 1, 0, nullptr), 1);
  EXPECT_EQ(Stored(other), "CpKept=MINE;") << "another slot list of the same template reads its own slots";
}

TEST_F(CardLineMatchingTest, PipeSpecAtColumnSixHidesTheMaterialAtColumnNine) {
  const std::tuple<const char*, const char*, const char*> pipes[] = {
      {"B-3", "CpCustomPipeSpec", "CpGeneralPipeMaterial"}, {"B-4", "CpPipeMaterial", "CpCustomPipeSpec"}};
  for (const auto& [name, first, second] : pipes) {
    // Both templates are written in this loop before the next one opens the first, because the
    // template files are read only once.
    pl::testing::WriteMainTemplate(templates_, true, name,
                                   {CardFieldSlot(first, 1, 6, 10, 0), CardFieldSlot(second, 1, 9, 7, 0)});
  }
  for (const auto& [name, first, second] : pipes) {
    CplTemplate& card_template = Open(name);
    const std::string first_value = std::string(first) + "=";
    const std::string second_value = std::string(second) + "=";
    // The spec fills columns 6-12, so "1234" lies under the second field, which starts at column
    // 9. It must not be stored there a second time.
    EXPECT_EQ(MatchIntoObject(card_template, Card({{6, "SPC1234"}}), 1), first_value + "SPC1234;") << name;
    // The first field spans columns 6-15 and so covers column 9 too. A text that starts at 9
    // nevertheless belongs to the second field alone.
    EXPECT_EQ(MatchIntoObject(card_template, Card({{9, "CS"}}), 1), second_value + "CS;") << name;
    EXPECT_EQ(MatchIntoPairs(card_template, Card({{6, "SPC1234"}}), 1), first_value + "SPC1234;") << name;
    EXPECT_EQ(MatchIntoPairs(card_template, Card({{9, "CS"}}), 1), second_value + "CS;") << name;
  }
}

TEST_F(CardLineMatchingTest, APairListHoldsBackTheFieldAfterAFailedAlternative) {
  // The column-9 field is numeric: letters there fail its test while the
  // spec at column 6 holds it back.
  CplTemplate& card_template =
      Template("B-3", {CardFieldSlot("CpCustomPipeSpec", 1, 6, 3, 0),
                       CardFieldSlot("CpGeneralPipeMaterial", 1, 9, 5, 2), CardFieldSlot("CpNext", 1, 20, 4, 0)});
  // The spec takes "SPC" from columns 6-8 and leaves "XX" under the numeric field at 9-13. The
  // object form goes on to store CpNext, while the pair form drops the field that follows the
  // failed one.
  const std::string line = Card({{6, "SPCXX"}, {20, "NEXT"}});
  EXPECT_EQ(MatchIntoObject(card_template, line, 1), "CpCustomPipeSpec=SPC;CpNext=NEXT;");
  EXPECT_EQ(MatchIntoPairs(card_template, line, 1), "CpCustomPipeSpec=SPC;");
}

TEST_F(CardLineMatchingTest, TheAirCoolerKeepsTheFinTypeLetterAndItsDetailsOnlyWithFins) {
  const std::vector<TemplateSlot> slots = {
      CardFieldSlot("CpFinType", 5, 11, 4, 0), CardFieldSlot("CpFinMaterial", 5, 16, 4, 0),
      CardFieldSlot("CpFinPitch", 5, 21, 5, 2), CardFieldSlot("CpTubes", 5, 27, 3, 1)};
  CplTemplate& card_template = Template("DHE AIR COOLER", slots);
  // "NONE" is stored whole and suppresses the material and the pitch, though both are on the card.
  // CpTubes is no fin detail and is read regardless.
  EXPECT_EQ(MatchIntoObject(card_template, Card({{11, "NONE"}, {16, "AL"}, {21, "10.5"}, {27, "4"}}), 5),
            "CpFinType=NONE;CpTubes=4;");
  // Any text here other than "NONE" would mean fins; "HIGH" is cut to its first letter, and the
  // details are then stored.
  EXPECT_EQ(MatchIntoObject(card_template, Card({{11, "HIGH"}, {16, "AL"}, {21, "10.5"}, {27, "4"}}), 5),
            "CpFinType=H;CpFinMaterial=AL;CpFinPitch=10.5;CpTubes=4;");
  EXPECT_EQ(MatchIntoObject(card_template, Card({{16, "AL"}, {21, "10.5"}}), 5), "")
      << "no fin type, no fin details";
  EXPECT_EQ(MatchIntoObject(card_template, Card({{11, "HIGH"}, {16, "AL"}}), 4), "") << "the rule is card 5's";
}

// The cards of a project-level or area deck, read into group entries: a
// value beginning in the column before any field (a letter, a sign, a point
// or a digit running into it) and a value wholly between two fields are
// noted, texts as numbers. Before the first field stands the card's code,
// words parted by single blanks, which may run up to it. The columns the
// deck's writers fill besides the fields, an area's first card's report
// group title and numbers, and the type number of a units card's entry,
// are read as values: a writer's card reads whole, and a value beginning
// before the title is noted as well.
TEST_F(CardLineMatchingTest, AGroupCardsValueBeginningBeforeItsFieldOrBetweenFieldsIsNoted) {
  // The area fields cover columns 10-41, 73, 75-76 and 81-88 of card 1. The two slots with a unit
  // type cover 7-12 and 15-20 and are reached through the form that takes a unit type instead of a
  // card number.
  CplTemplate& card_template =
      Template("AREA", {CardFieldSlot("ArTitle", 1, 10, 32, 0), CardFieldSlot("ArLevel", 1, 73, 1, 1),
                        CardFieldSlot("ArNumber", 1, 75, 2, 1), CardFieldSlot("ArType", 1, 81, 8, 0),
                        {"UmRate", {{"Unit Type ID", "12"}, {"Card Pos", "7"}, {"Data Length", "6"}, {"Slot Type", "2"}}},
                        {"UmName", {{"Unit Type ID", "12"}, {"Card Pos", "15"}, {"Data Length", "6"}, {"Slot Type", "0"}}}});
  CplODB file(1, (dir_ / "GROUPS").c_str(), 1);
  ASSERT_EQ(file.IsValid(), 1);
  struct Case {
    std::string line;
    bool unit_entry;
    const char* noted;  // empty when the line reads whole
  };
  std::vector<Case> cases;
  // The fields after the first.
  const std::pair<int, std::string> fields[] = {{73, "1"}, {75, "12"}, {81, "UNIT"}};
  for (const auto& [first, value] : fields) {
    // Each prefix is placed one column before the field, so that "X1" stands in 72-73 and the
    // value proper keeps its right column. Only the extra character makes the card wrong.
    for (const char* before : {"X", "-", "+", ".", "7"}) {
      cases.push_back({Card({{1, "U05"}, {10, "MAIN"}, {first - 1, before + value}}), false, "begins before"});
    }
  }
  for (const char* before : {"X", "-", "+", ".", "7"}) {
    cases.push_back({Card({{4, "12"}, {6, before + std::string("1.5")}, {15, "M3"}}), true, "begins before"});
    cases.push_back({Card({{4, "12"}, {7, "1.5"}, {14, before + std::string("M3")}}), true, "begins before"});
    // On an area's first card the report group title starts at column 43, although no slot of the
    // template describes it; the expected note names that column.
    cases.push_back({Card({{1, "U01TITLE"}, {10, "MAIN"}, {42, before + std::string("Main")}}), false,
                     "begins before its field at column 43"});
    // Columns 4-8 are blank, so the word starting at column 9 is not part of the card's code and
    // is noted.
    cases.push_back({Card({{1, "U05"}, {9, before + std::string("MAIN")}}), false, "begins before"});
  }
  // The same region that holds the group title on an area's first card is a plain gap between
  // columns 41 and 73 on a "U05" card.
  cases.push_back({Card({{1, "U05"}, {10, "MAIN"}, {50, "1500"}}), false, "column 50: \"1500\" stands between"});
  cases.push_back({Card({{1, "U05"}, {75, "12"}, {78, "X"}, {81, "UNIT"}}), false, "column 78: \"X\" stands between"});
  cases.push_back({Card({{1, "U01TITLE"}, {10, "MAIN"}, {68, "X"}}), false, "column 68: \"X\" stands between"});
  // As the writers put them: the code against the first field, and the
  // area's first cards completed.
  cases.push_back({Card({{1, "U05CODEX"}, {10, "MAIN"}, {73, "1"}}), false, ""});
  // The text fills columns 1-12 with a single blank in it, so it all counts as the code running up
  // to and into the field at column 10, and nothing is noted.
  cases.push_back({Card({{1, "W4 CRAFTMAIN"}, {73, "1"}}), false, ""});
  cases.push_back({Card({{1, "U01TITLE"}, {10, "MAIN"}, {43, "Main Area"}, {70, "1"}, {73, "1"}, {75, "12"},
                         {79, "3"}, {81, "UNIT"}}),
                   false, ""});
  cases.push_back({Card({{1, "GP1"}, {10, "MAIN"}, {70, "10"}, {73, "1"}, {75, "12"}, {79, "30"}}), false, ""});
  cases.push_back({Card({{4, "12"}, {7, "1.5"}, {15, "M3"}}), true, ""});
  // Writing group entries prints progress dots; capturing them keeps them out of the test's own
  // output.
  pl::ui::ScopedTextCapture dots;
  for (const Case& c : cases) {
    // A new watch for each case, so that a note can only come from the line just read.
    pl::decks::NumberFieldWatch watch;
    if (c.unit_entry) {
      ASSERT_EQ(ProcessLineForIdiomMatchGroup(12, c.line.c_str(), &file, &card_template, slots_, "Group", "Entry"), 1);
    } else {
      ASSERT_EQ(ProcessLineForIdiomMatchGroup(c.line.c_str(), &file, &card_template, slots_, 1, "Group", "Entry", 1),
                1);
    }
    const auto noted = watch.Take();
    if (*c.noted == '\0') {
      EXPECT_FALSE(noted) << c.line << ": " << noted->what;
    } else if (!noted) {
      ADD_FAILURE() << c.line << ": not noted";
    } else {
      EXPECT_NE(noted->what.find(c.noted), std::string::npos) << c.line << ": " << noted->what;
    }
  }
}

TEST_F(CardLineMatchingTest, GroupEntriesTakeRightTrimmedValuesAndEveryFifthPrintsADot) {
  CplTemplate& card_template = Template(
      "MATCH", {CardFieldSlot("GpA", 1, 1, 5, 0),
                CardFieldSlot("GpB", 1, 6, 5, 1),
                {"GpUnit", {{"Unit Type ID", "12"}, {"Card Pos", "7"}, {"Data Length", "6"}, {"Slot Type", "0"}}},
                {"Title", {{"Unit Type ID", "12"}, {"Card Pos", "1"}, {"Data Length", "3"}, {"Slot Type", "0"}}}});
  CplODB file(1, (dir_ / "GROUPS").c_str(), 1);
  ASSERT_EQ(file.IsValid(), 1);
  // The count runs on across tests in the same process, so only the difference from this starting
  // value means anything.
  const std::uint32_t before = pl::decks::ValuesWrittenToGroupEntries();
  pl::ui::ScopedTextCapture capture;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(ProcessLineForIdiomMatchGroup(" A B    42", &file, &card_template, slots_, 1, "Group", "Entry", 0), 1);
  }
  ASSERT_EQ(ProcessLineForIdiomMatchGroup(12, "XYZ     M3", &file, &card_template, slots_, "Group", "Entry"), 1);
  // The line ends before column 7, so GpUnit gets no new value, the count does not rise and "M3"
  // from the call before remains.
  ASSERT_EQ(ProcessLineForIdiomMatchGroup(12, "XYZ", &file, &card_template, slots_, "Group", "Entry"), 1);
  ASSERT_EQ(WriteValueToGroupEntry("   ", "GpBlank", &file, "Group", "Entry"), 1);
  const std::string printed = capture.Take();
  // Four reads of two values make eight, the first unit line adds one and the blank text written
  // directly adds the tenth.
  EXPECT_EQ(pl::decks::ValuesWrittenToGroupEntries() - before, 10u);
  // Ten values in a row contain exactly two multiples of five, so two dots appear wherever the
  // running count stood at the start.
  EXPECT_EQ(printed, "..") << "every fifth of ten values";

  CplGenericSlot entry(1, file.DB(), "Group", "Entry");
  const std::pair<const char*, const char*> expected[] = {{"GpA", "A B"}, {"GpB", "42"}, {"GpUnit", "M3"},
                                                          {"GpBlank", "   "}};
  for (const auto& [slot, value] : expected) {
    char text[64] = {};
    ASSERT_EQ(entry.GetValue(slot, text, sizeof text), 1) << slot;
    EXPECT_STREQ(text, value) << slot;
  }
  char title[64] = {};
  EXPECT_EQ(entry.GetValue("Title", title, sizeof title), 0) << "the unit-type form passes over the title";

  CplString unit_slot;
  // GpUnit and Title both carry unit type 12, and GpUnit is the one returned. A type that no slot
  // carries gives 0.
  EXPECT_EQ(GetUnitNameSlot(&card_template, slots_, 12, unit_slot), 1);
  EXPECT_STREQ(unit_slot, "GpUnit");
  EXPECT_EQ(GetUnitNameSlot(&card_template, slots_, 13, unit_slot), 0);
}

// A layout of one card, fields given as (name, first column, length, type)
// in template order.
CplCardParserArray Layout(int card, const std::vector<std::tuple<const char*, int, int, int>>& fields) {
  CplCardParserArray layout;
  // Indexing creates the line for this card alone; a reader asked for another card finds no line,
  // which the test of missing lines relies on.
  CplCardParserLineNode& line = layout.m_lineMap[card];
  for (const auto& [name, first, length, type] : fields) {
    for (int column = first; column < first + length; ++column) {
      // try_emplace leaves a column that an earlier field has claimed as it is and reports that
      // through `added`.
      auto [at, added] = line.m_posMap.try_emplace(column);
      if (added) {
        at->second.SetInfo(name, name, type, length);
      } else {
        // On a shared column the later field replaces the start name and the slot type; the rest
        // of the earlier field's entry stays.
        at->second.SetStartName(name);
        at->second.SetSlotType(type);
      }
    }
  }
  return layout;
}

TEST(CardLayoutMatchingTest, FieldsRunFromTheirFirstCharacterToTheirLastColumn) {
  // The fields cover columns 1-6, 7-10, 11-16 and 20-22. The first three adjoin each other, and
  // columns 17-19 belong to none.
  CplCardParserArray layout = Layout(3, {{"CpName", 1, 6, 0}, {"CpNote", 7, 4, 0}, {"CpRate", 11, 6, 2},
                                         {"CpCode", 20, 3, 0}});
  struct Case {
    const char* what;
    std::string line;
    const char* object;
    const char* pairs;
  };
  // The pair form lists a blank text field that follows a filled one, as "CpNote=", where the
  // object form stores nothing. Blank fields before the first filled one are listed by neither,
  // and "7X" fails the number test in both.
  const Case cases[] = {
      {"fields apart", Card({{2, "AB CD"}, {12, "2.5"}, {20, "XYZ"}}), "CpName=AB CD;CpRate=2.5;CpCode=XYZ;",
       "CpName=AB CD;CpNote=;CpRate=2.5;CpCode=XYZ;"},
      {"a field after a gap of unclaimed columns", Card({{12, "2.5"}, {20, "XYZ"}}), "CpRate=2.5;CpCode=XYZ;",
       "CpRate=2.5;CpCode=XYZ;"},
      {"a blank text field after a filled one", Card({{1, "ABCDEF"}, {11, "7"}}), "CpName=ABCDEF;CpRate=7;",
       "CpName=ABCDEF;CpNote=;CpRate=7;"},
      {"a number that is not one", Card({{1, "ABCDEF"}, {7, "NOTE"}, {11, "7X"}}), "CpName=ABCDEF;CpNote=NOTE;",
       "CpName=ABCDEF;CpNote=NOTE;"},
      {"a field cut by the card's end", Card({{20, "X"}}), "CpCode=X;", "CpCode=X;"},
  };
  for (const Case& c : cases) {
    CplGenericObjectInMemory object(1, "x");
    ASSERT_EQ(ProcessLineByCardLayout(c.line.c_str(), &object, &layout, 3), 1) << c.what;
    CStrList names;
    CStrList values;
    // Loads what the object really holds instead of asking for known names, so a slot stored by
    // mistake would show up in the comparison.
    ASSERT_EQ(object.LoadAllSlots(names, values, 0, 0), 1);
    std::string stored;
    for (unsigned long i = 0; i < names.GetLength(); ++i) {
      stored += std::string(names.GetTextAt(i)) + "=" + values.GetTextAt(i) + ";";
    }
    EXPECT_EQ(stored, c.object) << c.what;

    CplStrListPair pairs;
    ASSERT_EQ(ProcessLineToPairsByCardLayout(c.line.c_str(), &pairs, &layout, 3), 1) << c.what;
    std::string listed;
    for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
      listed += std::string(pairs.GetNameAt(i)) + "=" + pairs.GetValueAt(i) + ";";
    }
    EXPECT_EQ(listed, c.pairs) << c.what;
  }
}

// An empty line, a blank line, a card without a line in the layout and a null layout each give 0
// instead of 1.
TEST(CardLayoutMatchingTest, NothingIsReadWithoutALineToReadItBy) {
  CplCardParserArray layout = Layout(1, {{"CpName", 1, 6, 0}});
  CplStrListPair pairs;
  CplGenericObjectInMemory object(1, "x");
  EXPECT_EQ(ProcessLineToPairsByCardLayout("", &pairs, &layout, 1), 0);
  EXPECT_EQ(ProcessLineToPairsByCardLayout("   ", &pairs, &layout, 1), 0);
  EXPECT_EQ(ProcessLineToPairsByCardLayout("ABC", &pairs, &layout, 2), 0);
  EXPECT_EQ(ProcessLineToPairsByCardLayout("ABC", &pairs, nullptr, 1), 0);
  EXPECT_EQ(ProcessLineByCardLayout("   ", &object, &layout, 1), 0);
  EXPECT_EQ(ProcessLineByCardLayout("ABC", &object, &layout, 2), 0);
  // The refused calls must also leave the list untouched, not merely report 0.
  EXPECT_EQ(pairs.GetLength(), 0u);
}

}  // namespace
