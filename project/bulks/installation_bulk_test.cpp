// Installation bulks on a component of the sample scenario: descriptions
// filled on commit, the component's deck, the civil product rule, the
// editors' exchange and the unit system.
#include "project/bulks/installation_bulk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lists/list2.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/bulks/installation_bulk_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace pl::bulks::testing {
namespace {

using InstallationBulkTest = BulkTest;

// Commits an entry of a fresh set of `kind` with `values`; its values after.
CplInstallationBulk* CommittedEntry(TestSet& set, const std::vector<std::pair<const char*, const char*>>& values) {
  // Emptying the set first lets a test call this helper again on the same set, where the name "E"
  // would already be taken by the earlier call.
  set.DeleteAllEntries();
  EXPECT_EQ(set.AddEntry("E"), 1);
  CplInstallationBulk* entry = set.InstantiateEntry("E");
  for (const auto& [name, value] : values) EXPECT_EQ(entry->SetValue(name, value, 0), 1) << name;
  // The result is not checked: a commit can store the values and still return 0 because no cards
  // were written, as the deck test shows for a civil bulk.
  entry->Commit();
  // The entry is instantiated anew, so a test reads what the commit stored and not what the first
  // object still held. The caller owns the returned object.
  delete entry;
  return set.InstantiateEntry("E");
}

TEST_F(InstallationBulkTest, CommitFillsMissingLineAndLoopDescriptions) {
  const struct {
    unsigned long kind;
    std::vector<std::pair<const char*, const char*>> values;
    const char* slot;
    const char* description;
  } cases[] = {
      {7135, {{"CpPipingLineNumber", "12"}}, "CpPipingItemDescription", "Line 12"},
      {7135, {{"CpPipeMaterial", "CS"}}, "CpPipingItemDescription", "Line 0"},
      {7135, {{"CpPipingLineNumber", "12"}, {"CpPipingItemDescription", ""}}, "CpPipingItemDescription", "Line 12"},
      {7135, {{"CpPipingLineNumber", "4"}, {"CpPipingItemDescription", "Header"}}, "CpPipingItemDescription",
       "Header"},
      {7175, {{"CpInstrumentLoopNumber", "7"}}, "CpInstrumentItemDescription", "Loop 7"},
      {7175, {{"CpInstrumentLoopNumber", "7"}, {"CpInstrumentItemDescription", ""}}, "CpInstrumentItemDescription",
       ""},
      {7175, {{"CpInstrumentVolumetricModel", "+"}}, "CpInstrumentItemDescription", "<none>"},
  };
  for (const auto& c : cases) {
    TestSet set(c.kind, component_.get(), 1);
    const std::unique_ptr<CplInstallationBulk> entry(CommittedEntry(set, c.values));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Text(*entry, c.slot), c.description) << c.kind << " " << c.values.front().second;
  }
}

// Puts "FLOW" into the process variable of the lists it is given.
int RewriteProcessVariable(CStrList& names, CStrList& values, CStrList& /*facets*/, const char* slot) {
  // CompleteInstrumentLoop unloads the lists back into the bulk only when the library's update
  // call returns nonzero, so a value added here reaches the entry through that write back.
  return list2_add_slot_value(&names, &values, slot, "FLOW");
}

TEST_F(InstallationBulkTest, InstrumentScrollsAreWrittenBackOnlyWhenTheLibraryChangedThem) {
  // Clearing the recorded calls first means that those inspected below come from this test's own
  // commit.
  pl::proplib::ResetState();
  TestSet loops(7175, component_.get(), 1);
  std::unique_ptr<CplInstallationBulk> entry(CommittedEntry(loops, {{"CpInstrumentLoopNumber", "1"}}));
  EXPECT_EQ(Text(*entry, "CpInstrumentProcessVariable"), "<none>");
  const std::vector<std::string> calls = pl::proplib::CurrentState().calls;
  ASSERT_FALSE(calls.empty());
  // The update is the last library call of the commit, and it is made even though the loop has no
  // process variable yet.
  EXPECT_EQ(calls.back(), "DynamicInstrumentScrollsUpdateInit|CpInstrumentProcessVariable");

  pl::proplib::SetInstrumentScrollsHook(RewriteProcessVariable);
  entry.reset(CommittedEntry(loops, {{"CpInstrumentLoopNumber", "1"}}));
  pl::proplib::ResetState();
  EXPECT_EQ(Text(*entry, "CpInstrumentProcessVariable"), "FLOW");
}

