/*
 * Exercises the store through its own functions and through the registry and INI calls, with a
 * temporary home for each test. Many tests write settings.txt directly, standing in for another
 * writer or a hand edit, and then check what the next read gives. Others compare the file's bytes
 * before and after a refused change. The home, the parsed tree and the initialised product name
 * belong to the process rather than to a test: the fixture resets the home, and the tree is
 * matched by path and stamp, but the product name stays once given.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/settings/ini.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace pl::settings {
namespace {

using fs::testing::GetFile;
using fs::testing::PutFile;

constexpr const char* kStartPage = "SOFTWARE\\Velorax\\Velora Pelorin Products\\40.0\\Settings\\StartPage";

// Sets the home below the temporary directory without creating it, which leaves that to the first
// change or to PutFile. The base SetUp must run first, since `home_` is built from `dir_`.
class SettingsTest : public fs::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    home_ = dir_ / "home";
    ASSERT_TRUE(SetHome(home_.string()).ok());
  }
  // The home is process-wide, so it is cleared to keep the next test from inheriting a directory
  // of this one.
  void TearDown() override { ClearHome(); }

  std::string FileText() const { return GetFile(home_ / "settings.txt"); }

  std::filesystem::path home_;
  const std::string product_settings_ = std::string(kProductKey) + "\\Settings";
};

// Reads are served from the file as last parsed; a change by another writer,
// whether it replaces the file or rewrites it in place at the same size, is
// seen by the next read.
TEST_F(SettingsTest, AReadSeesEveryChangeOfTheFileByAnotherWriter) {
  ASSERT_TRUE(SetText(Root::kCurrentUser, kStartPage, "Colour", "red").ok());
  // Old enough to be kept as parsed by the read below.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  // This read leaves the parsed tree behind. Without it the reads below would have no older tree
  // to give by mistake.
  ASSERT_EQ(*GetText(Root::kCurrentUser, kStartPage, "Colour"), "red");

  std::string text = FileText();
  text.replace(text.find("\"red\""), 5, "\"tan\"");
  {
    // Opening for both input and output keeps the existing file instead of truncating it. As "tan"
    // is as long as "red", the size does not change and cannot give the edit away.
    std::ofstream in_place(home_ / "settings.txt", std::ios::in | std::ios::out | std::ios::binary);
    in_place << text;
  }
  EXPECT_EQ(*GetText(Root::kCurrentUser, kStartPage, "Colour"), "tan");

  text.replace(text.find("\"tan\""), 5, "\"blue\"");
  PutFile(home_ / "settings.next", text);
  // The rename puts a different file under the same name, the way a writer that replaces the file
  // whole does.
  std::filesystem::rename(home_ / "settings.next", home_ / "settings.txt");
  EXPECT_EQ(*GetText(Root::kCurrentUser, kStartPage, "Colour"), "blue");

  std::filesystem::remove(home_ / "settings.txt");
  // With the file gone the store is empty, so the answer is NotFound, not the "blue" parsed
  // before.
  EXPECT_EQ(GetText(Root::kCurrentUser, kStartPage, "Colour").status().code(), StatusCode::kNotFound);
}

TEST_F(SettingsTest, ValuesRoundTripThroughTheFileEscapedWhereNeeded) {
  // Mixes characters the file format must escape (quote, backslash, tab) with ones it writes as
  // they are (the tilde and the UTF-8 letters).
  const std::string tricky = "a \"quoted\" \\path\\ with a tab\t, ~ and \xC3\xA9t\xC3\xA9";
  ASSERT_TRUE(SetText(Root::kCurrentUser, kStartPage, "Text", tricky).ok());
  // The largest 32-bit unsigned value, to show that numbers do not pass through a signed type.
  ASSERT_TRUE(SetNumber(Root::kCurrentUser, kStartPage, "DownloadContents", 4294967295u).ok());
  // The empty name is a valid value name.
  ASSERT_TRUE(SetText(Root::kLocalMachine, "Other", "", "default value").ok());

  // Names are matched without regard to case; a second setting replaces the first in place.
  EXPECT_EQ(*GetText(Root::kCurrentUser, "software\\VELORAX\\velora pelorin products\\40.0\\settings\\startpage",
                     "TEXT"),
            tricky);
  EXPECT_EQ(*GetNumber(Root::kCurrentUser, kStartPage, "downloadcontents"), 4294967295u);
  EXPECT_EQ(*GetText(Root::kCurrentUser, kStartPage, "DownloadContents"), "4294967295");
  EXPECT_EQ(*GetText(Root::kLocalMachine, "Other", ""), "default value");
  // The same key and name exist under the current user; the roots do not fall back on each other
  // at this level.
  EXPECT_EQ(GetText(Root::kLocalMachine, kStartPage, "Text").status().code(), StatusCode::kNotFound);

  // The file is readable text, and parsing what was written gives back the same tree.
  const std::string text = FileText();
  // Pins the exact file format: one header per key, values in the order they were set, and numbers
  // marked so that they keep their type when read back.
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\SOFTWARE\\Velorax\\Velora Pelorin Products\\40.0\\Settings\\StartPage]\n"
                      "\"Text\"=\"a \\\"quoted\\\" \\\\path\\\\ with a tab\\t, ~ and \xC3\xA9t\xC3\xA9\"\n"
                      "\"DownloadContents\"=number:4294967295\n"),
            std::string::npos)
      << text;
  auto reparsed = SettingsTree::Parse(text, "settings.txt");
  ASSERT_TRUE(reparsed.ok()) << reparsed.status().message();
  // Formatting the parsed tree must give the same bytes, so repeated changes do not alter lines
  // they have nothing to do with.
  EXPECT_EQ(reparsed->Format(), text);
}

TEST_F(SettingsTest, HandWrittenFileIsReadAndABrokenOneIsNeverOverwritten) {
  // Tolerated in a hand-written file: a comment line, CRLF endings, a root in lower case, and
  // blanks around the name and the value. "Interval" is quoted text, yet reads as a number below.
  PutFile(home_ / "settings.txt",
          "; written by hand\r\n"
          "[hkey_current_user\\Keys]\r\n"
          "  \"Interval\" = \"3600000\"  \r\n"
          "\"Flag\"=number:1\n");
  EXPECT_EQ(*GetNumber(Root::kCurrentUser, "keys", "interval"), 3600000u);
  EXPECT_EQ(*GetNumber(Root::kCurrentUser, "keys", "flag"), 1u);

  // Only the third line is broken, but "Flag" on the second is refused as well: a file is taken
  // whole or not at all.
  const std::string broken = "[HKEY_CURRENT_USER\\Keys]\n\"Flag\"=number:1\n\"Half\"=\"no end\n";
  PutFile(home_ / "settings.txt", broken);
  const auto read = GetText(Root::kCurrentUser, "Keys", "Flag");
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.status().message().find("line 3"), std::string::npos) << read.status().message();
  EXPECT_FALSE(SetText(Root::kCurrentUser, "Keys", "Flag", "2").ok());
  // The failed change must leave the broken file byte for byte as it was, so that its author can
  // still mend it.
  EXPECT_EQ(FileText(), broken);

  // In turn: a value ahead of any key, an unknown root, a negative number, a number one above the
  // 32-bit maximum, and a name without quotes.
  for (const char* bad : {"\"x\"=1\n", "[NOROOT\\a]\n", "[HKEY_CURRENT_USER\\a]\n\"x\"=number:-1\n",
                          "[HKEY_CURRENT_USER\\a]\n\"x\"=number:4294967296\n", "[HKEY_CURRENT_USER\\a]\nx=\"1\"\n"}) {
    EXPECT_FALSE(SettingsTree::Parse(bad, "f").ok()) << bad;
  }
}

// A control character in a value would reach the callers' C strings and
// paths: a NUL cuts "archive" to "arch". Such a file is refused whole, like any
// other broken one; a tab, raw or escaped, is an ordinary character of a text.
TEST_F(SettingsTest, AFileWithControlCharactersIsRefusedAndNeverRewritten) {
  using namespace std::string_literals;
  const std::string header = "[HKEY_LOCAL_MACHINE\\"s + std::string(kDirectoriesKey) + "]\n\"WorkingDir\"=\"work\"\n";
  // The entries holding a raw NUL need the `s` suffix, which keeps the full length; a plain
  // literal would end at the NUL when converted to a string. The double backslashes put an escape
  // sequence into the file instead of the character itself.
  const std::string bad_lines[] = {
      "\"ProjectArchiveDir\"=\"arch\0ive\"\n"s,
      "\"ProjectArchiveDir\"=\"arch\\x00ive\"\n",
      "\"ProjectArchiveDir\"=\"arch\x01ive\"\n",
      "\"ProjectArchiveDir\"=\"arch\\x1Five\"\n",
      "\"ProjectArchiveDir\"=\"arch\x1B[0mive\"\n",
      "\"ProjectArchiveDir\"=\"arch\x7Five\"\n",
      "\"ProjectArchiveDir\"=\"arch\rive\"\n",
      "\"ProjectArchiveDir\"=\"arch\\nive\"\n",
      "\"Project\0ArchiveDir\"=\"archive\"\n"s,
  };
  for (const std::string& line : bad_lines) {
    const std::string file = header + line;
    SCOPED_TRACE(::testing::PrintToString(line));
    PutFile(home_ / "settings.txt", file);
    const auto read = GetText(Root::kLocalMachine, kDirectoriesKey, "WorkingDir");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.status().code(), StatusCode::kInvalidArgument);
    EXPECT_NE(read.status().message().find("line 3"), std::string::npos) << read.status().message();
    // Filled beforehand to show that the call empties the buffer even when the store cannot be
    // read.
    char dir[260] = "unchanged";
    EXPECT_EQ(PlRegGetInstallDir(PlRegGetProjectArchiveDir(), dir, sizeof dir), 0);
    EXPECT_STREQ(dir, "");
    EXPECT_FALSE(SetText(Root::kLocalMachine, kDirectoriesKey, "WorkingDir", "other").ok());
    EXPECT_FALSE(DeleteValue(Root::kLocalMachine, kDirectoriesKey, "WorkingDir").ok());
    EXPECT_EQ(FileText(), file);
  }

  PutFile(home_ / "settings.txt", header + "\"Note\"=\"a\tb\\tc\"\n");
  EXPECT_EQ(*GetText(Root::kLocalMachine, kDirectoriesKey, "Note"), "a\tb\tc");
}

TEST_F(SettingsTest, AWriteNeverStoresAControlCharacter) {
  using namespace std::string_literals;
  // A valid write comes first, so that there is a file whose contents the refused writes can be
  // compared with.
  ASSERT_EQ(PlRegSetInstallDir(PlRegGetProjectArchiveDir(), "archive"), 1);
  const std::string before = FileText();
  for (const std::string& text : {"arch\0ive"s, "arch\x01ive"s, "arch\x7Five"s, "arch\nive"s, "arch\rive"s}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    // SetText takes a string view, so the text after a NUL still reaches the check.
    EXPECT_EQ(SetText(Root::kLocalMachine, kDirectoriesKey, "ProjectArchiveDir", text).code(),
              StatusCode::kInvalidArgument);
    EXPECT_EQ(FileText(), before);
  }
  // The C-style call is tried with another control character, because a NUL would simply end its
  // argument.
  EXPECT_EQ(PlRegSetInstallDir(PlRegGetProjectArchiveDir(), "arch\x01ive"), 0);
  EXPECT_EQ(FileText(), before);

  // Tab is the exception among the control characters: it is stored and comes back unchanged.
  ASSERT_TRUE(SetText(Root::kCurrentUser, "Notes", "Tabbed", "a\tb").ok());
  EXPECT_EQ(*GetText(Root::kCurrentUser, "Notes", "Tabbed"), "a\tb");
}

TEST_F(SettingsTest, WritesReplaceTheFileWholeAndLeaveNoTemporaries) {
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(SetNumber(Root::kCurrentUser, "Counters", "N" + std::to_string(i), i).ok());
  }
  // Twenty changes went through, yet just two files remain. The lock file stays in the directory
  // between changes.
  EXPECT_EQ(*fs::ListDirectory(home_.string()), (std::vector<std::string>{"settings.lock", "settings.txt"}));
  EXPECT_EQ(ListValues(Root::kCurrentUser, "Counters")->size(), 20u);

  // With the home unset, reads must fail as well, although this process may still hold a parsed
  // tree.
  ClearHome();
  EXPECT_FALSE(SetText(Root::kCurrentUser, "Counters", "N0", "x").ok());
  EXPECT_FALSE(GetText(Root::kCurrentUser, "Counters", "N0").ok());
  // A refused home leaves the setting as it was, here unset.
  EXPECT_FALSE(SetHome("C:\\Velora").ok());
  EXPECT_FALSE(SetText(Root::kCurrentUser, "Bad\nKey", "N0", "x").ok());
}

TEST_F(SettingsTest, NewsFeedsAreRewrittenAndEnumeratedInOrder) {
  const std::string product(kProductKey);
  const std::string tabs = product + "\\Settings\\StartPage\\Tabs";
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs", "Zeta", "http://z"), 1);
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs", "Beta", "http://b"), 1);
  // A subkey of the key to be deleted, which must go with it.
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs\\Old", "x", "y"), 1);
  // "Tabs2" and "Tabs X" begin with the same letters as "Tabs" but are siblings, not subkeys. They
  // must survive, so deletion may not go by a bare text prefix.
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs2", "Kept", "k"), 1);
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs X", "Kept", "k"), 1);

  ASSERT_TRUE(DeleteKey(Root::kCurrentUser, tabs).ok());
  EXPECT_FALSE(ListValues(Root::kCurrentUser, tabs + "\\Old").ok());
  EXPECT_TRUE(ListValues(Root::kCurrentUser, product + "\\Settings\\StartPage\\Tabs2").ok());
  EXPECT_TRUE(ListValues(Root::kCurrentUser, product + "\\Settings\\StartPage\\Tabs X").ok());
  // The second deletion finds nothing, which shows that the first removed the key itself and not
  // just its values.
  EXPECT_EQ(DeleteKey(Root::kCurrentUser, tabs).code(), StatusCode::kNotFound);

  // "My feed" is set before "Another", so a listing sorted by name would fail the comparison
  // below.
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs", "My feed", "http://m"), 1);
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings\\StartPage\\Tabs", "Another", "http://a"), 1);
  const auto values = ListValues(Root::kCurrentUser, tabs);
  ASSERT_TRUE(values.ok());
  EXPECT_EQ(*values, (std::vector<Value>{Value::Text("My feed", "http://m"), Value::Text("Another", "http://a")}));
}

// Fills a buffer with guard bytes past `size` and checks they are untouched.
struct GuardedBuffer {
  // In the initialisers `size` in the parentheses is the parameter, not the member. Eight guard
  // bytes follow the part offered to the call: size 10 makes 18 bytes.
  explicit GuardedBuffer(int size) : size(size), bytes(size + 8, '#') {}
  char* data() { return bytes.data(); }
  // Reads up to the first terminator; if a call wrote none, guard characters would show up in the
  // text.
  std::string text() const { return std::string(bytes.c_str()); }
  bool GuardsIntact() const { return bytes.compare(size, 8, "########") == 0; }
  int size;
  std::string bytes;
};

TEST_F(SettingsTest, RegistryCallsAnswerFromTheStoreWithinTheirBuffers) {
  ASSERT_EQ(PlRegSetInstallDir("ProjectsDir", "projects"), 1);
  ASSERT_EQ(PlRegSetInstallDir("SourceDir", "/opt/velora/source"), 1);
  ASSERT_TRUE(SetText(Root::kLocalMachine, kProductKey, "ProductName", "Velora \xC3\xA9stimator").ok());
  ASSERT_TRUE(SetText(Root::kLocalMachine, kProductKey, "CurrentVersion", "40.0").ok());
  ASSERT_TRUE(SetText(Root::kLocalMachine, kProductKey, "ColorMode", "On").ok());
  // Set for the installation alone, while the next setting exists for the user alone, so the
  // numeric calls below can show where each looks.
  ASSERT_TRUE(SetNumber(Root::kLocalMachine, product_settings_, "ArchiveInCompressionMode", 0).ok());
  // Stored as text "1", which the numeric call must still read as the number 1.
  ASSERT_TRUE(SetText(Root::kCurrentUser, product_settings_ + "\\Process", "StreamToLineAutoMapping", "1").ok());

  char dir[260];
  // The key differs in case from the one stored, and the relative "projects" comes back joined to
  // the home.
  ASSERT_EQ(OVRRegGetInstallDir("projectsdir", dir, sizeof dir), 1);
  EXPECT_EQ(std::string(dir), (home_ / "projects").string());
  ASSERT_EQ(PlRegGetInstallDir("SourceDir", dir, 260), 1);
  EXPECT_STREQ(dir, "/opt/velora/source");
  // Neither of these two directories was set, so both calls answer 0.
  EXPECT_EQ(PlRegGetInstallDir("WorkingDir", dir, 260), 0);
  EXPECT_EQ(PlRegGetInstallDir(PlRegGetProjectArchiveDir(), dir, 260), 0);

  GuardedBuffer short_dir(10);  // "/opt/velora/source" does not fit: nothing is given
  EXPECT_EQ(PlRegGetInstallDir("SourceDir", short_dir.data(), short_dir.size), 0);
  EXPECT_EQ(short_dir.text(), "");
  EXPECT_TRUE(short_dir.GuardsIntact());

  GuardedBuffer name(9);  // "Velora é" is 9 bytes; the terminator leaves room for "Velora " only
  EXPECT_EQ(PlRegGetProductName(name.data(), name.size), 1);
  EXPECT_EQ(name.text(), "Velora ");
  EXPECT_TRUE(name.GuardsIntact());
  // From here on the given name wins over the stored "ProductName". The check of the stored name
  // has to come before this line, as an initialised name cannot be unset again and lasts for the
  // rest of the process.
  ASSERT_EQ(PlRegInitializeProduct("Tradix", 0), 1);
  char product[256];
  ASSERT_EQ(PlRegGetProductName(product, sizeof product), 1);
  EXPECT_STREQ(product, "Tradix");

  char text[256];
  ASSERT_EQ(PlRegGetCurrentVersionNumber(text, sizeof text), 1);
  EXPECT_STREQ(text, "40.0");
  ASSERT_EQ(PlRegGetInstallSetting("colormode", text, sizeof text), 1);
  EXPECT_STREQ(text, "On");

  // 77 is a marker: it shows whether a call wrote to the number.
  DWORD value = 77;
  EXPECT_EQ(PlRegGetProductInfoNumeric("Settings\\Process", "StreamToLineAutoMapping", &value), 1);
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(PlRegGetProductInfoNumeric("Settings", "ArchiveInCompressionMode", &value), 1);  // the installation's
  EXPECT_EQ(value, 0u);
  value = 77;
  EXPECT_EQ(PlRegGetProductInfoNumeric("Settings\\Import", "KeepOrigDispName", &value), 0);
  // The installation has this setting, but the user call does not fall back on it, and the marker
  // stays untouched.
  EXPECT_EQ(PlRegGetUserInfoDW("Settings", "ArchiveInCompressionMode", &value), 0);  // user settings only
  EXPECT_EQ(value, 77u);
  EXPECT_EQ(PlRegGetUserInfo("Settings\\StartPage", "DownloadContentsInterval", text, sizeof text), 0);
}

TEST_F(SettingsTest, IniValuesComeFromTheStoreOrTheirDefault) {
  ASSERT_TRUE(SetText(Root::kIniFiles, "OVR_WORK.INI\\OVR", "NodeId", "00163E5A2B1C").ok());
  char text[16];
  // The directory is dropped and the file name matches without regard to case. The 12 bytes and
  // their terminator fit into the 16.
  EXPECT_EQ(GetPrivateProfileString("OVR", "NodeId", "UNKNOWN", text, sizeof text, "C:\\WINDOWS\\ovr_work.ini"), 12u);
  EXPECT_STREQ(text, "00163E5A2B1C");
  // This name was never stored, so the default is copied and its length returned.
  EXPECT_EQ(GetPrivateProfileString("OVR", "NetBiosInstalled", "TRUE", text, sizeof text, "OVR_WORK.INI"), 4u);
  EXPECT_STREQ(text, "TRUE");
  // Size 5 leaves room for 4 bytes and the terminator, and the answer counts what was copied, not
  // the 12 bytes stored.
  EXPECT_EQ(GetPrivateProfileString("OVR", "NodeId", "UNKNOWN", text, 5, "OVR_WORK.INI"), 4u);
  EXPECT_STREQ(text, "0016");
}

}  // namespace
}  // namespace pl::settings
