// Volumetric-model flat files: the "N" lines read into one installation-bulk
// part per type and written back from the parts' cards, the questions and
// cost clearing on the parts, and the copies between the parts and a
// component's bulks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/ui/text_output.h"
#include "project/bulks/installation_bulk_test_support.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

constexpr unsigned long kVolumetricModels = 24000;
constexpr const char* kUnits = "LM1 I-P";

// A card: `code` at column 1 and each text at its column (from 1).
std::string Card(std::string code, std::initializer_list<std::pair<int, std::string>> fields) {
  for (const auto& [column, text] : fields) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    // The card grows with blanks only as far as the field needs. For "NB1" with "DEMO" at column
    // 6, at is 5 and the size becomes 9, which gives "NB1", two blanks and "DEMO". A later field
    // overwrites whatever already stands in its columns.
    if (code.size() < at + text.size()) code.resize(at + text.size(), ' ');
    code.replace(at, text.size(), text);
  }
  return code;
}

// The builders below place each value at the first column of its field. The refusal test calls
// Card directly where it needs a value beside its field.
std::string Nb1(const char* code, const char* percent) { return Card("NB1", {{6, code}, {11, percent}}); }
std::string Nb2(const char* description, const char* quantity) {
  return Card("NB2", {{6, description}, {37, quantity}});
}
std::string Nb32(const char* material, const char* line) { return Card("NB32", {{6, material}, {17, line}}); }
std::string Nb6(const char* loop, const char* model, const char* valve_cost) {
  return Card("NB6", {{6, loop}, {13, model}, {58, valve_cost}});
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The file's lines with trailing blanks cut (bulk cards are written at
// full width).
std::vector<std::string> TrimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string line : pl::flatfiles::SplitLines(text)) {
    // For a line of blanks alone find_last_not_of answers npos, and npos + 1 wraps to 0, so the
    // whole line is cut to an empty one.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// Each test puts a text in the scenario's VOLMOD.DAT, loads it, works on the parts and compares
// the file after Commit. The component and project that the copies need come from the base class.
class VolumetricFileTest : public pl::bulks::testing::BulkTest {
 protected:
  std::string Path() const { return (scenario_ / "VOLMOD.DAT").string(); }

  // Every call writes the same path, so a second call also replaces the file under an object
  // loaded earlier. The load is checked with EXPECT_EQ because ASSERT_EQ cannot stand in a
  // function that returns a value.
  std::unique_ptr<CplFlatFile> Loaded(const std::string& text) {
    PutFile(Path(), text);
    auto file = std::make_unique<CplFlatFile>(0, kVolumetricModels, Path().c_str(), "P1", "BaseCase");
    EXPECT_EQ(file->Load(), 1);
    return file;
  }

  CplTemplateList templates_;
};

// A bulk card or units line whose text stands one column right of its
// field, runs on into the gap after it, or whose number begins in the gap
// before its field: the file is refused at that line and kept.
TEST_F(VolumetricFileTest, AValueOutOfItsFieldIsRefusedAtItsLine) {
  // Columns count from 1. In the first row "DEMO" fills 7 to 10 and meets "12.5" at 11, so the two
  // are reported as one text at 7-14. In the third row the quantity starts at 36 while its field
  // starts at 37. In the last row the units text runs from column 5 to 11, and column 11 is the
  // one named.
  const struct {
    std::string units;
    std::string card;
    const char* said;
  } cases[] = {
      {kUnits, Card("NB1", {{7, "DEMO"}, {11, "12.5"}}),
       "line 2: CpDemolitionPercent \"DEMO12.5\" at columns 7-14 begins before its field"},
      {kUnits, Card("NB1", {{6, "DEMOX"}, {11, "12.5"}}),
       "line 2: CpDemolitionPercent \"DEMOX12.5\" at columns 6-14 begins before its field"},
      {kUnits, Card("NB2", {{6, "SKID"}, {36, "12"}}), "line 2: "},
      {"LM1  I-P", Nb1("DEMO", "12.5"), "line 1: column 6: "},
      {"LM1 I-PXXXX", Nb1("DEMO", "12.5"), "line 1: column 11: "},
  };
  for (const auto& c : cases) {
    const std::string text = Lines({c.units, c.card});
    PutFile(Path(), text);
    // Loaded expects a load that succeeds, so the object is made here by hand.
    CplFlatFile file(0, kVolumetricModels, Path().c_str(), "P1", "BaseCase");
    EXPECT_EQ(file.Load(), 0) << c.card;
    // rfind with position 0 can match only at the start, so this asks whether the refusal begins
    // with the expected text.
    EXPECT_EQ(file.LoadRefusal().rfind(c.said, 0), 0u) << c.units << " / " << c.card << ": " << file.LoadRefusal();
    // After a refused load the object must not write either, or it would replace the cards it
    // could not read.
    EXPECT_EQ(file.Commit(), 0) << c.card;
    EXPECT_EQ(GetFile(Path()), text) << c.card;
  }
}

TEST_F(VolumetricFileTest, BulkCardsRoundTripOnePartPerTypeWithoutCommentsOrJunctions) {
  // The capture has to exist before the load, since LoadVolMod reports the dropped junction cards
  // while it reads.
  pl::ui::ScopedTextCapture sink;
  const std::string junction = Card("JL", {{6, "J-1"}});
  // The types are mixed on purpose: an NB2 card stands on each side of the junction card. The
  // commit writes part by part, so the two NB1 cards, the NB2 items and the piping lines come back
  // grouped by type.
  const auto file = Loaded(Lines({"#VERSION_NUM4000", "# model P-101", kUnits, Nb1("DEMO", "12.5"), Nb1("XTRA", "99"),
                                  Nb2("PUMP BASE", "2"), junction, Nb2("SKID", "1"), Nb2("GROUT", "4"),
                                  Nb32("A106", "1"), "NB33", "NB34", Nb32("A312", "2")}));
  // Cards answer under the numbers of the file's own parts. NB2 cards answer to 7305 and not to
  // 7115, the class under which the copy tests open the same items on a component. The numbers
  // from 24001 up follow the same pattern: 24020 is held and 24002 is not.
  const struct {
    unsigned long class_id;
    int has;
  } kQuestions[] = {{7105, 1}, {24001, 1}, {7305, 1}, {24020, 1}, {7315, 1}, {24021, 1}, {7115, 0},
                    {24002, 0}, {7135, 0}, {24004, 0}, {7125, 0}, {7335, 0}, {24023, 0}, {7225, 0}};
  for (const auto& question : kQuestions) {
    EXPECT_EQ(file->HasBulkSpecs(question.class_id), question.has) << question.class_id;
  }
  EXPECT_NE(sink.Take().find(junction + "\n"), std::string::npos) << "the dropped junction cards are reported";

  ASSERT_EQ(file->Commit(), 1);
  // Both NB1 cards went into the one bulk (whose fields stand on its first
  // card); an NB32 card with its continuation cards is one piping line,
  // which gets its description on commit.
  EXPECT_EQ(TrimmedLines(GetFile(Path())),
            (std::vector<std::string>{kUnits, Nb1("DEMO", "12.5"), Nb2("PUMP BASE", "2"), Nb2("SKID", "1"),
                                      Nb2("GROUT", "4"), Card("NB32", {{6, "A106"}, {17, "1"}, {24, "Line 1"}}),
                                      Card("NB32", {{6, "A312"}, {17, "2"}, {24, "Line 2"}})}));
  // The first commit changes the text, as it drops comments and adds descriptions, so stability is
  // measured from what that commit wrote and not from the input.
  const std::string written = GetFile(Path());
  ASSERT_EQ(Loaded(written)->Commit(), 1);
  EXPECT_EQ(GetFile(Path()), written) << "a second round trip changes nothing";
}

TEST_F(VolumetricFileTest, WithoutBulkCardsThereIsNoPartAndNothingIsWritten) {
  const std::string text = Lines({"# no bulks", kUnits});
  const auto file = Loaded(text);
  for (const unsigned long class_id : {7105u, 7305u, 7125u, 7315u, 7325u, 7155u, 7165u, 7335u, 7185u, 7195u, 7205u}) {
    EXPECT_EQ(file->HasBulkSpecs(class_id), 0) << class_id;
  }
  // UnLoadVolMod finds no part and returns 0 before it builds any text. The comment line, which a
  // commit with parts would drop, therefore stays in the file.
  EXPECT_EQ(file->Commit(), 0) << "the units card alone is not written";
  EXPECT_EQ(GetFile(Path()), text);

  // A load takes the parts from the file alone: a type it no longer holds
  // is gone.
  const auto reloaded = Loaded(Lines({Nb2("PUMP BASE", "2")}));
  ASSERT_EQ(reloaded->HasBulkSpecs(7305), 1);
  PutFile(Path(), Lines({Nb1("DEMO", "12.5")}));
  // The same object loads again. LoadVolMod releases the part of each bulk type before it reads,
  // so 7305 goes from 1 to 0 although the object held items a moment ago.
  ASSERT_EQ(reloaded->Load(), 1);
  EXPECT_EQ(reloaded->HasBulkSpecs(7305), 0);
  EXPECT_EQ(reloaded->HasBulkSpecs(7105), 1);
}

TEST_F(VolumetricFileTest, CopyingToAComponentReplacesOnlyTheTypesTheFileHolds) {
  {
    // The block ends the life of these objects before the copy works on the same component. In
    // these tests a bulk or set that is changed is opened with 1, and one that is only read with
    // 0.
    CplInstallationBulk adjustment(7105, *component_, 1);
    ASSERT_EQ(adjustment.SetValue("CpDemolitionCode", "KEEP", 0), 1);
    adjustment.Commit();
    pl::bulks::testing::TestSet loops(7175, component_.get(), 1);
    MakeEntries(loops, {{"Loop 7", "", {{"CpInstrumentLoopNumber", "7"}}}});
    pl::bulks::testing::TestSet items(7115, component_.get(), 1);
    MakeEntries(items, {{"Old item", "", {{"CpBulkItemDescription", "OLD"}}}});
  }
  // The file holds NB2 cards alone, so of the three kinds prepared above only the items may
  // change.
  const auto file = Loaded(Lines({Nb2("PUMP BASE", "2"), Nb2("SKID", "1"), Nb2("GROUT", "4")}));
  // The component and the project are both required; a null for either is answered with 0.
  EXPECT_EQ(file->CopyBulksToComp(nullptr, project_.get()), 0);
  EXPECT_EQ(file->CopyBulksToComp(component_.get(), nullptr), 0);
  ASSERT_EQ(file->CopyBulksToComp(component_.get(), project_.get()), 1);

  pl::bulks::testing::TestSet items(7115, component_.get(), 0);
  // "Old item" is gone: the set is replaced, not added to. The cards carry no entry names, so the
  // entries are numbered in card order.
  ASSERT_EQ(Entries(items), (std::vector<std::string>{"Item-1", "Item-2", "Item-3"}));
  const std::vector<std::string> descriptions = {"PUMP BASE", "SKID", "GROUT"};
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    // Entry names count from 1 and the descriptions from 0, hence i + 1. The instantiated entry
    // belongs to the caller, so it is held in a unique_ptr.
    const std::unique_ptr<CplInstallationBulk> item(items.InstantiateEntry(("Item-" + std::to_string(i + 1)).c_str()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(*item, "CpBulkItemDescription"), descriptions[i]);
  }
  CplInstallationBulk adjustment(7105, *component_, 0);
  // The file has no NB1 and no NB6 card, so the component keeps its adjustment here and its loop
  // below.
  EXPECT_EQ(Text(adjustment, "CpDemolitionCode"), "KEEP");
  pl::bulks::testing::TestSet loops(7175, component_.get(), 0);
  EXPECT_EQ(Entries(loops), std::vector<std::string>{"Loop 7"});
}

TEST_F(VolumetricFileTest, CopyingFromAComponentFillsOnlyThePartsTheFileHas) {
  {
    CplInstallationBulk adjustment(7105, *component_, 1);
    ASSERT_EQ(adjustment.SetValue("CpDemolitionCode", "COMP", 0), 1);
    adjustment.Commit();
    pl::bulks::testing::TestSet items(7115, component_.get(), 1);
    MakeEntries(items, {{"Pump base", "", {{"CpBulkItemDescription", "BASE PLATE"}}},
                        {"Skid", "", {{"CpBulkItemDescription", "SKID FRAME"}}}});
    pl::bulks::testing::TestSet loops(7175, component_.get(), 1);
    MakeEntries(loops, {{"Loop 7", "", {{"CpInstrumentLoopNumber", "7"}}}});
  }
  // A file without parts gives the copy nothing to fill. That still counts as success, with the
  // answer 1, unlike a null argument.
  const auto empty = Loaded("");
  EXPECT_EQ(empty->CopyBulksFromComp(component_.get(), project_.get()), 1);
  EXPECT_EQ(empty->HasBulkSpecs(7105) + empty->HasBulkSpecs(7305) + empty->HasBulkSpecs(7335), 0)
      << "no part is made by a copy";

  // These cards serve to give the file an NB1 and an NB2 part; their values are to be replaced.
  // With no NB6 card there is no loop part, so "Loop 7" is not taken over.
  const auto file = Loaded(Lines({Nb1("DEMO", "12.5"), Nb2("GROUT", "4")}));
  EXPECT_EQ(file->CopyBulksFromComp(nullptr, project_.get()), 0);
  ASSERT_EQ(file->CopyBulksFromComp(component_.get(), project_.get()), 1);
  EXPECT_EQ(file->HasBulkSpecs(7335), 0);
  // The 12.5 percent of the file's NB1 card goes too, although the component sets no percent: the
  // part takes the component's state whole and is not merged with it. The one GROUT card likewise
  // gives way to two items.
  ASSERT_EQ(file->Commit(), 1);
  // The component's values replace the part's.
  EXPECT_EQ(TrimmedLines(GetFile(Path())), (std::vector<std::string>{Card("NB1", {{6, "COMP"}}),
                                                                     Card("NB2", {{6, "BASE PLATE"}}),
                                                                     Card("NB2", {{6, "SKID FRAME"}})}));
  // The copied entries kept the component's names, not the cards' "Item-n".
  ASSERT_EQ(file->CopyBulksToComp(component_.get(), project_.get()), 1);
  pl::bulks::testing::TestSet items(7115, component_.get(), 0);
  EXPECT_EQ(Entries(items), (std::vector<std::string>{"Pump base", "Skid"}));
}

TEST_F(VolumetricFileTest, ClearingTheCostsEmptiesTheBulkItemsAndTheLoopCosts) {
  // With no items and no loops there is nothing to clear, yet the answer is 1 and the adjustment
  // part stays.
  const auto plain = Loaded(Lines({Nb1("DEMO", "12.5")}));
  EXPECT_EQ(plain->ClearNBCostFields(), 1);
  EXPECT_EQ(plain->HasBulkSpecs(7105), 1);

  // The two parts are treated differently: the item part disappears as a whole, while the loop
  // part stays and loses only its costs.
  const auto file = Loaded(Lines({Nb6("7", "FLOW", "1500"), Nb2("PUMP BASE", "2")}));
  ASSERT_EQ(file->HasBulkSpecs(7305), 1);
  EXPECT_EQ(file->ClearNBCostFields(), 1);
  EXPECT_EQ(file->HasBulkSpecs(7305), 0);
  EXPECT_EQ(file->HasBulkSpecs(7335), 1);
  ASSERT_EQ(file->Commit(), 1);
  // The 1500 at column 58 is gone. The "Loop 7" at column 22 was not on the card that was loaded;
  // the commit adds it as the loop's description.
  EXPECT_EQ(TrimmedLines(GetFile(Path())),
            (std::vector<std::string>{Card("NB6", {{6, "7"}, {13, "FLOW"}, {22, "Loop 7"}})}));

  // The costs' currency units go with them; the other values stay.
  pl::bulks::testing::TestSet loops(7175, component_.get(), 1);
  MakeEntries(loops, {{"Loop 7",
                       "",
                       {{"CpInstrumentLoopNumber", "7"},
                        {"CpControlValveCost", "1500"},
                        {"CpMaterialCurrencyUnitCV", "EUR"}}}});
  // The file still has its loop part, which the copy needs because it fills only parts that exist.
  // The cleared values are then copied back and read on the component, where each slot can be
  // asked for by name.
  ASSERT_EQ(file->CopyBulksFromComp(component_.get(), project_.get()), 1);
  EXPECT_EQ(file->ClearNBCostFields(), 1);
  ASSERT_EQ(file->CopyBulksToComp(component_.get(), project_.get()), 1);
  const std::unique_ptr<CplInstallationBulk> loop(loops.InstantiateEntry("Loop 7"));
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(Text(*loop, "CpInstrumentLoopNumber"), "7");
  EXPECT_EQ(Text(*loop, "CpControlValveCost"), "<none>");
  EXPECT_EQ(Text(*loop, "CpMaterialCurrencyUnitCV"), "<none>");
}

// Every number field of the bulk parts (a single part, a part of entries,
// the instrument loops with their costs) is written whole, or the file is
// refused, unwritten, naming the card, the entry and the field.
TEST_F(VolumetricFileTest, ANumberItsFieldCannotHoldRefusesTheFileUnwritten) {
  // component_class is the class on the component's side, and entries tells whether the value goes
  // into a named entry or straight into a single bulk. width is the number of characters the
  // card's field has.
  const struct {
    unsigned long component_class;
    bool entries;
    const char* code;
    const char* slot;
    int width;
  } fields[] = {
      {7105, false, "NB1", "CpDemolitionPercent", 6},
      {7115, true, "NB2", "CpBulkQuantity", 5},
      {7175, true, "NB6", "CpControlValveCost", 10},
      {7175, true, "NB6", "CpTotalSensorCost", 10},
  };
  // Each value is worked out from the field's width. One digit too wide means 10 to the power of
  // the width: 1000000, seven digits, for the 6 columns of CpDemolitionPercent, and 100000 for the
  // 5 of CpBulkQuantity.
  const struct {
    const char* what;
    double (*value)(int width);
    bool fits;
  } cases[] = {
      {"fits", [](int) { return 2.0; }, true},
      {"one digit too wide", [](int width) { return std::pow(10.0, width); }, false},
      {"1e99", [](int) { return 1e99; }, false},
      {"too small to show", [](int) { return 1e-7; }, false},
  };
  // All three card types must be here: CopyBulksFromComp fills only the parts the file has, so
  // without its card a field under test would never reach the file.
  const std::string text = Lines({kUnits, Nb1("DEMO", "12.5"), Nb2("GROUT", "4"), Nb6("7", "FLOW", "1500")});
  // The component's bulks hold `x` in the field alone.
  const auto put = [&](const auto& field, double x) {
    // An ASSERT that fails in here leaves only this lambda; the test itself goes on with the next
    // statement.
    if (field.entries) {
      pl::bulks::testing::TestSet set(field.component_class, component_.get(), 1);
      // Emptying the set first removes the value of the case before and leaves "Entry A" as the
      // sole entry, the name the message is expected to quote.
      set.DeleteAllEntries();
      ASSERT_EQ(set.AddEntry("Entry A"), 1);
      const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry("Entry A"));
      ASSERT_NE(entry, nullptr);
      ASSERT_EQ(entry->SetValue(field.slot, x, nullptr, 0), 1);
      entry->Commit();
      set.Commit();
    } else {
      CplInstallationBulk bulk(field.component_class, *component_, 1);
      ASSERT_EQ(bulk.SetValue(field.slot, x, nullptr, 0), 1);
      bulk.Commit();
    }
  };
  for (const auto& field : fields) {
    for (const auto& c : cases) {
      const std::string label = std::string(field.code) + " " + field.slot + ", " + c.what;
      put(field, c.value(field.width));
      // Loading afresh also puts the text back on disk. The fitting case has rewritten the file by
      // then, and the check for an unwritten file below needs the known content.
      const auto file = Loaded(text);
      ASSERT_EQ(file->CopyBulksFromComp(component_.get(), project_.get()), 1) << label;
      // The capture starts after the load and the copy, so it holds only what Commit says.
      pl::ui::ScopedTextCapture said;
      if (c.fits) {
        EXPECT_EQ(file->Commit(), 1) << label << ": " << said.Take();
        continue;
      }
      EXPECT_EQ(file->Commit(), 0) << label;
      // One value that does not fit refuses the whole file: the cards of the other parts are not
      // written either.
      EXPECT_EQ(GetFile(Path()), text) << label;
      const std::string message = said.Take();
      // A single bulk has no entry name, so for NB1 the message is searched for the file, the card
      // and the field only.
      const std::vector<std::string> named =
          field.entries ? std::vector<std::string>{"VOLMOD.DAT", field.code, "\"Entry A\"", field.slot}
                        : std::vector<std::string>{"VOLMOD.DAT", field.code, field.slot};
      for (const std::string& name : named) {
        EXPECT_NE(message.find(name), std::string::npos) << label << ": " << message;
      }
    }
    // The last case leaves 1e-7 in the component. Each copy brings over all three parts, so
    // without a fitting value here the commits for the next field would be refused because of this
    // one, even in its "fits" case.
    put(field, 2.0);
  }
}

}  // namespace
