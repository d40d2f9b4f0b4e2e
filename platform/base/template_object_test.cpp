/*
 * Checks the template objects against small template files written afresh for each fixture test
 * under a temporary directory. SetUp points the registry at that directory and writes a main
 * template for both unit systems and an extension template for "ip" alone; the tests then open
 * objects and compare the texts, lists and blobs they give. Write makes the files through the
 * shared table of open files and gives each a distinct time stamp, since a template file is read
 * again only when it is seen to have changed. One test counts file reads, and the unit lookup
 * needs no files at all.
 */
#include "platform/base/template_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/lists/str_list_pair.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/test_dir.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace {

namespace store = pl::objstore;

// One slot for Write to store: its own value and the facets that the template object will show as
// attributes.
struct SourceSlot {
  std::string name;
  store::SlotValue value;
  std::vector<store::Facet> facets;
};

// The middle number is the facet's type, which comes back as the prefix in the slot blobs: 1 gives
// "_$T$_C", 6 gives "_$T$_N", and the facets written out by hand below use 2 for "_$T$_D" and 4
// for "_$T$_B".
store::Facet Text(const char* name, std::string text) { return {name, 1, store::SlotValue::Text(std::move(text))}; }
store::Facet Integer(const char* name, double number) { return {name, 6, store::SlotValue::Number(number)}; }

class TemplateObjectTest : public store::testing::StoreTest {
 protected:
  // The directories must be registered before an object is constructed, because the constructors
  // find their file through them. No metric TPLEXT and no TPLUSER is written, and later tests rely
  // on their absence.
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(pl::settings::SetHome((dir_ / "home").string()).ok());
    templates_ = dir_ / "templates";
    user_ = dir_ / "user";
    ASSERT_EQ(PlRegSetInstallDir("TemplatesDir", templates_.c_str()), 1);
    ASSERT_EQ(PlRegSetInstallDir("UserDataDir", user_.c_str()), 1);
    // "__CLASS_ID__" comes first in the file so that the slot listing can show it is left out. The
    // facets cover four types, among them a real, 0.5, and a flag.
    Write(templates_ / "ip" / "TPLMAIN", "DCP CENTRIF",
          {{"__CLASS_ID__", store::SlotValue::Number(8000), {}},
           {"Title", store::SlotValue::Text(""), {Text("Title", "Centrifugal pump")}},
           {"CpLiquidFlowRate",
            store::SlotValue::Text(""),
            {Text("Units", "GPM"), Integer("Unit ID", 19), {"Min", 2, store::SlotValue::Number(0.5)}}},
           {"CpPileSize", store::SlotValue::Text(""), {Integer("Scroll Pointer", 1067), Text("Notes", "Pile size")}},
           {"CpDriverPower",
            store::SlotValue::Text(""),
            {Text("Units", "HP"), {"Hidden", 4, store::SlotValue::Number(1)}}}});
    Write(templates_ / "met" / "TPLMAIN", "DCP CENTRIF",
          {{"CpLiquidFlowRate", store::SlotValue::Text(""), {Text("Units", "L/S")}}});
    Write(templates_ / "ip" / "TPLEXT", "DCP CENTRIF",
          {{"CpLiquidFlowRate", store::SlotValue::Text(""), {Text("Units", "extension")}}});
  }
  void TearDown() override {
    StoreTest::TearDown();
    pl::settings::ClearHome();
  }

  // Adds `object` to `file`, creating the file when it cannot be opened for writing. Objects
  // already in the file stay, so a test can put another template beside the ones from SetUp. A
  // failed assertion here leaves only this function, not the test that called it.
  static void Write(const std::filesystem::path& file, const std::string& object,
                    const std::vector<SourceSlot>& slots) {
    std::filesystem::create_directories(file.parent_path());
    store::OpenFiles& table = store::OpenFiles::Instance();
    auto opened = table.Open(file.string(), true);
    if (!opened.ok()) opened = table.Create(file.string());
    ASSERT_TRUE(opened.ok()) << opened.status().message();
    ASSERT_TRUE((*opened)->CreateObject(object).ok());
    for (const SourceSlot& slot : slots) {
      ASSERT_TRUE((*opened)->PutSlot(object, slot.name, slot.value).ok());
      for (const store::Facet& facet : slot.facets) ASSERT_TRUE((*opened)->PutFacet(object, slot.name, facet).ok());
    }
    // The file is closed before its time is set, so that a late write to disk cannot replace the
    // stamp.
    ASSERT_TRUE(table.Close(file.string()).ok());
    // Every write gets its own time stamp, as writes further apart than the
    // file system's clock tick would.
    static int writes = 0;
    // The table takes the path without its extension, while the time stamp belongs to the ".aee"
    // file on disk. The counter is static and grows over the whole run: the first write is stamped
    // one hour ahead, the second two, so rewriting a file changes its time even within one clock
    // tick.
    const std::filesystem::path disk = file.string() + ".aee";
    std::filesystem::last_write_time(disk,
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(++writes));
  }

  std::filesystem::path templates_;
  std::filesystem::path user_;
};

