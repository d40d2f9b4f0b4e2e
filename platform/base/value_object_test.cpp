/*
 * Exercises the value objects of the object store: named slots that hold numbers with units, texts
 * or lists, with facets attached, kept in a store file or in memory. Tests on the fixture start
 * from a closed store "proj" with one object, P-100, write through one object, read back through
 * it or a second one, and use _pl_ld_57 to see whether the file is open. LoadObject takes an
 * object's values into memory and UnLoadObject writes them back; until then another object on the
 * file still reads the old values. The InMemoryStoreTest cases prepare no store file. As a rule 1
 * means done or yes and 0 means refused or not found, so ASSERT_EQ guards the steps that later
 * checks build on.
 */
#include "platform/base/value_object.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/slot_name.h"
#include "platform/lists/str_list_pair.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"

namespace {

// Gives each test its own starting state. StoreTest's SetUp must run first, and a fatal failure in
// SetUp keeps the test body from running, so no test works on a half-made store.
class ValueObjectTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_EQ(_pl_ld_22("proj"), 1);
    ASSERT_EQ(_pl_ld_20("proj", "P-100", ""), 1);
    // Leaves the store closed, which the tests rely on when they expect _pl_ld_57 to answer 0
    // after a call that opened the file for itself.
    ASSERT_EQ(_pl_ld_33("proj"), 1);
  }
};

// A call on an object opens the store if it must and puts it back as it was. Explicit OpenFile is
// the other way in, and there the object remembers that it did the opening.
TEST_F(ValueObjectTest, LeavesFilesAsItFoundThem) {
  CplValueObject object(0, "proj", "P-100");
  ASSERT_EQ(object.SetValue("CpUserTag", "P-100 feed pump", 0), 1);
  EXPECT_EQ(_pl_ld_57("proj"), 0);  // found closed, closed again, the write kept
  char text[64];
  ASSERT_EQ(object.GetValue("CpUserTag", text, sizeof text), 1);
  EXPECT_STREQ(text, "P-100 feed pump");

  // Opened outside the object, so the next SetValue finds the file open and must not close it
  // under its caller. WasOpened stays 0 because the object did not do the opening.
  ASSERT_EQ(_pl_ld_32("proj"), 1);
  ASSERT_EQ(object.SetValue("Flow", 2.5, "kg/s", 0), 1);
  EXPECT_EQ(_pl_ld_57("proj"), 1);  // found open, left open
  EXPECT_EQ(object.WasOpened(), 0);
  ASSERT_EQ(_pl_ld_33("proj"), 1);

  ASSERT_EQ(object.OpenFile(0), 1);
  EXPECT_EQ(object.WasOpened(), 1);
  // While the lock is held CloseFile answers 0 and does not close; the same call succeeds once
  // UnLock has run.
  object.Lock();
  EXPECT_EQ(object.CloseFile(), 0);
  object.UnLock();
  EXPECT_EQ(object.CloseFile(), 1);
  EXPECT_EQ(_pl_ld_57("proj"), 0);
}

TEST_F(ValueObjectTest, ReadsWritesAndFacetsOfEveryKind) {
  CplValueObject object(0, "proj", "P-100");
  CStrList list;
  // One element contains a line break and the other is empty. Both must come back as two elements,
  // so neither a break inside a text nor an empty text may change the count.
  list.Append("line one\nline two");
  list.Append("");
  ASSERT_EQ(object.SetValue("Ports", list, 0), 1);
  ASSERT_EQ(object.SetValue("Flow", 2.5, "kg/s", 0), 1);
  ASSERT_EQ(object.SetValue("Notes", "first\nsecond", 0), 1);

  CplSlot slot;
  ASSERT_EQ(object.GetValue("Ports", slot), 1);
  EXPECT_EQ(slot.List().Texts(), list.Texts());
  double flow = 0;
  // Units are copied into the caller's buffer, so it has to be kUnitsBufferSize long. Where units
  // are not wanted, nullptr is passed instead, as with "Duty" further down.
  char units[kUnitsBufferSize] = "";
  ASSERT_EQ(object.GetValue("Flow", flow, units), 1);
  EXPECT_EQ(flow, 2.5);
  EXPECT_STREQ(units, "kg/s");
  // The slot exists, but "first\nsecond" does not read as a number, so the numeric read answers 0.
  // A missing slot gives the same 0 for a different cause.
  EXPECT_EQ(object.GetValue("Notes", flow, units), 0);
  EXPECT_EQ(object.GetValue("Missing", slot), 0);
  EXPECT_EQ(_pl_ld_55(), 3);

  CplFacet hidden(1, PL_FACET_BOOL);
  ASSERT_EQ(object.SetFacet("Flow", "Hidden", hidden, 0), 1);
  CplFacet read;
  ASSERT_EQ(object.GetFacet("Flow", "Hidden", read), 1);
  EXPECT_EQ(read.Type(), PL_FACET_BOOL);
  double number = 0;
  ASSERT_EQ(read.GetValue(number), 1);
  EXPECT_EQ(number, 1);

  // The facet slot shows the facets as a blob and takes a new one whole.
  CplString facet_slot;
  // The facets of "Flow" can also be reached through a slot of their own. Its name comes from
  // GetSlotFacetName and is not spelled out here, so the test does not depend on its form.
  ASSERT_EQ(object.GetSlotFacetName("Flow", facet_slot), 1);
  EXPECT_EQ(object.IsFacetSlot(facet_slot), 1);
  char blob[256];
  ASSERT_EQ(object.GetValue(facet_slot, blob, sizeof blob), 1);
  // An entry is the facet's name, "#@!@#", then "_$T$_" with a type letter and the value. Here
  // that is "Hidden", letter B for the bool type, and 1.
  EXPECT_STREQ(blob, "Hidden#@!@#_$T$_B1");
  // Two entries joined by "#$!$#": "Units" with type letter C and text kg/s, then "Hidden" with B
  // and 0. The read below confirms that C comes back as PL_FACET_TEXT.
  ASSERT_EQ(object.SetValue(facet_slot, "Units#@!@#_$T$_Ckg/s#$!$#Hidden#@!@#_$T$_B0", 0), 1);
  ASSERT_EQ(object.GetFacet("Flow", "Units", read), 1);
  EXPECT_EQ(read.Type(), PL_FACET_TEXT);
  CStrList names;
  // With 1 as the last argument the facet slot is listed as well. It comes last because the first
  // facet was set after the three ordinary slots had been written.
  ASSERT_EQ(object.GetSlots(names, 0, 1), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"Ports", "Flow", "Notes", facet_slot.Text()}));
  ASSERT_EQ(object.DeleteFacet("Flow", "Units"), 1);
  EXPECT_EQ(object.GetFacet("Flow", "Units", read), 0);
}

