/*
 * Checks how the currency completion fills in missing values and what it stores in the units
 * definitions and the cross reference. Tests of unit conversion and code of accounts comparison
 * share the fixture. A typical test writes the four currency slots, runs ProcessCurrencyField on a
 * new configuration object, then reads the stored slots back through another object. The slots
 * must be set before the completion runs, since it reads them from the same "STD" file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/ui/text_output.h"
#include "project/config/config_object.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::config {
namespace {

constexpr const char* kInputFile = "Standard Basis Input File";

// The standard basis input file, its currency completion open to the test.
class StandardBasisInputFile : public CplProjectConfig {
 public:
  using CplProjectConfig::CplProjectConfig;
  using CplProjectConfig::ProcessCurrencyField;
};

class CurrencyTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // The object name is left null, so the class determines the object. Classes 2230 and 2326 both
  // work on the slots that Currency writes.
  std::unique_ptr<StandardBasisInputFile> InputFile(unsigned long class_id = 2230) {
    auto file = std::make_unique<StandardBasisInputFile>(0, class_id, File("STD").c_str(), nullptr, "P1", "BaseCase", 0,
                                                         nullptr);
    EXPECT_EQ(file->IsValid(), 1);
    return file;
  }
  // Sets the currency slots of the input file (null: removed).
  void Currency(const char* country, const char* base, const char* symbol, const char* rate) {
    // Setting all four slots on each call keeps values of an earlier loop pass from leaking into
    // the next case.
    CplGenericObject object(0, File("STD").c_str(), kInputFile, 1);
    const std::pair<const char*, const char*> slots[] = {{"Country Base", country},
                                                         {"Base Currency", base},
                                                         {"Currency Symbol", symbol},
                                                         {"Currency Conversion Rate", rate}};
    for (const auto& [slot, text] : slots) {
      if (text != nullptr) {
        // ASSERT_EQ needs a function returning void and leaves only this helper, not the calling
        // test.
        ASSERT_EQ(object.SetValue(slot, text, 0), 1) << slot;
      } else {
        // The result is not checked, so removing a slot that is not there is no failure.
        object.DeleteSlots(slot);
      }
    }
  }
  std::string Read(const char* object, const char* slot) {
    CplGenericObject holder(0, File("STD").c_str(), object);
    CplSlot value;
    CplString text;
    // The marker keeps a missing slot apart from one that holds an empty text.
    if (holder.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.str();
  }
};

TEST_F(CurrencyTest, TheBaseCurrencyFollowsTheCountryWithoutRegardToCase) {
  struct Case {
    const char* country;
    const char* expected;
  };
  // "FR" is not in the country table, so the base currency keeps "XYZ". The other rows replace it,
  // which also shows that a base currency already set is overwritten.
  const Case cases[] = {{"jp", "KY"}, {"US", "USD"}, {"uk", "PS"}, {"Eu", "EUR"}, {"ME", "SAR"}, {"FR", "XYZ"}};
  for (const Case& c : cases) {
    Currency(c.country, "XYZ", "EUR", "0.9");
    ASSERT_EQ(InputFile()->ProcessCurrencyField(), 1) << c.country;
    EXPECT_EQ(Read(kInputFile, "Base Currency"), c.expected) << c.country;
  }
}

TEST_F(CurrencyTest, AnEmptySymbolTakesTheBaseCurrencyElseUSD) {
  // With no country base, the given base currency stands and becomes the symbol.
  Currency(nullptr, "EUR", "", "0.9");
  ASSERT_EQ(InputFile(2326)->ProcessCurrencyField(), 1);
  EXPECT_EQ(Read(kInputFile, "Currency Symbol"), "EUR");
  EXPECT_EQ(Read("Standard Basis Units ID Cross Reference", "18"), "EUR");
  // A definition is stored under the symbol as the rate, a line feed and the base currency.
  EXPECT_EQ(Read("Standard Basis Units Definitions", "EUR"), "0.9\nEUR");

  // Blanks count as empty. The base currency is blank too, so the symbol falls back to "USD".
  Currency(nullptr, " ", " ", "0.9");
  ASSERT_EQ(InputFile()->ProcessCurrencyField(), 1);
  EXPECT_EQ(Read(kInputFile, "Currency Symbol"), "USD");
  EXPECT_EQ(Read("Standard Basis Units ID Cross Reference", "18"), "USD");
}

TEST_F(CurrencyTest, AnEmptyRateIsOneAndDefinesTheCurrencyInTheSamePass) {
  Currency(nullptr, "EUR", "EUR", "");
  ASSERT_EQ(InputFile()->ProcessCurrencyField(), 1);
  EXPECT_EQ(Read(kInputFile, "Currency Conversion Rate"), "1.0");
  EXPECT_EQ(Read("Standard Basis Units Definitions", "EUR"), "1.0\nEUR");
}

TEST_F(CurrencyTest, ARateOutOfRangeDefinesNoCurrencyAndIsReported) {
  // Stores a good definition first, so that the loop can prove a refused rate leaves "0.9\nEUR"
  // untouched.
  Currency(nullptr, "EUR", "EUR", "0.9");
  ASSERT_EQ(InputFile()->ProcessCurrencyField(), 1);
  // The first two overflow to plus and minus infinity. The third is too small for a double and is
  // caught as a range error, not as an infinite value.
  for (const char* rate : {"1e999", "-1E999", "1e-999"}) {
    Currency(nullptr, "EUR", "EUR", rate);
    pl::ui::ScopedTextCapture output;
    EXPECT_EQ(InputFile()->ProcessCurrencyField(), 0) << rate;
    EXPECT_EQ(Read("Standard Basis Units Definitions", "EUR"), "0.9\nEUR") << rate;
    const std::string report = output.Take();
    EXPECT_NE(report.find(std::string("\"") + rate + "\""), std::string::npos) << report;
    EXPECT_NE(report.find("STD"), std::string::npos) << report;
  }
}

TEST_F(CurrencyTest, OnlyTheStandardBasisInputFileHasCurrency) {
  Currency("JP", "XYZ", "EUR", "0.9");
  // Class 2229 is turned away before a slot is touched; otherwise "JP" would have changed the base
  // currency to "KY".
  EXPECT_EQ(InputFile(2229)->ProcessCurrencyField(), 0);
  EXPECT_EQ(Read(kInputFile, "Base Currency"), "XYZ");
}

TEST_F(CurrencyTest, ValuesAreStoredInTheUnitsTheSlotHolds) {
  const auto file = InputFile();
  // The slot must already hold units, as a later value is converted into those.
  ASSERT_EQ(file->SetValue("Plant Capacity", 2.0, "T/D", 0), 1);
  // A line feed separates number and units in the stored text, so units or names that begin with
  // one are refused.
  EXPECT_EQ(file->SetValueWithConversion("Plant Capacity", 3.0, "\nT/D"), 0);
  EXPECT_EQ(file->SetValueWithConversion("\nPlant Capacity", 3.0, "T/D"), 0);
  ASSERT_EQ(file->SetValueWithConversion("Plant Capacity", 3.0, "T/D"), 1);
  EXPECT_EQ(Read(kInputFile, "Plant Capacity"), "3\nT/D");
  // Units that cannot be converted store nothing rather than a number in the
  // wrong units.
  EXPECT_EQ(file->SetValueWithConversion("Plant Capacity", 5.0, "NO SUCH UNIT"), 0);
  EXPECT_EQ(Read(kInputFile, "Plant Capacity"), "3\nT/D");
  // A text has no units to convert and takes the plain SetValue path.
  CplSlot text("STANDARD", PL_SLOT_TYPE_TEXT);
  ASSERT_EQ(file->SetValueWithConversion("Plant Type", text), 1) << "a text is stored as it is";
  EXPECT_EQ(Read(kInputFile, "Plant Type"), "STANDARD");
}

TEST_F(CurrencyTest, CodesOfAccountsCompareOnlyWithTheirDecks) {
  const auto file = InputFile();
  const auto other = InputFile(2326);
  CplStrListPair lists[10];
  EXPECT_EQ(file->GetCategoryLists(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                                   lists[8], lists[9]),
            0);
  EXPECT_EQ(file->CompareCOA(nullptr), 0);
  // Two objects without a deck give -1, whereas a null object gives 0.
  EXPECT_EQ(file->CompareCOA(other.get()), -1) << "neither has a code of accounts";
  EXPECT_EQ(file->IsCompatibleWithCOA(other.get()), 0) << "only the index file asks";
}

}  // namespace
}  // namespace pl::config
