/*
 * Creates, opens, changes and deletes areas and components of a sample project, then checks the
 * outcome mostly in the stored files and not just in the answers. Objects and their slots are read
 * from "proj", relation records from "PROJNAZ" and ports from "PROJNCN". A constructor's last
 * argument decides the path: 1 makes a new object with numbers taken from the project's counters,
 * 0 opens a stored one, and IsValid tells whether that worked. The later tests delete whole areas
 * and check that everything below them goes too, with bounded work and stack, even when the stored
 * lists of children form a circle.
 */
#include "project/objecttree/project_object.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/test_child.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/store_work.h"
#include "platform/services/cpl_result.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::objecttree::testing {
namespace {

using ProjectObjectTest = ObjectTreeTest;

TEST_F(ProjectObjectTest, SampleProjectRecordsItsAreaAsAChild) {
  // Relation 1000001 leads from an object to its children and 1000000 to its parent; 155 is the
  // class of an area.
  EXPECT_EQ(project_->CheckRelation(1000001, kSampleArea, 155, "proj"), 1);
  // The list belongs to the caller, so it is taken into a unique_ptr at once.
  const std::unique_ptr<TList<CplObjectInfoNode>> areas(project_->GetRelatives(1000001, 155));
  ASSERT_TRUE(areas);
  ASSERT_EQ(areas->GetLength(), 1u);
  EXPECT_STREQ(areas->ItemAt(0)->ObjectName(), kSampleArea);
}

// An item joins a parent of the class the parent's object stores; a stored
// class no class identifier holds cannot be read.
TEST_F(ProjectObjectTest, AnItemJoinsAParentByItsStoredClass) {
  // The answer and the joining are separate. A parent of class 1705 is read without trouble, so
  // the answer is 1, but it takes no children and gets no slot. The classes -5 and 1e300 fit no
  // unsigned identifier, so the answer itself is 0.
  const struct {
    const char* parent;
    double stored_class;
    int answer;
    bool joined;
  } cases[] = {{"AREA", 155, 1, true}, {"PUMP", 1705, 1, false}, {"BELOW", -5, 0, false}, {"HUGE", 1e300, 0, false}};
  const std::string file = File("PARENTS");
  ASSERT_TRUE(pl::core::CreateObjectFile(file).ok());
  for (const auto& c : cases) {
    ASSERT_TRUE(pl::core::CreateObject(file, c.parent).ok());
    ASSERT_TRUE(pl::core::PutNumber(file, c.parent, "__CLASS_ID__", c.stored_class).ok());
  }
  // The parents are saved and the file is closed first, so OnPartOf has to find them in the stored
  // file.
  ASSERT_TRUE(pl::core::SaveAndCloseFile(file).ok());
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  ASSERT_EQ(pump.IsValid(), 1);
  for (const auto& c : cases) {
    EXPECT_EQ(pump.OnPartOf(c.parent, "PARENTS"), c.answer) << c.parent;
    // Joining leaves a slot with the component's name and an empty value in the parent, hence ""
    // for joined and "<no slot>" for the others.
    EXPECT_EQ(Slot("PARENTS", c.parent, kSampleComponent), c.joined ? "" : "<no slot>") << c.parent;
  }
}

TEST_F(ProjectObjectTest, NewAreaFromAnExistingDisplayNameIsNumbered) {
  CplProjectObject existing("Area 1", 155, *project_, 0);
  ASSERT_EQ(existing.IsValid(), 1);
  EXPECT_STREQ(existing.ObjectName(), kSampleArea);

  // The same text as above, but with 1: the display name is taken, so the new area gets " #1"
  // behind it, both in its internal name and in its display name.
  CplProjectObject area("Area 1", 155, *project_, 1);
  ASSERT_EQ(area.IsValid(), 1);
  EXPECT_STREQ(area.ObjectName(), "__AREA__Area 1 #1");
  EXPECT_EQ(Slot("proj", "Area display names", "__AREA__Area 1 #1"), "Area 1 #1");
  EXPECT_EQ(Slot("proj", "List of area items", "__AREA__Area 1 #1"), "");
  EXPECT_EQ(Slot("proj", "__AREA__Area 1 #1", "Display Name"), "Area 1 #1");
  EXPECT_EQ(Slot("proj", "__AREA__Area 1 #1", "__pl__REFERENCE_NUMBER"), "2") << "the next area number";
  EXPECT_EQ(project_->CheckRelation(1000001, area.ObjectName(), 155, "proj"), 1);
  EXPECT_EQ(area.CheckRelation(1000000, "__PROJECT_OBJECT", 101, "proj"), 1);

  // The prefix is recognised in small letters too, and the spelling passed in is not replaced by
  // the stored one.
  CplProjectObject by_internal_name("__area__Area 1 #1", 155, *project_, 0);
  EXPECT_STREQ(by_internal_name.ObjectName(), "__area__Area 1 #1") << "an internal name is kept as it is";
}

TEST_F(ProjectObjectTest, NewComponentGetsNumbersClassSlotAndBothRelations) {
  CplProjectObject area("Area 1", 155, *project_, 0);
  CplProjectObject pump("DCP CENTRIF   P-102", 1705, area, 1);
  ASSERT_EQ(pump.IsValid(), 1);
  const char* name = "DCP CENTRIF   P-102";
  EXPECT_EQ(Slot("proj", name, "__CLASS_ID__"), "1705");
  // The sample component holds number 1 of each of the three counters, so the first new component
  // gets 2 from all of them.
  EXPECT_EQ(Slot("proj", name, "__pl__REFERENCE_NUMBER"), "2");
  EXPECT_EQ(Slot("proj", name, "__pl__ORDER_NUMBER"), "2");
  EXPECT_EQ(Slot("proj", name, "__pl__INTERNAL_NUMBER"), "2");
  EXPECT_EQ(Slot("proj", kSampleArea, name), "") << "the component's slot in its area";
  // The relation is stored from both ends: the component names its area as parent, and the area
  // names the component as child of class 1705.
  EXPECT_EQ(pump.CheckRelation(1000000, kSampleArea, 155, "proj"), 1);
  EXPECT_EQ(area.CheckRelation(1000001, name, 1705, "proj"), 1);

  CplProjectObject next("DCP CENTRIF   P-103", 1705, area, 1);
  EXPECT_EQ(Slot("proj", "DCP CENTRIF   P-103", "__pl__REFERENCE_NUMBER"), "3") << "the counter moved on";

  TList<CplObjectInfoNode> items;
  ASSERT_EQ(area.GetEquipment(&items, 1), 1);
  // Three items: the sample's own component, P-102 and P-103.
  ASSERT_EQ(items.GetLength(), 3u);
  EXPECT_STREQ(items.ItemAt(0)->ObjectName(), kSampleComponent) << "by order number";
  EXPECT_STREQ(items.ItemAt(1)->ObjectName(), name);
  EXPECT_EQ(pump.GetEquipment(&items, 0), 0) << "a component lists no equipment";

  // The project is passed as the parent here, yet the area comes back, so the parent is taken from
  // the stored relation and not from the argument.
  CplProjectObject opened(name, 1705, *project_, 0);
  ASSERT_NE(opened.ParentInfo(), nullptr);
  EXPECT_STREQ(opened.ParentInfo()->ObjectName(), kSampleArea) << "opened through the project, it knows its area";
  char area_name[512] = {};
  EXPECT_EQ(opened.GetParentAreaName(area_name), 1);
  EXPECT_STREQ(area_name, "Area 1");
}

// A counter that hands out no more numbers, in any form it is stored in,
// refuses a new component or area before anything of it is made, with a
// message that names the counter; the last number it has is handed out.
TEST_F(ProjectObjectTest, AUsedUpCounterRefusesANewItemBeforeAnythingIsMade) {
  CplProjectObject area("Area 1", 155, *project_, 0);
  const std::string proj = File("proj");
  // Writes the counter as text or as a number, then saves and closes the file so that the next
  // constructor reads the stored form. A failing ASSERT in here ends only the lambda, not the
  // test.
  const auto put_counter = [&](const char* counter, const char* value, bool as_text) {
    ASSERT_TRUE(pl::core::OpenFileForWriting(proj).ok());
    ASSERT_TRUE((as_text ? pl::core::PutText(proj, "__PROJECT_OBJECT", counter, value)
                         : pl::core::PutNumber(proj, "__PROJECT_OBJECT", counter, std::stod(value)))
                    .ok());
    ASSERT_TRUE(pl::core::SaveAndCloseFile(proj).ok());
  };
  // 2147483647 is the largest signed 32-bit number, and a counter at or beyond it is used up. The
  // rows cover it as a number and as text, with an exponent and with a fraction, for each counter
  // that a component or an area draws from.
  const struct {
    const char* counter;
    const char* value;
    bool as_text;
  } cases[] = {
      {"NextNewComponentNumber", "2147483647", false},
      {"NextNewComponentNumber", "2147483647", true},
      {"NextNewComponentNumber", "3e9", true},
      {"NextNewComponentNumber", "2147483647.0", true},
      {"NextNewOrderNumber", "99999999999.5", true},
      {"NextNewOrderNumber", "1e10", false},
      {"NextNewInternalComponentNumber", "2.2e9", true},
      {"NextNewAreaInternalNumber", "2147483647", true},
      {"NextNewAreaInternalNumber", "3e9", false},
      {"NextNewReportGroupNumber", "2147483647", false},
      {"NextNewReportGroupNumber", "1e10", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.counter) + " " + c.value);
    put_counter(c.counter, c.value, c.as_text);
    const bool for_area = std::string_view(c.counter) == "NextNewAreaInternalNumber" ||
                          std::string_view(c.counter) == "NextNewReportGroupNumber";
    // The area is created by its display name but stored under the prefixed one, so the prefixed
    // name is what the check for leftovers needs.
    const std::string name = for_area ? "__AREA__Area 9" : "DCP CENTRIF   P-900";
    pl::ui::ScopedTextCapture log;
    {
      // The item lives only in this inner scope, so the checks below see what is stored after its
      // destructor has run as well.
      const auto item = for_area ? std::make_unique<CplProjectObject>("Area 9", 155, *project_, 1)
                                 : std::make_unique<CplProjectObject>(name.c_str(), 1705, area, 1);
      EXPECT_EQ(item->IsValid(), 0);
    }
    EXPECT_NE(log.Take().find("\"" + std::string(c.counter) + "\""), std::string::npos);
    EXPECT_EQ(pl::core::ObjectExists(proj, name), false);
    // Compared as numbers, because a stored number need not read back in the spelling of the
    // table, such as "1e10".
    EXPECT_EQ(std::stod(Slot("proj", "__PROJECT_OBJECT", c.counter)), std::stod(c.value)) << "left as it was";
    // Puts a usable value back, so that the next row can fail only through its own counter.
    put_counter(c.counter, "5", false);
  }

