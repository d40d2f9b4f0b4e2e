// The card positions the shipped templates give the fields that the card
// writers and readers treat specially, in both unit systems: the title
// cards, the default area's cards, the component models of each category
// rule with their "Q" and category cards, the air cooler's fin card, the
// pipe alternatives, the unit-type cards, and a first card for every
// configuration class that writes cards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "platform/base/template_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/testing/home_test.h"

namespace {

class CardTemplatesDataTest : public pl::project::testing::InstalledHomeTest {
 protected:
  static std::string Attribute(CplTemplateObject& card_template, const std::string& slot, const char* attribute) {
    CplString text;
    return card_template.GetSlotAttribute(slot.c_str(), attribute, text) == 1 ? text.str() : "<none>";
  }
  static long Number(CplTemplateObject& card_template, const std::string& slot, const char* attribute) {
    return std::strtol(Attribute(card_template, slot, attribute).c_str(), nullptr, 10);
  }
};

// Walks one table of expected positions once per unit system and builds a fresh template object
// for each row, so no row depends on another.
TEST_F(CardTemplatesDataTest, FieldsStandWhereTheDecksPutThem) {
  struct Field {
    const char* template_name;
    const char* slot;
    int card;
    int first;
    // -1 leaves the length open: the "Data Length" check runs only for values above 0.
    int length;
  };
  // The first row puts "Project Title" at column 7 with 60 characters, so it fills columns 7 to 66
  // (7 + 60 - 1) and ends before "Specs Format" at 70. B-3 and B-4 hold CpCustomPipeSpec at
  // opposite places, column 6 in one and 9 in the other.
  const Field fields[] = {
      {"T Cards", "Project Title", 1, 7, 60},       {"T Cards", "Specs Format", 1, 70, 3},
      {"T Cards", "GpBuildNumber", 1, 81, 6},       {"T Cards", "Country Base", 2, 7, 2},
      {"T Cards", "units of measure", 2, 75, 6},    {"Area Title Info", "ArAreaSubAreaTitle", 1, 10, 32},
      {"Area Specs", "ArGradeLabel", 1, 11, 5},     {"Area Specs", "ArSoilGrade", 1, 17, 2},
      {"Area Specs", "ArFoundationGrade", 1, 22, 2}, {"Area Modules", "ArGradeLabel", 1, 11, 5},
      {"DHE AIR COOLER", "CpFinType", 5, 11, 4},    {"DHE AIR COOLER", "CpFinMaterial", 5, 16, 4},
      {"DHE AIR COOLER", "CpFinPitch", 5, 21, 6},   {"B-3", "CpCustomPipeSpec", 1, 6, -1},
      {"B-3", "CpGeneralPipeMaterial", 1, 9, -1},   {"B-4", "CpPipeMaterial", 1, 6, -1},
      {"B-4", "CpCustomPipeSpec", 1, 9, -1},        {"SD  PAVING", "CpItemType", 1, 33, 10},
  };
  // The failure texts label 1 as ip and 0 as met. Both share the table, so a position that differs
  // between the unit systems fails in one of them.
  for (const int ip : {1, 0}) {
    for (const Field& field : fields) {
      CplTemplateObject card_template(8000, field.template_name, ip, 0);
      const std::string where = std::string(field.template_name) + " / " + field.slot + (ip != 0 ? " (ip)" : " (met)");
      // A template that does not load ends the test here, since lookups on it would only add
      // misleading failures. The EXPECT checks after it let the remaining rows run.
      ASSERT_EQ(card_template.IsValid(), 1) << where;
      EXPECT_EQ(Number(card_template, field.slot, "Card Number"), field.card) << where;
      EXPECT_EQ(Number(card_template, field.slot, "Card Pos"), field.first) << where;
      if (field.length > 0) {
        EXPECT_EQ(Number(card_template, field.slot, "Data Length"), field.length) << where;
      }
    }
  }
}

// Collects the card numbers that each template's slots occupy and looks up the required ones in
// that set, once per unit system.
TEST_F(CardTemplatesDataTest, EveryCardWritingTemplateHasItsFirstCard) {
  // Components fill their "Q" card (0) and their category card (1); every
  // other template its card 1.
  const char* components[] = {"DCP CENTRIF", "SD  PAVING", "BLDG", "BPIPPIPE", "PCCP", "C", "DHE AIR COOLER"};
  const char* others[] = {
      "T Cards", "Pipeline Area", "General Wage Rates", "Craft Wage Rates", "Equipment Specs", "Pipe Specs",
      "Piping Material Specs", "Civil Specs", "Steel Specs", "Instrument Specs", "Electrical Specs",
      "Inslulation Specs", "Paint Specs", "Material Index", "Manhour Index", "Location Index", "Equipment Rental",
      "Indirects", "Special Units", "Length and Area", "Volume", "Mass and Unit Mass", "Pressure",
      "Velocity and Flow Rate", "Electrical", "Power", "Viscosity", "Project Remarks", "Process Control Center",
      "Process Control PLC Center", "Process Control Special Center", "Process Control Operator Center",
      "Power Distribution Transmission Line", "Power Distribution Main Substation",
      "Power Distribution Unit Substation", "Crew Mixtures", "Craft Names", "Contract Description",
      "Contract Engineering Scope", "Contract Scope Exceptions", "Contract Procurement Scope",
      "Contract Erection Scope", "Schedule Adjustments", "Schedule Equipment Classes", "Schedule Equipment Items",
      "Schedule Barchart Items", "Engineering Workforce Phase", "Engineering Workforce Discipline", "Drawing Types",
      "Drawing Count", "Escalation Specs", "Panel Board", "Area Title Info", "Area Equipment", "Area Piping",
      "Area Civil", "Area Steel", "Area Instrument", "Area Electrical", "Area Insulation", "Area Paint", "Area Specs",
      "Area Modules", "Schedule Title", "Engineering Descriptions", "Construction Descriptions",
      "Duration Craft Adjustments", "Duration By Crew Size", "Engineering Duration", "Construction Duration",
      "Engineering Logic", "Construction Logic", "Engineering Activity", "Construction Activity", "PID Info",
      "B-12", "External Streams", "B-1", "B-2", "B-3", "B-4", "B-5", "B-6", "B-7", "B-8", "B-9", "B-10", "B-11",
      "B-13"};
  // Card numbers on which at least one slot is placed. As this is a set, several slots on one card
  // count once, and count() gives 0 or 1.
  const auto cards_of = [](CplTemplateObject& card_template) {
    std::set<long> cards;
    CStrList slots;
    // A return of 0 yields an empty set, so the count checks below fail instead of passing
    // unnoticed.
    if (card_template.GetSlots(slots, 0, 0) == 0) return cards;
    for (const std::string& slot : slots.Texts()) {
      // Slots without a "Card Pos" must be left out: if one also had no "Card Number", Number
      // would give 0 and the slot would pass for a "Q" card.
      if (Attribute(card_template, slot, "Card Pos") != "<none>") cards.insert(Number(card_template, slot, "Card Number"));
    }
    return cards;
  };
  for (const int ip : {1, 0}) {
    for (const char* name : components) {
      CplTemplateObject card_template(8000, name, ip, 0);
      ASSERT_EQ(card_template.IsValid(), 1) << name;
      const std::set<long> cards = cards_of(card_template);
      EXPECT_EQ(cards.count(0), 1u) << name << " fills no Q card";
      EXPECT_EQ(cards.count(1), 1u) << name << " fills no category card";
    }
    for (const char* name : others) {
      CplTemplateObject card_template(8000, name, ip, 0);
      ASSERT_EQ(card_template.IsValid(), 1) << name;
      // Only the presence of card 1 matters here; other numbers in the set, 0 included, are
      // ignored.
      EXPECT_EQ(cards_of(card_template).count(1), 1u) << name << (ip != 0 ? " (ip)" : " (met)");
    }
  }
}

// Looks up both slots of each pair in the list that GetSlots fills and compares their indexes, in
// both unit systems.
TEST_F(CardTemplatesDataTest, ThePipeSpecComesBeforeItsAlternativeInSlotOrder) {
  // The reader of a pipe card reads the column-9 field only after the
  // column-6 field of the same card has been tried.
  const std::pair<const char*, std::pair<const char*, const char*>> pipes[] = {
      {"B-3", {"CpCustomPipeSpec", "CpGeneralPipeMaterial"}}, {"B-4", {"CpPipeMaterial", "CpCustomPipeSpec"}}};
  for (const int ip : {1, 0}) {
    for (const auto& [name, pair] : pipes) {
      CplTemplateObject card_template(8000, name, ip, 0);
      CStrList slots;
      ASSERT_EQ(card_template.GetSlots(slots, 0, 0), 1) << name;
      // The order check alone would also hold for a negative first index, so the next line demands
      // at least 0. Together they put the second slot in the list as well, after the first.
      EXPECT_LT(slots.GetIndex(pair.first), slots.GetIndex(pair.second)) << name;
      EXPECT_GE(slots.GetIndex(pair.first), 0) << name;
    }
  }
}

// The unit templates are scanned slot by slot, while the streams template needs a single lookup of
// its header slot.
TEST_F(CardTemplatesDataTest, UnitCardsNameTheirUnitTypeAndExternalStreamsItsDefaultText) {
  for (const int ip : {1, 0}) {
    for (const char* name : {"Length and Area", "Volume", "Mass and Unit Mass", "Pressure", "Velocity and Flow Rate",
                             "Electrical", "Power", "Viscosity"}) {
      CplTemplateObject card_template(8000, name, ip, 0);
      CStrList slots;
      ASSERT_EQ(card_template.GetSlots(slots, 0, 0), 1) << name;
      int unit_names = 0;
      for (const std::string& slot : slots.Texts()) {
        // Slots with no place on a card are passed over, so they may lack a "Unit Type ID" without
        // failing the test.
        if (Attribute(card_template, slot, "Card Pos") == "<none>") continue;
        EXPECT_NE(Attribute(card_template, slot, "Unit Type ID"), "<none>") << name << " / " << slot;
        // Counts slots that start at column 7 on whichever card they stand; one per template is
        // enough.
        if (Number(card_template, slot, "Card Pos") == 7) ++unit_names;
      }
      EXPECT_GE(unit_names, 1) << name << " has no unit name at column 7";
    }
    CplTemplateObject streams(8000, "External Streams", ip, 0);
    EXPECT_EQ(Attribute(streams, "XsStreamsHeader", "Def Text"), "EXTERNAL STREAMS");
  }
}

}  // namespace