// Takes an object apart into three lists and builds another from them. The lists run in parallel:
// the entries at one index are the name, text form and facet blob of one slot.
TEST_F(ValueObjectTest, LoadAndUnloadAllSlotsRoundTrip) {
  CplValueObject source(0, "proj", "P-100");
  ASSERT_EQ(source.SetValue("Flow", 2.5, "kg/s", 0), 1);
  ASSERT_EQ(source.SetValue("Tag", "T\n1", 0), 1);
  CplFacet hidden(1, PL_FACET_BOOL);
  ASSERT_EQ(source.SetFacet("Tag", "Hidden", hidden, 0), 1);

  CStrList names, values, facets;
  ASSERT_EQ(source.LoadAllSlots(names, values, facets, 0, 0), 1);
  // Two, although "Tag" has a facet: facets travel in their own list and are not counted as a
  // further slot.
  ASSERT_EQ(names.GetLength(), 2u);

  ASSERT_EQ(_pl_ld_32("proj"), 1);
  ASSERT_EQ(_pl_ld_20("proj", "P-101", ""), 1);
  // A slot that is not in the lists, put there beforehand so that replacing the contents can be
  // told from merely adding to them.
  ASSERT_EQ(_pl_ld_13("proj", "P-101", "Stale", "x"), 1);
  CplValueObject target(0, "proj", "P-101");
  ASSERT_EQ(target.UnLoadAllSlots(names, values, facets, 1, 0), 1);
  ASSERT_EQ(_pl_ld_33("proj"), 1);

  CplSlot flow;
  ASSERT_EQ(target.GetValue("Flow", flow), 1);
  // Between the two objects the value existed only as text in a list. Number and units must both
  // be recovered from that text form.
  EXPECT_EQ(flow.IsNumber(), 1);  // the number comes back a number
  EXPECT_STREQ(flow.Units(), "kg/s");
  CplFacet read;
  EXPECT_EQ(target.GetFacet("Tag", "Hidden", read), 1);
  EXPECT_EQ(read.Type(), hidden.Type());
  CplSlot stale;
  EXPECT_EQ(target.GetValue("Stale", stale), 0);  // replaced: only the listed slots stay
}

// Walking and copying all slots give what the lists of LoadAllSlots and
// UnLoadAllSlots give, held in memory as the in-memory entries are.
TEST_F(ValueObjectTest, VisitingAndCopyingAllSlotsMatchTheLists) {
  CplGenericObjectInMemory source(0, "P-100");
  ASSERT_EQ(source.SetValue("Flow", 2.5, "kg/s", 0), 1);
  ASSERT_EQ(source.SetValue("Tag", "T\n1", 0), 1);
  ASSERT_EQ(source.SetValue("Count", "12", 0), 1);  // a text in the form of a number
  // c_str() hands over a plain C string, which ends at the first null, so this slot gets "ab".
  // StoreText below takes the std::string with its length and keeps the five characters.
  ASSERT_EQ(source.SetValue("Cut", std::string("ab\0cd", 5).c_str(), 0), 1);
  ASSERT_EQ(source.StoreText("Held", std::string("ab\0cd", 5)), 1);  // held whole, null and all
  // Written and then deleted, so that a walk which still shows removed entries would differ from
  // the lists.
  ASSERT_EQ(source.SetValue("Gone", "x", 0), 1);
  ASSERT_EQ(source.DeleteAttribute("Gone"), 1);
  CStrList ports;
  ports.Append("N1");
  ports.Append("N2");
  ASSERT_EQ(source.SetValue("Ports", ports, 0), 1);
  CplFacet hidden(1, PL_FACET_BOOL);
  ASSERT_EQ(source.SetFacet("Tag", "Hidden", hidden, 0), 1);

  CStrList names, values, facets;
  ASSERT_EQ(source.LoadAllSlots(names, values, facets, 0, 0), 1);
  std::vector<std::string> visited_names, visited_values, visited_facets;
  // The callback copies its three arguments into vectors, which keeps them usable after the walk.
  // Comparing whole vectors checks order as well as content.
  ASSERT_EQ(source.VisitAllSlots([&](const std::string& name, const std::string& text, const std::string& facet_blob) {
    visited_names.push_back(name);
    visited_values.push_back(text);
    visited_facets.push_back(facet_blob);
  }), 1);
  EXPECT_EQ(visited_names, names.Texts());
  EXPECT_EQ(visited_values, values.Texts());
  EXPECT_EQ(visited_facets, facets.Texts());

  // The copy is compared with an object filled from the lists, not with the source itself, because
  // the trip may change a value's kind. "Count" goes in as the text "12" and comes out as a number
  // on both routes.
  CplGenericObjectInMemory by_lists(0, "P-101");
  ASSERT_EQ(by_lists.UnLoadAllSlots(names, values, facets, 0, 0), 1);
  CplGenericObjectInMemory copied(0, "P-102");
  ASSERT_EQ(source.CopyAllSlotsTo(copied), 1);
  CStrList copied_names, copied_values, copied_facets, list_names, list_values, list_facets;
  ASSERT_EQ(copied.LoadAllSlots(copied_names, copied_values, copied_facets, 0, 0), 1);
  ASSERT_EQ(by_lists.LoadAllSlots(list_names, list_values, list_facets, 0, 0), 1);
  EXPECT_EQ(copied_names.Texts(), list_names.Texts());
  EXPECT_EQ(copied_values.Texts(), list_values.Texts());
  EXPECT_EQ(copied_facets.Texts(), list_facets.Texts());
  CplSlot count;
  ASSERT_EQ(copied.GetValue("Count", count), 1);
  EXPECT_EQ(count.IsNumber(), 1);  // the text form of a number comes back a number, as from the lists
}