  // A pipeline area's group is its own: it takes no report group number.
  put_counter("NextNewReportGroupNumber", "2147483647", false);
  EXPECT_EQ(CplProjectObject("Lines 9", 165, *project_, 1).IsValid(), 1);
  put_counter("NextNewReportGroupNumber", "5", false);

  // The fraction is cut off, so 2147483646 is handed out as the last number. The counter then
  // stands at 2147483647, and P-902 is refused.
  put_counter("NextNewComponentNumber", "2147483646.5", true);
  CplProjectObject last("DCP CENTRIF   P-901", 1705, area, 1);
  ASSERT_EQ(last.IsValid(), 1);
  EXPECT_EQ(Slot("proj", "DCP CENTRIF   P-901", "__pl__REFERENCE_NUMBER"), "2147483646");
  CplProjectObject refused("DCP CENTRIF   P-902", 1705, area, 1);
  EXPECT_EQ(refused.IsValid(), 0);
  EXPECT_EQ(pl::core::ObjectExists(proj, "DCP CENTRIF   P-902"), false);
}

TEST_F(ProjectObjectTest, ModelCategoryAndItemTypeCodes) {
  struct Case {
    const char* name;
    unsigned long class_id;
    const char* model;     // null: none
    const char* category;  // null: GetCategoryCode answers 0
    const char* type;      // null: GetItemTypeCode answers 0
  };
  // For class 1705 the model is the first 14 characters of the name: four of category, then up to
  // ten of item type. In "DHE+TEMA-EXCH E-1" the signs within those 14 become blanks, while "BPT
  // +PIPE-1" and "BC -AB" keep theirs. A name of three characters still has a category but no
  // type. Classes 9001 and 9501 have a fixed model whatever the name, and no codes.
  const Case cases[] = {
      {"DCP CENTRIF   PUMP-1", 1705, "DCP CENTRIF   ", "DCP ", "CENTRIF   "},
      {"DHE+TEMA-EXCH E-1", 1705, "DHE TEMA EXCH ", "DHE ", "TEMA EXCH "},
      {"BPT +PIPE-1   L-1", 1705, "BPT +PIPE-1   ", "BPT ", "+PIPE-1   "},
      {"BC -AB        X", 1705, "BC -AB        ", "BC -", "AB        "},
      {"BCX-AB        X", 1705, "BCX AB        ", "BCX ", "AB        "},
      {"DCP", 1705, "DCP", "DCP", nullptr},
      {"ANY NAME", 9001, "LIB           ", nullptr, nullptr},
      {"ANY NAME", 9501, "Y             ", nullptr, nullptr},
      {"__AREA__X ", 155, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    CplProjectObject object(c.name, c.class_id, *project_, 1);
    ASSERT_EQ(object.IsValid(), 1) << c.name;
    const char* model = object.Model();
    EXPECT_EQ(model == nullptr ? std::string("<none>") : std::string(model),
              c.model == nullptr ? std::string("<none>") : std::string(c.model))
        << c.name;
    // The starting text would show up in the comparison if a call answered 1 without writing
    // anything.
    char code[512] = "unchanged";
    EXPECT_EQ(object.GetCategoryCode(code), c.category ? 1 : 0) << c.name;
    if (c.category) {
      EXPECT_STREQ(code, c.category) << c.name;
    }
    EXPECT_EQ(object.GetItemTypeCode(code), c.type ? 1 : 0) << c.name;
    if (c.type) {
      EXPECT_STREQ(code, c.type) << c.name;
    }
  }
}

TEST_F(ProjectObjectTest, CommitGivesAnAreaItsReportGroupOnce) {
  CplProjectObject area("North", 155, *project_, 1);
  // This one title ends up in two places on commit: as the title of the report group and as the
  // area's display name in the project's list.
  ASSERT_EQ(area.SetValue("ArAreaSubAreaTitle", "North plant", 0), 1);
  area.Commit();
  // The next group after the sample's own area's.
  EXPECT_EQ(Slot("proj", area.ObjectName(), "ArReportGroupNumber"), "2");
  EXPECT_EQ(Slot("proj", area.ObjectName(), "ArAreaReferenceNumber"), "1");
  EXPECT_EQ(Slot("proj", area.ObjectName(), "ArReportGroupTitle"), "North plant");
  EXPECT_EQ(Slot("proj", "Area display names", area.ObjectName()), "North plant");
  area.Commit();
  EXPECT_EQ(Slot("proj", area.ObjectName(), "ArReportGroupNumber"), "2") << "kept on the second commit";

  CplProjectObject pipeline("Line A", 165, *project_, 1);
  // The group set by hand does not last: committing an area of class 165 replaces the 4 with the
  // fixed 91.
  ASSERT_EQ(pipeline.SetValue("ArReportGroupNumber", "4", 0), 1);
  pipeline.Commit();
  EXPECT_EQ(Slot("proj", pipeline.ObjectName(), "ArReportGroupNumber"), "91");

  CplProjectObject listed("listed item", 2000000, *project_, 1);
  EXPECT_EQ(listed.Commit(), 0) << "stores nothing for a listed item";
}

TEST_F(ProjectObjectTest, CardDecksAreVirtualTextSlots) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  const std::string file = File("proj");
  const std::string long_deck = std::string(7000, 'A') + "\nB";
  // Each row writes a deck through SetValue and reads it twice: straight from the store through
  // `stored`, then through GetValue, whose expected answer is `read`. The two slot names select
  // different decks, and their case does not matter.
  struct Case {
    const char* slot;
    std::string deck;
    char* (*stored)(const char*, const char*);
    int read;
  };
  // In the last row the deck begins with an empty line. GetValue then answers 0 although it still
  // fills in the whole text, so its answer alone does not tell whether a deck is stored.
  const Case cases[] = {
      {"cards", "E PUMP\nE DRIVE", CplOVRLib::GetObjectCards, 1},
      {"CARDS", long_deck, CplOVRLib::GetObjectCards, 1},
      {"__$$__all_nb_cards_", "NB1 PIPE", CplOVRLib::GetObjectNBCards, 1},
      {"cards", "\nE PUMP", CplOVRLib::GetObjectCards, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pump.SetValue(c.slot, c.deck.c_str(), 0), 1) << c.slot;
    char* stored = c.stored(file.c_str(), kSampleComponent);
    EXPECT_EQ(stored != nullptr ? std::string(stored) : "<none>", c.deck) << "kept as the object's deck";
    // The deck is handed out as a string the caller owns, and it is released with the string
    // library's own Free.
    CplStringLib::Free(stored);
    // GetValue is given no length, so the buffer has to have the full size that slot texts may
    // take.
    std::string text(kSlotTextBufferSize, '\0');
    EXPECT_EQ(pump.GetValue(c.slot, text.data()), c.read) << c.slot;
    EXPECT_STREQ(text.c_str(), c.deck.c_str());
  }
  ASSERT_EQ(pump.SetValue("cards", long_deck.c_str(), 0), 1);
  // Reading the slot directly in the file does not give the deck back; a long one has to be read
  // through GetValue or CplOVRLib.
  EXPECT_NE(Slot("proj", kSampleComponent, "cards"), long_deck) << "a long deck is kept in pieces";
  ASSERT_EQ(pump.SetValue("CpQuantity", "3", 0), 1);
  char quantity[512] = {};
  EXPECT_EQ(pump.GetValue("CpQuantity", quantity), 1);
  EXPECT_STREQ(quantity, "3") << "other slots as they are";
}

