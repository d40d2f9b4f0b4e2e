/*
 * Drives the loader's entry points against real files in the fixture's directory, each test
 * building what it reads. A file is created or opened first, then given an object, then slots, and
 * it stays open under its name until a close or a delete. The calls share that set of open files
 * and one recorded outcome, so a check of _pl_ld_55 has to follow directly on the call it is
 * about. File names are mostly relative, so the tests rely on the current directory being dir_.
 */
#include "platform/objstore/loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/lists/list2.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

using LoaderTest = testing::StoreTest;

// Folds a read into one string so that a single EXPECT_EQ covers both cases: the slot's text form,
// or "<failed N>" with N taken from _pl_ld_55 before another call can replace it. A missing slot
// gives "<failed 3>". The default text never reaches the caller.
std::string ReadOrFailureCode(const char* file, const char* object, const char* slot) {
  // _pl_ld_10 is not told the buffer's size and may write up to kSlotTextBufferSize bytes, so a
  // smaller buffer here could be overrun by a long value.
  std::vector<char> buffer(kSlotTextBufferSize);
  if (_pl_ld_10(file, object, slot, buffer.data(), "<default>") == 0) return "<failed " + std::to_string(_pl_ld_55()) + ">";
  return buffer.data();
}

TEST_F(LoaderTest, CreateOpenWriteCloseDiscipline) {
  ASSERT_EQ(_pl_ld_22("PROJNBG"), 1) << LastErrorMessage();
  // On disk at once, alone: the temporary it was built under is gone.
  EXPECT_EQ(*fs::ListDirectory(dir_.string()), std::vector<std::string>{"PROJNBG.aee"});
  EXPECT_EQ(_pl_ld_57("PROJNBG"), 1);
  // Creating over an existing file must fail and leave it open and usable; the writes below go to
  // the file made by the first call.
  EXPECT_EQ(_pl_ld_22("PROJNBG"), 0);
  EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kFileExists));

  ASSERT_EQ(_pl_ld_20("PROJNBG", "obj", ""), 1);
  ASSERT_EQ(_pl_ld_13("PROJNBG", "obj", "title", "Unit 100"), 1);
  ASSERT_EQ(_pl_ld_12("PROJNBG", "obj", "__CLASS_ID__", 1705), 1);
  // A plain close keeps what was written.
  ASSERT_EQ(_pl_ld_33("PROJNBG"), 1);
  EXPECT_EQ(_pl_ld_57("PROJNBG"), 0);
  EXPECT_EQ(_pl_ld_33("PROJNBG"), 0);
  EXPECT_EQ(_pl_ld_13("PROJNBG", "obj", "title", "closed"), 0);
  EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kFileNotOpen));

  ASSERT_EQ(_pl_ld_31("PROJNBG"), 1);
  ASSERT_EQ(_pl_ld_31("PROJNBG"), 1);  // open already: still one file, one close
  EXPECT_EQ(ReadOrFailureCode("PROJNBG", "obj", "title"), "Unit 100");
  double class_id = 0;
  EXPECT_EQ(_pl_ld_9("PROJNBG", "obj", "__CLASS_ID__", &class_id), 1);
  EXPECT_EQ(class_id, 1705);
  // This write goes through a file opened with _pl_ld_31, and the value must still be there after
  // _pl_ld_34 and a new open.
  ASSERT_EQ(_pl_ld_13("PROJNBG", "obj", "title", "Unit 200"), 1);
  ASSERT_EQ(_pl_ld_34("PROJNBG"), 1);
  EXPECT_EQ(_pl_ld_57("PROJNBG"), 0);

  ASSERT_EQ(_pl_ld_32("PROJNBG"), 1);
  EXPECT_EQ(ReadOrFailureCode("PROJNBG", "obj", "title"), "Unit 200");
  ASSERT_EQ(_pl_ld_25("PROJNBG", "obj"), 1);
  EXPECT_EQ(_pl_ld_27("PROJNBG", "obj"), 0);
  // The file is still open here, so this covers the delete that closes it first.
  ASSERT_EQ(_pl_ld_26("PROJNBG"), 1);
  EXPECT_EQ(_pl_ld_57("PROJNBG"), 0);
  EXPECT_FALSE(fs::Exists("PROJNBG.aee"));
  EXPECT_EQ(_pl_ld_31("PROJNBG"), 0);
}