TEST_F(InstallationBulkTest, ASingleBulkKeepsOnlyItsTypeInTheComponentsDeck) {
  SetDeck("NB1 ADJUST\nNB4 OLD CIVIL\nNB5 STEEL");
  {
    CplInstallationBulk civil(7155, *component_, 1);
    ASSERT_EQ(civil.IsValid(), 1);
    ASSERT_EQ(civil.SetValue("CpCivilRequirement", "A", 0), 1);
    EXPECT_EQ(civil.Commit(), 0) << "no template list: no cards";
    EXPECT_EQ(Deck(), "NB1 ADJUST\nNB4 OLD CIVIL\nNB5 STEEL");
    EXPECT_EQ(Text(civil, "CpCivilRequirement"), "A") << "the values are committed nonetheless";
  }
  {
    // The list is never passed to the bulk. That it exists during the commit is what makes cards
    // possible, so it has to be declared before Commit and outlive it.
    CplTemplateList templates;
    // No value is set on this object: the "A" in the card below comes from what the previous block
    // committed.
    CplInstallationBulk civil(7155, *component_, 0);
    // The civil cards are replaced by the bulk's own, kept at full width;
    // the other types stay.
    EXPECT_EQ(civil.Commit(), 1);
    // "NB4  A" has 6 characters, so 313 blanks bring the card to its width of 319.
    const std::string civil_card = "NB4  A" + std::string(319 - 6, ' ');
    EXPECT_EQ(Deck(), "NB1 ADJUST\n" + civil_card + "\nNB5 STEEL");
    CplInstallationBulk again(7155, *component_, 0);
    EXPECT_EQ(Text(again, "CpCivilRequirement"), "A");
  }
  SetDeck("NB1 ADJUST\nNB4 OLD CIVIL\nNB5 STEEL");
  // A card slot is named by the bulk's own slot, here "__$$__NB_CIVIL_", followed by
  // "__$$__NB_CARDS_". MakeEntries builds the names for set entries in the same way.
  Put("PROJNBG", kSampleComponent, {{"__$$__NB_CIVIL___$$__NB_CARDS_", "NB4 OLD CIVIL"}});
  CplInstallationBulk civil(7155, component_.get(), 0);
  ASSERT_EQ(civil.Delete(), 1);
  EXPECT_EQ(Deck(), "NB1 ADJUST\nNB5 STEEL");
  // Deleting removes the card slot as well as the slot with the values, besides the NB4 card in
  // the deck.
  EXPECT_EQ(Slot("PROJNBG", kSampleComponent, "__$$__NB_CIVIL___$$__NB_CARDS_"), "<no slot>");
  EXPECT_EQ(Slot("PROJNBG", kSampleComponent, "__$$__NB_CIVIL_"), "<no slot>");

  // Entries are deleted through their set; classes that are not single
  // give no bulk.
  TestSet lines(7135, component_.get(), 1);
  ASSERT_EQ(lines.AddEntry("Line 1"), 1);
  const std::unique_ptr<CplInstallationBulk> entry(lines.InstantiateEntry("Line 1"));
  EXPECT_EQ(entry->Delete(), 0);
  EXPECT_EQ(CplInstallationBulk(7135, *component_, 1).IsValid(), 0);
  // A null component gives an object that reports itself invalid, so callers have to ask IsValid.
  EXPECT_EQ(CplInstallationBulk(7155, nullptr, 1).IsValid(), 0);
}