// The same template name stands in three files with three different "Units" texts, GPM, L/S and
// "extension", so the text read tells which file answered.
TEST_F(TemplateObjectTest, ReadsAttributesAsTextFromTheFileOfItsKindAndUnitSystem) {
  CplTemplateObject main(8000, "DCP CENTRIF", 1, 1);
  ASSERT_EQ(main.IsValid(), 1);
  EXPECT_EQ(main.IsIP(), 1);
  EXPECT_STREQ(main.Fn(), "TPLMAIN");
  EXPECT_EQ(std::filesystem::path(main.Path()), templates_ / "ip");
  EXPECT_EQ(main.ClassId(), 8000u);

  const struct {
    const char* slot;
    const char* attribute;
    const char* text;
  } cases[] = {{"CpLiquidFlowRate", "Units", "GPM"}, {"CpLiquidFlowRate", "Unit ID", "19"},
               {"CpLiquidFlowRate", "Min", "0.5"},   {"CpPileSize", "Scroll Pointer", "1067"},
               {"CpDriverPower", "Hidden", "1"},     {"Title", "Title", "Centrifugal pump"}};
  for (const auto& c : cases) {
    CplString value;
    EXPECT_EQ(main.GetSlotAttribute(c.slot, c.attribute, value), 1) << c.slot << " " << c.attribute;
    EXPECT_STREQ(value.Text(), c.text) << c.slot << " " << c.attribute;
  }
  // An unknown attribute, an unknown slot and a null slot name must each give 0 and leave the
  // caller's string alone.
  CplString untouched("kept");
  EXPECT_EQ(main.GetSlotAttribute("CpLiquidFlowRate", "Max", untouched), 0);
  EXPECT_EQ(main.GetSlotAttribute("NoSuchSlot", "Units", untouched), 0);
  EXPECT_EQ(main.GetSlotAttribute(nullptr, "Units", untouched), 0);
  EXPECT_STREQ(untouched.Text(), "kept");

  CplString units;
  CplTemplateObject metric(8000, "DCP CENTRIF", 0, 0);
  ASSERT_EQ(metric.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "L/S");
  EXPECT_EQ(metric.IsIP(), 0);
  CplTemplateExtObject extension(8007, "DCP CENTRIF", 1, 0);
  ASSERT_EQ(extension.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "extension");
  EXPECT_STREQ(extension.Fn(), "TPLEXT");
  // The class number does not choose the file: 8001 reads TPLEXT as well.
  EXPECT_EQ(CplTemplateExtObject(8001, "DCP CENTRIF", 1, 0).IsValid(), 1);
  // SetUp wrote TPLEXT under "ip" only, so the metric extension object finds no template.
  EXPECT_EQ(CplTemplateExtObject(8001, "DCP CENTRIF", 0, 0).IsValid(), 0);
  EXPECT_EQ(CplTemplateObject(8000, "No Such Template", 1, 0).IsValid(), 0);

  // Opened by another letter case: found, and the name kept as given.
  CplTemplateObject other_case(8000, "dcp centrif", 1, 0);
  EXPECT_EQ(other_case.IsValid(), 1);
  EXPECT_STREQ(other_case.ObjectName(), "dcp centrif");
}

