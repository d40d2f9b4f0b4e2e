// The contractor-set data the installation ships: the card columns of the
// contractor-set templates, in both unit systems, and contractor set 1 of the
// sample scenario over its code of accounts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "project/accounts/coa_specs_file.h"
#include "project/accounts/conset_data.h"
#include "project/config/config_object.h"
#include "project/decks/card_parser_array_list.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace {

// Both tests run in the installed home the base fixture sets up; the second reaches the sample
// scenario through its `cache_` path.
class ConsetInstallationDataTest : public pl::project::testing::InstalledHomeTest {
 protected:
  CplTemplateList templates_;
  CplCardParserArrayList layouts_;
};

// Columns are counted from 1 and both ends belong to the field, so a field of one column has first
// equal to last.
struct Field {
  int first;
  int last;
};

// The columns of a slot on card 1; {0, 0} when the slot has no card place.
Field FieldOf(CplTemplate& tpl, const char* slot) {
  CplString card;
  CplString position;
  CplString length;
  // Attributes come back as text, so the card number is compared with "1" as a string. The {0, 0}
  // given for a slot without a place fails the caller's check of the first column, so such a slot
  // is reported and not passed over.
  if (tpl.GetSlotAttribute(slot, "Card Number", card) == 0 || card.str() != "1" ||
      tpl.GetSlotAttribute(slot, "Card Pos", position) == 0 || tpl.GetSlotAttribute(slot, "Data Length", length) == 0) {
    return {0, 0};
  }
  // Position 12 with length 3 gives columns 12 to 14; the - 1 keeps the last column inside the
  // field.
  const int first = std::stoi(position.str());
  return {first, first + std::stoi(length.str()) - 1};
}

// Collects the columns of each template's slots, then checks them against the card code, against
// each other and, for the exceptions, against the record layout, once per unit system.
TEST_F(ConsetInstallationDataTest, TemplatesPlaceEveryFieldBehindTheCodeWithoutOverlap) {
  const std::vector<const char*> scopes = {"CsEquipmentContractor",   "CsPipingContractor",
                                           "CsCivilContractor",       "CsSteelContractor",
                                           "CsInstrumentationContractor", "CsElectricalContractor",
                                           "CsInsulationContractor",  "CsPaintContractor"};
  const struct {
    unsigned long class_id;
    const char* name;
    int code_columns;  // "CS ENG", "CSX", ...
    std::vector<const char*> slots;
  } templates[] = {
      {2259, "Contract Engineering Scope", 6,
       {"CsBasicEngineering", "CsDetailEngineering", "CsStartupCommissioning", "CsConstructionManagement",
        "CsEngineeringManagement", "CsIndirectsContractor"}},
      {2261, "Contract Procurement Scope", 8, scopes},
      {2263, "Contract Erection Scope", 8, scopes},
      {2260, "Contract Scope Exceptions", 3,
       {"CsScopeType", "CsFromCodeOfAccount", "CsToCodeOfAccount", "CsContractorNumber"}},
  };
  for (const int ip : {1, 0}) {
    for (const auto& t : templates) {
      SCOPED_TRACE(std::string(t.name) + (ip != 0 ? " (ip)" : " (met)"));
      CplTemplate* tpl = nullptr;
      ASSERT_EQ(CplTemplateList::GetATemplate(t.class_id, t.name, ip, &tpl), 1);
      // The set number goes in first, so every slot of the template is also checked for overlap
      // with it.
      std::vector<std::pair<std::string, Field>> fields = {{"CsContractorSetNumber", FieldOf(*tpl, "CsContractorSetNumber")}};
      for (const char* slot : t.slots) fields.emplace_back(slot, FieldOf(*tpl, slot));
      for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& [slot, field] = fields[i];
        // With 6 code columns the field must start at column 8 or later: 1 to 6 hold the code and
        // 7 the blank.
        EXPECT_GT(field.first, t.code_columns + 1) << slot << " behind the card's code and a blank";
        EXPECT_LE(field.first, field.last) << slot;
        // Each pair is compared once, the later field with those before it. Fields 8-10 and 11-13
        // pass, 8-11 and 11-13 fail because column 11 belongs to both.
        for (std::size_t j = 0; j < i; ++j) {
          EXPECT_TRUE(field.last < fields[j].second.first || field.first > fields[j].second.last)
              << slot << " overlaps " << fields[j].first;
        }
      }
      if (t.class_id != 2260) continue;
      // A card of exceptions is read as records of 14 columns from column
      // 12 through the columns of the first: the record's fields lie in
      // 12-25, the fields every record shares before column 12.
      for (const auto& [slot, field] : fields) {
        // These two slots are given once per card and must end by column 11. The others repeat per
        // record, and 14 columns from column 12 end at 12 + 14 - 1 = 25.
        const bool shared = slot == "CsScopeType" || slot == "CsContractorSetNumber";
        EXPECT_TRUE(shared ? field.last < 12 : field.first >= 12 && field.last <= 25) << slot;
      }
    }
  }
}

TEST_F(ConsetInstallationDataTest, SampleScenarioHoldsContractorSetOneOverThirtyAccounts) {
  const std::string scenario = (cache_ / "P1" / "BaseCase").string();
  CplCOASpecsFile deck((scenario + "/COA.DAT").c_str(), 2220);
  ASSERT_EQ(deck.Load(), 1);
  EXPECT_EQ(deck.GetNumDefsInt(), 30U);

  CplProjectConfig owner(1, 2352, (scenario + "/STD").c_str(), nullptr, "P1", "BaseCase", 0, nullptr);
  CplConsetData data("1", &owner);
  ASSERT_EQ(data.LoadInfo(nullptr), 1);
  CplStrListPair main;
  ASSERT_EQ(data.GetMainDisplayListPair(main), 1);
  CplString value;
  ASSERT_EQ(main.GetValue("Engineering", value), 1);
  EXPECT_EQ(value.str(), "1, 2");
  CStrList exceptions;
  ASSERT_EQ(data.GetExceptionEntries(exceptions), 1);
  EXPECT_EQ(exceptions.Texts(), (std::vector<std::string>{"Item 1", "Item 2"}));
  CplStrListPair accounts;
  std::size_t total = 0;
  // The same list is reused for each key, so the total only comes out right when a call replaces
  // what the one before it left there.
  for (const char* key : {"CsEquipmentContractor", "CsPipingContractor", "CsCivilContractor", "CsSteelContractor",
                          "CsInstrumentationContractor", "CsElectricalContractor", "CsInsulationContractor",
                          "CsPaintContractor"}) {
    ASSERT_EQ(data.GetPurchSubCategoryDisplayListPair(key, accounts), 1) << key;
    total += accounts.GetLength();
  }
  // The other accounts have no contract key, so the loop cannot reach them: 30 - 3 = 27.
  EXPECT_EQ(total, 27U) << "every account but the three other accounts";
  // Equipment is fetched again because the loop ended on paint.
  ASSERT_EQ(data.GetPurchSubCategoryDisplayListPair("CsEquipmentContractor", accounts), 1);
  ASSERT_EQ(accounts.GetValue("Compressors (110)", value), 1);
  EXPECT_EQ(value.str(), "3") << "the purchase exception";
}

}  // namespace