TEST_F(InstallationBulkTest, CivilValuesFollowTheProductWhenSaved) {
  const std::optional<std::string> kNoProduct;
  // Each case saves requirement "A" and model "B". With the first two products the model takes the
  // requirement's value (A, A), with the third the requirement takes the model's (B, B), and with
  // no product set both stay as given.
  const struct {
    std::optional<std::string> product;
    const char* requirement;
    const char* model;
  } cases[] = {{"QJX", "A", "A"}, {"norquill", "A", "A"}, {"Velora Pelorin", "B", "B"}, {kNoProduct, "A", "B"}};
  for (const auto& c : cases) {
    // The setting outlasts an iteration, so the case without a product has to delete the value the
    // case before it wrote.
    if (c.product) {
      ASSERT_TRUE(pl::settings::SetText(pl::settings::Root::kLocalMachine, pl::settings::kProductKey, "ProductName",
                                        *c.product)
                      .ok());
    } else {
      ASSERT_TRUE(
          pl::settings::DeleteValue(pl::settings::Root::kLocalMachine, pl::settings::kProductKey, "ProductName").ok());
    }
    CplInstallationBulk civil(7155, *component_, 1);
    CStrList names;
    CStrList values;
    CStrList facets;
    names.AddTextList("CpCivilRequirement\nCpCivilVolumetricModel");
    values.AddTextList("A\nB");
    facets.AddTextList("\n");
    ASSERT_EQ(civil.SaveData(1, names, values, facets, nullptr), 1);
    const std::string what = c.product.value_or("no product");
    EXPECT_EQ(Text(civil, "CpCivilRequirement"), c.requirement) << what;
    EXPECT_EQ(Text(civil, "CpCivilVolumetricModel"), c.model) << what;
  }
  // A missing row is added empty before the comparison.
  CplInstallationBulk civil(7155, *component_, 1);
  CStrList names;
  CStrList values;
  CStrList facets;
  names.Append("CpCivilRequirement");
  values.Append("A");
  facets.Append("");
  ASSERT_EQ(civil.SaveData(1, names, values, facets, nullptr), 1);
  EXPECT_EQ(Text(civil, "CpCivilVolumetricModel"), "");
}

