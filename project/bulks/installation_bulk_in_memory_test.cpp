// In-memory installation bulks and bulk sets: entries and their values kept
// in the set's store, descriptions, cards joined in entry order, and the
// sizing fields of the flat-file piping editor.
#include "project/bulks/installation_bulk_set_in_memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lists/list2.h"

namespace {

// The entries of the set, in order.
std::vector<std::string> Entries(CplInstallationBulkSetInMemory& set) {
  // The answer of GetEntries is not looked at, so a set without entries simply gives an empty
  // vector.
  CStrList names;
  set.GetEntries(names);
  return names.Texts();
}

std::string Text(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0) return "<none>";
  value.GetValue(text);
  return text.str();
}

// Writes values into a new entry of the set and commits it; the entry read
// back from the set afterwards.
std::unique_ptr<CplInstallationBulkInMemory> Committed(CplInstallationBulkSetInMemory& set, const char* name,
                                                       const std::vector<std::pair<const char*, const char*>>& values,
                                                       const char* facets = "") {
  // The entry has to be in the set before InstantiateEntry can find it by name. The three lists
  // run in parallel, one row for each value, and each row gets the same facet blob.
  EXPECT_EQ(set.AddEntry(name), 1) << name;
  std::unique_ptr<CplInstallationBulkInMemory> entry(set.InstantiateEntry(name));
  CStrList names;
  CStrList texts;
  CStrList blobs;
  for (const auto& [slot, text] : values) {
    names.Append(slot);
    texts.Append(text);
    blobs.Append(facets);
  }
  EXPECT_EQ(entry->SaveData(1, names, texts, blobs, nullptr), 1);
  EXPECT_EQ(entry->Commit(), 1) << "handed to the set";
  // The set builds the second entry before reset destroys the first. The caller therefore sees
  // what Commit handed to the set's store, not the values the writing entry still holds.
  entry.reset(set.InstantiateEntry(name));
  return entry;
}

TEST(InstallationBulkInMemoryTest, EntriesAndTheirValuesLiveInTheSetsStore) {
  CplInstallationBulkSetInMemory set(7315, "PIPING.DAT", nullptr, "P1", "BaseCase");
  ASSERT_EQ(set.IsValid(), 1);
  EXPECT_STREQ(set.SlotName(), "__$$__NB_ENTRIES_SLOTS_");
  // The value text contains "#@!@#", which also occurs inside the facet blob passed with it, so a
  // store that split its text at bare delimiters would cut this value short.
  const auto line = Committed(set, "Line 1", {{"CpPipingLineNumber", "12"}, {"CpPipeMaterial", "a#$!$#b#@!@#c"}},
                              "Hidden#@!@#_$T$_B1");
  EXPECT_STREQ(line->SlotName(), "__$$__CFG_ENTRY_1");
  // The set was made with class 7315, but its entries carry the class of a single line, 7135.
  EXPECT_EQ(line->ClassId(), 7135u);
  EXPECT_EQ(Text(*line, "CpPipeMaterial"), "a#$!$#b#@!@#c") << "delimiters in values read back";
  EXPECT_EQ(Text(*line, "CpPipingItemDescription"), "Line 12");
  CplFacet hidden;
  EXPECT_EQ(line->GetFacet("CpPipeMaterial", "Hidden", hidden), 1) << "facets travel through the store";

  // Descriptions: an empty one is kept, and without a line number none is
  // made (never "Line 0").
  EXPECT_EQ(Text(*Committed(set, "Line 2", {{"CpPipingLineNumber", "4"}, {"CpPipingItemDescription", ""}}),
                 "CpPipingItemDescription"),
            "");
  EXPECT_EQ(Text(*Committed(set, "Line 3", {{"CpPipeMaterial", "CS"}}), "CpPipingItemDescription"), "<none>");
  // Loops follow the same rules as lines, with their own number and description slots: loop number
  // 7 gives "Loop 7", and a description saved as empty stays empty.
  CplInstallationBulkSetInMemory loops(7335, "INSTR.DAT", nullptr, "P1", "BaseCase");
  EXPECT_EQ(Text(*Committed(loops, "L7", {{"CpInstrumentLoopNumber", "7"}}), "CpInstrumentItemDescription"), "Loop 7");
  EXPECT_EQ(Text(*Committed(loops, "L8", {{"CpInstrumentLoopNumber", "8"}, {"CpInstrumentItemDescription", ""}}),
                 "CpInstrumentItemDescription"),
            "");

  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Line 1", "Line 2", "Line 3"}));
  // Finding ignores case, so adding refuses a name equal to an entry's but
  // for case, and one with a control character.
  for (const char* refused : {"LINE 1", "Line\n6"}) EXPECT_EQ(set.AddEntry(refused), 0) << refused;
  ASSERT_EQ(set.DeleteEntry("Line 2"), 1);
  EXPECT_EQ(set.StoredText("__$$__CFG_ENTRY_2"), nullptr);
  ASSERT_EQ(set.AddEntry("Line 5"), 1);
  const std::unique_ptr<CplInstallationBulkInMemory> fifth(set.InstantiateEntry("Line 5"));
  EXPECT_STREQ(fifth->SlotName(), "__$$__CFG_ENTRY_2");
  EXPECT_EQ(set.DeleteEntry("Line 9"), 0);
}