// What a caller's text buffer cannot hold is refused both ways, with a
// message: written, a deck that would not read back; read, one stored by
// other means.
TEST_F(ProjectObjectTest, ADeckTooLongForATextBufferIsRefusedBothWays) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  const std::string file = File("proj");
  // Cards of 80 columns, the last one cut to the length wanted.
  const auto deck_of = [](std::size_t length) {
    std::string deck;
    while (deck.size() < length) deck += std::string(80, 'A') + '\n';
    deck.resize(length);
    return deck;
  };
  // One character of the buffer goes to the closing null, so a deck of kSlotTextBufferSize - 1 is
  // the longest that fits and one more is already too long.
  const std::string longest = deck_of(kSlotTextBufferSize - 1);
  const std::string too_long = deck_of(kSlotTextBufferSize);
  std::string text(kSlotTextBufferSize, '#');
  for (const char* slot : {"cards", "__$$__ALL_NB_CARDS_"}) {
    // A new recorder for each slot, so the count of one box below belongs to this slot's refusal
    // alone.
    pl::ui::ScopedBoxRecorder boxes;
    ASSERT_EQ(pump.SetValue(slot, longest.c_str(), 0), 1) << slot;
    EXPECT_EQ(pump.GetValue(slot, text.data()), 1) << slot;
    // Compared with == so that a failure does not print two whole decks.
    EXPECT_TRUE(text.c_str() == longest) << slot;
    EXPECT_TRUE(boxes.boxes().empty()) << slot;

    EXPECT_EQ(pump.SetValue(slot, too_long.c_str(), 0), 0) << slot;
    ASSERT_EQ(boxes.boxes().size(), 1u) << slot;
    EXPECT_NE(boxes.boxes()[0].text.find(kSampleComponent), std::string::npos) << boxes.boxes()[0].text;
    EXPECT_EQ(pump.GetValue(slot, text.data()), 1) << "the deck stored before stays";
    EXPECT_TRUE(text.c_str() == longest) << slot;
  }
  pl::ui::ScopedBoxRecorder boxes;
  // Written past SetValue, whose length check would refuse it, to get a deck into the store that
  // no text buffer can hold.
  ASSERT_EQ(CplOVRLib::SetObjectCards(file.c_str(), kSampleComponent, too_long.c_str()), 1);
  EXPECT_EQ(pump.GetValue("cards", text.data()), 0);
  // The refused read leaves an empty text and not the deck that was in the buffer before.
  EXPECT_STREQ(text.c_str(), "");
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(ProjectObjectTest, DescriptionRenamesTheItemOnDisplay) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  // The slot name is given in small letters and still reaches "CpItemDescription".
  ASSERT_EQ(pump.SetValue("cpitemdescription", "Feed pump", 0), 1);
  EXPECT_EQ(Slot("proj", kSampleComponent, "CpItemDescription"), "Feed pump");
  // The display name keeps the first 14 characters of the object name, the model part, and puts
  // the description in place of the rest.
  EXPECT_EQ(Slot("proj", kSampleComponent, "Display Name"), std::string(kSampleComponent, 14) + "Feed pump");
}

