/*
 * Pins the attribute rules down with literal inputs and exact result texts. Each test calls the
 * functions directly, without a template or a file, and covers the edges where a rule changes its
 * answer: missing markers, blank texts, unknown kinds and absent optionals. Results of the numeric
 * rules are compared as text, so a change of the six-decimal form breaks them as surely as a
 * change of the arithmetic.
 */
#include "project/templates/attribute_rules.h"

#include <gtest/gtest.h>

namespace pl::templates {
namespace {

// Both outputs start as "kept", so a refused text that wrote to either of them would show.
TEST(AttributeRulesTest, ProductDependentEntriesSplitOnlyWithBothMarkersInOrder) {
  std::string flag = "kept";
  std::string entry = "kept";
  EXPECT_TRUE(SplitProdFlagAndEntry("__#PRODFLAG#__4__#PF#__12.5", flag, entry));
  EXPECT_EQ(flag, "4");
  EXPECT_EQ(entry, "12.5");
  EXPECT_TRUE(SplitProdFlagAndEntry("x__#PRODFLAG#__4__#PF#__", flag, entry));
  EXPECT_EQ(flag, "4");
  EXPECT_EQ(entry, "");
  // In turn: markers in the wrong order, an empty flag (the entry marker begins at 14, right where
  // the flag would), no flag marker, an empty text and blanks only.
  for (const char* refused : {"__#PF#__4__#PRODFLAG#__12", "__#PRODFLAG#____#PF#__12", "4__#PF#__12", "", "   "}) {
    flag = "kept";
    entry = "kept";
    EXPECT_FALSE(SplitProdFlagAndEntry(refused, flag, entry)) << refused;
    EXPECT_EQ(flag, "kept");
    EXPECT_EQ(entry, "kept");
  }
}

TEST(AttributeRulesTest, TheLastApplyingLineWins) {
  EXPECT_EQ(ApplyingProdEntry("__#PRODFLAG#__0__#PF#__7"), std::nullopt);
  EXPECT_EQ(ApplyingProdEntry("__#PRODFLAG#__2__#PF#__7"), "7");
  // The applying lines are "first" and "42"; the empty and blank lines between them are passed
  // over, and the last line has flag 0, so it cannot replace "42".
  EXPECT_EQ(LastApplyingProdEntry("__#PRODFLAG#__1__#PF#__first\n\n  \n__#PRODFLAG#__1__#PF#__42\n"
                                  "__#PRODFLAG#__0__#PF#__ignored"),
            "42");
  EXPECT_EQ(LastApplyingProdEntry("__#PRODFLAG#__0__#PF#__x\nplain"), std::nullopt);
}

TEST(AttributeRulesTest, CountryFlagsMatchTrimmedCountryIgnoringCase) {
  EXPECT_TRUE(CountryInFlags(18, " us "));
  EXPECT_TRUE(CountryInFlags(18, "ME"));
  EXPECT_FALSE(CountryInFlags(18, "UK"));
  EXPECT_FALSE(CountryInFlags(18, "  "));
  // 1 | 4 | 8 is 13, which has the bits of "UK", "JP" and "EU" set.
  EXPECT_TRUE(CountryInFlags(1 | 4 | 8, "eu"));
}

TEST(AttributeRulesTest, ProjectCurrencyGoesIntoCurrencyUnits) {
  EXPECT_EQ(UnitInProjectCurrency("USD/M", 17, "EUR"), "EUR/M");
  EXPECT_EQ(UnitInProjectCurrency("USD/M", 17, "USD"), "USD/M");
  EXPECT_EQ(UnitInProjectCurrency("USD", 17, "EUR"), "USD");
  EXPECT_EQ(UnitInProjectCurrency("USD/KG", 18, "EUR"), "EUR");
  // Kind 30 has a quantity slot but is not among the kinds that take the currency, so its unit
  // stays.
  EXPECT_EQ(UnitInProjectCurrency("USD/HR", 30, "EUR"), "USD/HR");
  EXPECT_EQ(UnitInProjectCurrency("USD/M", 24, "  "), "USD/M");
  EXPECT_EQ(QuantitySlotOfKind(19), "21");
  EXPECT_EQ(QuantitySlotOfKind(30), "6");
  EXPECT_EQ(QuantitySlotOfKind(18), "");
  EXPECT_EQ(UnitWithQuantity("EUR/M", "FT"), "EUR/FT");
  EXPECT_EQ(UnitWithQuantity("EUR", "FT"), std::nullopt);
}

TEST(AttributeRulesTest, FlatFileUnitsBySettingOrUnitSystem) {
  EXPECT_EQ(FlatFileUnit(66, std::string(" K "), true, "DEG F"), "DEG K");
  EXPECT_EQ(FlatFileUnit(66, std::nullopt, false, "DEG F"), "DEG C");
  EXPECT_EQ(FlatFileUnit(10, std::string("MM"), true, "IN"), "MM DIAM");
  EXPECT_EQ(FlatFileUnit(9, std::nullopt, true, "IN"), "IN THK");
  // "BTU" matches none of the texts for 63, so the last argument comes back; "HP" here is the base
  // unit and not the inch-pound default.
  EXPECT_EQ(FlatFileUnit(63, std::string("BTU"), true, "HP"), "HP");
  // Settings are matched with their case, so "kpag" is not "KPAG" and the base unit is given.
  EXPECT_EQ(FlatFileUnit(32, std::string("kpag"), true, "PSI"), "PSI");
  EXPECT_EQ(FlatFileUnit(12, std::nullopt, false, "GPM"), "GPM");
}

TEST(AttributeRulesTest, ConvertedLimitsReplaceTheStoredTextOnlyBeforeTheSixthDecimal) {
  EXPECT_EQ(ConvertedOrStored("2.5", 2.500004), "2.5");
  EXPECT_EQ(ConvertedOrStored("2.5", 2.50002), "2.500020");
  EXPECT_EQ(ConvertedOrStored("1", 25.4), "25.400000");
  // Limits whose hundred-thousandths no integer holds.
  EXPECT_EQ(ConvertedOrStored("1e15", 1e15), "1e15");
  // The exact quotient ends in .777..., but doubles of this size lie 0.0625 apart, so the nearest
  // one ends in .75.
  EXPECT_EQ(ConvertedOrStored("1e15", (1e15 - 32) / 1.8), "555555555555537.750000");
  // Scaling gives -1e305, still within the range of a double, so both sides compare equal and the
  // stored text is kept.
  EXPECT_EQ(ConvertedOrStored("-1e300", -1e300), "-1e300");
}

TEST(AttributeRulesTest, SpeedsScaleByTheSupplyFrequency) {
  EXPECT_EQ(ScaledBySupply("30", std::string("EU"), std::nullopt), "1500.000000");
  EXPECT_EQ(ScaledBySupply("30", std::string(" us"), std::nullopt), "1800.000000");
  // The frequency of 50 overrides the 60 that "US" would give: 30 x 50 is 1500.
  EXPECT_EQ(ScaledBySupply("30", std::string("US"), 50.0), "1500.000000");
  // Without a country the stored text comes back unformatted, even though a frequency is there.
  EXPECT_EQ(ScaledBySupply("30", std::nullopt, 50.0), "30");
}

TEST(AttributeRulesTest, UserDefinedUnitSlots) {
  EXPECT_EQ(UserUnitName("Length: FURLONG"), "FURLONG");
  EXPECT_EQ(UserUnitName("Length"), std::nullopt);
  EXPECT_EQ(UserUnitName("Length:"), std::nullopt);
  EXPECT_TRUE(IsUserUnitSlot("New unit 3"));
  EXPECT_TRUE(IsUserUnitSlot("GpUmNewUnit2"));
  EXPECT_FALSE(IsUserUnitSlot("new unit"));
  EXPECT_TRUE(IsConversionSlot("Length Conversion"));
  // The match is at position 0, where no letter stands before it, so the slot is refused.
  EXPECT_FALSE(IsConversionSlot("onversion factor"));
}

}  // namespace
}  // namespace pl::templates
