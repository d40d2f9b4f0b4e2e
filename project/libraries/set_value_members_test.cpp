// Every member that sets a value a card will carry takes a value its card
// shows whole, and refuses one the card would cut or round before anything
// is written: the answer is the member's failure, the text output names the
// value, its card and its columns, and the scenario's files keep their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "project/core/class_ids.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/config/area_config_item.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/project_config.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/card_texts.h"
#include "project/decks/field_layout.h"
#include "project/decks/set_value_cards.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/library_object.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace pl::libraries::testing {
namespace {

// SetUp compares this with ObjectName() as whole text, so the three spaces before the tag count.
// Without an exact match pump_ stays null and SetUp fails.
constexpr const char* kPump = "DCP CENTRIF   P-101";

// The bytes of every file of the scenario, once the store has closed them.
std::map<std::string, std::string> ScenarioBytes(const std::filesystem::path& scenario) {
  // Closing comes first so that the bytes compared are those on disk, not those of files the store
  // still has open.
  EXPECT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  std::map<std::string, std::string> bytes;
  // The listing does not go into subdirectories. A file added or removed also makes two of these
  // maps differ, since the name is the key.
  for (const auto& entry : std::filesystem::directory_iterator(scenario)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    bytes[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
  }
  return bytes;
}

std::string ValueOf(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
  return text.str();
}

// A slot of a member's cards and the width of its field there.
struct Field {
  // For the two constructors this is the label "the name" and no slot: it is what the refusal
  // message is expected to begin with.
  std::string slot;
  int width = 0;
};

// A member that sets values: `set` writes `value` into `slot` as the member
// does and answers as it does; `read` gives back what the object then holds.
struct Member {
  std::string what;
  // Left empty when the member has no such field; its rows of that kind are then skipped. A member
  // with neither fails the test.
  std::optional<Field> number;
  std::optional<Field> text;
  bool decimals;  // whether the member takes decimals at all
  std::function<int(const std::string& slot, const std::string& value)> set;
  // Each reader opens a new object, so it shows what was stored and not what the object that took
  // the value still holds.
  std::function<std::string(const std::string& slot)> read;
};

// Counts 1 to 9 and starts again: Digits(3) is "123", Digits(11) is "12345678912". There is no
// zero in it, so no leading or trailing digit can be dropped without changing the number.
// Digits(0) is empty.
std::string Digits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('1' + i % 9);
  return digits;
}

// Holds the area and the pump that the members' functions reach through `this`, so a Member must
// not be called after TearDown. Members() describes what is to be tried, and the tests run the
// rows over it.
class SetValueMembersTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    templates_ = std::make_unique<CplTemplateList>();
    layouts_ = std::make_unique<CplCardParserArrayList>();
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
    ASSERT_EQ(area_->IsValid(), 1);
    TList<CplObjectInfoNode> items;
    area_->GetEquipment(&items, 1);
    // Stops at the first match. Each item instantiated is owned here, and one that is not the pump
    // is deleted at the end of its turn.
    for (unsigned long i = 0; i < items.GetLength() && !pump_; ++i) {
      std::unique_ptr<CplProjectObject> item(items.ItemAt(i)->Instantiate(*area_, 0));
      if (item && std::string(item->ObjectName()) == kPump) pump_ = std::move(item);
    }
    // A fatal failure in SetUp keeps the test body from running, so Members() can use *pump_
    // without a check of its own.
    ASSERT_TRUE(pump_);
  }
  void TearDown() override {
    // Released in the reverse order of making: the pump was instantiated from the area, and both
    // go before the lists and the base fixture's project.
    pump_.reset();
    area_.reset();
    layouts_.reset();
    templates_.reset();
    ObjectTreeTest::TearDown();
  }

  // The first slot of the item's template of that kind (text or number)
  // that stands on a card in a field of at least `least` columns.
  static std::optional<Field> FieldOf(CplValueObject& object, bool number, int least,
                                      const std::vector<std::string>& passed_over = {}) {
    CplTemplate* slot_template = nullptr;
    // No template gives no field, just as a template without a fitting slot does; the test then
    // reports "no field found" if the member has no other field.
    if (CplTemplateList::GetATemplate(&object, &slot_template) == 0 || slot_template == nullptr) return std::nullopt;
    CStrList slots;
    slot_template->GetSlots(slots, 0, 0);
    for (const std::string& slot : slots.Texts()) {
      const auto layout = pl::decks::GetFieldLayout(*slot_template, slot.c_str());
      // A slot type other than 0 counts as a number. With `number` true, a slot of type 0 gives
      // false != true and is passed over. A slot without a layout is passed over as well.
      if (!layout || layout->dataLength < least || (layout->slotType != 0) != number) continue;
      if (std::find(passed_over.begin(), passed_over.end(), slot) != passed_over.end()) continue;
      return Field{slot, layout->dataLength};
    }
    return std::nullopt;
  }

  // The member's SaveData of one value (one column).
  template <class Object>
  static int Save(Object& object, const std::string& slot, const std::string& value) {
    // The three lists run in parallel, one entry each for the single column; the third is blank.
    // SaveData's answer goes back unchanged, since 0 is what the rows take as a refusal.
    CStrList names;
    CStrList values;
    CStrList third;
    names.Append(slot.c_str());
    values.Append(value.c_str());
    third.Append("");
    return object.SaveData(1, names, values, third, nullptr);
  }

  // Gives seven SaveData members and up to two constructors. The functions run after this method
  // has returned, so they copy the local makers and reach the area and pump through `this`; a
  // reference to a local would dangle.
  std::vector<Member> Members() {
    std::vector<Member> members;
    // Makes a new object on each call. In Save(*config(...), ...) the temporary lives until the
    // whole expression is done, so the object outlasts the save.
    const auto config = [](unsigned long class_id) {
      return std::make_unique<CplProjectConfig>(0, class_id, nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
    };
    members.push_back(
        {"a configuration object's SaveData", Field{"GwBaseWageRate", 10}, Field{"GwWageRateBasis", 8}, true,
         [config](const std::string& slot, const std::string& value) { return Save(*config(2207), slot, value); },
         [config](const std::string& slot) { return ValueOf(*config(2207), slot.c_str()); }});
    // Having no number, this member runs two rows: 60 letters N, which fit, and the same with an X
    // added, which must be refused.
    members.push_back(
        {"the project card's SaveData", std::nullopt, Field{"Project Title", 60}, true,
         [config](const std::string& slot, const std::string& value) { return Save(*config(2326), slot, value); },
         [config](const std::string& slot) { return ValueOf(*config(2326), slot.c_str()); }});
    const auto set = [] {
      return std::make_unique<CplProjectConfigItemSet>(0, 2303, nullptr, nullptr, nullptr, "P1", "BaseCase", 1,
                                                       nullptr);
    };
    members.push_back({"an item-set entry's SaveData", Field{"CsBasicEngineering", 3}, std::nullopt, true,
                       [set](const std::string& slot, const std::string& value) {
                         // The set is kept in a variable of its own, declared before the entry, so
                         // that it outlives the entry instantiated from it.
                         const auto entries = set();
                         const std::unique_ptr<CplProjectConfigItem> entry(entries->InstantiateEntry("Eng9"));
                         // A missing entry answers -1 so that it cannot pass for a refusal, which
                         // is 0. In the row that fits, -1 passes the first check, but the reader's
                         // "<no entry>" then fails the second.
                         return entry ? Save(*entry, slot, value) : -1;
                       },
                       [set](const std::string& slot) {
                         const auto entries = set();
                         const std::unique_ptr<CplProjectConfigItem> entry(entries->InstantiateEntry("Eng9"));
                         return entry ? ValueOf(*entry, slot.c_str()) : "<no entry>";
                       }});
    // The set saves by column, and its one column is read back from the entry "Item 1".
    members.push_back({"an item set's SaveData", Field{"CsBasicEngineering", 3}, std::nullopt, true,
                       [set](const std::string& slot, const std::string& value) { return Save(*set(), slot, value); },
                       [set](const std::string& slot) {
                         const auto entries = set();
                         const std::unique_ptr<CplProjectConfigItem> entry(entries->InstantiateEntry("Item 1"));
                         return entry ? ValueOf(*entry, slot.c_str()) : "<no entry>";
                       }});
    // Serves to look up the two fields and is gone when Members() returns; the functions below
    // therefore build their own item.
    CplAreaConfigItem area_item(*area_, 2289, 0);
    members.push_back({"an area card item's SaveData", FieldOf(area_item, true, 2), FieldOf(area_item, false, 2), true,
                       [this](const std::string& slot, const std::string& value) {
                         CplAreaConfigItem item(*area_, 2289, 0);
                         return Save(item, slot, value);
                       },
                       [this](const std::string& slot) {
                         CplAreaConfigItem item(*area_, 2289, 0);
                         return ValueOf(item, slot.c_str());
                       }});
    // A civil bulk's requirement and volumetric model are kept alike by
    // SaveData: its other text fields show what it takes.
    CplInstallationBulk civil(7155, *pump_, 1);
    members.push_back({"an installation bulk's SaveData", Field{"CpCivilPileSize", 6},
                       FieldOf(civil, false, 2, {"CpCivilRequirement", "CpCivilVolumetricModel"}), true,
                       [this](const std::string& slot, const std::string& value) {
                         CplInstallationBulk bulk(7155, *pump_, 1);
                         const int saved = Save(bulk, slot, value);
                         // Commit runs after a save that succeeded, and a 0 from either step is
                         // the member's refusal.
                         return saved != 0 && bulk.Commit() != 0 ? saved : 0;
                       },
                       [this](const std::string& slot) {
                         CplInstallationBulk bulk(7155, *pump_, 1);
                         return ValueOf(bulk, slot.c_str());
                       }});
    members.push_back({"a bulk set's SaveData", Field{"CpPipingLineNumber", 6}, Field{"CpPipeMaterial", 10}, true,
                       [this](const std::string& slot, const std::string& value) {
                         CplInstallationBulkSet bulks(7135, *pump_, 1);
                         return Save(bulks, slot, value);
                       },
                       [this](const std::string& slot) {
                         CplInstallationBulkSet bulks(7135, *pump_, 1);
                         const std::unique_ptr<CplInstallationBulk> entry(bulks.InstantiateEntry("Item 1"));
                         return entry ? ValueOf(*entry, slot.c_str()) : "<no entry>";
                       }});
    // An item's name is its key on the card that names it.
    for (const auto& [card_code, what] : {std::pair{"Y", "an equipment-model item's constructor"},
                                          std::pair{"LIB", "a unit-cost item's constructor"}}) {
      // A plain copy for the lambdas to capture. It points at a string literal, so it stays valid
      // after the loop and after Members() returns.
      const char* code = card_code;
      const auto columns = pl::decks::ItemNameColumns(pl::decks::CodeCard(code).text);
      // A card without name columns drops its member here; the test's count of nine then fails, so
      // the loss does not go unnoticed.
      if (!columns) continue;
      const bool unit_cost = std::string(code) == "LIB";
      // The columns are inclusive at both ends, hence the 1 added: columns 5 to 12 would give a
      // width of 8.
      members.push_back(
          {what, std::nullopt, Field{"the name", static_cast<int>(columns->second - columns->first + 1)}, false,
           [this, unit_cost, code](const std::string&, const std::string& name) {
             // The last argument, 1, makes the item, and its validity is the answer. The reader
             // passes 0, so it opens what is stored and does not make the item it is looking for.
             if (unit_cost) return CplUCLObject(name.c_str(), code, *area_, 1).IsValid();
             return CplEMLObject(name.c_str(), code, *area_, 1).IsValid();
           },
           [this, unit_cost, code](const std::string&) {
             const std::unique_ptr<CplLibraryObject> item =
                 unit_cost ? std::unique_ptr<CplLibraryObject>(new CplUCLObject(kNamed.c_str(), code, *area_, 0))
                           : std::unique_ptr<CplLibraryObject>(new CplEMLObject(kNamed.c_str(), code, *area_, 0));
             return item->IsValid() != 0 ? std::string(item->ObjectName()) : std::string("<none>");
           }});
    }
    return members;
  }

  // The name the constructors' readers open. A reader is handed the slot and not the value, so the
  // test sets this before each row's set and read.
  inline static std::string kNamed;
  std::unique_ptr<CplTemplateList> templates_;
  std::unique_ptr<CplCardParserArrayList> layouts_;
  std::unique_ptr<CplProjectObject> area_;
  std::unique_ptr<CplProjectObject> pump_;
};