TEST_F(ValueObjectTest, AddedSlotsAreEmptyTextsAndKeepSlotsAlreadyThere) {
  CplValueObject object(0, "proj", "P-100");
  ASSERT_EQ(object.SetValue("B-1", "kept", 0), 1);
  CStrList names;
  // Covers an empty name, a name already in the object and a repeated name. The empty one is
  // dropped, "B-2" is added once, and "B-1" keeps both its text and its place.
  for (const char* name : {"B-2", "", "B-1", "B-3", "B-2"}) names.Append(name, 0);
  ASSERT_EQ(object.AddSlots(names), 1);
  EXPECT_EQ(_pl_ld_57("proj"), 0);
  EXPECT_EQ(*object.SlotNames(), (std::vector<std::string>{"B-1", "B-2", "B-3"}));
  char text[16];
  ASSERT_EQ(object.GetValue("B-1", text, sizeof text), 1);
  EXPECT_STREQ(text, "kept");
  ASSERT_EQ(object.GetValue("B-3", text, sizeof text), 1);
  EXPECT_STREQ(text, "");

  CplGenericObjectInMemory memory(0, "proj");
  ASSERT_EQ(memory.AddSlots(names), 1);
  // Same list, but "B-1" is not there beforehand, so the order is that of first appearance in the
  // list: B-2, B-1, B-3.
  EXPECT_EQ(*memory.SlotNames(), (std::vector<std::string>{"B-2", "B-1", "B-3"}));
}

TEST_F(ValueObjectTest, GenericObjectsSlotsAndMemory) {
  {
    // Without the create argument an absent object is not made, and the holder reports itself
    // invalid. The next block passes 1 and so gets a new object with P-100 as its parent.
    CplGenericObject missing(0, "proj", "E-200", 0, nullptr, 0);
    EXPECT_EQ(missing.IsValid(), 0);
  }
  {
    CplGenericObject made(0, "proj", "E-200", 1, "P-100", 1);
    ASSERT_EQ(made.IsValid(), 1);
    EXPECT_EQ(_pl_ld_57("proj"), 1);  // open while the object lives
    ASSERT_EQ(made.SetValue("Duty", 10.0, "kW", 0), 1);
  }
  // The block above matters: leaving it destroys the holder, and that closes the store. A holder
  // still alive here would keep _pl_ld_57 at 1.
  EXPECT_EQ(_pl_ld_57("proj"), 0);
  ASSERT_EQ(_pl_ld_31("proj"), 1);
  char parents[kParentsBufferSize];
  ASSERT_EQ(_pl_ld_7("proj", "E-200", parents), 1);
  EXPECT_STREQ(parents, "P-100");
  ASSERT_EQ(_pl_ld_33("proj"), 1);

  // Treats slot "1" of E-200 as a small object of its own. What is written to it as values lands
  // in the file as facets of that slot, which the read through holder shows.
  CplValueSlot group(0, "proj", "E-200", "1", 1);
  ASSERT_EQ(group.IsValid(), 1);
  ASSERT_EQ(group.SetValue("Rate", 3.0, "m3/h", 0), 1);
  ASSERT_EQ(group.SetValue("Name", "cooling", 0), 1);
  CStrList names, values;
  ASSERT_EQ(group.LoadAllSlots(names, values, 0, 0), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"Rate", "Name"}));
  CplGenericObject holder(0, "proj", "E-200");
  CplFacet rate;
  ASSERT_EQ(holder.GetFacet("1", "Rate", rate), 1);  // the slot's values are its facets

  CplGenericObjectInMemory memory(0, "proj");
  ASSERT_EQ(memory.SetValue("Scratch", "only here", 0), 1);
  // The copy constructor carries the values held in memory; "Scratch" was never written to a file,
  // so it can only come from there.
  CplValueObject copy(memory);
  char text[32];
  ASSERT_EQ(copy.GetValue("Scratch", text, sizeof text), 1);
  EXPECT_STREQ(text, "only here");

  CplValueObject edited(0, "proj", "E-200");
  // From here edited works on its own values in memory. holder reads the file, which makes it the
  // witness for when the change arrives: 10 before UnLoadObject, 12 after.
  ASSERT_EQ(edited.LoadObject(), 1);
  ASSERT_EQ(edited.SetValue("Duty", 12.0, "kW", 0), 1);
  double duty = 0;
  ASSERT_EQ(holder.GetValue("Duty", duty, nullptr), 1);
  EXPECT_EQ(duty, 10.0);  // still in memory only
  ASSERT_EQ(edited.UnLoadObject(), 1);
  ASSERT_EQ(holder.GetValue("Duty", duty, nullptr), 1);
  EXPECT_EQ(duty, 12.0);
  ASSERT_EQ(holder.GetFacet("1", "Rate", rate), 1);  // facets written back too
  ASSERT_EQ(edited.Delete(), 1);
  EXPECT_EQ(edited.Exists(), 0);
}