// Builds 48 names, two for each length from 1 to 24, and uses the same set for slots and for
// attributes, so a lookup that confuses two names returns a wrong text rather than none.
TEST_F(TemplateObjectTest, FindsEverySlotAndAttributeOfALargeTemplate) {
  // Names of every length up to 24 that differ only in their last letter,
  // so that each probe must tell them apart by the whole text.
  std::vector<SourceSlot> slots;
  std::vector<store::Facet> facets;
  for (int length = 1; length <= 24; ++length) {
    for (const char last : {'a', 'b'}) {
      std::string name(static_cast<std::size_t>(length - 1), 'x');
      name += last;
      facets.push_back({name, 1, store::SlotValue::Text("attribute " + name)});
      slots.push_back({name, store::SlotValue::Text(""), {}});
    }
  }
  for (SourceSlot& slot : slots) {
    slot.facets = facets;
    // "Owner" differs in every slot, which shows that the right slot was found; the shared
    // attributes have the same text everywhere and could not show it.
    slot.facets.push_back(Text("Owner", slot.name));
  }
  Write(templates_ / "ip" / "TPLMAIN", "LARGE", slots);

  CplTemplateObject large(8000, "LARGE", 1, 0);
  ASSERT_EQ(large.IsValid(), 1);
  for (const SourceSlot& slot : slots) {
    CplString value;
    ASSERT_EQ(large.GetSlotAttribute(slot.name.c_str(), "Owner", value), 1) << slot.name;
    EXPECT_EQ(value.str(), slot.name);
    for (const store::Facet& facet : facets) {
      ASSERT_EQ(large.GetSlotAttribute(slot.name.c_str(), facet.name.c_str(), value), 1) << facet.name;
      EXPECT_EQ(value.str(), "attribute " + facet.name);
    }
  }
  CplString untouched("kept");
  // Near misses: the empty name, "x" as a mere prefix of stored names, names that differ from a
  // stored one in the last letter only, and "axxxxxxxxxxa", which differs in the first. Each is
  // tried as a slot and then as an attribute of an existing slot.
  for (const char* missing : {"", "x", "ya", "xxxxxxxc", "xxxxxxxxc", "axxxxxxxxxxa", "xxxxxxxxxxxxxxxxxxxxxxxxa"}) {
    EXPECT_EQ(large.GetSlotAttribute(missing, "Owner", untouched), 0) << missing;
    EXPECT_EQ(large.GetSlotAttribute("xa", missing, untouched), 0) << missing;
  }
  EXPECT_STREQ(untouched.Text(), "kept");
}

