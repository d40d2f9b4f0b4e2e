/*
 * These tests pin how configuration items record links and relations to each other, what a link
 * writes into the objects it ties, and which item set decks are rebuilt as a result. The fixture
 * makes entries and set groups in the STD file, and a test then sets, lists and deletes links
 * through the items and reads the stored slots back. Decks are checked by planting a stale text
 * first and seeing whether an operation replaced it. Entry numbers matter: the first entry a test
 * adds to a set is expected in slot 1, the second in slot 2, and many expected names spell that
 * out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/slot.h"
#include "platform/relations/relation_rows.h"
#include "platform/relations/store_access.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/config_naming.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::config {
namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// The slot of a set's deck: kEntriesSlot followed by kCardsSuffix from config_item_set.h, written
// out as one literal. It has to follow if either constant changes, or StaleDeck and Rebuilt would
// look at a slot that no commit touches.
constexpr const char* kSetCards = "__$$__CFG_ENTRIES_SLOTS___$$__CFG_CARDS_";
constexpr const char* kStale = "STALE DECK";

// The sample scenario's standard basis with the configuration items that
// links tie: entries of item sets, set groups, and the sample's area.
class ConfigLinkTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // The null object name makes the set take its class's default object, so two calls with one
  // class give two accessors over the same stored entries. A set that is not valid fails the test
  // but is still returned.
  std::unique_ptr<CplProjectConfigItemSet> Set(unsigned long set_class) {
    auto set = std::make_unique<CplProjectConfigItemSet>(0, set_class, File("STD").c_str(), nullptr, nullptr, "P1",
                                                         "BaseCase", 1, nullptr);
    EXPECT_EQ(set->IsValid(), 1) << set_class;
    return set;
  }

  // A new entry of the set with those values (the entry's class is the set's
  // entry class).
  std::unique_ptr<CplProjectConfigItem> Entry(unsigned long set_class, const char* name, const Values& values) {
    // The set is a temporary that ends with this function. AddEntry stores at once, so the entry
    // remains in the file, and a later call for the same class takes the next free number.
    const auto set = Set(set_class);
    EXPECT_EQ(set->AddEntry(name), 1) << name;
    std::unique_ptr<CplProjectConfigItem> entry(set->InstantiateEntry(name));
    EXPECT_TRUE(entry && entry->IsValid() == 1) << name;
    // AddEntry has already given the entry its class's default values, so these texts are written
    // over them or beside them.
    for (const auto& [slot, text] : values) EXPECT_EQ(entry->SetValue(slot, text, 0), 1) << slot;
    return entry;
  }

  // The set-group item of a class (2370 to 2373) for a group number. Opening
  // a set group never makes it, so its slot is made first.
  std::unique_ptr<CplProjectConfigItem> Group(unsigned long class_id, const char* number) {
    // The slot is made under the class's default object name because the item below is opened with
    // a null object name and must land on the same object. For class 2373 that object shows up in
    // the listings as "Conset Info".
    CplGenericSlot made(0, File("STD").c_str(), DefaultObjectName(class_id).c_str(), number, 1);
    EXPECT_EQ(made.IsValid(), 1) << class_id << " " << number;
    auto group = std::make_unique<CplProjectConfigItem>(0, class_id, File("STD").c_str(), nullptr, number, "P1",
                                                        "BaseCase", 1, nullptr);
    EXPECT_EQ(group->IsValid(), 1) << class_id << " " << number;
    return group;
  }

  // Unlike entries and groups, the area is not made here but belongs to the sample, so its slots
  // may hold values before a test writes any. Tests clear a slot or note its value first instead
  // of expecting "-".
  std::unique_ptr<CplProjectObject> Area() {
    auto area = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
    EXPECT_EQ(area->IsValid(), 1);
    return area;
  }

  // A value of an object as text; "-" when it has none.
  static std::string Value(CplObject& object, const char* slot) {
    // Both a failing GetValue and a value that cannot be given as text end in "-", so callers
    // cannot tell the two apart.
    CplSlot value;
    CplString text;
    if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "-";
    return text.str();
  }

  // Takes ownership of the list, so a getter's result can be passed straight in and must not be
  // used afterwards. A null list becomes the single name "<null>" while an empty list becomes an
  // empty vector. The tests rely on that difference, and a null list therefore counts as size one.
  static std::vector<std::string> Listed(TList<CplObjectInfoNode>* list) {
    const std::unique_ptr<TList<CplObjectInfoNode>> owned(list);
    std::vector<std::string> names;
    if (!owned) return {"<null>"};
    for (unsigned long i = 0; i < owned->GetLength(); ++i) {
      const CplObjectInfoNode& node = *owned->ItemAt(i);
      // The slot name may be null, and appending a null pointer to a string is undefined, so it is
      // replaced by empty text and the name then ends in the slash.
      names.push_back(std::string(node.ObjectName()) + "/" + (node.SlotName() != nullptr ? node.SlotName() : ""));
    }
    return names;
  }

  // A set's deck as it stood before a commit that must rebuild it.
  void StaleDeck(const char* set_object) { Put("STD", set_object, {{kSetCards, kStale}}); }
  // Tells only that the planted text is gone, not that the new deck is right. StaleDeck must have
  // run for the same object first, since any other content, even a missing slot, also counts as
  // rebuilt.
  bool Rebuilt(const char* set_object) { return Slot("STD", set_object, kSetCards) != kStale; }
};

// Both units are slots of the one object "Power Unit Info", so links kept by object name alone
// would run together. Each unit must list only its own contractor set and carry that set's number.
TEST_F(ConfigLinkTest, EntriesOfOneSetKeepTheirLinksApart) {
  const auto conset1 = Group(2373, "1");
  const auto conset2 = Group(2373, "2");
  const auto unit1 = Entry(2319, "Unit 1", {{"PdId", "12"}});
  const auto unit2 = Entry(2319, "Unit 2", {{"PdId", "13"}});

  EXPECT_EQ(unit1->SetLink(2000100, *conset1, 0, 0, 0), 1);
  EXPECT_EQ(unit2->SetLink(2000100, *conset2, 0, 0, 0), 1);

  EXPECT_EQ(Listed(unit1->GetLinks(2000100, 0)), std::vector<std::string>{"Conset Info/1"});
  EXPECT_EQ(Listed(unit2->GetLinks()), std::vector<std::string>{"Conset Info/2"});
  // The expected name is built from the set's object name, a space, the entry's slot, "##@@!!" and
  // the link type.
  EXPECT_TRUE(HasObject("STD", "Power Unit Info __$$__CFG_ENTRY_1##@@!!2000100"))
      << "kept under the set's object name and the entry's slot";
  EXPECT_EQ(Value(*unit1, "CsContractorSetNumber"), "1");
  EXPECT_EQ(Value(*unit2, "CsContractorSetNumber"), "2");
}

TEST_F(ConfigLinkTest, AnExistingLinkIsReplacedOnlyWhenAsked) {
  const auto conset = Group(2373, "1");
  const auto centre = Entry(2321, "Centre 1", {{"PcId", "5"}});
  ASSERT_EQ(centre->SetLink(2000100, *conset, 0, 0, 0), 1);
  // Taking the number away while the link stays makes a later write visible: the slot reads "1"
  // again only if SetLink wrote it.
  ASSERT_EQ(centre->DeleteAttribute("CsContractorSetNumber"), 1);

  EXPECT_EQ(centre->SetLink(2000100, *conset, 0, 0, 0), 0);
  EXPECT_EQ(Value(*centre, "CsContractorSetNumber"), "-") << "nothing written";
  EXPECT_EQ(Listed(centre->GetLinks(2000100, 0)), std::vector<std::string>{"Conset Info/1"});

  // The third argument asks for replacement. The listing below must still show one link, so
  // replacing does not add a second row.
  EXPECT_EQ(centre->SetLink(2000100, *conset, 1, 0, 0), 1);
  EXPECT_EQ(Value(*centre, "CsContractorSetNumber"), "1") << "the information is written again";
  EXPECT_EQ(Listed(centre->GetLinks(2000100, 0)), std::vector<std::string>{"Conset Info/1"});
}

TEST_F(ConfigLinkTest, LinksAreListedByTypeAndClass) {
  const auto centre = Entry(2321, "Centre 1", {});
  const auto line = Entry(2317, "Line 1", {{"PdId", "20"}});
  const auto unit = Entry(2319, "Unit 1", {{"PdId", "12"}});
  ASSERT_EQ(centre->SetLink(2000300, *line, 0, 0, 0), 1);
  ASSERT_EQ(centre->SetLink(2000300, *unit, 0, 0, 0), 1);

  // The filter takes the class of the linked entry, not of its set: the unit comes from set class
  // 2319 but is listed under 2277. The line, linked by the same type, drops out.
  EXPECT_EQ(Listed(centre->GetLinks(2000300, 2277)), std::vector<std::string>{"Power Unit Info/__$$__CFG_ENTRY_1"});
  EXPECT_EQ(Listed(centre->GetLinks(2000300, 0)).size(), 2u);
  EXPECT_EQ(Listed(centre->GetLinks(2000300, 9999)), std::vector<std::string>{"<null>"}) << "not a link class";
  EXPECT_EQ(Listed(centre->GetLinks(2000900, 0)), std::vector<std::string>{"<null>"}) << "not a link type";
  EXPECT_EQ(Listed(centre->GetLinks(2000100, 0)), std::vector<std::string>{"<null>"}) << "none of that type";
}

// What a link writes into the objects it ties, and what deleting it with its
// information removes again; the item sets whose decks read the value are
// rebuilt, the others left alone.
TEST_F(ConfigLinkTest, EachLinkTypeCarriesItsInformation) {
  const auto conset = Group(2373, "1");
  // These two values are what the unit's links pass on. In the table below "12" and "3" turn up
  // under Ar, Pc or Pb slot names, depending on whether the area, the centre or the panel is
  // written.
  const auto unit = Entry(2319, "Unit 1", {{"PdId", "12"}, {"PdSubordinateId", "3"}});
  const auto centre = Entry(2321, "Centre 1", {{"PcId", "5"}});
  const auto panel = Entry(2387, "Panel 1", {{"PbPanelboardReferenceNumber", "8"}});
  // The returned item is dropped at once, but the entry stays stored, so the contract scope set
  // has an entry when its deck is rebuilt.
  Entry(2303, "Scope 1", {});
  const auto area = Area();
  const std::map<unsigned long, const char*> set_objects = {{2303, "Contract Scope Engineering Info"},
                                                            {2319, "Power Unit Info"},
                                                            {2321, "Process Centers Info"},
                                                            {2387, "Panel Board Info"}};
  // The sets rebuilt by an operation.
  const auto rebuilt_sets = [&](const std::function<void()>& operation) {
    // Every set is made stale before each operation, so the result shows unexpected rebuilds as
    // well as expected ones. Comparing whole sets of classes makes a needless rebuild fail too.
    for (const auto& [set_class, object] : set_objects) StaleDeck(object);
    operation();
    std::set<unsigned long> rebuilt;
    for (const auto& [set_class, object] : set_objects) {
      if (Rebuilt(object)) rebuilt.insert(set_class);
    }
    return rebuilt;
  };

  // The holder is the item that records the link, while written is the object that receives the
  // values, and that can be either end. Centre to unit by 2000300 and unit to centre by 2000400
  // both write the centre. The pointers are borrowed from the items above, which must outlive the
  // table.
  const struct {
    CplProjectConfigItem* holder;
    unsigned long type;
    CplObject* target;
    CplObject* written;
    Values values;
    // The rebuilt sets cannot be derived from the written object and are listed case by case.
    // Centre to unit by 2000300 writes the centre, yet it rebuilds no deck when set and only that
    // of 2319 when deleted.
    std::set<unsigned long> rebuilt_on_set;
    std::set<unsigned long> rebuilt_on_delete;
  } cases[] = {
      {centre.get(), 2000100, conset.get(), centre.get(), {{"CsContractorSetNumber", "1"}}, {2321}, {2303}},
      {unit.get(), 2000100, conset.get(), unit.get(), {{"CsContractorSetNumber", "1"}}, {2319}, {2303}},
      {unit.get(),
       2000200,
       area.get(),
       area.get(),
       {{"ArUnitSubstationIdentifier", "12"}, {"ArUnitSubstationSubordinateNumber", "3"}},
       {},
       {}},
      {conset.get(), 2000200, area.get(), area.get(), {{"CsContractorSetNumber", "1"}}, {}, {}},
      {centre.get(), 2000200, area.get(), area.get(), {{"ArPrimaryControlCenterReference", "5"}}, {}, {}},
      {panel.get(), 2000200, area.get(), area.get(), {{"ArLightPanelboardRefNumber", "8"}}, {}, {}},
      {centre.get(),
       2000300,
       unit.get(),
       centre.get(),
       {{"PcUnitSubstationIdentifier", "12"}, {"PcUnitSubstationSubordinateNumber", "3"}},
       {},
       {2319}},
      {conset.get(), 2000300, unit.get(), unit.get(), {{"CsContractorSetNumber", "1"}}, {2319}, {2303}},
      {panel.get(),
       2000300,
       unit.get(),
       panel.get(),
       {{"PbUnitSubstationIdentifier", "12"}, {"PbUnitSubstationSubordinateNumber", "3"}},
       {2387},
       {2387}},
      {unit.get(),
       2000400,
       centre.get(),
       centre.get(),
       {{"PcUnitSubstationIdentifier", "12"}, {"PcUnitSubstationSubordinateNumber", "3"}},
       {2321},
       {2319}},
      {conset.get(), 2000400, centre.get(), centre.get(), {{"CsContractorSetNumber", "1"}}, {2321}, {2303, 2321}},
      {unit.get(),
       2000800,
       panel.get(),
       panel.get(),
       {{"PbUnitSubstationIdentifier", "12"}, {"PbUnitSubstationSubordinateNumber", "3"}},
       {2387},
       {2387}},
  };
  // The cases share the same few objects, so each must end with its link and values gone. The next
  // case then starts without leftovers, for several cases write the same slot of the same object.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.holder->ClassId() << " -" << c.type << "-> " << c.target->ClassId());
    // An earlier value, such as one the sample's area already has, would otherwise pass for the
    // link's own work.
    for (const auto& [slot, text] : c.values) c.written->DeleteAttribute(slot);
    // A failing ASSERT_EQ leaves only the lambda, not the test, so the remaining checks of the
    // case still run. The lambda returns nothing, as ASSERT_EQ requires.
    EXPECT_EQ(rebuilt_sets([&] { ASSERT_EQ(c.holder->SetLink(c.type, *c.target, 0, 1, 1), 1); }), c.rebuilt_on_set);
    for (const auto& [slot, text] : c.values) EXPECT_EQ(Value(*c.written, slot), text) << slot;
    // The last argument asks for the information to be removed along with the link, which the next
    // loop checks slot by slot.
    EXPECT_EQ(rebuilt_sets([&] { EXPECT_EQ(c.holder->DeleteLink(c.type, *c.target, 1), 1); }), c.rebuilt_on_delete);
    for (const auto& [slot, text] : c.values) EXPECT_EQ(Value(*c.written, slot), "-") << slot;
    EXPECT_EQ(Listed(c.holder->GetLinks(c.type, 0)), std::vector<std::string>{"<null>"}) << "the link is gone";
  }
}

// The last two arguments of SetLink allow commits. Here only the first of them is set, so the
// centre gets its value at once while the deck of its set stays as it was. Writing a value and
// rebuilding a deck are separate steps.
TEST_F(ConfigLinkTest, NothingIsCommittedWithoutTheFlags) {
  const auto unit = Entry(2319, "Unit 1", {{"PdId", "12"}});
  const auto centre = Entry(2321, "Centre 1", {});
  StaleDeck("Process Centers Info");
  EXPECT_EQ(unit->SetLink(2000400, *centre, 0, 1, 0), 1);
  EXPECT_EQ(Value(*centre, "PcUnitSubstationIdentifier"), "12");
  EXPECT_FALSE(Rebuilt("Process Centers Info")) << "commit there was not allowed";
}

// A subordinate number of two blanks counts as not filled. The centre therefore takes the
// identifier "12" but keeps its own "7" instead of having it blanked.
TEST_F(ConfigLinkTest, APowerLinkPassesOnlyAFilledSubordinateNumber) {
  const auto unit = Entry(2319, "Unit 1", {{"PdId", "12"}, {"PdSubordinateId", "  "}});
  const auto centre = Entry(2321, "Centre 1", {{"PcUnitSubstationSubordinateNumber", "7"}});

  EXPECT_EQ(centre->SetLink(2000300, *unit, 0, 1, 1), 1);
  EXPECT_EQ(Value(*centre, "PcUnitSubstationIdentifier"), "12");
  EXPECT_EQ(Value(*centre, "PcUnitSubstationSubordinateNumber"), "7") << "left untouched";
}

// The unit has no identifier to pass on, yet SetLink still answers 1 and records the link. The
// area is compared with its earlier value because the sample may already have filled that slot.
TEST_F(ConfigLinkTest, ALinkWithoutItsValueStaysButWritesNothing) {
  const auto unit = Entry(2319, "Unit 1", {});
  const auto area = Area();
  const std::string before = Value(*area, "ArUnitSubstationIdentifier");

  EXPECT_EQ(unit->SetLink(2000200, *area, 0, 1, 1), 1);
  EXPECT_EQ(Value(*area, "ArUnitSubstationIdentifier"), before);
  EXPECT_EQ(Listed(unit->GetLinks(2000200, 155)).size(), 1u);
}

TEST_F(ConfigLinkTest, DeletingAContractorSetLinkRemovesItsNumberAndRebuildsTheDecks) {
  const auto conset = Group(2373, "1");
  const auto centre = Entry(2321, "Centre 1", {{"PcId", "5"}});
  // The two ends are tied by two separate links, one held by each side, and both give the centre
  // the number "1". Deleting the first removes the number but leaves the centre's own link, which
  // is why that link is later set again with replacement to bring the number back.
  ASSERT_EQ(conset->SetLink(2000400, *centre, 0, 0, 0), 1);
  ASSERT_EQ(centre->SetLink(2000100, *conset, 0, 0, 0), 1);
  ASSERT_EQ(Value(*centre, "CsContractorSetNumber"), "1");

  // From the contractor set's side: the centre loses the number, and the
  // scope and process centre decks are rebuilt.
  Entry(2303, "Scope 1", {});
  StaleDeck("Contract Scope Engineering Info");
  StaleDeck("Process Centers Info");
  // Without a target, DeleteLink works on the holder's links of the given type, and the second
  // argument asks for the information to be removed too.
  EXPECT_EQ(conset->DeleteLink(2000400, 1), 1);
  EXPECT_EQ(Value(*centre, "CsContractorSetNumber"), "-");
  EXPECT_TRUE(Rebuilt("Contract Scope Engineering Info"));
  EXPECT_TRUE(Rebuilt("Process Centers Info"));

  // From the centre's side.
  ASSERT_EQ(centre->SetLink(2000100, *conset, 1, 0, 0), 1);
  StaleDeck("Contract Scope Engineering Info");
  EXPECT_EQ(centre->DeleteLink(2000100, 1), 1);
  EXPECT_EQ(Value(*centre, "CsContractorSetNumber"), "-");
  EXPECT_TRUE(Rebuilt("Contract Scope Engineering Info"));
  // The untyped listing gives an empty list here, not a null one: the item still has its file but
  // no links in it.
  EXPECT_EQ(Listed(centre->GetLinks()), std::vector<std::string>{});
}

TEST_F(ConfigLinkTest, DeletingWithoutInformationKeepsTheValues) {
  const auto conset = Group(2373, "1");
  const auto centre = Entry(2321, "Centre 1", {});
  ASSERT_EQ(centre->SetLink(2000100, *conset, 0, 0, 0), 1);

  // With 0 the link goes but the number it wrote stays in the centre. The second call answers 0
  // because no link of that type is left.
  EXPECT_EQ(centre->DeleteLink(2000100, 0), 1);
  EXPECT_EQ(Value(*centre, "CsContractorSetNumber"), "1");
  EXPECT_EQ(centre->DeleteLink(2000100, 0), 0) << "nothing left to delete";
}

TEST_F(ConfigLinkTest, AGeneralLinkCarriesNoInformation) {
  const auto conset = Group(2373, "1");
  const auto centre = Entry(2321, "Centre 1", {});
  EXPECT_EQ(centre->SetLink(2000000, *conset, 0, 0, 0), 0) << "no class pair is linked by the general type";
  // One recorded by hand, as older projects hold them.
  {
    // The block closes the write session before the centre reads the file again.
    const std::string std_file = File("STD");
    pl::facade::ObjectFileUse session(std_file, pl::facade::ObjectFileUse::Mode::kWrite);
    ASSERT_TRUE(session.ok());
    // The holder name must match the one the item uses for itself, its object name, a space and
    // its slot, or the row would not appear in the centre's listing.
    const pl::relations::Group group{std_file, "Process Centers Info __$$__CFG_ENTRY_1", "2000000"};
    const auto added = pl::relations::AddRelative(group, "2000000", {"STD", "Conset Info", 2373, "1"});
    ASSERT_TRUE(added.ok()) << added.status().message();
  }
  ASSERT_EQ(Listed(centre->GetLinks(2000000, 0)), std::vector<std::string>{"Conset Info/1"});

  // A 0 from DeleteLink does not prove that nothing was deleted: here the link is gone, as the
  // next line shows, and only the removal of information had nothing to do.
  EXPECT_EQ(centre->DeleteLink(2000000, 1), 0) << "deleted, but no information to remove";
  EXPECT_EQ(Listed(centre->GetLinks(2000000, 0)), std::vector<std::string>{"<null>"});
}

// A contract's workforce numbers live in its contract description entry,
// the one entry of set 2302 that the contract group names (the set's commit
// groups its entries by contractor number).
TEST_F(ConfigLinkTest, WorkforceLinksFillTheContractDescription) {
  const auto description = Entry(2302, "Contract A", {{"CsContractorNumber", "1"}});
  // The commit has to come after the description is added and before the links are set, since it
  // groups the entry under contractor number 1, where contract group 1 finds it.
  ASSERT_EQ(Set(2302)->Commit(), 1);
  const auto contract = Group(2372, "1");
  const auto construction = Group(2371, "3");
  const auto engineering = Group(2370, "4");

  StaleDeck("Contract Description Info");
  // The number comes from the workforce group at the other end, "3", and goes neither into the
  // contract nor into the workforce but into the description entry.
  EXPECT_EQ(contract->SetLink(2000700, *construction, 0, 0, 1), 1);
  EXPECT_EQ(Value(*description, "CsConstructionWorkforceNumber"), "3");
  EXPECT_TRUE(Rebuilt("Contract Description Info"));

  EXPECT_EQ(engineering->SetLink(2000500, *contract, 0, 0, 1), 1);
  EXPECT_EQ(Value(*description, "CsEngineeringWorkforceNumber"), "4");
  // The same workforce number "3" now also goes into a second slot, CwWorkforceNumber, because
  // this link runs from the workforce to the contract with another type.
  EXPECT_EQ(construction->SetLink(2000500, *contract, 0, 0, 0), 1);
  EXPECT_EQ(Value(*description, "CwWorkforceNumber"), "3");

  StaleDeck("Contract Description Info");
  EXPECT_EQ(contract->DeleteLink(2000700, *construction, 1), 1);
  EXPECT_EQ(Value(*description, "CsConstructionWorkforceNumber"), "-");
  EXPECT_TRUE(Rebuilt("Contract Description Info"));
  EXPECT_EQ(engineering->DeleteLink(2000500, *contract, 1), 1);
  EXPECT_EQ(Value(*description, "CsEngineeringWorkforceNumber"), "-");
}

// Two descriptions carry contractor number 1, so contract group 1 does not name a single entry.
// Neither one is written, though SetLink still answers 1.
TEST_F(ConfigLinkTest, AContractNamingTwoDescriptionsTakesNoWorkforce) {
  const auto first = Entry(2302, "Contract A", {{"CsContractorNumber", "1"}});
  const auto second = Entry(2302, "Contract B", {{"CsContractorNumber", "1"}});
  ASSERT_EQ(Set(2302)->Commit(), 1);
  const auto contract = Group(2372, "1");
  const auto construction = Group(2371, "3");

  EXPECT_EQ(contract->SetLink(2000700, *construction, 0, 1, 1), 1) << "the link itself is kept";
  EXPECT_EQ(Value(*first, "CsConstructionWorkforceNumber"), "-");
  EXPECT_EQ(Value(*second, "CsConstructionWorkforceNumber"), "-");
}

TEST_F(ConfigLinkTest, RelationsAreDeletedByTypeOrByTarget) {
  const auto centre = Entry(2321, "Centre 1", {});
  const auto first = Entry(2322, "PLC 1", {});
  const auto second = Entry(2322, "PLC 2", {});
  ASSERT_EQ(centre->SetRelative(3000100, *first, 0), 1);
  ASSERT_EQ(centre->SetRelative(3000100, *second, 0), 1);
  ASSERT_EQ(centre->SetRelative(3000200, *first, 0), 1);
  // With 0 for replacement, a relation already recorded under the same type is refused. The same
  // target under type 3000200 was accepted above, as each type is a group of its own.
  EXPECT_EQ(centre->SetRelative(3000100, *first, 0), 0) << "recorded already";

  // The name, class and slot together pick one target, so only the second entry's row goes. 2273
  // is the class of the entries, 2322 that of their set.
  EXPECT_EQ(centre->DeleteRelation(3000100, "Process PLC Centers Info", 2273, "__$$__CFG_ENTRY_2"), 1);
  EXPECT_EQ(Listed(centre->GetRelatives(3000100, 0)),
            std::vector<std::string>{"Process PLC Centers Info/__$$__CFG_ENTRY_1"});
  // The second relation is put back so that the deletion by type alone has two rows to remove. The
  // one under 3000200 must survive it.
  ASSERT_EQ(centre->SetRelative(3000100, *second, 0), 1);
  EXPECT_EQ(centre->DeleteRelation(3000100), 1);
  EXPECT_EQ(Listed(centre->GetRelatives(3000100, 0)), std::vector<std::string>{"<null>"});
  EXPECT_EQ(Listed(centre->GetRelatives()), std::vector<std::string>{"Process PLC Centers Info/__$$__CFG_ENTRY_1"});
}

TEST_F(ConfigLinkTest, StandardBasisItemsKeepLinksInTheirOwnFileOthersBesideIt) {
  const auto centre = Entry(2321, "Centre 1", {});
  const auto conset = Group(2373, "1");
  ASSERT_EQ(centre->SetLink(2000100, *conset, 0, 0, 0), 1);
  ASSERT_EQ(centre->SetRelative(3000100, *conset, 0), 1);
  EXPECT_TRUE(HasObject("STD", "Process Centers Info __$$__CFG_ENTRY_1##@@!!2000100"));
  EXPECT_TRUE(HasObject("STD", "Process Centers Info __$$__CFG_ENTRY_1##@@!!3000100"));

  // This item lies outside the standard basis. Its relations go to a file named with AZ added and
  // its links to one with LK added, and its holder name is just "Global", without a slot.
  Put("DESIGN", "Global", {{"Criteria", ""}});
  CplProjectConfigItem criteria(0, 2110, File("DESIGN").c_str(), "Global", "Criteria", "P1", "BaseCase", 0, nullptr);
  ASSERT_EQ(criteria.IsValid(), 1);
  EXPECT_EQ(criteria.SetRelative(3000100, *conset, 0), 1);
  // A row's text has five lines: the target's file, its object name, the relation type, its class
  // and its slot. The row's own slot is a number, "1" for the first.
  EXPECT_EQ(Slot("DESIGNAZ", "Global##@@!!3000100", "1"), "STD\nConset Info\n3000100\n2373\n1");
  EXPECT_EQ(Listed(criteria.GetRelatives(3000100, 2373)), std::vector<std::string>{"Conset Info/1"});
  EXPECT_EQ(Listed(criteria.GetLinks()), std::vector<std::string>{"<null>"}) << "no link file yet";
  {
    const std::string link_file = File("DESIGNLK");
    // The link file does not exist yet, as the null listing above shows, so the session must be
    // allowed to create it.
    pl::facade::ObjectFileUse session(link_file, pl::facade::ObjectFileUse::Mode::kWriteOrCreate);
    ASSERT_TRUE(session.ok());
    const pl::relations::Group group{link_file, "Global", "2000100"};
    ASSERT_TRUE(pl::relations::AddRelative(group, "2000100", {"STD", "Conset Info", 2373, "1"}).ok());
  }
  EXPECT_EQ(Listed(criteria.GetLinks()), std::vector<std::string>{"Conset Info/1"});
}

// Long families are read whole: the list of one type's links is far beyond
// what a fixed buffer of the connections library held.
TEST_F(ConfigLinkTest, AFamilyLongerThanABufferIsListedAndDeletedWhole) {
  const auto centre = Entry(2321, "Centre 1", {});
  constexpr int kLinks = 600;
  {
    pl::facade::ObjectFileUse session(File("STD"), pl::facade::ObjectFileUse::Mode::kWrite);
    ASSERT_TRUE(session.ok());
    auto file = pl::relations::OpenFile(File("STD"), true);
    ASSERT_TRUE(file.ok());
    const std::string holder = "Process Centers Info __$$__CFG_ENTRY_1";
    const std::string relation_object = pl::relations::RelationObjectName(holder, "2000300");
    ASSERT_TRUE((*file)->CreateObject(holder).ok());
    ASSERT_TRUE((*file)->CreateObject(relation_object).ok());
    for (int i = 1; i <= kLinks; ++i) {
      // Row slots named with 120 digits (a 1, zeros, the number): 600 of
      // them fill 72,600 bytes.
      std::string row = std::to_string(i);
      // For 7 this puts 118 zeros before the digit, and the next line adds the leading 1, which
      // makes 120 characters. All names have the same length, so their text order is also their
      // number order.
      row.insert(0, 119 - row.size(), '0');
      row.insert(0, 1, '1');
      const std::string value = "STD\nPower Unit Info\n2000300\n2277\n__$$__CFG_ENTRY_" + std::to_string(i);
      ASSERT_TRUE((*file)->PutSlot(relation_object, row, pl::objstore::SlotValue::Text(value)).ok());
    }
    // The holder's slot named after the type gives the name of the object that holds the rows,
    // which ties the rows to the centre.
    ASSERT_TRUE((*file)->PutSlot(holder, "2000300", pl::objstore::SlotValue::Text(relation_object)).ok());
  }

  // The test makes none of the 600 power unit entries the rows point to, so the listing has to
  // take the rows as they stand.
  std::unique_ptr<TList<CplObjectInfoNode>> links(centre->GetLinks(2000300, 0));
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->GetLength(), static_cast<unsigned long>(kLinks));
  EXPECT_EQ(Listed(centre->GetLinks()).size(), static_cast<size_t>(kLinks));

  EXPECT_EQ(centre->DeleteLink(2000300, 0), 1);
  EXPECT_EQ(Listed(centre->GetLinks(2000300, 0)), std::vector<std::string>{"<null>"});
}

}  // namespace
}  // namespace pl::config

namespace pl::config {
namespace {

// After Delete the two C++ objects are still alive and can be asked again, but they have no links
// to list, and the line reports itself invalid.
TEST_F(ConfigLinkTest, DeletingAnItemTakesItsLinkToItsContractorSet) {
  const auto conset = Group(2373, "1");
  const auto line = Entry(2317, "Line 1", {{"PdId", "20"}});
  const auto centre = Entry(2321, "Centre 1", {{"PcId", "5"}});
  ASSERT_EQ(line->SetLink(2000100, *conset, 0, 0, 0), 1);
  ASSERT_EQ(centre->SetLink(2000100, *conset, 0, 0, 0), 1);
  ASSERT_EQ(Listed(line->GetLinks(2000100, 0)), std::vector<std::string>{"Conset Info/1"});

  EXPECT_EQ(Value(*line, "CsContractorSetNumber"), "1");
  EXPECT_EQ(line->Delete(), 1);
  EXPECT_EQ(centre->Delete(), 1);
  // Null stands for no links.
  EXPECT_EQ(Listed(line->GetLinks(2000100, 0)), std::vector<std::string>{"<null>"});
  EXPECT_EQ(Listed(centre->GetLinks(2000100, 0)), std::vector<std::string>{"<null>"});
  EXPECT_EQ(line->IsValid(), 0);
}

}  // namespace
}  // namespace pl::config