// Goes through the database object instead of single value objects. Without the create argument a
// name that does not exist gives an invalid database; with it the store is made and left closed.
TEST_F(ValueObjectTest, ObjectDatabase) {
  CplODB missing(0, "nothing");
  EXPECT_EQ(missing.IsValid(), 0);
  CplODB made(0, "fresh", 1);
  ASSERT_EQ(made.IsValid(), 1);
  EXPECT_EQ(made.IsOpen(), 0);

  CplODB db(0, "PROJ");  // "proj.aee" whatever the case
  ASSERT_EQ(db.IsValid(), 1);
  ASSERT_EQ(db.CreateObject("Area display names"), 1);
  // The blank at the end of the slot name is part of the name. The read below uses it too, so
  // names must not be trimmed on the way.
  ASSERT_EQ(db.SetValue("Area display names", "__AREA__A1 ", "Area one"), 1);
  CStrList objects;
  ASSERT_EQ(db.GetObjects(objects), 1);
  EXPECT_EQ(objects.Texts(), (std::vector<std::string>{"P-100", "Area display names"}));
  char text[32];
  ASSERT_EQ(db.GetValue("Area display names", "__AREA__A1 ", text, sizeof text), 1);
  EXPECT_STREQ(text, "Area one");
  // The caller owns the returned object, hence the unique_ptr. An unknown name gives a null
  // pointer, not an invalid object.
  std::unique_ptr<CplGenericObject> area(db.InstantiateObject("Area display names"));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(db.InstantiateObject("none"), nullptr);
  // A live CplGenericObject keeps its store open, so it is let go before the store is copied.
  area.reset();

  ASSERT_EQ(db.Copy("map"), 1);
  CplODB copy(0, "map");
  ASSERT_EQ(copy.Open(0), 1);
  EXPECT_EQ(copy.ObjectExists("Area display names"), 1);
  ASSERT_EQ(copy.Close(0), 1);
  EXPECT_EQ(copy.IsOpen(), 0);
}

TEST_F(ValueObjectTest, ObjectDatabaseListsSlotsInFirstWriteOrderAndDeletesObjectsByList) {
  CplODB db(0, "proj");
  ASSERT_EQ(db.CreateObject("W Cards [1]"), 1);
  // The names are chosen so that first-write order differs from a sorted one: plain sorting would
  // put "Item 10" first, and sorting by number would put "General Wage Rates" last.
  for (const char* slot : {"Craft Wage Rates Item 2", "General Wage Rates", "Craft Wage Rates Item 10"}) {
    ASSERT_EQ(db.SetValue("W Cards [1]", slot, "x"), 1);
  }
  ASSERT_EQ(db.SetValue("W Cards [1]", "Craft Wage Rates Item 2", "again"), 1);  // keeps its place
  for (int option : {0, 1}) {
    CStrList names;
    ASSERT_EQ(db.GetSlots("W Cards [1]", names, option), 1);
    EXPECT_EQ(names.Texts(), (std::vector<std::string>{"Craft Wage Rates Item 2", "General Wage Rates",
                                                       "Craft Wage Rates Item 10"}));
  }
  CStrList none;
  EXPECT_EQ(db.GetSlots("W Cards [2]", none, 0), 0);

  ASSERT_EQ(db.CreateObject("Card Summary"), 1);
  CStrList doomed;
  // Names that match nothing, and the empty name, are passed over: the call still answers 1 and
  // both real objects go, leaving P-100.
  for (const char* object : {"W Cards [1]", "not there", "", "Card Summary"}) doomed.Append(object);
  EXPECT_EQ(db.DeleteObjects(doomed), 1);
  CStrList objects;
  ASSERT_EQ(db.GetObjects(objects), 1);
  EXPECT_EQ(objects.Texts(), (std::vector<std::string>{"P-100"}));
  EXPECT_EQ(_pl_ld_57("proj"), 0);  // found closed, closed again
}

}  // namespace