// One object is led through four identities. It remembers the template and slot it last found, so
// asking for the same slot after each change shows that the remembered one is dropped.
TEST_F(TemplateObjectTest, ReadsFollowAChangedIdentity) {
  CplTemplateObject object(8000, "DCP CENTRIF", 1, 0);
  CplString units;
  ASSERT_EQ(object.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "GPM");

  // The same slot asked again after each change reads the template the
  // identity now names.
  object.SetFn("TPLEXT");
  ASSERT_EQ(object.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "extension");
  // The extension template has no "CpDriverPower", so a 1 here would mean that the main template
  // was still being read.
  EXPECT_EQ(object.GetSlotAttribute("CpDriverPower", "Units", units), 0);
  object.SetFn("TPLMAIN");
  object.SetPath((templates_ / "met").c_str());
  ASSERT_EQ(object.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "L/S");
  // With no template of that name the read must fail and leave the last text, "L/S", in place.
  object.SetObjectName("No Such Template");
  EXPECT_EQ(object.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 0);
  EXPECT_STREQ(units.Text(), "L/S");
  object.SetPath((templates_ / "ip").c_str());
  object.SetObjectName("DCP CENTRIF");
  // Another slot is read first after the return to the first identity, then the usual one, so the
  // remembered slot must change within one template too.
  ASSERT_EQ(object.GetSlotAttribute("CpDriverPower", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "HP");
  ASSERT_EQ(object.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "GPM");
}

TEST_F(TemplateObjectTest, BufferFormsRefuseTextsThatDoNotFit) {
  // The zero byte counts: 6143 characters fill the 6144 bytes exactly, and 6144 characters would
  // need 6145.
  const std::string fits(kTemplateTextBufferSize - 1, 'a');
  const std::string too_long(kTemplateTextBufferSize, 'b');
  Write(templates_ / "ip" / "TPLMAIN", "Long",
        {{"Fits", store::SlotValue::Text(""), {Text("Long Desc", fits)}},
         {"TooLong", store::SlotValue::Text(""), {Text("Long Desc", too_long)}}});
  CplTemplateObject object(8000, "Long", 1, 0);
  // The buffer is 16 bytes larger than the limit, so the long text fits when the real size is
  // passed and is refused by the form that assumes kTemplateTextBufferSize.
  std::vector<char> buffer(kTemplateTextBufferSize + 16, 'x');
  ASSERT_EQ(object.GetSlotAttribute("Fits", "Long Desc", buffer.data()), 1);
  EXPECT_EQ(std::string(buffer.data()), fits);
  // Marks the first byte, as the read before left an 'a' there; the mark must survive the refused
  // read.
  buffer[0] = 'x';
  EXPECT_EQ(object.GetSlotAttribute("TooLong", "Long Desc", buffer.data()), 0);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(object.GetSlotAttribute("TooLong", "Long Desc", buffer.data(), buffer.size()), 1);

  char small[4] = "abc";
  EXPECT_EQ(object.GetSlotAttribute("Fits", "Long Desc", small, sizeof small), 0);
  EXPECT_STREQ(small, "abc");
  // A null buffer is refused even though a size is given.
  EXPECT_EQ(object.GetSlotAttribute("Fits", "Long Desc", nullptr, 10), 0);
}

// The names and the blobs run in parallel and in file order, so index 1 is "CpLiquidFlowRate" and
// index 3 is "CpDriverPower".
TEST_F(TemplateObjectTest, ListsSlotsInFileOrderWithTheirAttributeBlobs) {
  CplTemplateObject object(8000, "DCP CENTRIF", 1, 0);
  CStrList slots;
  ASSERT_EQ(object.GetSlots(slots, 0, 0), 1);
  EXPECT_EQ(slots.Texts(), (std::vector<std::string>{"Title", "CpLiquidFlowRate", "CpPileSize", "CpDriverPower"}));

  CStrList names;
  CStrList blobs;
  ASSERT_EQ(object.LoadAllSlotData(names, blobs, 0, 0), 1);
  EXPECT_EQ(names.Texts(), slots.Texts());
  CplStrListPair flow;
  // Splits the blob into its name and value pairs again; each value still has its type prefix in
  // front of the text.
  flow.AddTextBlob(blobs.GetTextAt(1));
  CplString value;
  ASSERT_EQ(flow.GetValue("Units", value), 1);
  EXPECT_STREQ(value.Text(), "_$T$_CGPM");
  ASSERT_EQ(flow.GetValue("Unit ID", value), 1);
  EXPECT_STREQ(value.Text(), "_$T$_N19");
  ASSERT_EQ(flow.GetValue("Min", value), 1);
  EXPECT_STREQ(value.Text(), "_$T$_D0.5");
  CplStrListPair power;
  power.AddTextBlob(blobs.GetTextAt(3));
  ASSERT_EQ(power.GetValue("Hidden", value), 1);
  EXPECT_STREQ(value.Text(), "_$T$_B1");

  CplTemplateObject missing(8000, "No Such Template", 1, 0);
  // Used for both output lists, as neither call may append anything for an object that is not
  // valid.
  CStrList none;
  EXPECT_EQ(missing.GetSlots(none, 0, 0), 0);
  EXPECT_EQ(missing.LoadAllSlotData(none, none, 0, 0), 0);
  EXPECT_EQ(none.GetLength(), 0u);
}

// The list files lie in the templates directory itself, one level above the template files, so
// each lookup has to fall back from "ip" or "met" to the directory above.
TEST_F(TemplateObjectTest, NotesAndScrollListsComeFromTheListFiles) {
  Write(templates_ / "NOTES", "Notes", {{"42", store::SlotValue::Text("Forty-two"), {}}});
  Write(templates_ / "SCROLLS", "1067",
        {{"Codes", store::SlotValue::List({"A", "B", "C"}), {}},
         {"Texts", store::SlotValue::List({"Alpha", "Beta", "Gamma"}), {}},
         {"Sub Lists", store::SlotValue::List({"0", "7", "0"}), {}}});
  Write(templates_ / "SUBSCROLLS", "7", {{"Codes", store::SlotValue::List({"B1", "B2"}), {}}});

  CplTemplateObject object(8000, "DCP CENTRIF", 1, 0);
  CplString notes;
  // The installation's lists, above ip/ and met/, serve both.
  ASSERT_EQ(CplTemplateObject(8000, "DCP CENTRIF", 0, 0).GetNotesByPointer(42, notes), 1);
  ASSERT_EQ(object.GetSlotNotes("CpPileSize", notes), 1);
  EXPECT_STREQ(notes.Text(), "Pile size");
  ASSERT_EQ(object.GetNotesByPointer(42, notes), 1);
  EXPECT_STREQ(notes.Text(), "Forty-two");
  EXPECT_EQ(object.GetNotesByPointer(43, notes), 0);

  CStrList codes;
  CStrList texts;
  ASSERT_EQ(object.GetScrollListsByPointer(1067, codes, texts), 1);
  EXPECT_EQ(codes.Texts(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(texts.Texts(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  // Starts at a number that no sub-list here has, so that the 7 must come from the call. Code "B"
  // at index 1 is the one whose "Sub Lists" entry is not "0".
  std::uint64_t sub_list = 99;
  codes.GetTextAt(1, &sub_list);
  EXPECT_EQ(sub_list, 7u);
  EXPECT_EQ(object.HasSubScroll(0, codes), 0);
  EXPECT_EQ(object.HasSubScroll(1, codes), 1);
  // The list has three codes, so index 3 lies past its end and answers 0.
  EXPECT_EQ(object.HasSubScroll(3, codes), 0);
  CStrList sub_codes;
  ASSERT_EQ(object.GetSubScrollListsByNumber(7, sub_codes), 1);
  EXPECT_EQ(sub_codes.Texts(), (std::vector<std::string>{"B1", "B2"}));
  EXPECT_EQ(object.GetSubScrollListsByNumber(8, sub_codes), 0);
  EXPECT_EQ(object.GetScrollListsByPointer(1068, codes, texts), 0);

  // A template that took this object's identity answers the same.
  CplTemplateObject identity;
  // Without a path there is no directory to look for lists in. After the three setters the same
  // object must find both the lists and the slot's notes.
  EXPECT_EQ(identity.GetNotesByPointer(42, notes), 0);
  identity.SetPath(object.Path());
  identity.SetFn(object.Fn());
  identity.SetObjectName(object.ObjectName());
  ASSERT_EQ(identity.GetNotesByPointer(42, notes), 1);
  ASSERT_EQ(identity.GetSlotNotes("CpPileSize", notes), 1);
  EXPECT_STREQ(notes.Text(), "Pile size");
}

// A user template is absent until an object is constructed with `user` not 0; from then on it is
// valid though it has no slots.
TEST_F(TemplateObjectTest, UserObjectsAreMadeOnRequestOverNothingShipped) {
  CplTemplateUserObject absent(8008, "DCP CENTRIF", 1, 0);
  EXPECT_EQ(absent.IsValid(), 0);
  CStrList slots;
  EXPECT_EQ(absent.GetSlots(slots, 0, 0), 0);

  CplTemplateUserObject made(0, nullptr, "DCP CENTRIF", 1705, 1, 1, 0);
  ASSERT_EQ(made.IsValid(), 1);
  EXPECT_STREQ(made.Fn(), "TPLUSER");
  EXPECT_EQ(std::filesystem::path(made.Path()), user_ / "templates" / "ip");
  EXPECT_EQ(made.ClassId(), 1705u);
  // A valid template without slots answers 1 with an empty list, unlike an object that is not
  // valid, which answers 0.
  EXPECT_EQ(made.GetSlots(slots, 0, 0), 1);
  EXPECT_EQ(slots.GetLength(), 0u);

  // A second object made in the file just read is found at once.
  CplTemplateUserObject pump(0, nullptr, "DCP PUMP", 1705, 1, 1, 0);
  EXPECT_EQ(pump.IsValid(), 1);

  Write(user_ / "templates" / "ip" / "TPLUSER", "DCP CENTRIF",
        {{"CpUserField", store::SlotValue::Text(""), {Text("Scroll Pointer", "5")}}});
  // This list file lies in the same directory as TPLUSER, where the lookup starts, and it has no
  // "Texts" slot; the scroll list is still found.
  Write(user_ / "templates" / "ip" / "SCROLLS", "5", {{"Codes", store::SlotValue::List({"U"}), {}}});
  // A new object is needed here, because a changed file is noticed when an object is constructed.
  CplTemplateUserObject user(8008, "DCP CENTRIF", 1, 0);
  ASSERT_EQ(user.IsValid(), 1);
  CplString pointer;
  ASSERT_EQ(user.GetSlotAttribute("CpUserField", "Scroll Pointer", pointer), 1);
  CStrList codes;
  CStrList texts;
  ASSERT_EQ(user.GetScrollListsByPointer(5, codes, texts), 1);
  EXPECT_EQ(codes.Texts(), (std::vector<std::string>{"U"}));
}

// The full path of the original chooses the file, so a copy of a metric template reads L/S again
// and a copy of an extension stays in TPLEXT.
TEST_F(TemplateObjectTest, CopiesOpenTheSameObjectFromTheGivenFile) {
  CplTemplateObject main(8000, "DCP CENTRIF", 0, 0);
  CplTemplateObject copy(main.ClassId(), main.FnWithPath().c_str(), main.ObjectName(), main.IsIP(), 1, 0, 0);
  ASSERT_EQ(copy.IsValid(), 1);
  EXPECT_EQ(copy.FnWithPath(), main.FnWithPath());
  EXPECT_EQ(copy.IsIP(), 0);
  CplString units;
  ASSERT_EQ(copy.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  EXPECT_STREQ(units.Text(), "L/S");
  CplTemplateExtObject extension(8001, "DCP CENTRIF", 1, 0);
  CplTemplateExtObject extension_copy(extension.ClassId(), extension.FnWithPath().c_str(), extension.ObjectName(),
                                      extension.IsIP(), 0, 0, 0);
  EXPECT_EQ(extension_copy.IsValid(), 1);
  EXPECT_STREQ(extension_copy.Fn(), "TPLEXT");
}

TEST_F(TemplateObjectTest, ReadsAFileOnceAndAttributesWithoutTouchingIt) {
  // The counter runs for the whole process, so only differences from this starting value mean
  // anything.
  const std::uint64_t before = pl::base::TemplateFileReads();
  CplTemplateObject first(8000, "DCP CENTRIF", 1, 0);
  EXPECT_EQ(pl::base::TemplateFileReads(), before + 1);
  CplTemplateObject second(8000, "DCP CENTRIF", 1, 0);
  CplTemplateObject copy(8000, first.FnWithPath().c_str(), "DCP CENTRIF", 1, 0, 0, 0);
  EXPECT_EQ(pl::base::TemplateFileReads(), before + 1);

  // With the file gone from disk, the objects still answer.
  std::filesystem::remove(templates_ / "ip" / "TPLMAIN.aee");
  CplString units;
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(second.GetSlotAttribute("CpLiquidFlowRate", "Units", units), 1);
  }
  CStrList slots;
  EXPECT_EQ(first.GetSlots(slots, 0, 0), 1);
  EXPECT_EQ(pl::base::TemplateFileReads(), before + 1);

  // A changed file is read again by the next object.
  Write(templates_ / "ip" / "TPLMAIN", "DCP CENTRIF", {{"CpNew", store::SlotValue::Text(""), {Text("Units", "FT")}}});
  CplTemplateObject changed(8000, "DCP CENTRIF", 1, 0);
  ASSERT_EQ(changed.GetSlotAttribute("CpNew", "Units", units), 1);
  EXPECT_EQ(pl::base::TemplateFileReads(), before + 2);
}

// Needs no fixture, as the units come from a table in the code. The ids 0 and -8 are not in it and
// must leave "old" in place.
TEST(TemplateObjectUnitTypesTest, UnitOfAKindOfUserDefinedUnitPerUnitSystem) {
  const struct {
    long id;
    int ip;
    int result;
    const char* unit;
  } cases[] = {{8, 1, 1, "CF"}, {8, 0, 1, "M3"}, {20, 1, 1, "LB"}, {20, 0, 1, "KG"}, {0, 1, 0, "old"}, {-8, 1, 0, "old"}};
  for (const auto& c : cases) {
    CplString unit("old");
    EXPECT_EQ(CplTemplateObject::LookUpUnitInfo(c.id, c.ip, unit), c.result) << c.id;
    EXPECT_STREQ(unit.Text(), c.unit) << c.id << " " << c.ip;
  }
}

}  // namespace