TEST_F(SetValueMembersTest, EveryMemberTakesAValueItsCardShowsAndRefusesOneItWouldCutBeforeWriting) {
  // What each member's first use makes is there before the rows begin.
  {
    // Files made on first use would otherwise appear between a row's two readings and look like a
    // refused value's writing. The block also ends these objects before the rows start.
    CplProjectConfigItemSet set(0, 2303, nullptr, nullptr, nullptr, "P1", "BaseCase", 1, nullptr);
    ASSERT_EQ(set.IsValid(), 1);
    // A null entry means "Eng9" is not there yet; adding it just then keeps the step valid for a
    // scenario that already has it.
    if (std::unique_ptr<CplProjectConfigItem>(set.InstantiateEntry("Eng9")) == nullptr) {
      ASSERT_EQ(set.AddEntry("Eng9"), 1);
    }
    ASSERT_EQ(CplInstallationBulk(7155, *pump_, 1).IsValid(), 1);
    ASSERT_EQ(CplInstallationBulkSet(7135, *pump_, 1).IsValid(), 1);
    for (const unsigned long class_id : {2207UL, 2326UL}) {
      ASSERT_EQ(CplProjectConfig(0, class_id, nullptr, nullptr, "P1", "BaseCase", 0, nullptr).IsValid(), 1) << class_id;
    }
  }
  const std::vector<Member> members = Members();
  ASSERT_EQ(members.size(), 9U);
  for (const Member& member : members) {
    SCOPED_TRACE(member.what);
    ASSERT_TRUE(member.number || member.text) << "no field found";
    struct Row {
      const char* what;
      std::optional<Field> field;
      std::string value;
      bool fits;
    };
    const std::optional<Field>& number = member.number;
    const std::optional<Field>& text = member.text;
    // A width of 0 stands in for a missing field, because the rows below are built before the loop
    // skips those without one.
    const int number_width = number ? number->width : 0;
    const int text_width = text ? text->width : 0;
    // For a number 3 wide and a text 10 wide, the values are "123", "1234", "1.123" and ten N with
    // an X. The first row takes the number where there is one, and the text otherwise.
    const Row rows[] = {
        {"fits exactly", number ? number : text, number ? Digits(number_width) : std::string(text_width, 'N'), true},
        {"one digit too many", number, Digits(number_width + 1), false},
        {"a decimal the field cannot show", member.decimals ? number : std::nullopt, "1." + Digits(number_width),
         false},
        {"a name one character too long", text, std::string(text_width, 'N') + "X", false},
    };
    for (const Row& row : rows) {
      if (!row.field) continue;  // the member sets no value of that kind
      SCOPED_TRACE(row.what);
      kNamed = row.value;
      // Taken before the capture starts and before the member runs, so that the later comparison
      // covers this one call.
      const auto before = ScenarioBytes(scenario_);
      pl::ui::ScopedTextCapture said;
      const int answer = member.set(row.field->slot, row.value);
      const std::string text_out = said.Take();
      if (row.fits) {
        EXPECT_NE(answer, 0) << text_out;
        // Looked for inside what is read, not compared as equal, so that blanks around the stored
        // value do not matter.
        EXPECT_NE(member.read(row.field->slot).find(row.value), std::string::npos);
        // An accepted value is meant to change the files, so the byte comparison below is left to
        // refused rows.
        continue;
      }
      EXPECT_EQ(answer, 0);
      // For example: CsBasicEngineering "1234" does not fit its 3 columns (card. The text after
      // the card's opening bracket differs by member and is not compared here.
      EXPECT_NE(text_out.find(row.field->slot + " \"" + row.value + "\" does not fit its " +
                              std::to_string(row.field->width) + " columns (card"),
                std::string::npos)
          << text_out;
      EXPECT_NE(text_out.find("columns "), std::string::npos) << text_out;
      // Compared with == inside EXPECT_TRUE, so that a failure prints the message and not the
      // contents of every file.
      EXPECT_TRUE(ScenarioBytes(scenario_) == before) << "a refused value changed the scenario's files";
      // The value accepted in the first row may still be there. It cannot be mistaken for the
      // refused one, which is longer: "1234" does not occur in "123".
      EXPECT_EQ(member.read(row.field->slot).find(row.value), std::string::npos);
    }
  }
}