TEST_F(LoaderTest, SlotErrorsAndTypes) {
  ASSERT_EQ(_pl_ld_22("f"), 1);
  ASSERT_EQ(_pl_ld_20("f", "o", ""), 1);
  ASSERT_EQ(_pl_ld_13("f", "o", "text", " 12.5 "), 1);
  ASSERT_EQ(_pl_ld_12("f", "o", "number", 12.5, "m"), 1);

  EXPECT_EQ(ReadOrFailureCode("f", "o", "missing"), "<failed 3>");
  // 64 bytes are enough only because the slot is missing and the short default text is what gets
  // copied; a slot that exists needs the full kSlotTextBufferSize.
  char buffer[64] = "x";
  EXPECT_EQ(_pl_ld_10("f", "o", "missing", buffer, "fallback"), 0);
  EXPECT_STREQ(buffer, "fallback");
  EXPECT_EQ(_pl_ld_24("f", "o", "missing"), 0);
  EXPECT_EQ(_pl_ld_55(), 3);
  // A missing object has its own code, 2, distinct from the 3 of a missing slot.
  EXPECT_EQ(ReadOrFailureCode("f", "nobody", "text"), "<failed 2>");

  double number = 0;
  EXPECT_EQ(_pl_ld_9("f", "o", "text", &number), 0);  // a text, even one that looks like a number
  EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kWrongType));
  // A number read as text gives its text form, number then units; the typed
  // read tells the kinds apart.
  EXPECT_EQ(ReadOrFailureCode("f", "o", "number"), "12.5\nm");
  char text[kTypedTextBufferSize];
  char type = 0;
  char units[kUnitsBufferSize];
  ASSERT_EQ(_pl_ld_8("f", "o", "number", text, &type, &number, units), 1);
  EXPECT_EQ(type, 'f');
  EXPECT_EQ(number, 12.5);
  EXPECT_STREQ(units, "m");
  ASSERT_EQ(_pl_ld_8("f", "o", "text", text, &type, &number, units), 1);
  EXPECT_EQ(type, 'x');
  EXPECT_STREQ(text, " 12.5 ");
}

TEST_F(LoaderTest, BoundedBuffersAndLists) {
  ASSERT_EQ(_pl_ld_22("f"), 1);
  ASSERT_EQ(_pl_ld_20("f", "o", "parentA\nparentB"), 1);
  // Ten bytes over the bound even before the terminating zero, so the read must cut the text:
  // 131071 letters and the zero fill the 131072 bytes.
  const std::string long_text(kSlotTextBufferSize + 10, 'a');
  ASSERT_EQ(_pl_ld_13("f", "o", "long", long_text.c_str()), 1);
  ASSERT_EQ(_pl_ld_13("f", "o", "multi\nline", "v1\nv2"), 1);

  // The 64 extra '#' bytes lie past the bound the loader must respect; one of them changing would
  // show an overrun.
  std::vector<char> buffer(kSlotTextBufferSize + 64, '#');
  EXPECT_EQ(_pl_ld_10("f", "o", "long", buffer.data(), ""), 0);
  EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kTooLong));
  EXPECT_EQ(buffer[kSlotTextBufferSize - 1], '\0');
  EXPECT_EQ(buffer[kSlotTextBufferSize], '#');  // never past the bound
  char small[8];
  // The sized form takes a small buffer: "v1\nv2" is 5 characters and its zero, 6 of the 8 bytes.
  EXPECT_EQ(ReadSlotText("f", "o", "multi\nline", small, sizeof small, ""), 1);
  EXPECT_STREQ(small, "v1\nv2");
  char line[kFirstLineBufferSize];
  ASSERT_EQ(_pl_af3_25("3\nrest", line), 1);
  EXPECT_STREQ(line, "3");
  std::vector<char> parents(kParentsBufferSize);
  ASSERT_EQ(_pl_ld_7("f", "o", parents.data()), 1);
  EXPECT_STREQ(parents.data(), "parentA\nparentB");

  CStrList* names = nullptr;
  CStrList* values = nullptr;
  ASSERT_EQ(lo_load_list2_all("f", "o", &names, &values), 1);
  // A slot name may itself hold a line feed. The list keeps it as one entry, so the count below is
  // 2, where splitting a joined text at line feeds would give 3.
  EXPECT_EQ(names->Texts(), (std::vector<std::string>{"long", "multi\nline"}));
  EXPECT_EQ(std::string(list2_get_slot_value(names, values, "multi\nline")), "v1\nv2");
  list2_delete(names);
  list2_delete(values);
  CStrList* list = lo_load_list2("f", "o");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetLength(), 2u);
  list2_delete(list);
  EXPECT_EQ(lo_load_list2("f", "none"), nullptr);
  // Both pointers still hold the addresses of deleted lists, so the null check below proves that a
  // failed call resets them.
  EXPECT_EQ(lo_load_list2_all("f", "none", &names, &values), 0);
  EXPECT_EQ(names, nullptr);
}

