// The card writer's compiled-in tables, row by row as the card language has
// them.
#include "project/decks/card_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl::decks {
namespace {

// One expectation for all classes that share a code and form, even where the table keeps them in
// separate rows. The defaults are those of an unnumbered, pruned form, so such rows end after the
// code, while a numbered row spells out the values from the continuation on.
struct Expected {
  std::vector<unsigned long> classes;
  DeckWriter writer;
  const char* code;
  const char* continuation = "";
  int prune = 1;
  int numbered = 0;
  int first = 0;
  int unnumbered = 0;
  int offset = 0;
  FixUp fix_up = FixUp::kNone;
};

// The last class is included when the step reaches it: 7105 to 7205 by 10 gives eleven classes.
// The step must be above zero, or the loop would not end.
std::vector<unsigned long> Range(unsigned long first, unsigned long last, unsigned long step = 1) {
  std::vector<unsigned long> classes;
  for (unsigned long c = first; c <= last; c += step) classes.push_back(c);
  return classes;
}

// Checks the table in both directions. Each expected class must find a row with the expected
// contents, and the number of classes the table covers must equal the number expected, so an added
// table row fails the test until it is listed here.
TEST(CardCodesTest, EveryClassHasTheCodeAndFormOfItsRow) {
  using W = DeckWriter;
  // The numbers after the continuation follow the order of the fields in Expected: for "GP", prune
  // 0, numbered 1, first 1, unnumbered 0, offset 0.
  std::vector<Expected> rows = {
      {{91}, W::kGeneric, ""},
      {{165}, W::kGeneric, "GP", "", 0, 1, 1, 0, 0},
      {{2207}, W::kGeneric, "W1 GENRL"},
      {{2208}, W::kGeneric, "W2 RATES"},
      {{2210}, W::kGeneric, "G EQUIP"},
      {{2211}, W::kGeneric, "G PIPE", "", 0, 1, 0, 0, 0},
      {{2212}, W::kGeneric, "G PIPED"},
      {{2214, 2254}, W::kCivilSteel, ""},
      {{2215}, W::kGeneric, "G INSTR"},
      {{2216}, W::kGeneric, "G ELEC", "", 0, 1, 0, 0, 0},
      {{2217}, W::kGeneric, "G INSUL"},
      {{2218}, W::kGeneric, "G PAINT"},
      {{2221}, W::kGeneric, "A1 DEFIN"},
      {{2222}, W::kGeneric, "A2 ALLOC"},
      {{2223, 2361, 24028, 24032}, W::kGeneric, "X2 MATL"},
      {{2224, 2360, 24029, 24031}, W::kGeneric, "X3 MHRS"},
      {{2225}, W::kGeneric, "ER"},
      {{2226}, W::kGeneric, "I", "", 0, 1, 1, -1, 1},
      {{2233}, W::kGeneric, "M1"},
      {Range(2234, 2241), W::kGeneric, "M2"},
      {{2242}, W::kGeneric, "M3"},
      {Range(2243, 2250), W::kGeneric, "M4"},
      {{2251}, W::kGeneric, "R"},
      {{2252, 2273, 2274}, W::kGeneric, "PC CTL", "", 0, 1, 0, 0, -4, FixUp::kProcessControl},
      {{2253}, W::kGeneric, "PD       LINE"},
      {{2256}, W::kGeneric, "W3 MIX"},
      {{2257}, W::kGeneric, "W4 CRAFT"},
      {{2258}, W::kGeneric, "CD", "", 0, 1, 1, -1, 0},
      {{2259}, W::kGeneric, "CS ENG"},
      {{2260}, W::kGeneric, "CSX"},
      {{2261}, W::kGeneric, "CS PURCH"},
      {{2263}, W::kGeneric, "CS INSTL"},
      {{2265}, W::kGeneric, "PS 1"},
      {{2266}, W::kGeneric, "PS 2"},
      {{2267}, W::kGeneric, "PS 3"},
      {{2268}, W::kGeneric, "PS 4"},
      {{2269}, W::kGeneric, "EN P"},
      {{2270}, W::kGeneric, "EN D"},
      {{2271}, W::kGeneric, "DRWG1"},
      {{2272}, W::kGeneric, "DRWG2"},
      {{2275}, W::kGeneric, "PC OPS", "", 0, 1, 0, 0, -4, FixUp::kProcessControl},
      {{2276}, W::kGeneric, "PD       MAIN"},
      {{2277}, W::kGeneric, "PD       UNIT"},
      {{2278}, W::kGeneric, "X1 ESCN"},
      {{2279}, W::kGeneric, "IP"},
      {{2285, 24030, 24033}, W::kGeneric, "X4 LOCN"},
      {{2286}, W::kGeneric, "PB"},
      {{2287}, W::kGeneric, "A3 REPRT"},
      {{2289}, W::kGeneric, "U01TITLE"},
      {{2290}, W::kGeneric, "U02EQUIP"},
      {{2291}, W::kGeneric, "U03PIPE"},
      {{2292}, W::kGeneric, "U04CIVIL"},
      {{2293}, W::kGeneric, "U05STEEL"},
      {{2294}, W::kGeneric, "U06INSTR"},
      {{2295}, W::kGeneric, "U07ELEC"},
      {{2296}, W::kGeneric, "U08INSUL"},
      {{2297}, W::kGeneric, "U09PAINT"},
      {{2298}, W::kGeneric, "U10AREA"},
      {{2299}, W::kGeneric, "U10AREA", "U11MOD", 0, 1, 0, 0, 0},
      {{2326}, W::kGeneric, "T", "", 0, 1, 1, 0, 1},
      {{9003}, W::kGeneric, "K", "", 0, 1, 1, 0, 0, FixUp::kCostLibrary},
      {{10001}, W::kGeneric, "T1"},
      {{10003}, W::kGeneric, "DME"},
      {{10004}, W::kGeneric, "DMC"},
      {{10006}, W::kGeneric, "P"},
      {{10007}, W::kGeneric, "N2"},
      {{10008}, W::kGeneric, "E"},
      {{10009}, W::kGeneric, "N1"},
      {{10011}, W::kGeneric, "LME"},
      {{10012}, W::kGeneric, "LMC"},
      {{10013}, W::kGeneric, "AME"},
      {{10014}, W::kGeneric, "AMC"},
      {{22000}, W::kGeneric, "CUR"},
      {{22002, 22019}, W::kGeneric, "LM1"},
      {{2213, 2280, 2380, 2382, 22017, 22020, 22022, 23003, 23004, 23005}, W::kGeneric, "|"},
      {{22015}, W::kDefaultTexts, "|"},
      {{22001, 22012}, W::kGeneric, "|CURCON"},
      {{101}, W::kProjectHeader, ""},
      {{155}, W::kArea, ""},
      {{1705, 9501}, W::kComponent, ""},
      {{9001}, W::kUclItem, ""},
  };
  // Project bulk classes lie ten apart. 7225 is added by itself because 7215, which would come
  // between, has no row and is among the classes expected to find none below.
  rows.push_back({Range(7105, 7205, 10), W::kBulk, ""});
  rows.push_back({{7225}, W::kBulk, ""});
  rows.push_back({Range(24001, 24011), W::kBulk, ""});

  // Counts classes and not rows, to match the sum over the table's ranges further down. A class
  // listed twice above would be counted twice and break that comparison.
  std::size_t classes = 0;
  for (const Expected& row : rows) {
    for (const unsigned long class_id : row.classes) {
      ++classes;
      const CardCodeRow* found = FindCardCodeRow(class_id);
      // A missing row has to end the test here, since the pointer is dereferenced on the next
      // line.
      ASSERT_NE(found, nullptr) << class_id;
      EXPECT_EQ(found->writer, row.writer) << class_id;
      EXPECT_EQ(found->fixUp, row.fix_up) << class_id;
      // Writers that choose their own codes have no form worth comparing, so for them only the
      // writer and the fix-up are checked.
      const bool own_codes = row.writer != W::kGeneric && row.writer != W::kDefaultTexts;
      if (own_codes) continue;
      const CardForm& form = found->form;
      EXPECT_EQ(form.code, row.code) << class_id;
      EXPECT_EQ(form.continuationCode, row.continuation) << class_id;
      EXPECT_EQ(form.prune, row.prune) << class_id;
      EXPECT_EQ(form.numbered, row.numbered) << class_id;
      EXPECT_EQ(form.firstNumber, row.first) << class_id;
      EXPECT_EQ(form.unnumberedValue, row.unnumbered) << class_id;
      EXPECT_EQ(form.numberOffset, row.offset) << class_id;
    }
  }
  // No class writes cards that the rows above do not name.
  std::size_t table_classes = 0;
  // Ranges include both ends, hence the added one: 2234 to 2241 counts as eight classes.
  for (const CardCodeRow& row : CardCodeTable()) table_classes += row.lastClass - row.firstClass + 1;
  EXPECT_EQ(table_classes, classes);
  // These classes lie outside the ranges, many of them right beside one: 2209 between 2208 and
  // 2210, 9002 between 9001 and 9003, and 24012 just past the bulk range. A range widened by
  // mistake would be caught here by number.
  for (const unsigned long none : {0ul, 100ul, 1805ul, 2105ul, 2206ul, 2209ul, 2219ul, 2220ul, 2230ul, 2288ul, 2300ul,
                                   7215ul, 7235ul, 9000ul, 9002ul, 10002ul, 22003ul, 24012ul}) {
    EXPECT_EQ(FindCardCodeRow(none), nullptr) << none;
  }
}

// Both class numbers of a bulk deck must lead to the same code, whether the object comes under its
// project class or its flat-file class.
TEST(CardCodesTest, EveryBulkClassHasItsNbCode) {
  struct Case {
    unsigned long project_class;
    unsigned long flat_file_class;
    const char* code;
  };
  const Case cases[] = {
      {7105, 24001, "NB1"}, {7115, 24002, "NB2"}, {7125, 24003, "NB31"}, {7135, 24004, "NB32"},
      {7145, 24005, "NB3"}, {7155, 24006, "NB4"}, {7165, 24007, "NB5"},  {7175, 24008, "NB6"},
      {7185, 24009, "NB7"}, {7195, 24010, "NB8"}, {7205, 24011, "NB9"},  {7225, 0, "JL"},
  };
  // The loop below only visits the listed cases, so the size is compared to notice a table row
  // that has no case.
  EXPECT_EQ(NbCodeTable().size(), std::size(cases));
  for (const Case& c : cases) {
    EXPECT_EQ(NbCode(c.project_class), c.code) << c.project_class;
    // 0 stands for no flat-file class and is not looked up.
    if (c.flat_file_class != 0) {
      EXPECT_EQ(NbCode(c.flat_file_class), c.code) << c.flat_file_class;
    }
  }
  // Neighbours of bulk classes give an empty code and not the code of the nearest row.
  EXPECT_EQ(NbCode(7215), "");
  EXPECT_EQ(NbCode(24012), "");
}

// Each rule is tried with its own text and, for several, with a longer or shorter one, which tells
// prefix rules from rules that need equality.
TEST(CardCodesTest, CategoriesPickTheirRuleInOrder) {
  struct Case {
    const char* category;
    int label_base;     // 99: no rule
    int item_type_at;
    bool with_equipment_class;
  };
  // "BLDG" must get column 0 from "BLD" and not 21 from the later "B". "SDX", "PCC" and "LIBX"
  // find no rule, because "SD", "PCCP" and "LIB" match only in full, while "YAB" and "CX" are
  // taken by their first letter.
  const Case cases[] = {
      {"DCP", 2, 21, false}, {"EAC", 2, 21, false}, {"D", 2, 21, false},   {"SD", -1, 33, false},
      {"SDX", 99, 0, false}, {"BLDG", -1, 0, false}, {"BPIP", -1, 21, false}, {"B", -1, 21, false},
      {"PCCP", -1, 21, false}, {"PCC", 99, 0, false}, {"Y", -1, 21, true}, {"YAB", -1, 21, true},
      {"LIB", -1, 0, false}, {"LIBX", 99, 0, false}, {"C", -1, 0, false}, {"CX", -1, 0, false},
      {"", 99, 0, false},    {"Q", 99, 0, false},
  };
  for (const Case& c : cases) {
    const CategoryRule* rule = FindCategoryRule(c.category);
    // The label bases in the table are 2 and -1, so 99 cannot be confused with a real one.
    if (c.label_base == 99) {
      EXPECT_EQ(rule, nullptr) << c.category;
      continue;
    }
    ASSERT_NE(rule, nullptr) << c.category;
    EXPECT_EQ(rule->labelBase, c.label_base) << c.category;
    EXPECT_EQ(rule->itemTypeColumn, c.item_type_at) << c.category;
    EXPECT_EQ(rule->withEquipmentClass, c.with_equipment_class) << c.category;
  }
}

}  // namespace
}  // namespace pl::decks
