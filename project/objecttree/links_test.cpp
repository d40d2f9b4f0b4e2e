/*
 * Checks which links an object accepts and what a written link leaves behind. The table test needs
 * no files: its holder replaces the writer with a counter, so a refusal made before writing can be
 * told from a write. The other tests run on the fixture's sample project and read slots and links
 * back after each step. Their steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "project/config/project_config.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::objecttree::testing {
namespace {

// An object of any class that records the links it is asked to write.
class LinkHolder : public CplObject {
 public:
  // `valid` lets a test build an object that SetLink should turn down for its state and not for
  // its class.
  explicit LinkHolder(unsigned long class_id, int valid = 1) : CplObject(0, "holder", class_id, 0) {
    SetValid(valid);
  }
  int Create() override { return 0; }
  int Exists() override { return 0; }
  int Delete() override { return 0; }
  int written = 0;

 protected:
  // No relation or link file is named, so the counter is the trace a link leaves here.
  int GetRF(char*) override { return 0; }
  int GetLF(char*) override { return 0; }

 private:
  // Stands in for the writer. It answers 1, so a 1 from SetLink together with a raised count shows
  // that the class check let the pair through.
  int sL(unsigned long, CplObject&, int, int, int) override {
    ++written;
    return 1;
  }
};

// Tries ten types with ten linked classes and ten holder classes, 1000 combinations, of which the
// 27 listed may pass. Class 1705 is in no listed pair, so it covers a class that takes no links at
// all.
TEST(LinkTableTest, OnlyTheTablesClassPairsReachTheWriter) {
  constexpr unsigned long kControl = 2252, kPower = 2253, kPowerUnit = 2277, kPanel = 2286;
  constexpr unsigned long kEngineering = 2370, kConstruction = 2371, kContract = 2372, kConset = 2373;
  const unsigned long classes[] = {155, kControl, kPower, kPowerUnit, kPanel, kEngineering, kConstruction,
                                   kContract, kConset, 1705};
  // (type, linked object, holder).
  const std::set<std::tuple<unsigned long, unsigned long, unsigned long>> allowed = {
      {2000100, kConset, kControl},     {2000100, kConset, kPower},         {2000100, kConset, kPowerUnit},
      {2000100, kConset, 155},          {2000200, 155, kControl},           {2000200, 155, kPowerUnit},
      {2000200, 155, kConset},          {2000200, 155, kPanel},             {2000300, kPower, 155},
      {2000300, kPower, kConset},       {2000300, kPower, kControl},        {2000300, kPower, kPanel},
      {2000300, kPowerUnit, 155},       {2000300, kPowerUnit, kConset},     {2000300, kPowerUnit, kControl},
      {2000300, kPowerUnit, kPanel},    {2000400, kControl, 155},           {2000400, kControl, kConset},
      {2000400, kControl, kPowerUnit},  {2000500, kContract, kEngineering}, {2000500, kContract, kConstruction},
      {2000600, kEngineering, kContract}, {2000700, kConstruction, kContract}, {2000800, kPanel, 155},
      {2000800, kPanel, kPower},        {2000800, kPanel, kPowerUnit},      {2000800, kPanel, kControl},
  };
  // Runs one step past the listed types at both ends: 2000000 and 2000900 have no pairs and must
  // be refused throughout.
  for (unsigned long type = 2000000; type <= 2000900; type += 100) {
    for (const unsigned long other_class : classes) {
      for (const unsigned long holder_class : classes) {
        // New objects for each combination, so `written` starts at 0 and can be compared with
        // exactly 0 or 1.
        LinkHolder holder(holder_class);
        LinkHolder other(other_class);
        // The linked class comes before the holder's. Direction counts: (2000100, 2373, 155) is
        // listed, while the same type with 155 linked to a 2373 holder is not.
        const bool expected = allowed.count({type, other_class, holder_class}) != 0;
        EXPECT_EQ(holder.SetLink(type, other, 0, 0, 0), expected ? 1 : 0)
            << type << " from " << holder_class << " to " << other_class;
        EXPECT_EQ(holder.written, expected ? 1 : 0);
      }
    }
  }
  LinkHolder area(155);
  // This type and class pair is in the table, so only the object's invalid state can cause the
  // refusal.
  LinkHolder invalid_conset(kConset, 0);
  EXPECT_EQ(area.SetLink(2000100, invalid_conset, 0, 0, 0), 0) << "an object that is not valid";
  EXPECT_EQ(area.written, 0);
}

using AreaLinkTest = ObjectTreeTest;

// Follows one link through its life: written, refused as a repeat, rewritten, listed and deleted.
TEST_F(AreaLinkTest, AreaLinksToAContractorSetAndMirrorsItsNumber) {
  Put("STD", "Contractor Sets", {{"1", ""}, {"2", ""}});
  CplProjectConfigItem conset(0, 2373, File("STD").c_str(), "Contractor Sets", "1", "P1", "BaseCase", 0, nullptr);
  ASSERT_EQ(conset.IsValid(), 1);
  CplProjectObject area("Area 1", 155, *project_, 0);

  EXPECT_EQ(area.SetLink(2000100, conset, 0, 0, 0), 1);
  EXPECT_EQ(Slot("proj", kSampleArea, "CsContractorSetNumber"), "1");
  EXPECT_EQ(area.SetLink(2000100, conset, 0, 0, 0), 0) << "linked already";
  // The mirrored slot is changed by hand first. Otherwise the "1" left by the first link would
  // pass the check below even if the rewrite did not mirror anything.
  ASSERT_EQ(area.SetValue("CsContractorSetNumber", "9", 0), 1);
  EXPECT_EQ(area.SetLink(2000100, conset, 1, 0, 0), 1) << "rewritten";
  EXPECT_EQ(Slot("proj", kSampleArea, "CsContractorSetNumber"), "1") << "and mirrored again";

  std::unique_ptr<TList<CplObjectInfoNode>> links(area.GetLinks(2000100, 0));
  ASSERT_TRUE(links);
  ASSERT_EQ(links->GetLength(), 1u);
  // A linked configuration item is reported in two parts: the list object's name, and its entry as
  // the slot name.
  EXPECT_STREQ(links->ItemAt(0)->ObjectName(), "Contractor Sets");
  EXPECT_STREQ(links->ItemAt(0)->SlotName(), "1");
  EXPECT_EQ(links->ItemAt(0)->ClassId(), 2373u);
  EXPECT_EQ(links->ItemAt(0)->Relation(), 2000100u);
  // The call without arguments must find the same single link, which also shows that the rewrite
  // did not add a second one.
  links.reset(area.GetLinks());
  ASSERT_TRUE(links);
  EXPECT_EQ(links->GetLength(), 1u);
  EXPECT_EQ(area.GetLinks(2000100, 1705), nullptr) << "not a link class";

  EXPECT_EQ(area.DeleteLink(2000100, "Contractor Sets", 2373, nullptr, 0), 0) << "an item class needs its entry";
  // Given the item itself, the deletion has the entry that the call by name lacked.
  EXPECT_EQ(area.DeleteLink(2000100, conset, 0), 1);
  links.reset(area.GetLinks(2000100, 0));
  // Either a null list or an empty one counts as no links left.
  EXPECT_TRUE(!links || links->GetLength() == 0);

  // A component as holder is refused with real objects too, in agreement with the table test.
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  EXPECT_EQ(pump.SetLink(2000100, conset, 0, 0, 0), 0);
}

// Two slots first get values that differ from their defaults, "12" against "-" and "NONE" against
// "PILE", so the loop can tell overwriting from filling in empty slots.
TEST_F(AreaLinkTest, DefaultAreaSlotsOverwriteEarlierValues) {
  CplProjectObject area("East", 155, *project_, 1);
  ASSERT_EQ(area.SetValue("ArUtilityStations", "12", 0), 1);
  ASSERT_EQ(area.SetValue("ArPileDesignRequirement", "NONE", 0), 1);
  EXPECT_EQ(area.SetDefaultAreaSlots(), 1);
  const std::pair<const char*, const char*> defaults[] = {
      {"ArUtilityLengthParameter", "0"},        {"ArUtilityStations", "-"},
      {"ArPipeRackLength", "0"},                {"ArPrimaryControlCenterReference", "1"},
      {"ArUnitSubstationIdentifier", "1"},      {"ArUnitSubstationSubordinateNumber", "0"},
      {"ArPileDesignRequirement", "PILE"},
  };
  for (const auto& [slot, value] : defaults) EXPECT_EQ(Slot("proj", area.ObjectName(), slot), value) << slot;
  EXPECT_EQ(area.SetDefaultAreaLinks(), 1) << "the sample's standard basis has contractor set 1";
}

}  // namespace
}  // namespace pl::objecttree::testing