// Results that count how many of them are alive.
class CountedResult : public CplResult {
 public:
  // The counter is held by reference, so it has to outlive every result that counts in it.
  explicit CountedResult(int& alive) : alive_(alive) { ++alive_; }
  ~CountedResult() override { --alive_; }

 private:
  int& alive_;
};

TEST_F(ProjectObjectTest, ResultsAreReleasedOnlyWhenAsked) {
  int alive = 0;
  // This result lives on the stack and must never be released by an object, so it is handed over
  // with 0 each time. The count stands at 1 from here on.
  CountedResult kept(alive);
  {
    CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
    EXPECT_EQ(pump.GetResult(), nullptr) << "none at first";
    pump.SetResult(&kept, 0);
    EXPECT_EQ(pump.GetResult(), &kept);
    // The second argument decides about the result being replaced, not the new one: `kept` is
    // dropped without release, and the count goes from 1 to 2.
    pump.SetResult(new CountedResult(alive), 0);
    EXPECT_EQ(alive, 2) << "replaced without release";
    // Now the heap result is the one replaced, and the 1 releases it, which brings the count back
    // to 1.
    pump.SetResult(nullptr, 1);
    EXPECT_EQ(alive, 1) << "released";
    pump.SetResult(&kept, 0);
  }
  EXPECT_EQ(alive, 1) << "the destructor leaves the results to their owner";
  CplProjectObject missing("DCP CENTRIF   P-999", 1705, *project_, 0);
  // An object that could not be opened takes no result, so nothing is held that someone would have
  // to release.
  missing.SetResult(&kept, 0);
  EXPECT_EQ(missing.GetResult(), nullptr);
}