TEST_F(LoaderTest, ListInterfaceLooksUpSortsAndWritesBackAllSlots) {
  ASSERT_EQ(_pl_ld_22("f"), 1);
  ASSERT_EQ(_pl_ld_20("f", "o", ""), 1);
  // Written in the order b, C, a, which is neither byte order nor alphabetical, so the sorted list
  // below cannot come out right by accident.
  for (const char* slot : {"b", "C", "a"}) ASSERT_EQ(_pl_ld_13("f", "o", slot, "x"), 1);
  ASSERT_EQ(_pl_ld_12("f", "o", "price", 2.5, "KG/H"), 1);
  // _pl_af3_7 answers as an error code: 0 when the object is there.
  EXPECT_EQ(_pl_af3_7("f", "o"), 0);
  EXPECT_EQ(_pl_af3_7("f", "none"), 1);
  EXPECT_EQ(_pl_af3_7("not open", "o"), 1);

  char small[4] = {};
  // The text form is "2.5\nKG/H", 8 characters. Four bytes hold three of them and the zero, which
  // leaves just "2.5" with the answer 0.
  EXPECT_EQ(_pl_af3_9("f", "o", "price", small, sizeof small), 0) << "cut to the buffer";
  EXPECT_STREQ(small, "2.5");
  char text[64] = {};
  EXPECT_EQ(_pl_af3_9("f", "o", "a", text, sizeof text), 1);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(_pl_af3_9("f", "o", "missing", text, sizeof text), 0);
  EXPECT_STREQ(text, "");

  std::unique_ptr<CStrList, void (*)(CStrList*)> sorted(lo_load_list2_sorted("f", "o"), list2_delete);
  ASSERT_TRUE(sorted);
  // Byte order puts capitals first: 'C' is 0x43 and 'a' is 0x61.
  EXPECT_EQ(sorted->Texts(), (std::vector<std::string>{"C", "a", "b", "price"}));
  EXPECT_EQ(lo_load_list2_sorted("f", "none"), nullptr);

  CStrList* names = nullptr;
  CStrList* values = nullptr;
  ASSERT_EQ(lo_load_list2_all("f", "o", &names, &values), 1);
  EXPECT_EQ(list2_modify_slot_value(names, values, "a", "changed"), 1);
  EXPECT_EQ(list2_modify_slot_value(names, values, "new", "v"), 0) << "only names already there";
  // The object "copy" does not exist yet, so this also covers its being made by the call.
  ASSERT_EQ(lo_unload_list2_all("f", "copy", names, values), 1);
  list2_delete(names);
  list2_delete(values);
  EXPECT_EQ(_pl_af3_9("f", "copy", "a", text, sizeof text), 1);
  EXPECT_STREQ(text, "changed");
  double number = 0;
  // The value travelled as the text "2.5\nKG/H" and was read back from that form; stored as plain
  // text, it would fail here with kWrongType.
  EXPECT_EQ(_pl_ld_9("f", "copy", "price", &number), 1) << "a number comes back as a number";
  EXPECT_EQ(number, 2.5);
  EXPECT_EQ(lo_unload_list2_all("not open", "o", sorted.get(), nullptr), 0);
}