// An item stored under a name its naming card would cut (made before names
// were checked) still opens: only making such an item is refused.
TEST_F(SetValueMembersTest, AnItemStoredUnderANameItsCardWouldCutStillOpens) {
  for (const bool unit_cost : {false, true}) {
    const char* code = unit_cost ? "LIB" : "Y";
    SCOPED_TRACE(code);
    const auto columns = pl::decks::ItemNameColumns(pl::decks::CodeCard(code).text);
    ASSERT_TRUE(columns);
    // One more than the inclusive width: a name field of 8 columns gets 9 letters.
    const std::string name(columns->second - columns->first + 2, 'N');
    // Makes sure the name really is one the card would misread; otherwise opening it would prove
    // nothing.
    ASSERT_TRUE(pl::decks::ItemNameMisread(code, name));
    const unsigned long class_id = unit_cost ? pl::classes::kUclItemClass : pl::classes::kEmlItemClass;
    // The item is made through the base class, which accepts the long name that the derived
    // constructors refuse when making. The temporary ends with this statement, so the item below
    // is opened from what was stored.
    ASSERT_EQ(CplLibraryObject(name.c_str(), class_id, code, *area_, 1).IsValid(), 1);
    const std::unique_ptr<CplLibraryObject> item =
        unit_cost ? std::unique_ptr<CplLibraryObject>(new CplUCLObject(name.c_str(), code, *area_, 0))
                  : std::unique_ptr<CplLibraryObject>(new CplEMLObject(name.c_str(), code, *area_, 0));
    EXPECT_EQ(item->IsValid(), 1);
  }
}

}  // namespace
}  // namespace pl::libraries::testing