TEST_F(ProjectObjectTest, ContextEntriesAreAddedOnceAndRemovedAgain) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  CStrList names, values, facets;
  names.Append("CpQuantity");
  values.Append("1");
  facets.Append("");
  unsigned long count = 0;
  // The three lists run in parallel, one entry in each per name. The caller's own entry comes
  // first and has to survive the removal below.
  EXPECT_EQ(pump.GetContextData(count, names, values, facets, nullptr), 1);
  // The second call finds the entries already there and adds none, so names stay unique.
  EXPECT_EQ(pump.GetContextData(count, names, values, facets, nullptr), 1);
  EXPECT_EQ(names.GetTextList(','), "CpQuantity,MuObjectName,MuParentArea,MuCompModel");
  EXPECT_EQ(values.GetTextList(','), std::string("1,") + kSampleComponent + ",Area 1,DCP CENTRIF   ");
  EXPECT_EQ(pump.RemoveContextData(count, names, values, facets, nullptr), 1);
  EXPECT_EQ(names.GetTextList(','), "CpQuantity");
  // The facets shrink together with the names, so the lists still match entry by entry.
  EXPECT_EQ(facets.GetLength(), 1u);
}

TEST_F(ProjectObjectTest, DeletingAnAreaCascades) {
  CplProjectObject area("West", 155, *project_, 1);
  CplProjectObject pump("DCP CENTRIF   P-201", 1705, area, 1);
  CplProjectObject tank("VT  STORAGE   T-201", 1705, area, 1);
  ASSERT_EQ(pump.AddConnector("Discharge"), 1);
  ASSERT_EQ(tank.AddConnector("Inlet"), 1);
  std::unique_ptr<CplConnector> discharge(pump.GetConnector("Discharge", 0));
  std::unique_ptr<CplConnector> inlet(tank.GetConnector("Inlet", 0));
  // The two ports are joined before the deletion, so it also has to cope with connections between
  // the items it removes.
  ASSERT_EQ(discharge->Connect(project_.get(), *inlet, 7), 1);
  // The pump's installation bulks: cards in the project file, an object in a bulk file.
  ASSERT_EQ(CplOVRLib::SetObjectNBCards(File("proj").c_str(), pump.ObjectName(), "NB1 PIPE"), 1);
  CplString bulk_file;
  // Installation bulks of this kind live in a file of their own, so deleting the pump has to reach
  // beyond the project file.
  ASSERT_EQ(CplOVRLib::GetInstallBulkFile(7105, bulk_file), 1);
  Put(bulk_file, pump.ObjectName(), {{"Quantity", "2"}});
  // Copied before the deletion, because the object is no longer valid afterwards and the checks
  // still need the name.
  const std::string area_name = area.ObjectName();

  EXPECT_EQ(area.Delete(), 1);
  EXPECT_EQ(area.IsValid(), 0);
  for (const char* gone : {area_name.c_str(), "DCP CENTRIF   P-201", "VT  STORAGE   T-201"}) {
    EXPECT_FALSE(HasObject("proj", gone)) << gone;
    EXPECT_FALSE(HasObject("PROJNAZ", gone)) << "relation record of " << gone;
    EXPECT_FALSE(HasObject("PROJNCN", gone)) << "ports of " << gone;
  }
  EXPECT_EQ(Slot("proj", "Area display names", area_name.c_str()), "<no slot>");
  EXPECT_EQ(Slot("proj", "List of area items", area_name.c_str()), "<no slot>");
  // The project's own record is checked as well: without this, the project would still list an
  // area that is gone.
  EXPECT_EQ(project_->CheckRelation(1000001, area_name.c_str(), 155, "proj"), 0);
  EXPECT_FALSE(HasObject(bulk_file, "DCP CENTRIF   P-201"));
  EXPECT_TRUE(HasObject("proj", kSampleArea)) << "the other area stays";

  CplProjectObject missing("DCP CENTRIF   P-999", 1705, *project_, 0);
  EXPECT_EQ(missing.Delete(), 0);
}

