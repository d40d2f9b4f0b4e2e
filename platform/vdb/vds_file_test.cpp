/*
 * Drives data shares through the file system: writing them by Save or by letting go of the last
 * reference, opening them again, refusing files that are damaged or not regular, and keeping two
 * processes from overwriting each other's work. Round-trip tests fill a share in an inner scope,
 * so that the top is released before the file is opened again and compared. Fill notes a variable
 * count in the fixture that ExpectFilled relies on, so the two belong in one test, in that order.
 * The multi-process tests fork children and order their steps with pipes, signals and waitpid
 * instead of sleeps.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/fs/files.h"
#include "platform/fs/rename.h"
#include "platform/fs/test_child.h"
#include "platform/sqlite/sqlite.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/record.h"
#include "platform/vdb/test_support.h"
#include "platform/vdb/top.h"

namespace pl::vdb::testing {
namespace {

// Identifiers passed as text to the fixture's helpers. kInheritClass goes to Lookup and yields a
// record; kInteger and kFlag go to SetValue and GetValue, kKeyless to CallArray, and the other
// four to CallMethod. kRecordIdAtLocation and kRecordValueAtLocation index the variables of a
// record, unlike kIdAtLocation and kValueAtLocation, which index the entries of an array.
constexpr wchar_t kInteger[] = L"0998552d-31cf-4a22-80a5-d0f6a183b4c9";
constexpr wchar_t kFlag[] = L"03ead80e-6abe-4c03-9e32-ecd1ddff1b60";
constexpr wchar_t kKeyless[] = L"2cf7ad59-c2d6-4b00-8472-1bf86d6e7304";
constexpr wchar_t kObjectType[] = L"3458a085-2781-4d09-af89-24c171c35d42";
constexpr wchar_t kInheritClass[] = L"05019012-6EA9-44BD-97FE-BF69232C3E87";
constexpr wchar_t kNumberOfVariables[] = L"21de9bf1-c9a5-41e5-b3be-2c8b63397a3c";
constexpr wchar_t kRecordIdAtLocation[] = L"e8f4019e-b756-4257-a889-ceb57b477aab";
constexpr wchar_t kRecordValueAtLocation[] = L"8d807cf8-38e2-44f7-958b-4a56cfabcd31";

class VdsFileTest : public EngineTest {
 protected:
  // Fills a data share with one of everything; answers the GUID of the feed record.
  std::wstring Fill(IVdbTop* top) {
    ComPtr<IVdbRecord> root;
    EXPECT_EQ(top->GetTopRecord(root.Receive()), S_OK);
    ComPtr<IVdbRecord> feed = Lookup(top, kInheritClass);
    ComPtr<IVdbRecord> product = Lookup(top, kTestStreamClass);
    // ExpectFilled reaches the feed through this reference from the top record, so without it the
    // read-back would stop at its first lookup.
    EXPECT_EQ(SetValue(root.Get(), kReference, Var::Record(feed.Get())), S_OK);
    // The reals used here (101325.5, 0.5 and 7.25) have exact binary forms, so the read-back can
    // compare them with plain equality.
    EXPECT_EQ(SetValue(feed.Get(), kReal, Var::Real(101325.5)), S_OK);
    EXPECT_EQ(SetValue(feed.Get(), kInteger, Var::Integer(-3)), S_OK);
    EXPECT_EQ(SetValue(feed.Get(), kFlag, Var::Flag(1)), S_OK);
    // One character takes two bytes in UTF-8 and the other four, the latter lying beyond the
    // 16-bit range, so a loss in converting between wide text and the file's text would show.
    EXPECT_EQ(SetValue(feed.Get(), kText, Var::Text(L"Wasser \u00fc \U0001F600")), S_OK);
    EXPECT_EQ(SetValue(feed.Get(), kReference, Var::Record(product.Get())), S_OK);
    EXPECT_EQ(SetValue(product.Get(), kReference, Var::Record(feed.Get())), S_OK);  // a cycle
    const Var key = Var::Text(L"P1");
    const Var record = Var::Record(product.Get());
    const Var none;
    const Var value = Var::Real(0.5);
    // The two entries put the same record once in the value's place, under a text key, and once in
    // the key's place, with a real as value. Both positions must therefore cope with a record
    // reference.
    EXPECT_EQ(CallArray(feed.Get(), kRecords, kAppend, {&key, &record}).hr, S_OK);
    EXPECT_EQ(CallArray(feed.Get(), kRecords, kAppend, {&record, &value}).hr, S_OK);
    // An entry whose key is an empty variant; it has to come back as VT_EMPTY and not as empty
    // text or zero.
    EXPECT_EQ(CallArray(feed.Get(), kKeyless, kAppend, {&none, &value}).hr, S_OK);
    EXPECT_EQ(SetRecordType(feed.Get(), L"Heater"), S_OK);
    const Var property = Var::Text(kReal);
    const Var qualifier = Var::Text(L"Input");
    const pl::com::ScopedSafeArray qualified(MakeArray({&property.get(), &qualifier.get()}));
    const Var input = Var::Real(7.25);
    // The qualified value sits beside the plain value of the same property: kReal alone must still
    // read 101325.5 while kReal with "Input" reads 7.25, so a store that dropped the qualifier
    // would fail one of the two checks.
    EXPECT_EQ(feed->SetQualifiedValue(qualified.Get(), input.get()), S_OK);
    RecordObject* engine_feed = RecordObject::FromInterface(feed.Get());
    // Counted before the record gets variables of its own, because those are numbered after the
    // ones from its class. With a count of 10, the two added below would sit at 10 and 11.
    class_variables_ = CallMethod(feed.Get(), kNumberOfVariables, {}).value.get().lVal;
    // Own variables are added on the engine object, not through the interface. One number and one
    // text are used, so two kinds of value go through the file, and their order is checked too.
    engine_feed->AddExtraVariable({L"NumberofTubes", L"i", Value{LONG{412}}});
    engine_feed->AddExtraVariable({L"TubeMaterial", L"c", Value{std::wstring(L"Stainless 304")}});
    return Identifier(feed.Get());
  }

  // Reads back what Fill wrote.
  void ExpectFilled(IVdbTop* top, const std::wstring& feed_id) {
    ComPtr<IVdbRecord> root;
    ASSERT_EQ(top->GetTopRecord(root.Receive()), S_OK);
    ASSERT_TRUE(root);
    ComPtr<IVdbRecord> feed = GetReference(root.Get(), kReference);
    ASSERT_TRUE(feed);
    EXPECT_EQ(Identifier(feed.Get()), feed_id);
    EXPECT_EQ(GetValue(feed.Get(), kReal).value.get().dblVal, 101325.5);
    EXPECT_EQ(GetValue(feed.Get(), kInteger).value.get().lVal, -3);
    CallResult flag = GetValue(feed.Get(), kFlag);
    // The flag went in as 1, but COM's true is -1, so the type and a value other than zero are
    // checked, not an exact number.
    EXPECT_EQ(flag.value.vt(), VT_BOOL);
    EXPECT_NE(flag.value.get().boolVal, 0);
    EXPECT_EQ(GetValue(feed.Get(), kText).value.text(), L"Wasser \u00fc \U0001F600");
    EXPECT_EQ(CallMethod(feed.Get(), kObjectType, {}).value.text(), L"Heater");
    ComPtr<IVdbRecord> product = GetReference(feed.Get(), kReference);
    ASSERT_TRUE(product);
    // Closes the cycle: following the product's reference must give the very same interface
    // pointer as the feed already held, not a second object for the same record.
    EXPECT_EQ(GetReference(product.Get(), kReference).Get(), feed.Get());
    EXPECT_EQ(CallMethod(product.Get(), kObjectType, {}).value.text(), L"VcpTestStream");

    EXPECT_EQ(CallArray(feed.Get(), kRecords, kLength, {}).value.get().lVal, 2);
    const Var zero = Var::Integer(0);
    const Var one = Var::Integer(1);
    EXPECT_EQ(CallArray(feed.Get(), kRecords, kIdAtLocation, {&zero}).value.text(), L"P1");
    // Compared as IDispatch pointers, since that is what the variant carries; equality shows that
    // the array entry and the feed's reference lead to one object.
    EXPECT_EQ(CallArray(feed.Get(), kRecords, kValueAtLocation, {&zero}).value.get().pdispVal,
              static_cast<IDispatch*>(product.Get()));
    EXPECT_EQ(CallArray(feed.Get(), kRecords, kIdAtLocation, {&one}).value.get().pdispVal,
              static_cast<IDispatch*>(product.Get()));
    EXPECT_EQ(CallArray(feed.Get(), kKeyless, kIdAtLocation, {&zero}).value.vt(), VT_EMPTY);
    EXPECT_EQ(CallArray(feed.Get(), kKeyless, kValueAtLocation, {&zero}).value.get().dblVal, 0.5);

    const Var property = Var::Text(kReal);
    const Var qualifier = Var::Text(L"Input");
    const pl::com::ScopedSafeArray qualified(MakeArray({&property.get(), &qualifier.get()}));
    Var input;
    ASSERT_EQ(feed->GetQualifiedValue(qualified.Get(), input.out()), S_OK);
    EXPECT_EQ(input.get().dblVal, 7.25);

    // A fatal check, because the two indices below exist only if exactly two own variables came
    // back after those of the class.
    ASSERT_EQ(CallMethod(feed.Get(), kNumberOfVariables, {}).value.get().lVal, class_variables_ + 2);
    const Var first_own = Var::Integer(class_variables_);
    const Var second_own = Var::Integer(class_variables_ + 1);
    EXPECT_EQ(CallMethod(feed.Get(), kRecordIdAtLocation, {&first_own}).value.text(), L"NumberofTubes");
    EXPECT_EQ(CallMethod(feed.Get(), kRecordValueAtLocation, {&first_own}).value.get().lVal, 412);
    EXPECT_EQ(CallMethod(feed.Get(), kRecordIdAtLocation, {&second_own}).value.text(), L"TubeMaterial");
    EXPECT_EQ(CallMethod(feed.Get(), kRecordValueAtLocation, {&second_own}).value.text(), L"Stainless 304");
  }

  // Number of variables the feed has from its class, set by Fill and still 0 if Fill has not run.
  LONG class_variables_ = 0;

  // Replaces the whole content of the file. The stream is a temporary, so it is flushed and closed
  // at the end of the statement and the file can be opened right after the call.
  void WriteBytes(std::string_view name, const std::string& bytes) {
    std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // A failed read marks the test as failed and gives an empty string, so the caller goes on with a
  // value it can use.
  std::string ReadBytes(std::string_view name) {
    auto bytes = pl::fs::ReadFile(PathOf(name));
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? *bytes : std::string();
  }
};

TEST_F(VdsFileTest, SavedShareReopensWithEverythingEqual) {
  std::wstring feed_id;
  {
    ComPtr<IVdbTop> top = Create();
    feed_id = Fill(top.Get());
    ASSERT_EQ(top->Save(), S_OK);
  }
  ComPtr<IVdbTop> reopened;
  ASSERT_EQ(Open("share.vds", VdbOpenExisting, &reopened), S_OK);
  ExpectFilled(reopened.Get(), feed_id);
}

TEST_F(VdsFileTest, NotANumberSurvivesSaveAndReopen) {
  std::wstring feed_id;
  {
    ComPtr<IVdbTop> top = Create();
    ComPtr<IVdbRecord> feed = Lookup(top.Get(), kInheritClass);
    feed_id = Identifier(feed.Get());
    // SQLite stores a NaN bound as a real as NULL, so a plain write of this value would come back
    // empty; the test holds the share to keeping it a real.
    ASSERT_EQ(SetValue(feed.Get(), kReal, Var::Real(std::numeric_limits<double>::quiet_NaN())), S_OK);
    ComPtr<IVdbRecord> root;
    ASSERT_EQ(top->GetTopRecord(root.Receive()), S_OK);
    ASSERT_EQ(SetValue(root.Get(), kReference, Var::Record(feed.Get())), S_OK);
    ASSERT_EQ(top->Save(), S_OK);
  }
  ComPtr<IVdbTop> reopened;
  ASSERT_EQ(Open("share.vds", VdbOpenExisting, &reopened), S_OK);
  // Given a record's own identifier, Lookup finds the saved record; given a class identifier, it
  // makes a new one.
  ComPtr<IVdbRecord> feed = Lookup(reopened.Get(), feed_id);
  ASSERT_TRUE(feed);
  const CallResult read = GetValue(feed.Get(), kReal);
  // The type is settled first, since dblVal has a meaning only for VT_R8. A NaN is unequal even to
  // itself, hence isnan in place of a comparison.
  ASSERT_EQ(read.value.get().vt, VT_R8);
  EXPECT_TRUE(std::isnan(read.value.get().dblVal));
}

TEST_F(VdsFileTest, AVersionOneFileOpensWithoutOwnVariables) {
  std::wstring feed_id;
  {
    ComPtr<IVdbTop> top = Create("new.vds");
    ComPtr<IVdbRecord> feed = Lookup(top.Get(), kInheritClass);
    feed_id = Identifier(feed.Get());
    // Gives the new file something in its variable table, so that removing the table below really
    // takes a variable away.
    RecordObject::FromInterface(feed.Get())->AddExtraVariable({L"Duty", L"r", Value{1.0}});
    ComPtr<IVdbRecord> root;
    ASSERT_EQ(top->GetTopRecord(root.Receive()), S_OK);
    ASSERT_EQ(SetValue(root.Get(), kReference, Var::Record(feed.Get())), S_OK);
    ASSERT_EQ(top->Save(), S_OK);
  }
  // The same share as the first format wrote it: no variable table.
  WriteBytes("old.vds", ReadBytes("new.vds"));
  {
    auto db = pl::sqlite::Connection::Open(PathOf("old.vds"), "data share", pl::sqlite::OpenOptions{});
    ASSERT_TRUE(db.ok());
    // Both changes are needed to make a consistent old file: the version tells the reader which
    // format it has, and the table is absent in that format.
    ASSERT_TRUE(db->Execute("DROP TABLE record_variables; UPDATE vds_info SET value = 1 WHERE name = 'version'").ok())
        << db->LastMessage();
    // The connection has to be closed before the share is opened, so that the edit is complete in
    // the file and no lock of this connection remains.
    ASSERT_TRUE(db->Close().ok());
  }

  ComPtr<IVdbTop> reopened;
  ASSERT_EQ(Open("old.vds", VdbOpenExisting, &reopened), S_OK);
  ComPtr<IVdbRecord> feed = Lookup(reopened.Get(), feed_id);
  ASSERT_TRUE(feed);
  const LONG class_variables = CallMethod(feed.Get(), kNumberOfVariables, {}).value.get().lVal;
  // A new record of the same class gives the expected count, so the test needs no fixed number.
  // Equality means that "Duty" is gone while the variables of the class are intact.
  ComPtr<IVdbTop> fresh = Create("other.vds");
  ComPtr<IVdbRecord> plain = Lookup(fresh.Get(), kInheritClass);
  EXPECT_EQ(class_variables, CallMethod(plain.Get(), kNumberOfVariables, {}).value.get().lVal);
}

TEST_F(VdsFileTest, ReleasingTheLastTopReferenceSavesChanges) {
  std::wstring feed_id;
  {
    ComPtr<IVdbTop> top = Create();
    // No Save follows: the end of this scope releases the last reference, and that alone must
    // write what Fill put in.
    feed_id = Fill(top.Get());
  }
  ComPtr<IVdbTop> reopened;
  // Path text in another letter case and with Windows separators finds the same file.
  const UniqueBstr path(pl::com::NarrowToWide(dir_->path().string() + "\\SHARE.VDS"));
  ASSERT_EQ(manager_->Open(path.Get(), VdbOpenExisting, reopened.Receive()), S_OK);
  ExpectFilled(reopened.Get(), feed_id);
}

TEST_F(VdsFileTest, MissingFileFailsUnlessCreating) {
  ComPtr<IVdbTop> top;
  EXPECT_EQ(Open("absent.vds", VdbOpenExisting, &top), kVdbFileNotFound);
  EXPECT_NE(pl::com::TakeErrorDescription().find(L"absent.vds"), std::wstring::npos);
  EXPECT_FALSE(top);
  // A failed open must not leave an empty file behind, or the next open would meet a damaged share
  // instead of a missing one.
  EXPECT_FALSE(pl::fs::Exists(PathOf("absent.vds")));

  ASSERT_EQ(Open("fresh.vds", VdbOpenCreate, &top), S_OK);
  // Creating puts the file on disk at once, before any Save.
  EXPECT_TRUE(pl::fs::Exists(PathOf("fresh.vds")));
  ComPtr<IVdbRecord> root;
  ASSERT_EQ(top->GetTopRecord(root.Receive()), S_OK);
  EXPECT_TRUE(root);
  // Missing directories are not created, and even with VdbOpenCreate this counts as an access
  // failure, not as a file not found.
  EXPECT_EQ(Open("no-such-dir/x.vds", VdbOpenCreate, &top), kVdbFileAccess);
  EXPECT_EQ(Open("", VdbOpenCreate, &top), kVdbFileAccess);  // the directory itself
  EXPECT_EQ(manager_->Open(nullptr, VdbOpenCreate, top.Receive()), E_INVALIDARG);
}

TEST_F(VdsFileTest, DamagedFilesFailToOpenWithADescription) {
  {
    ComPtr<IVdbTop> top = Create("good.vds");
    Fill(top.Get());
  }
  const std::string good = ReadBytes("good.vds");
  // Makes sure the cuts below are real ones: taking off 1000 or 1024 bytes cannot wrap below zero,
  // and the first 100 bytes are a small part of the file.
  ASSERT_GT(good.size(), 4096u);
  std::string flipped = good;
  // Starts past the 100-byte SQLite header and changes every 97th byte. XOR with a constant other
  // than zero alters each byte it touches, so the header stays sound while the pages behind it do
  // not.
  for (std::size_t i = 200; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // SQLite itself takes a file of no bytes for a new database, yet here it has to count as
  // corrupt. Cutting 1000 bytes leaves a broken last page, as SQLite page sizes are powers of two
  // from 512 up; cutting 1024 leaves a length that is still a multiple of 512.
  const Case cases[] = {
      {"empty", ""},
      {"garbage", std::string(5000, 'x')},
      {"header only", good.substr(0, 100)},
      {"cut short", good.substr(0, good.size() - 1000)},
      {"cut at a page", good.substr(0, good.size() - 1024)},
      {"scrambled", flipped},
      {"zeroed pages", [&] {
         std::string other = good;  // a sound header over pages of nothing
         other.replace(100, other.size() - 100, other.size() - 100, '\0');
         return other;
       }()},
  };
  for (const Case& c : cases) {
    WriteBytes("bad.vds", c.bytes);
    // Declared inside the loop so that a top from one case cannot live on into the next, which
    // rewrites the same file.
    ComPtr<IVdbTop> top;
    EXPECT_EQ(Open("bad.vds", VdbOpenExisting, &top), kVdbFileCorrupt) << c.name;
    EXPECT_FALSE(top) << c.name;
    EXPECT_NE(pl::com::TakeErrorDescription().find(L"bad.vds"), std::wstring::npos) << c.name;
  }
}

// A FIFO would hold the read until someone writes to it; it, a directory
// and a link in the share's place are refused at once, naming the share.
TEST_F(VdsFileTest, AnythingButARegularFileIsRefusedAtOnce) {
  { ComPtr<IVdbTop> top = Create("good.vds"); }
  ASSERT_EQ(::mkfifo(PathOf("fifo.vds").c_str(), 0600), 0);
  ASSERT_TRUE(std::filesystem::create_directory(PathOf("dir.vds")));
  // The link leads to a sound share, so the refusal can come only from its being a link, not from
  // its content.
  std::filesystem::create_symlink(PathOf("good.vds"), PathOf("link.vds"));
  for (const char* name : {"fifo.vds", "dir.vds", "link.vds"}) {
    ComPtr<IVdbTop> top;
    EXPECT_EQ(Open(name, VdbOpenExisting, &top), kVdbFileAccess) << name;
    EXPECT_FALSE(top) << name;
    EXPECT_NE(pl::com::TakeErrorDescription().find(pl::com::NarrowToWide(name)), std::wstring::npos) << name;
  }
}

TEST_F(VdsFileTest, SaveKilledMidwayLeavesThePreviousFileIntact) {
  {
    ComPtr<IVdbTop> top = Create();
    Fill(top.Get());
  }
  const std::string before = ReadBytes("share.vds");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child grows the share well past a file-size limit; the kernel kills
    // it (SIGXFSZ) while it is writing the new file.
    const rlimit no_core{0, 0};
    // SIGXFSZ dumps core by default; a limit of zero keeps the expected death from leaving a core
    // file.
    setrlimit(RLIMIT_CORE, &no_core);
    ComPtr<IVdbTop> top;
    // Children leave by _exit, which runs neither destructors nor the fixture's teardown; those
    // belong to the parent, which still needs the directory.
    if (FAILED(Open("share.vds", VdbOpenExisting, &top))) _exit(2);
    ComPtr<IVdbRecord> root;
    top->GetTopRecord(root.Receive());
    const std::wstring big(200000, L'x');
    SetValue(root.Get(), kText, Var::Text(big));
    // Set after the share is open and changed, so that it strikes during the save. The new content
    // is larger than the old by at least the 200000 bytes of text, far more than the 4096 allowed
    // on top of the old size.
    const rlimit small{static_cast<rlim_t>(before.size() + 4096), static_cast<rlim_t>(before.size() + 4096)};
    setrlimit(RLIMIT_FSIZE, &small);
    top->Save();
    _exit(3);  // not reached when the save was killed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Tells a killed save from a child that exited by itself: code 2 means the share did not open, 3
  // that Save came back despite the limit.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

  EXPECT_EQ(ReadBytes("share.vds"), before);
  ComPtr<IVdbTop> reopened;
  EXPECT_EQ(Open("share.vds", VdbOpenExisting, &reopened), S_OK);
}

// The number of records in the data share of a top.
std::size_t RecordsIn(IVdbTop* top) { return TopObject::FromInterface(top)->share().size(); }

TEST_F(VdsFileTest, TwoProcessesSavingOneShareLoseNothing) {
  {
    ComPtr<IVdbTop> top = Create();
    for (int i = 0; i < 10; ++i) Lookup(top.Get(), kTestStreamClass);
    ASSERT_EQ(top->Save(), S_OK);
  }
  ComPtr<IVdbTop> before;
  ASSERT_EQ(Open("share.vds", VdbOpenExisting, &before), S_OK);
  // The base count comes from the reopened file, so it covers whatever a share holds besides the
  // ten records added above.
  const std::size_t records = RecordsIn(before.Get());
  // The parent lets go before forking, so neither child inherits an open top.
  before = ComPtr<IVdbTop>();

  // Both open the share before either saves; then each adds its records and
  // saves, one after the other. Exit codes: 0 saved, 1 refused with a
  // description, 2 anything else.
  int opened[2];
  ASSERT_EQ(::pipe(opened), 0);
  // Forks a child that opens the share, reports with one byte on `opened`, then blocks until a
  // byte arrives on `go`. The parent gets the process id back at once; the child does not return
  // from here.
  const auto start = [&](int added, int go) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ComPtr<IVdbTop> top;
    char byte = 'x';
    // The order of the tests matters: the byte is written only once the share is open, and the
    // wait begins only after the report.
    if (FAILED(Open("share.vds", VdbOpenExisting, &top)) || ::write(opened[1], &byte, 1) != 1 ||
        ::read(go, &byte, 1) != 1) {
      ::_exit(2);
    }
    for (int i = 0; i < added; ++i) Lookup(top.Get(), kTestStreamClass);
    const HRESULT saved = top->Save();
    if (saved == S_OK) ::_exit(0);
    const std::wstring why = pl::com::TakeErrorDescription();
    ::_exit(saved == kVdbFileAccess && why.find(L"another process") != std::wstring::npos ? 1 : 2);
  };
  int go_first[2];
  int go_second[2];
  ASSERT_EQ(::pipe(go_first), 0);
  ASSERT_EQ(::pipe(go_second), 0);
  // The numbers differ so that the final count tells the outcomes apart: 5 more if the first save
  // stands, 7 if the second replaced it, 12 if they were merged.
  const pid_t first = start(5, go_first[0]);
  const pid_t second = start(7, go_second[0]);
  char byte = 0;
  // Two single-byte reads, one for each child in whichever order they report; after both, the two
  // hold the same version of the file.
  ASSERT_EQ(::read(opened[0], &byte, 1), 1);
  ASSERT_EQ(::read(opened[0], &byte, 1), 1);
  // Releases one child and waits for its end before returning, so the two saves cannot overlap. A
  // child killed by a signal gives -1, which matches no expected code.
  const auto finish = [&](pid_t child, int go) {
    EXPECT_EQ(::write(go, "g", 1), 1);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(finish(first, go_first[1]), 0);
  EXPECT_EQ(finish(second, go_second[1]), 1) << "the later save fails and says why";
  for (const int fd : {opened[0], opened[1], go_first[0], go_first[1], go_second[0], go_second[1]}) ::close(fd);

  ComPtr<IVdbTop> after;
  ASSERT_EQ(Open("share.vds", VdbOpenExisting, &after), S_OK);
  EXPECT_EQ(RecordsIn(after.Get()), records + 5);
}

// A save holds the file it replaces locked from before it checks the file's
// version until the new file bears the name: held just before the rename,
// it keeps every other process from the file, and a save made meanwhile
// waits for it, then finds the file changed and says so.
TEST_F(VdsFileTest, ASaveHoldsTheFileItReplacesLockedUntilTheNewOneIsInPlace) {
  // The returned top is a temporary, released at the end of the statement, so the file exists and
  // is closed before it is opened below.
  Create();
  ComPtr<IVdbTop> mine;
  // Opened before the other process saves, so this top remembers the version that is about to be
  // replaced.
  ASSERT_EQ(Open("share.vds", VdbOpenExisting, &mine), S_OK);
  Lookup(mine.Get(), kTestStreamClass);
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    ComPtr<IVdbTop> top;
    if (FAILED(Open("share.vds", VdbOpenExisting, &top))) ::_exit(2);
    Lookup(top.Get(), kTestStreamClass);
    // Installed in the child after the fork, so the parent's own save passes its rename without
    // stopping. It removes itself first and so acts once.
    pl::fs::SetRenameObserver([] {
      pl::fs::SetRenameObserver(nullptr);
      ::raise(SIGSTOP);
    });
    ::_exit(top->Save() == S_OK ? 0 : 1);
  }
  int status = 0;
  // WUNTRACED makes waitpid return for a stopped child as well; without it the call would wait for
  // an exit that cannot come before SIGCONT.
  ASSERT_EQ(::waitpid(saver, &status, WUNTRACED), saver);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the save stops at its rename";
  const int share = ::open(PathOf("share.vds").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(share, 0);
  // A flock belongs to the opened file, so a fresh open is needed to test it. Even a shared lock
  // fails while another process holds an exclusive one, and LOCK_NB turns the wait into an error.
  EXPECT_NE(::flock(share, LOCK_SH | LOCK_NB), 0) << "the file being replaced is locked";
  ::close(share);

  HRESULT saved_meanwhile = S_OK;
  std::wstring why;
  // Runs on its own thread because the save may block on the lock until the saver goes on, and
  // this thread has to send the signal. Whether it starts before or after the signal, it finds the
  // file replaced. The description is taken on the thread that saved, where COM keeps error
  // information.
  std::thread meanwhile([&] {
    saved_meanwhile = mine->Save();
    why = pl::com::TakeErrorDescription();
  });
  ASSERT_EQ(::kill(saver, SIGCONT), 0);
  meanwhile.join();
  // The deadline of 20 seconds bounds the wait for the stopped saver, which must still finish its
  // own save with success.
  EXPECT_EQ(
      pl::fs::testing::AwaitChildren({saver}, std::chrono::steady_clock::now() + std::chrono::seconds(20)).front(), 0);
  EXPECT_EQ(saved_meanwhile, kVdbFileAccess);
  EXPECT_NE(why.find(L"another process"), std::wstring::npos) << pl::com::WideToNarrow(why);
}

TEST_F(VdsFileTest, ASaveReplacesOnlyTheFileItReadOrWrote) {
  // A save may replace the file the top last read or wrote, and may put back one that is gone, but
  // must refuse a file changed by someone else.
  const struct {
    const char* meanwhile;
    HRESULT saved;
  } cases[] = {{"nothing", S_OK}, {"written in place", kVdbFileAccess}, {"removed", S_OK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meanwhile);
    Create();
    ComPtr<IVdbTop> top;
    ASSERT_EQ(Open("share.vds", VdbOpenExisting, &top), S_OK);
    Lookup(top.Get(), kTestStreamClass);
    const std::string read = ReadBytes("share.vds");
    if (std::string(c.meanwhile) == "written in place") {
      // Adds one zero byte to the same file, so the path still leads to the same file and only its
      // content and size differ from what was read.
      std::ofstream(PathOf("share.vds"), std::ios::binary | std::ios::app) << '\0';
    } else if (std::string(c.meanwhile) == "removed") {
      std::filesystem::remove(PathOf("share.vds"));
    }
    // Taken after the interference, so a refused save is shown to have left the other writer's
    // bytes alone.
    const std::string meanwhile = pl::fs::Exists(PathOf("share.vds")) ? ReadBytes("share.vds") : "";
    EXPECT_EQ(top->Save(), c.saved);
    if (c.saved != S_OK) {
      EXPECT_EQ(ReadBytes("share.vds"), meanwhile);
      EXPECT_NE(pl::com::TakeErrorDescription().find(L"share.vds"), std::wstring::npos);
    } else {
      // After a good save the top must take its own new file as the known one; otherwise this
      // second save would be refused as a foreign change.
      Lookup(top.Get(), kTestStreamClass);
      EXPECT_EQ(top->Save(), S_OK) << "over the file it wrote itself";
    }
    // Releasing a top saves its changes, so it comes before the removal; the other way round could
    // put the file back for the next round.
    top = ComPtr<IVdbTop>();
    std::filesystem::remove(PathOf("share.vds"));
  }
}

TEST_F(VdsFileTest, HostRoundTripPrintsWhatTheReopenedShareHolds) {
  std::ostringstream out;
  ASSERT_EQ(DemoRoundTrip(PathOf("demo.vds"), out), 0) << out.str();
  const std::string printed = out.str();
  // Looks for fragments, not the whole output, so the layout around them is free to change.
  for (const char* expected : {"3 records", "(top record)", "\"FEED\"", "type Material", "array of 2",
                               "[1] \"ETHANOL\" = 0.75"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << " in:\n" << printed;
  }
  std::ostringstream failed;
  // The failure is told twice, by the result 1 and by a message in the same stream that takes the
  // normal output.
  EXPECT_EQ(DemoRoundTrip(PathOf("no-such-dir/demo.vds"), failed), 1);
  EXPECT_NE(failed.str().find("failed to create the data share"), std::string::npos) << failed.str();
}

}  // namespace
}  // namespace pl::vdb::testing
