/*
 * Checks the GUI list operations of CplGUILib on small hand-built lists. The first tests push
 * entries into joined rows and read them back, then do the same through the linked form, whose
 * heap lists the test itself must release. The later tests cover facet blobs: single facets,
 * merging and removing, whole facet columns, and the conversion of template attributes. Several
 * tests reuse the lists left by their earlier steps, so the order of statements within a test
 * matters.
 */
#include "project/core/cpl_gui_lib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lists/str_list_pair.h"
#include "project/core/linked_grid.h"

namespace {

// Opens the protected operations to the tests.
class GuiLib : public CplGUILib {
 public:
  using CplGUILib::CombineFacetBlobs;
  using CplGUILib::ConvertAttribToFacet;
  using CplGUILib::GetValueFromListsString;
  using CplGUILib::RemoveFacetBlobs;
};

// Must equal the marker that the list code joins rows with; "a0" + M + "a1" is a row with entry 0
// "a0" and entry 1 "a1".
const std::string M = "__$_LIST_$___";

CStrList List(std::initializer_list<std::string> texts) {
  CStrList list;
  for (const std::string& text : texts) list.Append(text.c_str());
  return list;
}

std::string TextOf(const CStrList& list, unsigned long index) {
  const char* text = list.GetTextAt(index);
  return text != nullptr ? text : "<none>";
}

// Expected blobs are built through CplStrListPair, so the tests depend on the pairs and their
// order but not on how the blob separates them.
std::string Blob(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  CplStrListPair blob;
  for (const auto& [name, value] : pairs) blob.SetValue(name, value);
  return blob.GetTextBlob();
}

TEST(GuiListsTest, EntriesBecomeColumns) {
  CStrList slots;
  CStrList values;
  CStrList facets;
  // The output lists start empty, so both slots become new rows. Entry 0 has no earlier columns to
  // fill, and the empty facet of B is stored as one blank.
  GuiLib::AddEntryToGUILists(0, List({"A", "B"}), List({"a0", "b0"}), List({"fa0", ""}), slots, values, facets);
  EXPECT_EQ(values.Texts(), (std::vector<std::string>{"a0", "b0"}));
  EXPECT_EQ(facets.Texts(), (std::vector<std::string>{"fa0", " "}));
  // Entry 1 lacks A, which gets a blank column; B grows by "b1"; C is new and starts with one
  // blank standing for entry 0.
  GuiLib::AddEntryToGUILists(1, List({"B", "C"}), List({"b1", "c1"}), List({"fb1", "fc1"}), slots, values, facets);
  EXPECT_EQ(slots.Texts(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(values.Texts(), (std::vector<std::string>{"a0" + M + " ", "b0" + M + "b1", " " + M + "c1"}));
  EXPECT_EQ(facets.Texts(), (std::vector<std::string>{"fa0" + M + " ", " " + M + "fb1", " " + M + "fc1"}));

  EXPECT_EQ(GuiLib::AreListsMultiple(slots, values, facets), 1);
  // The count comes from the first value row: "a0", marker, " " splits into two entries.
  EXPECT_EQ(GuiLib::GetNumInternalLists(slots, values, facets), 2);
  CStrList entry_values;
  CStrList entry_facets;
  GuiLib::GetEntryFromGUILists(1, slots, values, facets, entry_values, entry_facets);
  EXPECT_EQ(entry_values.Texts(), (std::vector<std::string>{" ", "b1", "c1"}));
  EXPECT_EQ(entry_facets.Texts(), (std::vector<std::string>{" ", "fb1", "fc1"}));

  // A single entry without markers comes back whole for entry 0.
  const CStrList plain_values = List({"x", "y"});
  // Entry 0 with no marker in the first value row takes the branch that hands the lists over
  // unsplit.
  GuiLib::GetEntryFromGUILists(0, List({"X", "Y"}), plain_values, List({"f", "g"}), entry_values, entry_facets);
  EXPECT_EQ(entry_values.Texts(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(GuiLib::AreListsMultiple(List({"X"}), List({"x"}), List({"f"})), 0);

  CplString out;
  // Index 5 lies past the three entries, so the last one, "e2", is returned instead of a failure.
  EXPECT_EQ(GuiLib::GetValueFromListsString(5, CplString(("e0" + M + "e1" + M + "e2").c_str()), out), 1);
  EXPECT_STREQ(out, "e2");
  // A row without a marker counts as one entry, which then answers for index 3 too.
  EXPECT_EQ(GuiLib::GetValueFromListsString(3, "whole", out), 1);
  EXPECT_STREQ(out, "whole");
}

TEST(GuiListsTest, LinkedListsCarryEachEntry) {
  CStrList slots = List({"A", "B"});
  // The rows differ in width on purpose: A has two values and two facets, B one empty value and
  // one facet. Column 1 of B must therefore read as empty texts.
  CStrList values = List({"a0" + M + "a1", ""});
  CStrList facets = List({"f0" + M + "f1", "g0"});
  CStrList* linked = nullptr;
  ASSERT_EQ(GuiLib::CreateLinkedGUILists(slots, values, facets, &linked), 1);
  // The pointer is no longer null after the first call, so the second is refused and the grid
  // already built stays reachable.
  EXPECT_EQ(GuiLib::CreateLinkedGUILists(slots, values, facets, &linked), 0);
  CStrList out_slots;
  CStrList out_values;
  CStrList out_facets;
  ASSERT_EQ(GuiLib::GetEntryFromLinkedGUIList(1, linked, out_slots, out_values, out_facets), 1);
  EXPECT_EQ(out_slots.Texts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(out_values.Texts(), (std::vector<std::string>{"a1", ""}));
  EXPECT_EQ(out_facets.Texts(), (std::vector<std::string>{"f1", ""}));
  ASSERT_EQ(GuiLib::GetEntryFromLinkedGUIList(0, linked, out_slots, out_values, out_facets), 1);
  EXPECT_EQ(out_facets.Texts(), (std::vector<std::string>{"f0", "g0"}));
  // No column past the last (the widest row's), nor before the first.
  EXPECT_EQ(pl::core::LinkedGridColumns(linked), 2UL);
  // Index 2 is the first one past the two columns, and -1 lies before the first. A refused call
  // must leave the output lists alone, which the check after the loop confirms with the facets of
  // entry 0.
  for (const int past : {2, 1000, -1}) {
    EXPECT_EQ(GuiLib::GetEntryFromLinkedGUIList(past, linked, out_slots, out_values, out_facets), 0) << past;
  }
  EXPECT_EQ(out_facets.Texts(), (std::vector<std::string>{"f0", "g0"}));
  // Frees the nested value and facet lists along with the outer one, so `linked` must not be used
  // after this line.
  EXPECT_EQ(GuiLib::DeleteLinkedGUIList(linked), 1);
  EXPECT_EQ(GuiLib::DeleteLinkedGUIList(nullptr), 0);
  EXPECT_EQ(GuiLib::GetEntryFromLinkedGUIList(0, nullptr, out_slots, out_values, out_facets), 0);
}

TEST(GuiListsTest, TabbedScroll) {
  CplString out = "untouched";
  CStrList names = List({"A", "", "B"});
  CStrList values = List({"1", "skipped", "2"});
  EXPECT_EQ(GuiLib::CombineListsToTabbedScroll(out, names, values), 1);
  // The row with the empty name is dropped together with its value "skipped", and no line feed
  // follows the last row.
  EXPECT_STREQ(out, "A\t     1\nB\t     2");
  CStrList short_values = List({"1"});
  // Three names against one value cannot be paired, so the names alone are joined; here the empty
  // name does keep its line.
  EXPECT_EQ(GuiLib::CombineListsToTabbedScroll(out, names, short_values), 1);
  EXPECT_STREQ(out, "A\n\nB");
  CStrList none;
  out = "untouched";
  // With no names the call returns 0 before it writes to `out`.
  EXPECT_EQ(GuiLib::CombineListsToTabbedScroll(out, none, values), 0);
  EXPECT_STREQ(out, "untouched");
}

TEST(FacetBlobsTest, AddsReadsMergesAndRemovesFacets) {
  CplString blob;
  CplFacet hidden(1, PL_FACET_BOOL);
  ASSERT_EQ(GuiLib::AddValueToFacetBlob("Hidden", blob, hidden), 1);
  // The stored text is the tag "_$T$_", a type letter and the value: a bool facet of 1 becomes
  // "_$T$_B1".
  EXPECT_EQ(blob.str(), Blob({{"Hidden", "_$T$_B1"}}));
  CplFacet read;
  ASSERT_EQ(GuiLib::GetValueFromFacetBlob("Hidden", blob, read), 1);
  EXPECT_TRUE(read == hidden);
  EXPECT_EQ(GuiLib::GetValueFromFacetBlob("Units", blob, read), 0);
  EXPECT_EQ(GuiLib::GetValueFromFacetBlob("Hidden", "", read), 0);

  CplString merged(Blob({{"Hidden", "_$T$_B1"}}).c_str());
  // Hidden exists in both blobs with different values and keeps the B1 of the target; Units is new
  // and is added behind it.
  ASSERT_EQ(GuiLib::CombineFacetBlobs(merged, Blob({{"Hidden", "_$T$_B0"}, {"Units", "_$T$_CM"}}).c_str()), 1);
  EXPECT_EQ(merged.str(), Blob({{"Hidden", "_$T$_B1"}, {"Units", "_$T$_CM"}}));  // never overwritten

  // A facet goes only when name and value both agree: Units matches and is removed, while Hidden
  // is B1 here and B0 in the request.
  ASSERT_EQ(GuiLib::RemoveFacetBlobs(merged, Blob({{"Hidden", "_$T$_B0"}, {"Units", "_$T$_CM"}}).c_str()), 1);
  EXPECT_EQ(merged.str(), Blob({{"Hidden", "_$T$_B1"}}));  // a different value stays
  EXPECT_EQ(GuiLib::RemoveFacetBlobs(merged, " "), 0);
}

TEST(FacetBlobsTest, FacetColumnsOfTables) {
  CStrList slots = List({"A", "B"});
  CStrList values = List({"1", " "});
  CStrList blobs = List({Blob({{"Hidden", "_$T$_B1"}}), Blob({{"Units", "_$T$_CM"}})});
  // A gains Units beside its Hidden, C is unknown and becomes a third row with a blank value, and
  // the blank slot with "x" adds no row.
  GuiLib::CombineFacetsToListFacets(slots, values, blobs, List({"A", "C", " "}),
                                    List({Blob({{"Units", "_$T$_CKG"}}), Blob({{"Hidden", "_$T$_B1"}}), "x"}), 1);
  EXPECT_EQ(slots.Texts(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(TextOf(blobs, 0), Blob({{"Hidden", "_$T$_B1"}, {"Units", "_$T$_CKG"}}));
  EXPECT_EQ(TextOf(values, 2), " ");

  // B and C each lose their single facet and have blank values, so both rows disappear; A still
  // has its value "1" and its facets.
  GuiLib::RemoveFacetsFromListFacets(slots, values, blobs, List({"B", "C"}),
                                     List({Blob({{"Units", "_$T$_CM"}}), Blob({{"Hidden", "_$T$_B1"}})}), 1);
  EXPECT_EQ(slots.Texts(), (std::vector<std::string>{"A"}));  // rows left without facets or values go

  CStrList names = List({"A"});
  CStrList attributes = List({"x"});
  CStrList table_slots = List({"A", "B", " "});
  // A is already among the names and keeps its attribute, B is appended with a read-only facet,
  // and the blank slot is skipped.
  EXPECT_EQ(GuiLib::MarkMissingSlotsNonEditable(table_slots, values, names, attributes), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(TextOf(attributes, 1), Blob({{"Dynamic Read Only", "_$T$_B1"}}));
}

TEST(FacetBlobsTest, TemplateAttributesBecomeFacets) {
  const struct {
    const char* text;
    int result;
    int type;
    const char* value;
  } cases[] = {{"_$T$_CRPM", 1, ATTRIB_TYPE_TEXT, "RPM"}, {"_$T$_D2.5", 1, ATTRIB_TYPE_REAL, "2.5"},
               {"_$T$_WWORD", 1, ATTRIB_TYPE_WORD, "WORD"}, {"_$T$_ZX", 0, ATTRIB_TYPE_LIST, "X"},
               {"plain", 0, ATTRIB_TYPE_LIST, "untouched"}};
  // A known type letter gives 1 and the text behind it. The unknown letter Z gives 0 but still
  // strips the tag, leaving "X", whereas "plain" has no tag and leaves `value` as it was.
  for (const auto& c : cases) {
    CplString value = "untouched";
    ATTRIB_TYPE type = ATTRIB_TYPE_LIST;  // what a failed read leaves
    EXPECT_EQ(ExtractAttribType(c.text, value, type), c.result) << c.text;
    EXPECT_EQ(static_cast<int>(type), c.type) << c.text;
    EXPECT_STREQ(value, c.value) << c.text;
  }

  CStrList names = List({"Title", "A", "B"});
  CStrList blobs = List({"t", Blob({{"Units", "_$T$_CM"}, {"Card Pos", "_$T$_N12"}, {"Req Ind", "_$T$_N1"},
                                    {"Min", "_$T$_W5"}, {"Empty", " "}}),
                         Blob({{"Card Number", "_$T$_N3"}})});
  // The first call drops the "Title" name and its blob together, so A moves to index 0; the second
  // finds no title and returns 0.
  EXPECT_EQ(GuiLib::RemoveTitleInfoFromAttribLists(names, blobs), 1);
  EXPECT_EQ(GuiLib::RemoveTitleInfoFromAttribLists(names, blobs), 0);
  EXPECT_EQ(GuiLib::ConvertAttribsToFacets(names, blobs, 1), 1);
  // Of the five facets of A, Req Ind and Min survive the filter. Req Ind keeps its tagged text,
  // while Min is reduced from "_$T$_W5" to the bare "5".
  EXPECT_EQ(TextOf(blobs, 0), Blob({{"Req Ind", "_$T$_N1"}, {"Min", "5"}}));
  EXPECT_EQ(TextOf(blobs, 1), Blob({{"Card Number", "_$T$_N3"}}));  // emptied by the filter: left as it was
  EXPECT_EQ(GuiLib::IsFacetSlotLevelOnly("units"), 0);
  EXPECT_EQ(GuiLib::IsFacetNonGUIOnly("Write To Card"), 1);
}

}  // namespace