TEST(InstallationBulkInMemoryTest, TheSetJoinsItsEntriesCardsInEntryOrder) {
  CplInstallationBulkSetInMemory set(7315, "PIPING.DAT", nullptr, "P1", "BaseCase");
  // The names are deliberately not in alphabetical order: B gets slot 1, A slot 2 and C slot 3, so
  // a join sorted by name could not pass for one in entry order.
  for (const char* name : {"B", "A", "C"}) ASSERT_EQ(set.AddEntry(name), 1);
  // The cards are put straight into the store under the entries' card slots, because these entries
  // have no values to make cards from. Entry 2 gets none, and the joined text must show no blank
  // line in its place.
  ASSERT_EQ(set.StoreText("__$$__CFG_ENTRY_1__$$__CFG_CARDS_", "NB32 B"), 1);
  ASSERT_EQ(set.StoreText("__$$__CFG_ENTRY_3__$$__CFG_CARDS_", "NB32 C"), 1);
  ASSERT_EQ(set.Commit(), 1);
  // The slot name of the set ends in one underscore and the card suffix begins with two, hence the
  // three in a row.
  const std::string* joined = set.StoredText("__$$__NB_ENTRIES_SLOTS___$$__CFG_CARDS_");
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(*joined, "NB32 B\nNB32 C");

  // Without a template list an entry writes no cards; its own are read from
  // the store.
  const std::unique_ptr<CplInstallationBulkInMemory> b(set.InstantiateEntry("B"));
  CplString cards;
  // The set's store does hold "NB32 B" for this entry, but GetCards looks in the bulk's own store,
  // which has no cards.
  EXPECT_EQ(b->GetCards(cards), 0);
  ASSERT_EQ(b->Delete(), 1);
  EXPECT_EQ(set.StoredText("__$$__CFG_ENTRY_1__$$__CFG_CARDS_"), nullptr);

  // Starting from -1 shows that GetData writes the 0 itself.
  int count = -1;
  CStrList names;
  CStrList values;
  CStrList facets;
  CplInstallationBulkInMemory alone(7155, "CIVIL.DAT", nullptr, "P1", "BaseCase");
  EXPECT_EQ(alone.GetData(count, names, values, facets, nullptr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(alone.Delete(), 0) << "no set to delete it from";
  // The lists are empty here, so it is the count of 2 that is refused: a single bulk takes exactly
  // one column.
  EXPECT_EQ(alone.SaveData(2, names, values, facets, nullptr), 0);

  // The text starts out filled, so the check below shows that a failing GetHeaderText empties it.
  CplString header = "x";
  EXPECT_EQ(set.GetHeaderText(header), 0);
  EXPECT_STREQ(header.Text(), "");
  ASSERT_EQ(set.Delete(), 1);
  EXPECT_TRUE(Entries(set).empty());
}

TEST(InstallationBulkInMemoryTest, SaveAndGetDataExchangeColumns) {
  CplInstallationBulkSetInMemory set(7315, "PIPING.DAT", nullptr, "P1", "BaseCase");
  CStrList names;
  CStrList values;
  CStrList facets;
  // Each row is one value name and each column one entry. The cells of a row are joined by
  // "__$_LIST_$___", so "1__$_LIST_$___2" gives line number 1 to the first entry and 2 to the
  // second.
  names.AddTextList("CpPipingLineNumber\nCpPipeMaterial");
  values.Append("1__$_LIST_$___2");
  values.Append("CS__$_LIST_$___SS");
  facets.Append("");
  facets.Append("");
  // No entry names are passed, so the set makes up its own, numbered from 1.
  ASSERT_EQ(set.SaveData(2, names, values, facets, nullptr), 1);
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Item 1", "Item 2"}));
  int count = 0;
  CStrList got_names;
  CStrList got_values;
  CStrList got_facets;
  ASSERT_EQ(set.GetData(count, got_names, got_values, got_facets, nullptr), 1);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(list2_get_slot_value(&got_names, &got_values, "CpPipeMaterial"), "CS__$_LIST_$___SS");
  // The lists still hold two columns, but the count decides: 0 leaves the set without entries and
  // still answers 1.
  EXPECT_EQ(set.SaveData(0, names, values, facets, nullptr), 1);
  EXPECT_TRUE(Entries(set).empty());
}

TEST(InstallationBulkInMemoryTest, SizingFieldsAreMadeEditable) {
  const std::vector<std::string> kFields = {"CpLengthSizingEquationNumber", "CpDiameterSizingEquationNumber",
                                            "CpDiameterSizingAdjustment",   "CpLengthSizingPctAdjustment",
                                            "CpPressureSymbol",             "CpTemperatureSymbol"};
  // With all four lists empty, each of the six fields has to be appended as a new row with an
  // empty value and an "Editable" facet, in the order of kFields.
  CStrList shown;
  CStrList names;
  CStrList values;
  CStrList facets;
  ASSERT_EQ(CplInstallationBulkSetInMemory::MakeEqnSizeFieldsEditable(shown, names, values, facets), 1);
  EXPECT_EQ(names.Texts(), kFields);
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    EXPECT_STREQ(values.GetTextAt(i), "");
    EXPECT_NE(std::string(facets.GetTextAt(i)).find("Editable"), std::string::npos) << names.GetTextAt(i);
  }

  // A shown field gets the facet in its own blob and no second row.
  CStrList shown_one;
  shown_one.Append("CpPressureSymbol");
  CStrList one_names;
  CStrList one_values;
  CStrList one_facets;
  one_names.Append("CpPressureSymbol");
  one_values.Append("P");
  one_facets.Append("Hidden#@!@#_$T$_B1");
  ASSERT_EQ(CplInstallationBulkSetInMemory::MakeEqnSizeFieldsEditable(shown_one, one_names, one_values, one_facets),
            1);
  // Six and not seven: the row given for CpPressureSymbol is used again, and only the five missing
  // fields are appended.
  EXPECT_EQ(one_names.GetLength(), 6u);
  // The row that was given keeps its place at index 0, and its blob must hold the added facet
  // beside the "Hidden" it came with.
  const std::string blob = one_facets.GetTextAt(0);
  EXPECT_NE(blob.find("Hidden"), std::string::npos);
  EXPECT_NE(blob.find("Editable"), std::string::npos);
}

}  // namespace