namespace {

// Three objects stand for the same P-100: two hold values in memory and one reads the file. That
// shows which writes stay private and when one reaches the file.
TEST_F(ValueObjectTest, CopiesOfInMemoryPairsAreTheirOwn) {
  CplValueObject held(0, "proj", "P-100");
  ASSERT_EQ(held.LoadObject(), 1);
  ASSERT_EQ(held.SetValue("CpUserTag", "held", 0), 1);

  CplValueObject on_file(0, "proj", "P-100");
  CplValueObject copy(0, "proj", "P-100");
  EXPECT_EQ(copy.CopyInMemoryPairs(on_file), 0);  // nothing held: nothing changed
  EXPECT_FALSE(copy.InMemory());
  ASSERT_EQ(copy.CopyInMemoryPairs(held), 1);
  EXPECT_TRUE(copy.InMemory());
  // Overwrites the same slot in the copy. If the two shared their pairs, held would now read
  // "copy" too.
  ASSERT_EQ(copy.SetValue("CpUserTag", "copy", 0), 1);

  char text[32] = {};
  ASSERT_EQ(held.GetValue("CpUserTag", text, sizeof text), 1);
  EXPECT_STREQ(text, "held");
  EXPECT_EQ(on_file.GetValue("CpUserTag", text, sizeof text), 0);  // the file untouched

  EXPECT_EQ(copy.WritesBack(), 0);
  copy.SetWriteBack(1);
  // The write-back setting goes along when an object is copied; the temporary lives only for this
  // statement.
  EXPECT_EQ(CplValueObject(copy).WritesBack(), 1);
  // Only now do the copy's values reach the file, where on_file, which found no such slot before,
  // reads "copy".
  ASSERT_EQ(copy.UnLoadObject(), 1);
  ASSERT_EQ(on_file.GetValue("CpUserTag", text, sizeof text), 1);
  EXPECT_STREQ(text, "copy");
}

}  // namespace

namespace {

TEST(InMemoryStoreTest, StoreAndValuesAreOneAndEveryChangeIsFlagged) {
  CplValueObject object(0, "proj", "P-100");
  EXPECT_EQ(object.StoreText("a", "1"), 0);  // not held in memory: no store
  EXPECT_EQ(object.StoredText("a"), nullptr);
  // Switches the object to memory without loading anything, so no store file is needed. The store
  // starts empty and unchanged.
  object.SetInMemory(1);
  EXPECT_EQ(object.IsInMemory(), 1);
  EXPECT_EQ(object.IsChanged(), 0);

  ASSERT_EQ(object.StoreText("list", "x"), 1);
  EXPECT_EQ(object.IsChanged(), 1);
  // Appending joins the characters as they are, with no separator added: "x" followed by "#$!$#y"
  // gives "x#$!$#y". On a slot that does not exist, as with "fresh" below, it creates the slot.
  ASSERT_EQ(object.AppendStoredText("list", "#$!$#y"), 1);
  ASSERT_EQ(object.AppendStoredText("fresh", "z"), 1);
  char text[64] = {};
  ASSERT_EQ(object.GetValue("list", text, sizeof text), 1);  // the store is the object's values
  EXPECT_STREQ(text, "x#$!$#y");
  ASSERT_NE(object.StoredText("fresh"), nullptr);
  EXPECT_EQ(*object.StoredText("fresh"), "z");

  ASSERT_EQ(object.SetValue("number", 2.5, "M", 0), 1);
  EXPECT_EQ(object.StoredText("number"), nullptr);  // no text
  EXPECT_EQ(object.AppendStoredText("number", "x"), 0);

  // Clears the flag so that what follows shows the effect of the removals alone: a removal that
  // finds nothing leaves it at 0, a real one sets it.
  object.SetChanged(0);
  EXPECT_EQ(object.RemoveStored("missing"), 0);
  EXPECT_EQ(object.IsChanged(), 0);
  ASSERT_EQ(object.RemoveStored("list"), 1);
  EXPECT_EQ(object.IsChanged(), 1);
  EXPECT_EQ(object.GetValue("list", text, sizeof text), 0);

  object.SetChanged(0);
  ASSERT_EQ(object.SetValue("tag", "t", 0), 1);
  EXPECT_EQ(object.IsChanged(), 1);
  ASSERT_EQ(object.ClearStore(), 1);
  CStrList names;
  ASSERT_EQ(object.GetSlots(names), 1);
  EXPECT_EQ(names.GetLength(), 0u);
}

// Every kind of write moves the store's mark; reads, a write that finds
// nothing to change and an object of its own do not. A copy is marked
// apart from its original from the start.
TEST(InMemoryStoreTest, EveryWriteMovesTheMarkOfTheStore) {
  CplValueObject on_file(0, "proj", "P-100");
  // An object that is not held in memory answers with the default mark, so such a mark cannot be
  // used to detect changes.
  EXPECT_EQ(on_file.MarkOfStore(), CplValueObject::StoreMark{});
  // The order of the rows counts. DeleteFacet needs the facet that the SetFacet row put on "b";
  // the loop rewrites that slot's text in between, and the facet outlasts it. The other rows rely
  // only on "a" and "b" being there.
  const struct {
    const char* what;
    std::function<int(CplValueObject&)> write;
  } writes[] = {
      {"StoreText", [](CplValueObject& o) { return o.StoreText("a", "again"); }},
      {"AppendStoredText", [](CplValueObject& o) { return o.AppendStoredText("a", "#"); }},
      {"RemoveStored", [](CplValueObject& o) { return o.RemoveStored("a"); }},
      {"SetValue text", [](CplValueObject& o) { return o.SetValue("b", "b", 0); }},
      {"SetValue number", [](CplValueObject& o) { return o.SetValue("c", 2.5, "M", 0); }},
      {"SetTextsInPlace",
       [](CplValueObject& o) { return o.SetTextsInPlace(std::vector<CplValueObject::TextWrite>{{"d", "d"}}); }},
      {"SetFacet",
       [](CplValueObject& o) {
         CplFacet hidden(1, PL_FACET_BOOL);
         return o.SetFacet("b", "Hidden", hidden, 0);
       }},
      {"DeleteFacet", [](CplValueObject& o) { return o.DeleteFacet("b", "Hidden"); }},
      {"DeleteAttribute", [](CplValueObject& o) { return o.DeleteAttribute("b"); }},
      {"Delete", [](CplValueObject& o) { return o.Delete(); }},
      {"ClearStore", [](CplValueObject& o) { return o.ClearStore(); }},
  };
  CplValueObject object(0, "proj", "P-100");
  object.SetInMemory(1);
  ASSERT_EQ(object.StoreText("a", "x"), 1);
  ASSERT_EQ(object.SetValue("b", "b", 0), 1);
  for (const auto& write : writes) {
    SCOPED_TRACE(write.what);
    // Taken anew for each row, since restoring the slots at the end of the loop moves the mark as
    // well.
    const CplValueObject::StoreMark before = object.MarkOfStore();
    EXPECT_NE(before.store, 0u);
    char text[64] = {};
    object.GetValue("b", text, sizeof text);
    EXPECT_NE(object.StoredText("a"), nullptr);
    EXPECT_EQ(object.MarkOfStore(), before);
    ASSERT_EQ(write.write(object), 1);
    EXPECT_NE(object.MarkOfStore(), before);
    // The slots the next write needs.
    object.StoreText("a", "x");
    object.SetValue("b", "b", 0);
  }
  const CplValueObject::StoreMark kept = object.MarkOfStore();
  EXPECT_EQ(object.RemoveStored("missing"), 0);
  EXPECT_EQ(object.MarkOfStore(), kept);

  CplValueObject copy(object);
  EXPECT_NE(copy.MarkOfStore(), object.MarkOfStore());
  // Each side gets one write, so a mark that merely counted writes could come out equal again. The
  // marks have to stay different all the same.
  ASSERT_EQ(copy.StoreText("a", "copy"), 1);
  ASSERT_EQ(object.StoreText("a", "original"), 1);
  EXPECT_NE(copy.MarkOfStore(), object.MarkOfStore());
}

TEST(InMemoryStoreTest, ManySlotsKeepTheirOrderThroughRemovals) {
  CplGenericObjectInMemory object(0, "proj");
  // Large enough that removals leave many gaps; names must still be found, and listed in order,
  // after half of them have gone.
  constexpr int kSlots = 5000;
  for (int i = 0; i < kSlots; ++i) ASSERT_EQ(object.StoreText("s" + std::to_string(i), std::to_string(i)), 1);
  for (int i = 0; i < kSlots; i += 2) ASSERT_EQ(object.RemoveStored("s" + std::to_string(i)), 1);
  ASSERT_EQ(object.StoreText("s0", "again"), 1);    // a removed name comes back at the end
  ASSERT_EQ(object.StoreText("s1", "changed"), 1);  // a kept one stays in place
  CStrList names;
  CStrList values;
  ASSERT_EQ(object.LoadAllSlots(names, values, 0, 0), 1);
  // Of s0 to s4999 the 2500 odd ones remain and s0 is added again, which makes 2501. So s1 is at
  // index 0, s3 at 1, s4999 at 2499 and the returned s0 at 2500.
  ASSERT_EQ(names.GetLength(), static_cast<unsigned long>(kSlots / 2 + 1));
  EXPECT_STREQ(names.GetTextAt(0), "s1");
  EXPECT_STREQ(values.GetTextAt(0), "changed");
  EXPECT_STREQ(names.GetTextAt(1), "s3");
  EXPECT_STREQ(names.GetTextAt(kSlots / 2 - 1), "s4999");
  EXPECT_STREQ(names.GetTextAt(kSlots / 2), "s0");
  EXPECT_STREQ(values.GetTextAt(kSlots / 2), "again");
}

}  // namespace

