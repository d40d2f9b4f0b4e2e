/*
 * Maps an object class to the writer and card form of its deck, a bulk class to its NB code, and a
 * component category to its labelling rule. For the generic and default-text writers, CodeOfCard
 * turns the form in a class's row and a card index into the text that opens that card. The other
 * writers have an empty form in their rows, and the bulk writer asks NbCode instead. The tables
 * are constant and the lookups keep no state, so returned pointers, spans and views stay valid for
 * the whole run.
 */
#include "project/decks/card_codes.h"

#include <algorithm>
#include <iterator>

namespace pl::decks {
namespace {

using W = DeckWriter;

// With numbering off, CodeOfCard returns this code unchanged for every index. The braces fill
// CardForm by position, here and in Full, so a change to the order of its fields changes the
// meaning of both.
constexpr CardForm Simple(std::string_view code) { return CardForm{code, {}, 1, 0, 0, 0, 0}; }
// A full deck: every card from the first to the template's highest.
constexpr CardForm Full(std::string_view code, int first, int unnumbered, int offset,
                        std::string_view continuation = {}) {
  // Pruning is off and numbering on. "GP" with first 1 and unnumbered 0 never meets its unnumbered
  // value and gives GP1, GP2; "G PIPE" with 0 and 0 leaves the first card bare and gives "G PIPE1"
  // for the second.
  return CardForm{code, continuation, 0, 1, first, unnumbered, offset};
}
// The writers that choose their codes themselves.
constexpr CardForm kNoCards{};

// By class, ascending; classes not listed write no cards.
constexpr CardCodeRow kCardCodes[] = {
    {91, 91, W::kGeneric, Simple("")},
    {101, 101, W::kProjectHeader, kNoCards},
    {155, 155, W::kArea, kNoCards},
    {165, 165, W::kGeneric, Full("GP", 1, 0, 0)},
    {1705, 1705, W::kComponent, kNoCards},
    {2207, 2207, W::kGeneric, Simple("W1 GENRL")},
    {2208, 2208, W::kGeneric, Simple("W2 RATES")},
    {2210, 2210, W::kGeneric, Simple("G EQUIP")},
    {2211, 2211, W::kGeneric, Full("G PIPE", 0, 0, 0)},
    {2212, 2212, W::kGeneric, Simple("G PIPED")},
    {2213, 2213, W::kGeneric, Simple("|")},
    {2214, 2214, W::kCivilSteel, kNoCards},
    {2215, 2215, W::kGeneric, Simple("G INSTR")},
    {2216, 2216, W::kGeneric, Full("G ELEC", 0, 0, 0)},
    {2217, 2217, W::kGeneric, Simple("G INSUL")},
    {2218, 2218, W::kGeneric, Simple("G PAINT")},
    {2221, 2221, W::kGeneric, Simple("A1 DEFIN")},
    {2222, 2222, W::kGeneric, Simple("A2 ALLOC")},
    {2223, 2223, W::kGeneric, Simple("X2 MATL")},
    {2224, 2224, W::kGeneric, Simple("X3 MHRS")},
    {2225, 2225, W::kGeneric, Simple("ER")},
    {2226, 2226, W::kGeneric, Full("I", 1, -1, 1)},
    {2233, 2233, W::kGeneric, Simple("M1")},
    {2234, 2241, W::kGeneric, Simple("M2")},
    {2242, 2242, W::kGeneric, Simple("M3")},
    {2243, 2250, W::kGeneric, Simple("M4")},
    {2251, 2251, W::kGeneric, Simple("R")},
    {2252, 2252, W::kGeneric, Full("PC CTL", 0, 0, -4), FixUp::kProcessControl},
    {2253, 2253, W::kGeneric, Simple("PD       LINE")},
    {2254, 2254, W::kCivilSteel, kNoCards},
    {2256, 2256, W::kGeneric, Simple("W3 MIX")},
    {2257, 2257, W::kGeneric, Simple("W4 CRAFT")},
    {2258, 2258, W::kGeneric, Full("CD", 1, -1, 0)},
    {2259, 2259, W::kGeneric, Simple("CS ENG")},
    {2260, 2260, W::kGeneric, Simple("CSX")},
    {2261, 2261, W::kGeneric, Simple("CS PURCH")},
    {2263, 2263, W::kGeneric, Simple("CS INSTL")},
    {2265, 2265, W::kGeneric, Simple("PS 1")},
    {2266, 2266, W::kGeneric, Simple("PS 2")},
    {2267, 2267, W::kGeneric, Simple("PS 3")},
    {2268, 2268, W::kGeneric, Simple("PS 4")},
    {2269, 2269, W::kGeneric, Simple("EN P")},
    {2270, 2270, W::kGeneric, Simple("EN D")},
    {2271, 2271, W::kGeneric, Simple("DRWG1")},
    {2272, 2272, W::kGeneric, Simple("DRWG2")},
    {2273, 2274, W::kGeneric, Full("PC CTL", 0, 0, -4), FixUp::kProcessControl},
    {2275, 2275, W::kGeneric, Full("PC OPS", 0, 0, -4), FixUp::kProcessControl},
    {2276, 2276, W::kGeneric, Simple("PD       MAIN")},
    {2277, 2277, W::kGeneric, Simple("PD       UNIT")},
    {2278, 2278, W::kGeneric, Simple("X1 ESCN")},
    {2279, 2279, W::kGeneric, Simple("IP")},
    {2280, 2280, W::kGeneric, Simple("|")},
    {2285, 2285, W::kGeneric, Simple("X4 LOCN")},
    {2286, 2286, W::kGeneric, Simple("PB")},
    {2287, 2287, W::kGeneric, Simple("A3 REPRT")},
    {2289, 2289, W::kGeneric, Simple("U01TITLE")},
    {2290, 2290, W::kGeneric, Simple("U02EQUIP")},
    {2291, 2291, W::kGeneric, Simple("U03PIPE")},
    {2292, 2292, W::kGeneric, Simple("U04CIVIL")},
    {2293, 2293, W::kGeneric, Simple("U05STEEL")},
    {2294, 2294, W::kGeneric, Simple("U06INSTR")},
    {2295, 2295, W::kGeneric, Simple("U07ELEC")},
    {2296, 2296, W::kGeneric, Simple("U08INSUL")},
    {2297, 2297, W::kGeneric, Simple("U09PAINT")},
    {2298, 2298, W::kGeneric, Simple("U10AREA")},
    {2299, 2299, W::kGeneric, Full("U10AREA", 0, 0, 0, "U11MOD")},
    {2326, 2326, W::kGeneric, Full("T", 1, 0, 1)},
    {2360, 2360, W::kGeneric, Simple("X3 MHRS")},
    {2361, 2361, W::kGeneric, Simple("X2 MATL")},
    {2380, 2380, W::kGeneric, Simple("|")},
    {2382, 2382, W::kGeneric, Simple("|")},
    {7105, 7105, W::kBulk, kNoCards},
    {7115, 7115, W::kBulk, kNoCards},
    {7125, 7125, W::kBulk, kNoCards},
    {7135, 7135, W::kBulk, kNoCards},
    {7145, 7145, W::kBulk, kNoCards},
    {7155, 7155, W::kBulk, kNoCards},
    {7165, 7165, W::kBulk, kNoCards},
    {7175, 7175, W::kBulk, kNoCards},
    {7185, 7185, W::kBulk, kNoCards},
    {7195, 7195, W::kBulk, kNoCards},
    {7205, 7205, W::kBulk, kNoCards},
    {7225, 7225, W::kBulk, kNoCards},
    {9001, 9001, W::kUclItem, kNoCards},
    {9003, 9003, W::kGeneric, Full("K", 1, 0, 0), FixUp::kCostLibrary},
    {9501, 9501, W::kComponent, kNoCards},
    {10001, 10001, W::kGeneric, Simple("T1")},
    {10003, 10003, W::kGeneric, Simple("DME")},
    {10004, 10004, W::kGeneric, Simple("DMC")},
    {10006, 10006, W::kGeneric, Simple("P")},
    {10007, 10007, W::kGeneric, Simple("N2")},
    {10008, 10008, W::kGeneric, Simple("E")},
    {10009, 10009, W::kGeneric, Simple("N1")},
    {10011, 10011, W::kGeneric, Simple("LME")},
    {10012, 10012, W::kGeneric, Simple("LMC")},
    {10013, 10013, W::kGeneric, Simple("AME")},
    {10014, 10014, W::kGeneric, Simple("AMC")},
    {22000, 22000, W::kGeneric, Simple("CUR")},
    {22001, 22001, W::kGeneric, Simple("|CURCON")},
    {22002, 22002, W::kGeneric, Simple("LM1")},
    {22012, 22012, W::kGeneric, Simple("|CURCON")},
    {22015, 22015, W::kDefaultTexts, Simple("|")},
    {22017, 22017, W::kGeneric, Simple("|")},
    {22019, 22019, W::kGeneric, Simple("LM1")},
    {22020, 22020, W::kGeneric, Simple("|")},
    {22022, 22022, W::kGeneric, Simple("|")},
    {23003, 23003, W::kGeneric, Simple("|")},
    {23004, 23004, W::kGeneric, Simple("|")},
    {23005, 23005, W::kGeneric, Simple("|")},
    {24001, 24011, W::kBulk, kNoCards},
    {24028, 24028, W::kGeneric, Simple("X2 MATL")},
    {24029, 24029, W::kGeneric, Simple("X3 MHRS")},
    {24030, 24030, W::kGeneric, Simple("X4 LOCN")},
    {24031, 24031, W::kGeneric, Simple("X3 MHRS")},
    {24032, 24032, W::kGeneric, Simple("X2 MATL")},
    {24033, 24033, W::kGeneric, Simple("X4 LOCN")},
};

// The digits of a code are also where the numbering of its deck starts: added cards count on from
// the last card, so an NB31 deck continues with NB32, and a JL deck, having no digits, with JL1.
constexpr NbCodeRow kNbCodes[] = {
    {7105, 24001, "NB1"}, {7115, 24002, "NB2"}, {7125, 24003, "NB31"}, {7135, 24004, "NB32"},
    {7145, 24005, "NB3"}, {7155, 24006, "NB4"}, {7165, 24007, "NB5"},  {7175, 24008, "NB6"},
    {7185, 24009, "NB7"}, {7195, 24010, "NB8"}, {7205, 24011, "NB9"},  {7225, 0, "JL"},
};

// In the order they are tried.
constexpr CategoryRule kCategories[] = {
    {"D", CategoryMatch::kStartsWith, 2, 21},
    {"E", CategoryMatch::kStartsWith, 2, 21},
    {"SD", CategoryMatch::kEquals, -1, 33},
    {"BLD", CategoryMatch::kStartsWith, -1, 0},
    {"B", CategoryMatch::kStartsWith, -1, 21},
    {"PCCP", CategoryMatch::kEquals, -1, 21},
    {"Y", CategoryMatch::kStartsWith, -1, 21, true},
    {"LIB", CategoryMatch::kEquals, -1, 0},
    {"C", CategoryMatch::kStartsWith, -1, 0},
};

}  // namespace

// The number is written over the code at its end plus the offset. "PC CTL" with offset -4 has its
// number at index 2, the blank, so card index 2 gives "PC2CTL". "U10AREA" with continuation
// "U11MOD" gives "U10AREA" for index 0 and "U11MOD1" for index 1.
std::string CodeOfCard(const CardForm& form, std::size_t index) {
  // A continuation code of blanks alone counts as none, and the first card takes the main code in
  // either case.
  const bool continuation = index > 0 && form.continuationCode.find_first_not_of(' ') != std::string_view::npos;
  std::string code(continuation ? form.continuationCode : form.code);
  if (form.numbered == 0) return code;
  const long number = form.firstNumber + static_cast<long>(index);
  // The position is counted from the end of the code chosen above, so it moves when the
  // continuation code has another length.
  const long at = static_cast<long>(code.size()) + form.numberOffset;
  // A negative offset larger than the code's length would put the number before the card. The code
  // then stays unnumbered, which also keeps the conversion to an unsigned position below in range.
  if (number == form.unnumberedValue || at < 0) return code;
  const std::string digits = std::to_string(number);
  const auto from = static_cast<std::size_t>(at);
  // A positive offset leaves a gap that has to be filled with blanks before replace can work: "I"
  // with offset 1 and number 1 grows to three characters and becomes "I 1".
  if (code.size() < from + digits.size()) code.resize(from + digits.size(), ' ');
  code.replace(from, digits.size(), digits);
  return code;
}

std::span<const CardCodeRow> CardCodeTable() { return kCardCodes; }

// Both ends of a row's range belong to it, so class 2237 finds the M2 row of 2234 to 2241. The
// search is linear and would work in another order too, but a range that overlapped an earlier one
// would be hidden by it.
const CardCodeRow* FindCardCodeRow(unsigned long class_id) {
  const auto found = std::find_if(std::begin(kCardCodes), std::end(kCardCodes), [&](const CardCodeRow& row) {
    return row.firstClass <= class_id && class_id <= row.lastClass;
  });
  return found == std::end(kCardCodes) ? nullptr : &*found;
}

std::span<const NbCodeRow> NbCodeTable() { return kNbCodes; }

std::string_view NbCode(unsigned long class_id) {
  for (const NbCodeRow& row : kNbCodes) {
    // A flat-file class of 0 means none. Without the test for it, class 0 would match the JL row.
    if (row.projectClass == class_id || (row.flatFileClass != 0 && row.flatFileClass == class_id)) return row.code;
  }
  return {};
}

std::span<const CategoryRule> CategoryTable() { return kCategories; }

// The order of the rules decides between prefixes: "BLDG" has to meet "BLD" before "B", or it
// would get item type column 21 in place of 0. Rules that need equality let longer names pass, so
// "LIBX" matches nothing and gives null, as does an empty category. The comparison is
// case-sensitive.
const CategoryRule* FindCategoryRule(std::string_view category) {
  for (const CategoryRule& rule : kCategories) {
    const bool matches = rule.match == CategoryMatch::kEquals ? category == rule.category
                                                              : category.starts_with(rule.category);
    if (matches) return &rule;
  }
  return nullptr;
}

}  // namespace pl::decks
