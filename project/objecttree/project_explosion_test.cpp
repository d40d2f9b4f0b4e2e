/*
 * Runs the explosion of a sample project and checks what it leaves behind: the exploded decks, the
 * build stamp, the relations and the progress lines. The fixture stores decks that change visibly
 * when exploded, and swaps in a recording progress sink. A test then sets the stamp, and where
 * needed the product or the relations, before it calls ExplodeProject. The last two tests go below
 * that call, to the templates shared by components and to the explosion of the project's own
 * cards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/facet.h"
#include "platform/services/version_info.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"
#include "platform/ui/progress_recorder.h"
#include "project/config/config_object.h"
#include "project/config/area_item_set.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/explosion_templates.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/testing/template_source.h"
#include "project/templates/cpl_template_list.h"

namespace pl::objecttree {
namespace {

using testing::kSampleArea;
using testing::kSampleComponent;

using pl::ui::RecordingProgress;

// The sample scenario, with what the explosion reports to its neighbours
// recorded afresh for each test.
class ExplosionTest : public testing::ObjectTreeTest {
 protected:
  // The base comes first because GiveDecks needs its project_. The product name is kept because
  // one test changes it, and TearDown puts it back with the previous sink so that later tests do
  // not inherit either.
  void SetUp() override {
    ObjectTreeTest::SetUp();
    GiveDecks();
    previous_ = pl::ui::SetProgressSink(progress_);
    ASSERT_EQ(PlRegGetProductName(product_, sizeof product_), 1);
  }
  void TearDown() override {
    PlRegInitializeProduct(product_, 0);
    pl::ui::SetProgressSink(previous_);
    ObjectTreeTest::TearDown();
  }

  void Stamp(const std::string& build) {
    // ExplodeProject compares this slot with the program's build as numbers, and returns early
    // when they are equal.
    Put("proj", "Project File Information", {{"Explosion Build Number", build.c_str()}});
  }
  std::string StampOf() const { return Slot("proj", "Project File Information", "Explosion Build Number"); }

  // Decks whose explosion shows: the area's index card fills its material
  // index set, the component's bulk card is split off its deck.
  void GiveDecks() {
    auto area = Area();
    SetDeck(*area, "U01TITLE  Area 1\nX2 MATL  100  199   1.05");
    CplProjectObject component(kSampleComponent, 1705, *area, 0);
    SetDeck(component, "Q 1\nNB2 1");
  }
  static void SetDeck(CplProjectObject& item, const char* deck) {
    ASSERT_EQ(pl::decks::SetObjectCards(item.FnWithPath().c_str(), item.ObjectName(), deck), 1);
  }
  // The area and the component whose decks were exploded, in that order.
  std::vector<std::string> Exploded() {
    // Explosion is judged by its traces in the stored objects: entries in the area's index set,
    // and a component deck cut down to "Q 1" once its NB2 card is split off. The index entries
    // outlast a run, so they cannot show whether a second one took place.
    std::vector<std::string> exploded;
    auto area = Area();
    CplAreaConfigItemSet set(2363, area.get(), 0);
    CStrList entries;
    if (set.IsValid() != 0 && set.GetEntries(entries) != 0 && entries.GetLength() > 0) exploded.push_back(kSampleArea);
    if (Slot("proj", kSampleComponent, "cards") == "Q 1") exploded.push_back(kSampleComponent);
    return exploded;
  }

  std::unique_ptr<CplProjectObject> Area() {
    auto area = std::make_unique<CplProjectObject>(kSampleArea, 155, *project_, 0);
    // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(area->IsValid(), 1);
    return area;
  }

  // The area's parent relation recorded with class 999 (or none at all).
  void StaleAreaRelation(bool keep) {
    auto area = Area();
    // The relation must exist, or this assertion fails. Recorded again with class 999, it fails
    // CheckRelation for the project's real class but can still be deleted by name, which is the
    // state RepairRelation mends.
    ASSERT_EQ(area->DeleteRelation(1000000, project_->ObjectName(), 0, project_->Fn()), 1);
    if (keep) {
      ASSERT_EQ(area->SetRelative(1000000, project_->ObjectName(), 999, project_->Fn(), 0), 1);
    }
  }
  int AreaHasParent() {
    return Area()->CheckRelation(1000000, project_->ObjectName(), project_->ClassId(), project_->Fn());
  }

  // The progress windows of the link rebuilds opened so far.
  std::vector<std::string> LinkWindows() const {
    std::vector<std::string> windows;
    // Other progress lines are dropped, so tests can compare the link rebuilds and their order
    // exactly.
    std::copy_if(progress_->shown.begin(), progress_->shown.end(), std::back_inserter(windows),
                 [](const std::string& line) { return line.starts_with("open Creating ") && line.ends_with("link information"); });
    return windows;
  }

  // The card groups are read by their templates.
  CplTemplateList templates_;
  std::shared_ptr<RecordingProgress> progress_ = std::make_shared<RecordingProgress>();
  std::shared_ptr<pl::ui::ProgressSink> previous_;
  char product_[512] = {};
};

const std::string kBuild = std::to_string(kProgramBuildNumber);

TEST_F(ExplosionTest, AnUpToDateProjectIsLeftAlone) {
  Stamp(kBuild);
  EXPECT_EQ(project_->ExplodeProject(), 1);
  // The matching stamp is found before the progress window is opened, so nothing at all is
  // recorded.
  EXPECT_TRUE(progress_->shown.empty());
  EXPECT_TRUE(Exploded().empty());
}

TEST_F(ExplosionTest, EveryAreaAndComponentIsExplodedAndTheProjectStamped) {
  Stamp("4000");
  EXPECT_EQ(project_->ExplodeProject(), 1);
  EXPECT_EQ(Exploded(), (std::vector<std::string>{kSampleArea, kSampleComponent}));
  EXPECT_EQ(StampOf(), kBuild);
  ASSERT_GE(progress_->shown.size(), 6u);
  EXPECT_EQ(progress_->shown[0], "open Updating Project Components and Areas");
  EXPECT_EQ(progress_->shown[1], "1 4 Please Wait...");
  EXPECT_EQ(progress_->shown[3], "1 3 Processing Area 'Area 1'");
  // With one area the area step is 99 / 1 = 99, and with one component the component step is (99 -
  // 1) / 1 = 98. The position starts at 1, so the component is shown at 1 + 98 = 99.
  EXPECT_EQ(progress_->shown[4], std::string("99 4 Component '") + kSampleComponent + "'");
  EXPECT_EQ(progress_->shown.back(), "close");

  // Fresh decks make a second explosion visible: the component's deck is whole again and would be
  // cut to "Q 1" if it were exploded.
  GiveDecks();
  EXPECT_EQ(project_->ExplodeProject(), 1);  // now up to date
  EXPECT_EQ(Exploded(), std::vector<std::string>{kSampleArea}) << "the index entries stay";
}

TEST_F(ExplosionTest, AreasWithoutComponentsAreExplodedButLeaveTheStamp) {
  Stamp("4000");
  auto area = Area();
  // An area's own cards are exploded before its components are looked up. With none found, the
  // loop moves on without marking the project processed, hence the answer 0 and the old stamp.
  ASSERT_EQ(area->DeleteRelation(1000001), 1);  // the area's components forgotten
  area.reset();
  EXPECT_EQ(project_->ExplodeProject(), 0);
  EXPECT_EQ(Exploded(), std::vector<std::string>{kSampleArea});
  EXPECT_EQ(StampOf(), "4000");

  ASSERT_EQ(project_->DeleteRelation(1000001), 1);  // and now no area at all
  EXPECT_EQ(project_->ExplodeProject(), 0);
  EXPECT_EQ(StampOf(), "4000");
}

TEST_F(ExplosionTest, OnlyTheRepairingProductsRecordAStaleRelationAgainAndNoneIsMade) {
  struct Case {
    const char* product;
    bool stale;  // a stale relation (else none) before
    int after;
  };
  // "ovr" and "TRADIX" match the product list whatever their case. The case without a relation has
  // to come last, because StaleAreaRelation begins by deleting one and the next round would find
  // none.
  for (const Case& c : {Case{"ovr", true, 1}, Case{"Velora Pelorin", true, 0}, Case{"TRADIX", false, 0}}) {
    StaleAreaRelation(c.stale);
    // Stamped anew in each round, since the explosion before it left the current build and would
    // make this one return early.
    Stamp("4000");
    ASSERT_EQ(PlRegInitializeProduct(c.product, 0), 1);
    EXPECT_EQ(project_->ExplodeProject(), 1) << c.product;
    EXPECT_EQ(AreaHasParent(), c.after) << c.product;
    if (c.after == 0) continue;
    // The repair works on both sides, so the project's children relation must name the area with
    // its class 155 as well.
    EXPECT_EQ(project_->CheckRelation(1000001, kSampleArea, 155, Area()->Fn()), 1);
  }
}

TEST_F(ExplosionTest, ComponentsShareATemplateWithinOneExplosionAndSeeItsFileChangedAfter) {
  auto area = Area();
  CplProjectObject pump(kSampleComponent, 1705, *area, 0);
  CplProjectObject same_model(kSampleComponent, 1705, *area, 0);
  ASSERT_EQ(pump.IsValid(), 1);
  const auto card_position = [](CplTemplate& card_template) {
    CplString position;
    // The fallback text keeps a missing attribute apart from an empty one when a check fails.
    return card_template.GetSlotAttribute("CpQuantity", "Card Pos", position) != 0 ? position.str() : "<none>";
  };

  std::unique_ptr<CplTemplate> own;
  const CplTemplate* outside = &ExplosionTemplates::ForComponent(pump, 1, own);
  EXPECT_EQ(outside, own.get()) << "outside an explosion each opens its own";
  {
    // While this object lives, components of the same model get one shared template, so the
    // caller's pointer stays null. Each request binds it again to the component asking: after the
    // second, the reference first also answers for same_model.
    const ExplosionTemplates explosion;
    std::unique_ptr<CplTemplate> unused;
    CplTemplate& first = ExplosionTemplates::ForComponent(pump, 1, unused);
    CplTemplate& second = ExplosionTemplates::ForComponent(same_model, 1, unused);
    EXPECT_EQ(unused, nullptr);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetValObject(), &same_model) << "bound to the component asking";
    EXPECT_EQ(card_position(second), "41");
  }
  // Written once the first explosion is out of scope. The next one must read the file again and
  // find 42; a template kept from before would still say 41.
  pl::testing::WriteTemplateObject(InstallDir("UserDataDir") / "templates" / "ip" / "TPLUSER", "DCP CENTRIF",
                                   {{"CpQuantity", {{"Card Pos", "42"}}}});
  const ExplosionTemplates next_explosion;
  std::unique_ptr<CplTemplate> unused;
  EXPECT_EQ(card_position(ExplosionTemplates::ForComponent(pump, 1, unused)), "42") << "the user template written since";
}

TEST_F(ExplosionTest, ProjectCardsRebuildTheStandardBasisAndStampIt) {
  // Empty and null cards are refused before any link rebuild opens a window.
  EXPECT_EQ(project_->ExplodeCards(""), 0);
  EXPECT_EQ(project_->ExplodeCards(nullptr), 0);
  EXPECT_EQ(LinkWindows(), std::vector<std::string>{});

  EXPECT_EQ(project_->ExplodeCards("T 1   Exploded plant\nT 2   US\n"), 1);
  EXPECT_EQ(Slot("STD", "Standard Basis File Information", "Explosion Build Number"), kBuild);
  EXPECT_FALSE(HasObject("STD", "Card Summary"));
  EXPECT_EQ(LinkWindows(), (std::vector<std::string>{"open Creating project area link information",
                                                     "open Creating basis link information"}))
      << "the links of the areas and of the basis are rebuilt";
  CplProjectConfig input(*project_, 2230, nullptr, 0);
  ASSERT_EQ(input.IsValid(), 1);
  for (const char* slot : {"Country Base", "Currency Symbol"}) {
    CplFacet editable;
    ASSERT_EQ(input.GetValue(slot, "Editable", editable), 1) << slot;
    // Starts at -1 so that the 0 expected below can only come from the facet.
    double value = -1;
    ASSERT_EQ(editable.GetValue(value), 1);
    EXPECT_EQ(value, 0) << slot;
  }
}

}  // namespace
}  // namespace pl::objecttree