namespace {

TEST_F(ValueObjectTest, TextWrittenWithFlagOneIsAddedAsALine) {
  CplValueObject object(0, "proj", "P-100");
  ASSERT_EQ(object.SetValue("BBL[M3]", "0.159", 1), 1) << "a missing slot takes the text alone";
  ASSERT_EQ(object.SetValue("BBL[M3]", "M3", 1), 1);
  double factor = 0;
  char units[32] = {};
  // The two writes leave "0.159" and "M3" on separate lines. A numeric read takes the first line
  // as the value and the second as its unit, so a number can be built up from text writes.
  ASSERT_EQ(object.GetValue("BBL[M3]", factor, units), 1) << "a factor and its unit read as a number";
  EXPECT_EQ(factor, 0.159);
  EXPECT_STREQ(units, "M3");
  ASSERT_EQ(object.SetValue("Sections", "TOP", 0), 1);
  ASSERT_EQ(object.SetValue("Sections", "MIDDLE", 1), 1);
  ASSERT_EQ(object.SetValue("Sections", "BOTTOM", 1), 1);
  char text[64] = {};
  ASSERT_EQ(object.GetValue("Sections", text, sizeof text), 1);
  EXPECT_STREQ(text, "TOP\nMIDDLE\nBOTTOM");
  ASSERT_EQ(object.SetValue("Sections", "ONLY", 0), 1) << "flag 0 replaces";
  ASSERT_EQ(object.GetValue("Sections", text, sizeof text), 1);
  EXPECT_STREQ(text, "ONLY");
}

TEST_F(ValueObjectTest, DeletingASlotHolderTakesItsValuesAndLeavesTheObject) {
  CplGenericSlot entry(0, "proj", "P-100", "Entry 1", 1);
  ASSERT_EQ(entry.IsValid(), 1);
  ASSERT_EQ(entry.SetValue("Rate", "5", 0), 1);
  CplGenericSlot other(0, "proj", "P-100", "Entry 2", 1);
  ASSERT_EQ(other.SetValue("Rate", "6", 0), 1);
  CplValueObject object(0, "proj", "P-100");
  EXPECT_EQ(object.HasFacets("Entry 1"), 1);
  EXPECT_EQ(entry.HasFacets("Rate"), 0) << "the values of a slot carry no facets";
  // Removes slot "Entry 1" from P-100 together with the values kept in it. The object and its
  // neighbour "Entry 2" must be unaffected, and a second delete finds nothing and answers 0.
  EXPECT_EQ(entry.Delete(), 1);
  EXPECT_EQ(object.HasFacets("Entry 1"), 0);
  CplSlot slot;
  EXPECT_EQ(object.GetValue("Entry 1", slot), 0);
  EXPECT_EQ(object.Exists(), 1);
  char text[8] = {};
  ASSERT_EQ(other.GetValue("Rate", text, sizeof text), 1);
  EXPECT_STREQ(text, "6");
  EXPECT_EQ(entry.Delete(), 0) << "nothing left to delete";
}

TEST(SlotNames, SplitNamesOfMultiValueItems) {
  struct Case {
    const char* name;
    const char* number;
    const char* listed;
  };
  // A name is split only if it starts with digits in brackets, then at least one blank, then some
  // name; extra blanks are dropped. Otherwise the number is empty and the name comes back whole,
  // as with "[3] ", where nothing follows.
  const Case cases[] = {
      {"[2] UmUnitsOfMeasureAbbreviatedName", "2", "UmUnitsOfMeasureAbbreviatedName"},
      {"[12]  Rate", "12", "Rate"},
      {"Volume", "", "Volume"},
      {"[2]Rate", "", "[2]Rate"},
      {"[x] Rate", "", "[x] Rate"},
      {"[] Rate", "", "[] Rate"},
      {"[3] ", "", "[3] "},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetSplitSlotName(c.name, 0).str(), c.number) << c.name;
    EXPECT_EQ(GetSplitSlotName(c.name, 1).str(), c.listed) << c.name;
  }
  EXPECT_EQ(GetSplitSlotName(nullptr, 1).str(), "");
  // Part 0 is the number and part 1 the name; another part number gives an empty text, as a null
  // name does.
  EXPECT_EQ(GetSplitSlotName("[2] Rate", 2).str(), "");
}

}  // namespace