// Each child's removal takes it out of the area's list of children; the
// store's work of deleting the area grows with the children.
TEST_F(ProjectObjectTest, DeletingAnAreaOfManyChildrenGrowsWithThem) {
  const auto work = [&](int children) {
    // The name carries the number of children, so the two runs share no area or component.
    const std::string name = "Wide " + std::to_string(children);
    CplProjectObject area(name.c_str(), 155, *project_, 1);
    for (int i = 0; i < children; ++i) {
      const std::string pump = name + "-" + std::to_string(i);
      EXPECT_EQ(CplProjectObject(pump.c_str(), 1705, "DCP CENTRIF", area, 1).IsValid(), 1) << pump;
    }
    const std::string area_name = area.ObjectName();
    // Only the deletion is measured; creating the children above is left out of the work.
    const pl::objstore::testing::StoreWork done = pl::objstore::testing::WorkOf([&] { EXPECT_EQ(area.Delete(), 1); });
    EXPECT_FALSE(HasObject("proj", area_name.c_str()));
    // The stored name is the model "DCP CENTRIF" filled up to 14 characters, followed by the name
    // passed in.
    EXPECT_FALSE(HasObject("proj", ("DCP CENTRIF   " + name + "-0").c_str()));
    return done;
  };
  const pl::objstore::testing::StoreWork smaller = work(30);
  // Ten times the children may cost about ten times the work. Searching the whole list again for
  // each child would grow with the square of their number.
  EXPECT_TRUE(pl::objstore::testing::GrowsLinearly(smaller, work(300)));
}

