/*
 * Checks how the numbers an area stores are turned into standard-basis items, and how links
 * between those items and the area are made and removed. The fixture writes small item sets into
 * the scenario's "STD" file; the Find functions of CplOVRLib then look entries up by number, and
 * SetLinkFromRawInfo and DeleteLinkFromRawInfo work from the area's slots. Links are read from the
 * item's side, through LinkedAreas. SetNumbers and NamedItems must agree, since one stores the
 * numbers and the other fetches the items they name. Found items belong to the caller, hence the
 * Item pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/settings/registry.h"
#include "project/config/project_config.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::objecttree::testing {
namespace {

using Item = std::unique_ptr<CplProjectConfigItem>;
using Values = std::vector<std::pair<const char*, const char*>>;

// One entry of a set: the name goes into the list of entries, the values into the entry's own
// slot.
struct EntrySpec {
  const char* name;
  Values values;
};

constexpr const char* kPowerUnits = "Power Unit Info";
// FindPCItem covers these three sets. When no number matches, it gives the first entry of the
// first set that has any, in the order process centres, PLC centres, special centres.
constexpr const char* kCentres = "Process Centers Info";
constexpr const char* kPlcCentres = "Process PLC Centers Info";
constexpr const char* kSpecialCentres = "Process Special Centers Info";
constexpr const char* kPanelboards = "Panel Board Info";
constexpr const char* kContractorSets = "Conset Info";

class AreaRawLinksTest : public ObjectTreeTest {
 protected:
  // An item set in the scenario's standard basis: the entries slot lists the
  // entries, each entry's values are the facets of its own slot.
  void MakeSet(const char* object, const std::vector<EntrySpec>& entries) {
    const std::string basis = File("STD");
    CplGenericSlot listed(0, basis.c_str(), object, "__$$__CFG_ENTRIES_SLOTS_", 1);
    // Entry slots are numbered from 1, so the second entry of a list is "__$$__CFG_ENTRY_2".
    // Calling MakeSet again for the same object writes over the entries from 1 on.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string slot = "__$$__CFG_ENTRY_" + std::to_string(i + 1);
      // A failed assertion returns from MakeSet only; the calling test carries on.
      ASSERT_EQ(listed.SetValue(slot.c_str(), entries[i].name, 0), 1);
      CplGenericSlot entry(0, basis.c_str(), object, slot.c_str(), 1);
      ASSERT_EQ(entry.IsValid(), 1);
      for (const auto& [name, value] : entries[i].values) ASSERT_EQ(entry.SetValue(name, value, 0), 1) << name;
    }
  }

  void MakeStandardBasis() {
    // Unit C deliberately has no subordinate number, for the lookup that must not match it. The
    // three centre sets use different numbers, so a match shows which set it came from.
    MakeSet(kPowerUnits, {{"Unit A", {{"PdId", "2"}, {"PdSubordinateId", "0"}}},
                          {"Unit B", {{"PdId", "3"}, {"PdSubordinateId", "1"}}},
                          {"Unit C", {{"PdId", "4"}}}});
    MakeSet(kCentres, {{"Centre", {{"PcId", "5"}}}});
    MakeSet(kPlcCentres, {{"PLC", {{"PcId", "7"}}}});
    MakeSet(kSpecialCentres, {{"Special", {{"PcId", "9"}}}});
    MakeSet(kPanelboards, {{"Board", {{"PbPanelboardReferenceNumber", "6"}}}});
    // Contractor sets are named by the number itself and have no list of entries, so MakeSet does
    // not fit them.
    Put("STD", kContractorSets, {{"2", ""}});
  }

  // "object slot" of a found item; "<none>" for null.
  static std::string Named(const Item& item) {
    if (!item) return "<none>";
    return std::string(item->ObjectName()) + " " + (item->SlotName() ? item->SlotName() : "");
  }

  // The areas an item links to with type 2000200.
  static std::vector<std::string> LinkedAreas(CplProjectConfigItem& item) {
    // A missing list counts as no links, so an empty result covers both cases.
    std::vector<std::string> names;
    const std::unique_ptr<TList<CplObjectInfoNode>> links(item.GetLinks(2000200, 155));
    for (unsigned long i = 0; links && i < links->GetLength(); ++i) names.push_back(links->ItemAt(i)->ObjectName());
    return names;
  }

  // There is no Find function for these: the item is constructed directly and is never null, so
  // callers that need it to exist must check IsValid.
  Item ContractorSet(const char* number) {
    return std::make_unique<CplProjectConfigItem>(0, 2373, nullptr, nullptr, number, "P1", "BaseCase", 0, nullptr);
  }

  // The four items that the area's numbers below name.
  std::vector<Item> NamedItems() {
    // Each call builds the items anew, so links are read through fresh objects and not through
    // ones made before a change.
    std::vector<Item> items;
    items.push_back(ContractorSet("2"));
    items.emplace_back(CplOVRLib::FindPDItem(3, 1, 0, nullptr, "P1", "BaseCase"));
    items.emplace_back(CplOVRLib::FindPCItem(7, 0, nullptr, "P1", "BaseCase"));
    items.emplace_back(CplOVRLib::FindPBItem(6, 0, nullptr, "P1", "BaseCase"));
    return items;
  }

  // The numbers avoid the fallbacks: 3/1 is the second power unit and 7 a PLC centre, while an
  // unmatched number would give Unit A or the process centre. A link made through a fallback would
  // therefore show up on the wrong item.
  static void SetNumbers(CplProjectObject& area) {
    const Values numbers = {{"CsContractorSetNumber", "2"},           {"ArUnitSubstationIdentifier", "3"},
                            {"ArUnitSubstationSubordinateNumber", "1"}, {"ArPrimaryControlCenterReference", "7"},
                            {"ArLightPanelboardRefNumber", "6"}};
    for (const auto& [slot, value] : numbers) ASSERT_EQ(area.SetValue(slot, value, 0), 1) << slot;
  }
};

TEST_F(AreaRawLinksTest, ItemsAreFoundByTheirNumbers) {
  MakeStandardBasis();
  struct Case {
    const char* what;
    CplProjectConfigItem* found;
    std::string expected;
  };
  const std::string unit = std::string(kPowerUnits) + " __$$__CFG_ENTRY_";
  // A power unit matches only on both numbers: 4 with -1 misses Unit C, which stores no
  // subordinate number, and falls back to the first unit. Identifier 0 still falls back when the
  // subordinate is 0, but 0 with -1 finds nothing. Centre 0 finds nothing either, and panelboards
  // have no fallback, so 5 gives none.
  const Case cases[] = {
      {"substation 3/1", CplOVRLib::FindPDItem(3, 1, 0, nullptr, "P1", "BaseCase"), unit + "2"},
      {"unknown substation: the first", CplOVRLib::FindPDItem(8, 0, 0, nullptr, "P1", "BaseCase"), unit + "1"},
      {"no subordinate stored: no match", CplOVRLib::FindPDItem(4, -1, 0, nullptr, "P1", "BaseCase"), unit + "1"},
      {"identifier 0, subordinate 0", CplOVRLib::FindPDItem(0, 0, 0, nullptr, "P1", "BaseCase"), unit + "1"},
      {"no numbers at all", CplOVRLib::FindPDItem(0, -1, 0, nullptr, "P1", "BaseCase"), "<none>"},
      {"PLC centre", CplOVRLib::FindPCItem(7, 0, nullptr, "P1", "BaseCase"),
       std::string(kPlcCentres) + " __$$__CFG_ENTRY_1"},
      {"special centre", CplOVRLib::FindPCItem(9, 0, nullptr, "P1", "BaseCase"),
       std::string(kSpecialCentres) + " __$$__CFG_ENTRY_1"},
      {"unknown centre: the first", CplOVRLib::FindPCItem(42, 0, nullptr, "P1", "BaseCase"),
       std::string(kCentres) + " __$$__CFG_ENTRY_1"},
      {"centre 0", CplOVRLib::FindPCItem(0, 0, nullptr, "P1", "BaseCase"), "<none>"},
      {"panelboard", CplOVRLib::FindPBItem(6, 0, "ANY", "P1", "BaseCase"),
       std::string(kPanelboards) + " __$$__CFG_ENTRY_1"},
      {"unknown panelboard: none", CplOVRLib::FindPBItem(5, 0, nullptr, "P1", "BaseCase"), "<none>"},
  };
  for (const Case& c : cases) {
    // The table holds raw pointers from the lookups; each is owned, and freed, from here on.
    const Item found(c.found);
    EXPECT_EQ(Named(found), c.expected) << c.what;
    if (found) {
      EXPECT_EQ(found->IsValid(), 1) << c.what;
    }
  }
  const Item unit_b(CplOVRLib::FindPDItem(3, 1, 0, nullptr, "P1", "BaseCase"));
  char text[512] = {};
  ASSERT_EQ(unit_b->GetValue("PdId", text), 1);
  EXPECT_STREQ(text, "3") << "an entry's values are the facets of its slot";
}

TEST_F(AreaRawLinksTest, FallbacksFollowTheSetsThatHaveEntries) {
  EXPECT_EQ(Named(Item(CplOVRLib::FindPDItem(1, 0, 0, nullptr, "P1", "BaseCase"))), "<none>") << "no set";
  EXPECT_EQ(Named(Item(CplOVRLib::FindPCItem(1, 0, nullptr, "P1", "BaseCase"))), "<none>") << "no set";
  // The sets are added from last to first, so each step shows the earlier set taking over: number
  // 1 gives the special centre while it stands alone, then the PLC centre.
  MakeSet(kSpecialCentres, {{"Special", {{"PcId", "9"}}}});
  EXPECT_EQ(Named(Item(CplOVRLib::FindPCItem(1, 0, nullptr, "P1", "BaseCase"))),
            std::string(kSpecialCentres) + " __$$__CFG_ENTRY_1")
      << "the last set's first entry";
  MakeSet(kPlcCentres, {{"PLC", {{"PcId", "7"}}}});
  EXPECT_EQ(Named(Item(CplOVRLib::FindPCItem(1, 0, nullptr, "P1", "BaseCase"))),
            std::string(kPlcCentres) + " __$$__CFG_ENTRY_1")
      << "the PLC centres stand in for missing process centres";

  // 1/0 does not match the stored 2/0, so only the fallback could find this unit, and that is what
  // the product setting turns off.
  MakeSet(kPowerUnits, {{"Unit A", {{"PdId", "2"}, {"PdSubordinateId", "0"}}}});
  char product[129] = {};
  ASSERT_EQ(PlRegGetProductName(product, sizeof product), 1);
  // The product name is changed outside the fixture's objects, so it is saved before and put back
  // below. The check in between is an EXPECT because a failed ASSERT would return before the name
  // is restored.
  ASSERT_EQ(PlRegInitializeProduct("tradix", 0), 1);
  EXPECT_EQ(Named(Item(CplOVRLib::FindPDItem(1, 0, 0, nullptr, "P1", "BaseCase"))), "<none>")
      << "no first substation under Tradix";
  ASSERT_EQ(PlRegInitializeProduct(product, 0), 1);
}

TEST_F(AreaRawLinksTest, StoredNumbersLinkAndUnlinkAnArea) {
  MakeStandardBasis();
  CplProjectObject area("Area 1", 155, *project_, 0);
  SetNumbers(area);
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  // A wrong link type, a null area and an object of another class give 0. Type 2000100 gives 1 yet
  // makes no link, which the loop after these calls confirms.
  EXPECT_EQ(CplOVRLib::SetLinkFromRawInfo(0, &area, nullptr, "P1", "BaseCase"), 0);
  EXPECT_EQ(CplOVRLib::SetLinkFromRawInfo(2000200, nullptr, nullptr, "P1", "BaseCase"), 0);
  EXPECT_EQ(CplOVRLib::SetLinkFromRawInfo(2000200, &pump, nullptr, "P1", "BaseCase"), 0) << "not an area";
  EXPECT_EQ(CplOVRLib::SetLinkFromRawInfo(2000100, &area, nullptr, "P1", "BaseCase"), 1) << "nothing to do";
  for (const Item& item : NamedItems()) EXPECT_TRUE(LinkedAreas(*item).empty());

  EXPECT_EQ(CplOVRLib::SetLinkFromRawInfo(2000200, &area, nullptr, "P1", "BaseCase"), 1);
  for (const Item& item : NamedItems()) {
    ASSERT_TRUE(item && item->IsValid());
    EXPECT_EQ(LinkedAreas(*item), std::vector<std::string>{kSampleArea}) << Named(item);
  }
  // Unit A lies in the same object as the linked Unit B and differs only by its slot, so links
  // must be kept per entry.
  const Item other_unit(CplOVRLib::FindPDItem(2, 0, 0, nullptr, "P1", "BaseCase"));
  EXPECT_TRUE(LinkedAreas(*other_unit).empty()) << "entries of one set keep their links apart";

  EXPECT_EQ(CplOVRLib::DeleteLinkFromRawInfo(2000200, &area, nullptr, "P1", "BaseCase"), 1);
  for (const Item& item : NamedItems()) EXPECT_TRUE(LinkedAreas(*item).empty()) << Named(item);

  // Only set 2 was made, so 5 names nothing. The call still succeeds, and the area's slot is
  // changed to 1.
  ASSERT_EQ(area.SetValue("CsContractorSetNumber", "5", 0), 1);
  EXPECT_EQ(CplOVRLib::SetLinkFromRawInfo(2000200, &area, nullptr, "P1", "BaseCase"), 1);
  EXPECT_EQ(Slot("proj", kSampleArea, "CsContractorSetNumber"), "1") << "a number that names no set";
}

TEST_F(AreaRawLinksTest, DeletingAnAreaUnlinksEveryItemItsNumbersName) {
  MakeStandardBasis();
  // The contractor set is looked up in the current scenario.
  CplProjectPath::SetScenario("BaseCase");
  CplProjectObject area("South", 155, *project_, 1);
  SetNumbers(area);
  ASSERT_EQ(CplOVRLib::SetLinkFromRawInfo(2000200, &area, nullptr, "P1", "BaseCase"), 1);
  // Both areas store the same numbers and so share all four items; deleting "South" must remove
  // its own link from each and leave the other.
  CplProjectObject kept("Area 1", 155, *project_, 0);
  SetNumbers(kept);
  ASSERT_EQ(CplOVRLib::SetLinkFromRawInfo(2000200, &kept, nullptr, "P1", "BaseCase"), 1);
  ASSERT_EQ(area.Delete(), 1);
  for (const Item& item : NamedItems()) {
    EXPECT_EQ(LinkedAreas(*item), std::vector<std::string>{kSampleArea}) << Named(item) << " keeps the other area";
  }
}

TEST_F(AreaRawLinksTest, NewAreaIsLinkedToTheDefaultItems) {
  MakeStandardBasis();
  // The shared basis has neither contractor set 1 nor power unit 1/0, so both are added; the unit
  // overwrites entry 1, which was Unit A with 2/0.
  Put("STD", kContractorSets, {{"1", ""}});
  MakeSet(kPowerUnits, {{"Unit 1", {{"PdId", "1"}, {"PdSubordinateId", "0"}}}});
  CplProjectObject area("East", 155, *project_, 1);
  // The slots are filled first because the links follow from the numbers stored in them.
  ASSERT_EQ(area.SetDefaultAreaSlots(), 1);
  EXPECT_EQ(area.SetDefaultAreaLinks(), 1);
  // No centre has number 1, so the default centre is reached through the fallback: the process
  // centre numbered 5.
  const Item defaults[] = {ContractorSet("1"), Item(CplOVRLib::FindPDItem(1, 0, 0, nullptr, "P1", "BaseCase")),
                           Item(CplOVRLib::FindPCItem(1, 0, nullptr, "P1", "BaseCase"))};
  for (const Item& item : defaults) {
    ASSERT_TRUE(item && item->IsValid());
    EXPECT_EQ(LinkedAreas(*item), std::vector<std::string>{area.ObjectName()}) << Named(item);
  }
  EXPECT_EQ(Named(defaults[1]), std::string(kPowerUnits) + " __$$__CFG_ENTRY_1");
}

}  // namespace
}  // namespace pl::objecttree::testing