namespace {

// The names-only listing answers as GetSlots does, on the file and in
// memory, after removals too.
TEST_F(ValueObjectTest, SlotNamesListAsGetSlotsDoes) {
  CplValueObject on_file(0, "proj", "P-100");
  CplGenericObjectInMemory in_memory(0, "proj");
  // The casts give both pointers the one type that a braced list in a range-for needs. The same
  // steps then run on the file and in memory.
  for (CplValueObject* object : {static_cast<CplValueObject*>(&on_file), static_cast<CplValueObject*>(&in_memory)}) {
    ASSERT_EQ(object->SetValue("CpTag", "P-100", 0), 1);
    ASSERT_EQ(object->SetValue("Flow", 2.5, "kg/s", 0), 1);
    ASSERT_EQ(object->SetValue("Notes", "x", 0), 1);
    // Deleting "Flow" and writing it again moves it behind "Notes", so the listing must follow the
    // new place and not the old one.
    ASSERT_EQ(object->DeleteAttribute("Flow"), 1);
    ASSERT_EQ(object->SetValue("Flow", 3.0, "kg/s", 0), 1);
    CStrList listed;
    ASSERT_EQ(object->GetSlots(listed, 1, 0), 1);
    const auto names = object->SlotNames();
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(*names, listed.Texts());
    EXPECT_EQ(*names, (std::vector<std::string>{"CpTag", "Notes", "Flow"}));
  }
}

}  // namespace