// Runs `body` on a thread with a stack of `stack_bytes`, in a child process
// so that an overflow only ends the child; the body's answer, or nothing
// when the child died.
template <typename Body>
std::optional<int> RunOnSmallStack(std::size_t stack_bytes, Body body) {
  return pl::fs::testing::RunInChildWithin(std::chrono::seconds(60), [&] {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_t thread;
    // pthread_create takes a plain function pointer, so the lambda may capture nothing and reaches
    // the body and its answer through statics.
    static Body* run;
    static int answer;
    run = &body;
    if (pthread_create(&thread, &attributes, [](void*) -> void* { answer = (*run)(); return nullptr; }, nullptr) != 0) {
      // 2 is taken for a thread that could not be started, so a body should answer with other
      // numbers.
      return 2;
    }
    // The answer may be read only after the join, when the thread has finished writing it.
    pthread_join(thread, nullptr);
    return answer;
  });
}

// Areas each the child of the one before go with the first, however many
// there are, on the stack one deletion takes.
TEST_F(ProjectObjectTest, DeletingADeepChainOfAreasTakesNoMoreStackThanOneArea) {
  // 512 KiB shared among 300 areas leaves about 1700 bytes each, so a deletion that went one call
  // deeper per area would soon overflow.
  constexpr int kDepth = 300;
  std::vector<std::unique_ptr<CplProjectObject>> chain;
  chain.push_back(std::make_unique<CplProjectObject>("Top", 155, *project_, 1));
  for (int i = 1; i < kDepth; ++i) {
    // Each area gets the one before it as its parent, which makes a single chain below "Top".
    chain.push_back(std::make_unique<CplProjectObject>(("A" + std::to_string(i)).c_str(), 155, *chain.back(), 1));
  }
  std::vector<std::string> names;
  for (const auto& area : chain) names.push_back(area->ObjectName());
  ASSERT_TRUE(HasObject("proj", names.back().c_str()));
  // Drops the objects in memory but not the stored areas, so the deletion has to find the chain
  // through the stored relations.
  chain.resize(1);

  const auto deleted = RunOnSmallStack(512 * 1024, [&] {
    if (chain.front()->Delete() != 1) return 1;
    // The checks run inside the body, because its answer is all that comes back from the child
    // process.
    for (const std::string& name : names) {
      if (HasObject("proj", name.c_str()) || HasObject("PROJNAZ", name.c_str())) return 3;
    }
    return 0;
  });
  EXPECT_EQ(deleted, 0) << "1: not deleted, 3: an area is left, none: the stack overflowed";
}