TEST_F(LoaderTest, NamesResolveWithoutCaseAndRefuseClimbing) {
  ASSERT_TRUE(fs::MakeDirectories("sub").ok());
  ASSERT_EQ(_pl_ld_22("sub\\PROCAZ"), 1);
  ASSERT_EQ(_pl_ld_20("sub/PROCAZ", "o", ""), 1);
  ASSERT_EQ(_pl_ld_33("SUB/procaz"), 1);

  ASSERT_EQ(_pl_ld_31("sub/procAZ"), 1);
  EXPECT_EQ(_pl_ld_57("sub\\PROCAZ"), 1);  // one file, whatever the spelling
  // An absolute path in another letter case must lead to the same open file as the relative name.
  EXPECT_EQ(_pl_ld_57((dir_ / "Sub" / "ProcAz").string().c_str()), 1);
  EXPECT_EQ(_pl_ld_27("sub/procaz", "o"), 1);
  ASSERT_EQ(_pl_ld_33("sub/procAZ"), 1);
  EXPECT_EQ(_pl_ld_57("sub/PROCAZ"), 0);

  // Refused as names before any file is made: the parent directory alone or at the end of a path,
  // an empty name, a control character, a path with no file name after the separator, and the
  // current directory.
  for (const char* bad : {"..", "sub/..", "", "a\x01", "sub/", "."}) {
    EXPECT_EQ(_pl_ld_22(bad), 0) << bad;
    EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kBadName)) << bad;
  }
  EXPECT_EQ(_pl_ld_22(nullptr), 0);
}

// While other files are open, a missing file is reported missing; one made
// since, under a name in another letter case, opens.
TEST_F(LoaderTest, AMissingFileIsReportedMissingUntilMade) {
  ASSERT_EQ(_pl_ld_22("PROJ"), 1) << LastErrorMessage();
  // The second round repeats the lookup after a first miss, which must neither change the answer
  // nor leave "proc" counted as open.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(_pl_ld_31("proc"), 0);
    EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kNoFile));
    EXPECT_EQ(_pl_ld_57("proc"), 0);
  }
  // PROJ is still open while it is copied, and the target does not exist yet. The open below must
  // then succeed although the same name was reported missing just before.
  ASSERT_EQ(_pl_ld_36("PROJ", "PROC"), 1) << LastErrorMessage();
  ASSERT_EQ(_pl_ld_31("proc"), 1) << LastErrorMessage();
  EXPECT_EQ(_pl_ld_57("PROC"), 1);
  ASSERT_EQ(_pl_ld_33("proc"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
}

TEST_F(LoaderTest, CommitAllAndCopy) {
  ASSERT_EQ(_pl_ld_22("src"), 1);
  ASSERT_EQ(_pl_ld_20("src", "o", ""), 1);
  ASSERT_EQ(_pl_ld_13("src", "o", "s", "v"), 1);
  // Commits while "src" stays open; the copy is then taken from the open file, and the slot must
  // be readable in the new one.
  ASSERT_EQ(l_obj_commit(1), 1);
  ASSERT_EQ(_pl_ld_36("src", "copy"), 1);
  ASSERT_EQ(_pl_ld_31("copy"), 1);
  EXPECT_EQ(ReadOrFailureCode("copy", "o", "s"), "v");
}

}  // namespace
}  // namespace pl::objstore