namespace {

// An object whose text writes differ from the base class's.
class UpperCaseObject : public CplGenericObjectInMemory {
 public:
  UpperCaseObject() : CplGenericObjectInMemory(0, "proj") {}
  // Declaring this one overload would hide the base class's other SetValue forms, for numbers and
  // lists, which is why the using line follows.
  int SetValue(const char* slot, const char* text, int flag) override {
    std::string upper(text);
    // std::toupper is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the step through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return CplGenericObjectInMemory::SetValue(slot, upper.c_str(), flag);
  }
  using CplGenericObjectInMemory::SetValue;
};

// Every slot with its text form and facets, in order.
std::vector<std::string> Dump(CplValueObject& object) {
  std::vector<std::string> dump;
  const int visited =
      object.VisitAllSlots([&](const std::string& name, const std::string& text, const std::string& facets) {
        dump.push_back(name + "=" + text + "|" + facets);
      });
  // EXPECT and not ASSERT, because ASSERT macros return without a value and so cannot be used in a
  // function that returns one.
  EXPECT_EQ(visited, 1);
  return dump;
}

// Gives the same writes to two equal objects, one in a single batch and the other through
// SetValue, and compares every slot, text and facet blob.
TEST_F(ValueObjectTest, TextsWrittenInPlaceAreThoseSetValueWrites) {
  CplGenericObjectInMemory in_place(0, "proj");
  CplGenericObjectInMemory one_by_one(0, "proj");
  CplString facet_slot;
  ASSERT_EQ(in_place.GetSlotFacetName("Flow", facet_slot), 1);
  // Covers the awkward cases together: a number slot, a facet slot that takes a blob, a slot
  // written twice, an empty slot name and an empty text put over a list.
  const std::vector<CplValueObject::TextWrite> writes = {
      {"Flow", "12.5"}, {"Tag", "P 1"}, {facet_slot.Text(), "Units#@!@#_$T$_Ckg/s"},
      {"Tag", "again"}, {"", "lost"},   {"Ports", ""}};
  CStrList no_ports;
  for (CplValueObject* object : {static_cast<CplValueObject*>(&in_place), static_cast<CplValueObject*>(&one_by_one)}) {
    ASSERT_EQ(object->SetValue("Flow", 2.5, "kg/s", 0), 1);  // a number becomes a text
    ASSERT_EQ(object->SetValue("Ports", no_ports, 0), 1);
    object->SetChanged(0);
  }
  ASSERT_EQ(in_place.SetTextsInPlace(writes), 1);
  for (const auto& write : writes) one_by_one.SetValue(write.slot, std::string(write.text).c_str(), 0);
  EXPECT_EQ(Dump(in_place), Dump(one_by_one));
  EXPECT_EQ(in_place.IsChanged(), 1);
  EXPECT_EQ(pl::objstore::LastError(), pl::objstore::LoadError::kNone);  // the last write's outcome

  // The batch answers 1 although its last entry has no slot name. That failure shows only in
  // LastError, which reflects the last entry; the earlier batch had its empty name further up and
  // so ended with kNone.
  ASSERT_EQ(in_place.SetTextsInPlace(std::vector<CplValueObject::TextWrite>{{"Tag", "x"}, {"", "lost"}}), 1);
  EXPECT_EQ(pl::objstore::LastError(), pl::objstore::LoadError::kBadName);
}

TEST_F(ValueObjectTest, OnlyObjectsHeldInMemoryThatWriteAsTheBaseClassTakeTextsInPlace) {
  const std::vector<CplValueObject::TextWrite> writes = {{"CpUserTag", "pump"}};
  CplValueObject on_file(0, "proj", "P-100");
  UpperCaseObject upper;
  EXPECT_EQ(on_file.SetTextsInPlace(writes), 0);
  // Writing in place would go round the override: "pump" would be stored as it is and not as
  // "PUMP". The call therefore answers 0 and writes nothing, and the caller has to use SetValue.
  EXPECT_EQ(upper.SetTextsInPlace(writes), 0);
  char text[32] = {};
  EXPECT_EQ(on_file.GetValue("CpUserTag", text, sizeof text), 0);
  EXPECT_EQ(upper.GetValue("CpUserTag", text, sizeof text), 0);

  CplValueObject loaded(0, "proj", "P-100");
  ASSERT_EQ(loaded.LoadObject(), 1);
  ASSERT_EQ(loaded.SetTextsInPlace(writes), 1);
  ASSERT_EQ(loaded.GetValue("CpUserTag", text, sizeof text), 1);
  EXPECT_STREQ(text, "pump");
}

TEST_F(ValueObjectTest, ObjectDatabaseReadsObjectsOfATextFileInPlaceOfThoseOfTheirNames) {
  {
    // The block closes the stream, and so flushes the text, before ReadObjects opens the file.
    // Binary mode keeps the line ends as written.
    std::ofstream text(dir_ / "USER.DAT", std::ios::binary);
    // An "Object" line starts a new object and the lines after it are its slots. The blanks around
    // the colon vary and the last line has no line end; both must be accepted.
    text << "Object : P-100\nUserSize : 12.500000\nUserTag :feed pump\nObject : P-200\nUserTag :spare";
  }
  CplODB db(1, "USERATTR", 1);
  ASSERT_EQ(db.CreateObject("P-100"), 1);
  ASSERT_EQ(db.SetValue("P-100", "Stale", "old"), 1);
  // The name is given in lower case though the file is USER.DAT. P-100 loses its "Stale" slot to
  // the new contents, and P-200, which did not exist, is made.
  ASSERT_EQ(db.ReadObjects("user.dat"), 1);
  CStrList slots;
  ASSERT_EQ(db.GetSlots("P-100", slots), 1);
  EXPECT_EQ(slots.Texts(), (std::vector<std::string>{"UserSize", "UserTag"}));
  char text[32];
  ASSERT_EQ(db.GetValue("P-100", "UserSize", text, sizeof text), 1);
  // "12.500000" in the file comes back as "12.5", so the value does not keep its written form.
  EXPECT_STREQ(text, "12.5");
  ASSERT_EQ(db.GetValue("P-200", "UserTag", text, sizeof text), 1);
  EXPECT_STREQ(text, "spare");

  {
    std::ofstream text_file(dir_ / "BAD.DAT", std::ios::binary);
    // A slot line before the first "Object" line belongs to nothing, and the whole file is
    // refused: P-300, although properly introduced afterwards, is not created.
    text_file << "UserTag : before any object\nObject : P-300";
  }
  for (const char* file : {"BAD.DAT", "MISSING.DAT", ""}) {
    EXPECT_EQ(db.ReadObjects(file), 0) << file;
  }
  EXPECT_EQ(db.ObjectExists("P-300"), 0);
  EXPECT_EQ(db.ReadObjects(nullptr), 0);
}

}  // namespace