// Children lists read from a file may run in a circle; each area of the
// circle and what it holds is deleted once, and the deletion ends.
TEST_F(ProjectObjectTest, DeletingAreasListedInACircleDeletesEachOnce) {
  struct Case {
    const char* label;
    bool two_areas;  // else West lists itself
  };
  const Case cases[] = {{"an area among its own children", false}, {"two areas each other's children", true}};
  for (const Case& c : cases) {
    CplProjectObject west("West", 155, *project_, 1);
    CplProjectObject east("East", 155, *project_, 1);
    CplProjectObject pump("DCP CENTRIF   P-301", 1705, west, 1);
    const std::string west_name = west.ObjectName();
    const std::string east_name = east.ObjectName();
    // Only the child side of the relation is written by hand. Without it West would not lead back
    // to itself, neither directly nor through East.
    ASSERT_EQ(west.SetRelative(1000001, (c.two_areas ? east_name : west_name).c_str(), 155, "proj", 0), 1) << c.label;
    if (c.two_areas) {
      ASSERT_EQ(east.SetRelative(1000001, west_name.c_str(), 155, "proj", 0), 1) << c.label;
    }

    EXPECT_EQ(west.Delete(), 1) << c.label;
    EXPECT_FALSE(HasObject("proj", west_name.c_str())) << c.label;
    EXPECT_FALSE(HasObject("proj", "DCP CENTRIF   P-301")) << c.label;
    // East goes only when it is part of the circle; as a mere neighbour of West it has to stay.
    EXPECT_NE(HasObject("proj", east_name.c_str()), c.two_areas) << c.label;
    EXPECT_FALSE(HasObject("PROJNAZ", west_name.c_str())) << c.label;
    // Clears the East that was left over, so that the next row can create it under its plain name
    // and not a numbered one.
    if (!c.two_areas) {
      ASSERT_EQ(east.Delete(), 1);
    }
  }
}

}  // namespace
}  // namespace pl::objecttree::testing