TEST_F(InstallationBulkTest, GetDataNamesTheEntryAndMarksOnlyListedSlotsItHas) {
  TestSet lines(7135, component_.get(), 1);
  MakeEntries(lines, {{"North", "", {{"CpPipingLineNumber", "1"}, {"CpPipeMaterial", "CS"}}}});
  std::unique_ptr<CplInstallationBulk> entry(lines.InstantiateEntry("North"));
  CStrList hide;
  // The second name is a slot the entry lacks. It must be ignored and not turn up as a new row in
  // the data.
  hide.AddTextList("CpPipeMaterial\nCpNotThere");
  CStrList read_only;
  read_only.Append("CpPipingLineNumber");
  entry->ActivateDynamicHiding(1);
  ASSERT_EQ(entry->SetSlotsToHide(hide), 1);
  ASSERT_EQ(entry->SetSlotsToReadOnly(read_only), 1);
  int count = 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  CStrList entry_names;
  ASSERT_EQ(entry->GetData(count, names, values, facets, &entry_names), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(entry_names.Texts(), (std::vector<std::string>{"North"}));
  // The marks are kept in the facet text of a slot's row, so the facets are searched by slot name
  // just as values would be.
  const std::string material = list2_get_slot_value(&names, &facets, "CpPipeMaterial");
  const std::string line = list2_get_slot_value(&names, &facets, "CpPipingLineNumber");
  EXPECT_NE(material.find("Dynamic Hide"), std::string::npos) << material;
  EXPECT_EQ(material.find("Dynamic Read Only"), std::string::npos) << material;
  EXPECT_NE(line.find("Dynamic Read Only"), std::string::npos) << line;
  EXPECT_EQ(names.IsMember("CpNotThere"), 0);
  // An empty list is refused with 0.
  EXPECT_EQ(entry->SetSlotsToHide(CStrList()), 0);

  // A single bulk names no entry; one without values counts 0.
  CplInstallationBulk paint(7205, *component_, 1);
  CStrList none;
  names.RemoveAll();
  ASSERT_EQ(paint.GetData(count, names, values, facets, &none), 1);
  // The count was 1 after the call for the entry, so 0 shows that GetData sets it even when there
  // are no values.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(none.GetLength(), 0u);

  // The entry's parent set is a set object of its own.
  CplInstallationBulkSet* parent = nullptr;
  ASSERT_EQ(entry->GetParentSetObject(parent), 1);
  // The caller owns the set handed out by GetParentSetObject and has to delete it.
  const std::unique_ptr<CplInstallationBulkSet> owned(parent);
  EXPECT_EQ(owned->ClassId(), 7315u);
  EXPECT_STREQ(owned->CompFn(), component_->FnWithPath().c_str());
  // A single bulk belongs to no set, so the call returns 0.
  EXPECT_EQ(paint.GetParentSetObject(parent), 0);
}

TEST_F(InstallationBulkTest, SavingColumnsFromAnEntryWritesEachIntoItsEntryAndCommitsTheSet) {
  TestSet lines(7135, component_.get(), 1);
  MakeEntries(lines, {{"North", "NB32 N", {{"CpPipingLineNumber", "9"}}}, {"South", "NB32 S", {}}});
  std::unique_ptr<CplInstallationBulk> north(lines.InstantiateEntry("North"));
  CStrList names;
  CStrList values;
  CStrList facets;
  names.Append("CpPipingLineNumber");
  // One row carries the values of all columns, joined by the list separator in the order of the
  // entry names: 5 goes to North and 2 to South.
  values.Append("5__$_LIST_$___2");
  facets.Append("");
  CStrList entry_names;
  // "NORTH" has to find the entry "North", so entry names are matched without regard to case.
  entry_names.AddTextList("NORTH\nSouth");
  // The deck starts without NB32 cards, so those found at the end were put there by the set's
  // commit from the card slots MakeEntries filled.
  SetDeck("NB1 ADJUST");
  ASSERT_EQ(north->SaveData(2, names, values, facets, &entry_names), 1);
  const std::unique_ptr<CplInstallationBulk> south(lines.InstantiateEntry("South"));
  // Both entries are read through new objects, so the values checked are the stored ones and not
  // those held by the object that saved them.
  north.reset(lines.InstantiateEntry("North"));
  EXPECT_EQ(Text(*north, "CpPipingLineNumber"), "5");
  EXPECT_EQ(Text(*south, "CpPipingLineNumber"), "2");
  EXPECT_EQ(Deck(), "NB1 ADJUST\nNB32 S\nNB32 N") << "the set committed: south (2) before north (5)";
  EXPECT_EQ(north->SaveData(2, names, values, facets, nullptr), 0) << "no entry names, nothing written";
}

TEST_F(InstallationBulkTest, WithoutAComponentFileABulkWritesNoCards) {
  // With a template list alive, the 0 from Commit below can't be put down to missing templates,
  // only to the missing component file.
  CplTemplateList templates;
  SetDeck("NB1 ADJUST\nNB32 KEPT");
  // This set is built from an object name and a bulk file path instead of a component object,
  // which leaves its component file empty.
  TestSet named(0, 7135, kSampleComponent, (scenario_ / "PROJNBP").c_str(), "P1", "BaseCase", 1, nullptr);
  ASSERT_EQ(named.IsValid(), 1);
  EXPECT_STREQ(named.CompFn(), "");
  ASSERT_EQ(named.AddEntry("Line 1"), 1);
  const std::unique_ptr<CplInstallationBulk> entry(named.InstantiateEntry("Line 1"));
  ASSERT_EQ(entry->SetValue("CpPipingLineNumber", "1", 0), 1);
  EXPECT_EQ(entry->Commit(), 0);
  // The missing description was still filled from the line number, so completing the values does
  // not depend on the cards.
  EXPECT_EQ(Text(*entry, "CpPipingItemDescription"), "Line 1") << "the values are committed";
  EXPECT_EQ(Slot("PROJNBP", kSampleComponent, "__$$__NB_ENTRY_1__$$__NB_CARDS_"), "<no slot>");
  EXPECT_EQ(Deck(), "NB1 ADJUST\nNB32 KEPT");
}

TEST_F(InstallationBulkTest, UnitSystemIsThatOfTheProjectFileBesideTheBulkFile) {
  // Only "METRIC", in upper or lower case, counts as metric; "SI" gives 0 like "I-P".
  const struct {
    const char* units;
    int metric;
  } cases[] = {{"METRIC", 1}, {"metric", 1}, {"I-P", 0}, {"SI", 0}};
  for (const auto& c : cases) {
    Put("proj", "Project File Information", {{"units of measure", c.units}});
    // A new bulk is made for each case after the project file is written, so no unit system read
    // earlier can carry over.
    CplInstallationBulk bulk(7105, *component_, 1);
    EXPECT_EQ(bulk.IsUnitMetric(), c.metric) << c.units;
  }
}

}  // namespace
}  // namespace pl::bulks::testing
