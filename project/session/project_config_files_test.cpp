// Applying configuration files to a scenario made from the template project
// of the default installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/value_object.h"
#include "platform/fs/files.h"
#include "platform/fs/injected_faults.h"
#include "platform/fs/path_text.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/objstore/test_hooks.h"
#include "platform/services/version_info.h"
#include "platform/settings/registry.h"
#include "platform/ui/box_recorder.h"
#include "project/api/pl_api.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_slots.h"
#include "project/decks/card_parser_array_list.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

// Applies library files to a freshly created scenario P/S through plSetProjectConfig and judges
// the result by what the scenario then holds: the class's file, the name recorded in projinfo, and
// whether both agree with the answer. A test plants a file in the directory LibraryDir finds,
// applies it by its bare name and reads the scenario back. The failure tests also save a copy of
// the scenario, restore it before each run, arm one storage fault, apply, and end the hooks before
// they read any state.
class ProjectConfigFilesTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_EQ(PlRegSetInstallDir("COADir", (home_ / "coa").c_str()), 1);
    // The fourth argument, 1, creates the scenario, where the apply passes 0 to open one. The
    // project object is local, so it is gone before a test applies anything and the tests work on
    // the files alone.
    const CplProject created(0, "P", "S", 1, "US_IP", nullptr, 0);
    ASSERT_EQ(created.IsValid(), 1);
    scenario_ = cache_ / "P" / "S";
    ASSERT_TRUE(stdfs::is_directory(scenario_));
  }
  std::string Info(const char* slot) {
    CplValueObject info(0, (scenario_ / "projinfo").c_str(), "Project Information");
    // The file is opened anew on each call, so the text is what the last apply left there. The
    // buffer starts zeroed: a slot that yields nothing reads as "".
    char text[512] = {};
    info.GetValue(slot, text, sizeof text);
    return text;
  }
  stdfs::path LibraryDir(unsigned long class_id) {
    int metric = 0;
    // The library directory depends on the scenario's units, so the metric flag is asked for just
    // as the apply asks for it. The apply also passes the subdirectory of the scenario's
    // simulator, here left empty; a planted file is found only where both calls lead to the same
    // directory.
    CplOVRLib::GetProjectUnits("P", "S", metric);
    char dir[512] = {};
    EXPECT_EQ(CplOVRLib::GetConfigLibDir(class_id, metric, "", dir), 1) << class_id;
    return pl::fs::NormalizeSeparators(dir);
  }
  stdfs::path scenario_;
};

TEST_F(ProjectConfigFilesTest, RefusedClassesAndNamesChangeNothing) {
  PutFile(LibraryDir(2220) / "mine.dat", "accounts");
  // From the scenario directory P/S, "../../P/outside.dat" leads to exactly this file. It exists,
  // so that row must be refused for its name and not because nothing is there.
  PutFile(cache_ / "P" / "outside.dat", "outside");
  // The rows end at different points. The classes 22018, 22021 and 22023 and the empty or null
  // names are turned away before a staged copy is made; the two path names fail the name check in
  // ApplyToScenario; absent.dat passes that check and fails the one on the library file.
  const struct {
    int config_class;
    const char* file;
  } refused[] = {{22021, "mine.dat"}, {22018, "mine.dat"}, {22023, "mine.dat"}, {2220, ""},
                 {2220, nullptr},     {2220, "../../P/outside.dat"},          {2220, "/etc/passwd"},
                 {2902, "mine.dat"},  {2220, "absent.dat"}};
  for (const auto& r : refused) {
    EXPECT_EQ(plSetProjectConfig("P", "S", r.file, r.config_class, nullptr), 0) << r.config_class;
  }
  EXPECT_FALSE(stdfs::exists(scenario_ / "COA.DAT"));
  EXPECT_EQ(Info("COA File"), "");
  // Class and library file are good here, so only the missing scenario can cause the 0.
  EXPECT_EQ(plSetProjectConfig("P", "Missing", "mine.dat", 2220, nullptr), 0);

  // A library file that is not there is no choice to record, whichever way
  // its class copies, and nothing that follows a copy runs on the
  // scenario's own file (the standard basis's update would take its sets).
  const auto objects = [this] {
    // Lists every object and slot name of the standard basis as "object/slot". An update that
    // dropped sets would shorten the list; a changed value alone would not show.
    CplODB basis(0, (scenario_ / "STD").c_str());
    CStrList names;
    basis.GetObjects(names);
    std::vector<std::string> slots;
    for (const std::string& object : names.Texts()) {
      CStrList of_object;
      basis.GetSlots(object.c_str(), of_object);
      for (const std::string& slot : of_object.Texts()) slots.push_back(object + "/" + slot);
    }
    return slots;
  };
  const std::vector<std::string> basis_before = objects();
  // Only 22010 is copied byte for byte; the other rows go through the object file copy, so both
  // ways of copying meet an absent file.
  const struct {
    int config_class;
    const char* slot;
  } missing[] = {{1805, "Raw Material File"},       {2105, "Design Criteria"},
                 {2205, "Standard Basis Specs File"}, {2305, "Operating Unit Costs"},
                 {2405, "Investment Analysis File"}, {2505, "Units of Measure File"},
                 {2605, "Component Map File"},       {10000, "Schedule File"},
                 {22010, "Currency File"}};
  for (const auto& m : missing) {
    // A new scenario may already have a name recorded here, so the check is against the earlier
    // value and not against an empty one.
    const std::string before = Info(m.slot);
    EXPECT_EQ(plSetProjectConfig("P", "S", "ABSENT", m.config_class, nullptr), 0) << m.config_class;
    EXPECT_EQ(Info(m.slot), before) << m.config_class;
  }
  EXPECT_EQ(objects(), basis_before);
}

TEST_F(ProjectConfigFilesTest, LibraryFilesAndNamesReachTheScenario) {
  // A deck of one definition, as the code of accounts writes it back when
  // the copy is committed.
  const std::string accounts = "A1 DEFIN  100 EQ EQUIPMENT\n";
  PutFile(LibraryDir(2220) / "mine.dat", accounts);
  plSetProjectConfig("P", "S", "mine.dat", 2220, nullptr);
  EXPECT_EQ(GetFile(scenario_ / "COA.DAT"), accounts);
  EXPECT_EQ(Info("COA File"), "mine.dat");

  // This class records the name and returns before any library directory is looked up, which is
  // why model.bkp need not exist anywhere.
  EXPECT_EQ(plSetProjectConfig("P", "S", "model.bkp", 2806, nullptr), 1);
  EXPECT_EQ(Info("Input File"), "model.bkp");

  const std::string investment = (LibraryDir(2405) / "MYINV").string();
  stdfs::create_directories(LibraryDir(2405));
  {
    // The third argument, 1, makes a new object file. The block destroys the object before the
    // apply opens the same file as its source.
    CplODB library(0, investment.c_str(), 1);
    ASSERT_EQ(library.CreateObject("Investment Analysis Parameters"), 1);
  }
  plSetProjectConfig("P", "S", "MYINV", 2405, nullptr);
  EXPECT_EQ(CplODB(0, (scenario_ / "INV").c_str()).ObjectExists("Investment Analysis Parameters"), 1);
  EXPECT_EQ(Info("Investment Analysis File"), "MYINV");
}

// Every class the apply copies a library file for, with a file of its own
// kind and the kinds it must refuse before it changes anything.
TEST_F(ProjectConfigFilesTest, EveryClassRefusesFilesOfNoKindOrAnother) {
  for (const char* key : {"CustomExternalBldgDir", "CustomExternalInPartsDir", "CustomExternalInAsmblyDir",
                          "CustomExternalInsulDir", "CustomExternalInControlDir", "CustomExternalSP3DImportDir",
                          "ScheduleDir"}) {
    ASSERT_EQ(PlRegSetInstallDir(key, (home_ / "lib" / key).c_str()), 1);
  }
  // Both objects are named so that they live until the test ends; as unnamed temporaries they
  // would be destroyed at once, before any apply runs.
  const CplTemplateList templates;
  const CplCardParserArrayList layouts;
  // Serves twice: as the right file for class 22010 and as the wrong one for the other flat file
  // classes. Class 22010 gets the accounts text as its wrong file instead.
  const std::string currency = GetFile(home_ / "reference" / "currency" / "CURRENCY.DAT");
  const std::string accounts = "A1 DEFIN  100 EQ EQUIPMENT\n";
  std::string random;
  // A fixed start value makes the bytes the same on every run, so a failure can be repeated.
  // Unsigned arithmetic wraps at 32 bits by definition, and each byte is bits 16 to 23 of the
  // value: 7 gives 0, the next value, 3429651764, gives 0x6C.
  for (unsigned value = 7; random.size() < 4096; value = value * 1103515245u + 12345u) {
    random += static_cast<char>(value >> 16);
  }
  const struct {
    int config_class;
    const char* file;  // the copy's name in the scenario
    const char* slot;
    bool object_file;
    const char* own;    // object files: the object a file of the class holds, or the scenario's file copied
    std::string other;  // flat files: a file of another class
  } classes[] = {
      {1805, "RAW.aee", "Raw Material File", true, "Parent Object", {}},
      {1905, "PROD.aee", "Product Specs File", true, "Parent Object", {}},
      {2005, "UTILITY.aee", "Utility Specs File", true, "Parent Object", {}},
      {2105, "DESIGN.aee", "Design Criteria", true, "DESIGN.aee", {}},
      {2205, "STD.aee", "Standard Basis Specs File", true, "STD.aee", {}},
      {2305, "OP.aee", "Operating Unit Costs", true, "Operating Unit Costs", {}},
      {2405, "INV.aee", "Investment Analysis File", true, "Investment Analysis Parameters", {}},
      {2505, "ZYRUNTUN.aee", "Units of Measure File", true, "ZYRUNTUN.aee", {}},
      {2605, "map.aee", "Component Map File", true, "Mapped Models (Source-PELORIN)", {}},
      {10000, "SCHD.aee", "Schedule File", true, "Schedule Basis File Information", {}},
      {2220, "COA.DAT", "COA File", false, nullptr, currency},
      {22004, "INDIRECT.DAT", "Indirects File", false, nullptr, currency},
      {22005, "CIVMATMH.DAT", "Civil Material File", false, nullptr, currency},
      {22006, "BLTABL.DAT", "Building Unit Costs File", false, nullptr, currency},
      {22007, "INPARTS.DAT", "Instrumentation Components File", false, nullptr, currency},
      {22008, "INASMBLY.DAT", "Instrumentation Assmblies File", false, nullptr, currency},
      {22009, "INSEQLEN.DAT", "Insulation File", false, nullptr, currency},
      {22010, "CURRENCY.DAT", "Currency File", false, nullptr, accounts},
      {22011, "PIPESPEC.DAT", "Custom Pipe Specs File", false, nullptr, currency},
      {22014, "FITSPC.DAT", "Fittings File", false, nullptr, currency},
      {22024, "CTLSYSTEM.DAT", "Instrumentation Control Systems File", false, nullptr, currency},
      {22026, "SP3DIConfig.xlsx", "SP3DImport Mapping File", false, nullptr, currency},
      {24026, "INDEXING.DAT", "Indexing File", false, nullptr, currency},
  };
  // The flat files of their own kind.
  const std::map<int, std::string> own_flat = {
      {2220, accounts},
      {22004, GetFile(home_ / "reference" / "indirects" / "INDIRECT.DAT")},
      {22005, GetFile(home_ / "reference" / "civil" / "CIVMATMH.DAT")},
      {22009, GetFile(home_ / "reference" / "insulation_hot" / "MedSched.DAT")},
      {22010, currency},
      {22011, "| S1\n"},
      {22026, std::string("PK\x03\x04", 4) + std::string(26, '\0')},
      {24026, GetFile(home_ / "reference" / "index" / "INDEXING.DAT")},
  };
  const std::string placeholder = "# kept by the estimating program\n1 ITEM\n";
  // These are the flat classes without an entry in own_flat, so they are the ones that get the
  // placeholder as their own file. Only the TEXT case is skipped for them; empty, random and
  // foreign files must still be refused.
  const std::set<int> copied_as_they_stand = {22006, 22007, 22008, 22014, 22024};
  // The scenario's standard basis is the foreign file for the object file classes, except for
  // 2205, where it would be the right kind and the design criteria stand in. Both are read before
  // the loop, because the loop applies files over them.
  const std::string other_object = GetFile(scenario_ / "STD.aee");
  const std::string other_basis = GetFile(scenario_ / "DESIGN.aee");

  for (const auto& c : classes) {
    const stdfs::path dir = LibraryDir(c.config_class);
    stdfs::create_directories(dir);
    // Object files lie on disk with ".aee" but are applied without it: TEXT.aee is planted and
    // "TEXT" passed. Without the suffix the refusal would come from a missing file and prove
    // nothing about its content.
    const std::string suffix = c.object_file ? ".aee" : "";
    const struct {
      const char* kind;
      std::string bytes;
    } refused[] = {
        {"TEXT", "not a file of any class\n"},
        {"EMPTY", ""},
        {"RANDOM", random},
        {"OTHER", c.object_file ? (c.config_class == 2205 ? other_basis : other_object) : c.other},
    };
    for (const auto& r : refused) {
      // The module has no reader of these kinds: any text may be one.
      if (r.kind == std::string("TEXT") && copied_as_they_stand.contains(c.config_class)) continue;
      PutFile(dir / (std::string(r.kind) + suffix), r.bytes);
      // A refusal must neither create the scenario's file nor remove or alter it. Where there was
      // none, both sides of the content check are "" and the check on existence carries the case.
      const bool had = stdfs::exists(scenario_ / c.file);
      const std::string before = had ? GetFile(scenario_ / c.file) : "";
      const std::string name_before = Info(c.slot);
      EXPECT_EQ(plSetProjectConfig("P", "S", r.kind, c.config_class, nullptr), 0) << c.config_class << " " << r.kind;
      EXPECT_EQ(stdfs::exists(scenario_ / c.file), had) << c.config_class << " " << r.kind;
      EXPECT_EQ(had ? GetFile(scenario_ / c.file) : "", before) << c.config_class << " " << r.kind;
      EXPECT_EQ(Info(c.slot), name_before) << c.config_class << " " << r.kind;
    }

    if (c.object_file) {
      const std::string own = (dir / "OWN").string();
      // The column holds two kinds of value. "STD.aee" names a file of the scenario, which is
      // copied by its stem, "STD"; "Parent Object" names no file, so a new object file with that
      // one object is made.
      if (stdfs::exists(scenario_ / c.own)) {
        ASSERT_TRUE(pl::core::CopyObjectFile((scenario_ / stdfs::path(c.own).stem()).string(), own).ok());
      } else {
        CplODB library(0, own.c_str(), 1);
        ASSERT_EQ(library.CreateObject(c.own), 1) << c.config_class;
      }
    } else {
      const auto flat = own_flat.find(c.config_class);
      PutFile(dir / "OWN", flat != own_flat.end() ? flat->second : placeholder);
    }
    // The right file comes last, after the refusals for the same class. Only a non-empty result is
    // asked for, since the update and the commit that follow a copy may rewrite its bytes.
    EXPECT_EQ(plSetProjectConfig("P", "S", "OWN", c.config_class, nullptr), 1) << c.config_class;
    EXPECT_NE(GetFile(scenario_ / c.file), "") << c.config_class;
    EXPECT_EQ(Info(c.slot), "OWN") << c.config_class;
  }
  // The cache belongs to the class and not to an object, so what was loaded for 22011 could
  // otherwise outlast this test.
  CplFlatFile::ClearPipeSpecCache();
}

// A commit or a removal of a journal that fails after the library file is
// copied leaves the scenario as it was or as a clean apply leaves it; the
// apply run again leaves what the clean apply left.
TEST_F(ProjectConfigFilesTest, AFailureAfterTheCopyLeavesTheOldStateOrTheNew) {
  const CplTemplateList templates;
  const std::string library = (LibraryDir(2205) / "OTHER").string();
  // The library file is the scenario's own standard basis with another project title: valid for
  // the class, yet distinguishable after the apply.
  ASSERT_TRUE(pl::core::CopyObjectFile((scenario_ / "STD").string(), library).ok());
  ASSERT_TRUE(pl::core::OpenFileForWriting(library).ok());
  ASSERT_TRUE(pl::core::PutText(library, "Standard Basis Input File", "Project Title", "Other plant").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(library).ok());

  const auto state = [this] {
    // Slots and values are compared, not bytes, so a file rewritten with equal content counts as
    // unchanged. Both files go into one text: a projinfo that names OTHER beside a basis with the
    // old title matches neither the old state nor the new.
    std::string text;
    for (const char* file : {"projinfo", "STD"}) {
      for (const char* object : {"Project Information", "Standard Basis Input File"}) {
        CplODB odb(0, (scenario_ / file).c_str());
        CStrList names;
        CStrList values;
        odb.LoadAllSlots(object, names, values);
        for (unsigned long i = 0; i < names.GetLength(); ++i) {
          text += std::string(file) + "/" + names.GetTextAt(i) + "=" + values.GetTextAt(i) + "\n";
        }
      }
    }
    return text;
  };
  const stdfs::path saved = dir_ / "saved";
  ASSERT_TRUE(pl::fs::CopyTree(scenario_.string(), saved.string(), dir_.string()).ok());
  const auto restore = [&] {
    // The whole scenario goes first, so that no journal or other file left by a failed run reaches
    // the next one through the copy.
    stdfs::remove_all(scenario_);
    ASSERT_TRUE(pl::fs::CopyTree(saved.string(), scenario_.string(), scenario_.parent_path().string()).ok());
  };
  const std::string old_state = state();
  ASSERT_EQ(plSetProjectConfig("P", "S", "OTHER", 2205, nullptr), 1);
  const std::string new_state = state();
  // If the two states were equal, the checks below would accept any outcome.
  ASSERT_NE(new_state, old_state);

  const struct {
    const char* what;
    int commit;     // the commit that fails, 0 for none
    bool removals;  // whether every removal of a journal fails
  } failures[] = {{"the first commit", 1, false}, {"the removals of journals", 0, true}};
  for (const auto& f : failures) {
    restore();
    pl::objstore::FailCommit(f.commit);
    pl::objstore::FailRemovals(f.removals);
    const int applied = plSetProjectConfig("P", "S", "OTHER", 2205, nullptr);
    // The faults end before the state is read and the apply repeated, as both open the same object
    // files.
    pl::objstore::EndTestHooks();
    const std::string after = state();
    EXPECT_TRUE(after == old_state || after == new_state) << f.what << "\n" << after;
    // Either state is allowed, but the answer must tell which one it is: 1 with the new state,
    // anything else with the old.
    EXPECT_EQ(applied == 1, after == new_state) << f.what;
    // There is no restore before this run. It starts from whatever the failed one left, which must
    // not stand in the way of a later apply.
    EXPECT_EQ(plSetProjectConfig("P", "S", "OTHER", 2205, nullptr), 1) << f.what;
    EXPECT_EQ(state(), new_state) << f.what;
  }
}

// Every class of the apply, with a failure injected at each write, rename
// and commit it makes in turn and with every removal of a journal failing:
// an apply that answers 0 leaves the scenario as it was, one that answers 1
// leaves it as a clean apply does.
TEST_F(ProjectConfigFilesTest, EveryFailingStepOfEveryClassIsAnsweredAndLeavesTheOldState) {
  for (const char* key : {"CustomExternalBldgDir", "CustomExternalInPartsDir", "CustomExternalInAsmblyDir",
                          "CustomExternalInsulDir", "CustomExternalInControlDir", "CustomExternalSP3DImportDir",
                          "ScheduleDir"}) {
    ASSERT_EQ(PlRegSetInstallDir(key, (home_ / "lib" / key).c_str()), 1);
  }
  const CplTemplateList templates;
  const CplCardParserArrayList layouts;
  const std::string placeholder = "# kept by the estimating program\n1 ITEM\n";
  const auto reference = [this](const char* path) { return GetFile(home_ / "reference" / path); };
  const struct {
    int config_class;
    const char* file;
    const char* slot;
    const char* object;  // object files: an object the file holds, none for a copy of the scenario's file
    std::string own;     // flat files: the library file's content
  } classes[] = {
      {1805, "RAW", "Raw Material File", "Parent Object", {}},
      {1905, "PROD", "Product Specs File", "Parent Object", {}},
      {2005, "UTILITY", "Utility Specs File", "Parent Object", {}},
      {2105, "DESIGN", "Design Criteria", nullptr, {}},
      {2205, "STD", "Standard Basis Specs File", nullptr, {}},
      {2305, "OP", "Operating Unit Costs", "Operating Unit Costs", {}},
      {2405, "INV", "Investment Analysis File", "Investment Analysis Parameters", {}},
      {2505, "ZYRUNTUN", "Units of Measure File", nullptr, {}},
      {2605, "map", "Component Map File", "Mapped Models (Source-PELORIN)", {}},
      {10000, "SCHD", "Schedule File", "Schedule Basis File Information", {}},
      {2220, "COA.DAT", "COA File", nullptr, "A1 DEFIN  100 EQ EQUIPMENT\n"},
      {22004, "INDIRECT.DAT", "Indirects File", nullptr, reference("indirects/INDIRECT.DAT")},
      {22005, "CIVMATMH.DAT", "Civil Material File", nullptr, reference("civil/CIVMATMH.DAT")},
      {22006, "BLTABL.DAT", "Building Unit Costs File", nullptr, placeholder},
      {22007, "INPARTS.DAT", "Instrumentation Components File", nullptr, placeholder},
      {22008, "INASMBLY.DAT", "Instrumentation Assmblies File", nullptr, placeholder},
      {22009, "INSEQLEN.DAT", "Insulation File", nullptr, reference("insulation_hot/MedSched.DAT")},
      {22010, "CURRENCY.DAT", "Currency File", nullptr, reference("currency/CURRENCY.DAT")},
      {22011, "PIPESPEC.DAT", "Custom Pipe Specs File", nullptr, "| S1\n"},
      {22014, "FITSPC.DAT", "Fittings File", nullptr, placeholder},
      {22024, "CTLSYSTEM.DAT", "Instrumentation Control Systems File", nullptr, placeholder},
      {22026, "SP3DIConfig.xlsx", "SP3DImport Mapping File", nullptr, std::string("PK\x03\x04", 4) + std::string(26, '\0')},
      {24026, "INDEXING.DAT", "Indexing File", nullptr, reference("index/INDEXING.DAT")},
  };
  const stdfs::path saved = dir_ / "saved";
  ASSERT_TRUE(pl::fs::CopyTree(scenario_.string(), saved.string(), dir_.string()).ok());
  const auto restore = [&] {
    stdfs::remove_all(scenario_);
    ASSERT_TRUE(pl::fs::CopyTree(saved.string(), scenario_.string(), scenario_.parent_path().string()).ok());
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(c.config_class);
    // A row counts as flat when it has content, so the reference files named in the table must not
    // be empty; an empty one would send its row down the object file path.
    const bool flat = !c.own.empty();
    const stdfs::path library = LibraryDir(c.config_class) / "OWN";
    stdfs::create_directories(library.parent_path());
    if (flat) {
      PutFile(library, c.own);
    } else if (c.object != nullptr) {
      CplODB made(0, library.c_str(), 1);
      ASSERT_EQ(made.CreateObject(c.object), 1);
    } else {
      // With neither content nor an object name, the row takes the scenario's own file as its
      // library file, as for DESIGN, STD and ZYRUNTUN.
      ASSERT_TRUE(pl::core::CopyObjectFile((scenario_ / c.file).string(), library.string()).ok());
    }
    // The class's file as the next process reads it, and the name recorded.
    const auto state = [&] {
      // Flat names carry their extension already, object files get it here: COA.DAT stays as it
      // is, STD becomes STD.aee.
      const stdfs::path file = scenario_ / (flat ? c.file : std::string(c.file) + ".aee");
      std::string text = Info(c.slot) + "\n";
      if (!stdfs::exists(file)) return text + "(no file)";
      if (flat) return text + GetFile(file);
      // An object file is judged by whether its object can be found, not by its bytes. For a row
      // without an object name any existing file gives the same text, so there old and new differ
      // by the recorded name alone.
      return text + (c.object == nullptr || CplODB(0, (scenario_ / c.file).c_str()).ObjectExists(c.object) == 1
                         ? "(object file)"
                         : "(object file without its object)");
    };
    // Classes run one after another on the same scenario, so each starts from the saved copy and
    // not from what the previous class applied.
    restore();
    const std::string old_state = state();
    // An argument of 0 makes nothing fail: this clean run only counts the commits, renames and
    // writes of the apply, and its result is the new state that later runs are measured against.
    pl::objstore::StopAtStep(0);
    pl::objstore::FailRename(0);
    pl::objstore::FailWrite(0);
    ASSERT_EQ(plSetProjectConfig("P", "S", "OWN", c.config_class, nullptr), 1);
    const int steps = pl::objstore::StepsCounted();
    const int renames = pl::fs::RenamesCounted();
    const int writes = pl::fs::WritesCounted();
    pl::objstore::EndTestHooks();
    const std::string new_state = state();
    ASSERT_NE(new_state, old_state);

    // Each kind runs once for every operation the clean run counted, failing the nth one. Had it
    // counted 3 writes, 2 renames and 4 commits, the class would run 3 + 2 + 4 + 1 = 10 times; the
    // last run fails every journal removal at once, so its function ignores n.
    const struct {
      const char* what;
      int count;
      void (*fail)(int n);
    } kinds[] = {{"write", writes, pl::objstore::FailWrite},
                 {"rename", renames, pl::objstore::FailRename},
                 {"commit", steps, pl::objstore::FailCommit},
                 {"removals of journals", 1, [](int) { pl::objstore::FailRemovals(true); }}};
    for (const auto& kind : kinds) {
      for (int n = 1; n <= kind.count; ++n) {
        SCOPED_TRACE(std::string(kind.what) + " " + std::to_string(n));
        // Without this, a run that succeeded despite its fault would leave the new state behind,
        // and a later refusal would be compared with the wrong starting point.
        restore();
        kind.fail(n);
        const int applied = plSetProjectConfig("P", "S", "OWN", c.config_class, nullptr);
        pl::objstore::EndTestHooks();
        // The answer picks the expected state, so an apply that reports failure after changing the
        // scenario fails here, and so does one that reports success without the full change.
        EXPECT_EQ(state(), applied == 1 ? new_state : old_state) << "answered " << applied;
      }
    }
  }
  CplFlatFile::ClearPipeSpecCache();
}

TEST_F(ProjectConfigFilesTest, PipeSpecificationCheckCountsTheLoadedEntries) {
  const CplTemplateList templates;
  const CplCardParserArrayList layouts;
  // The two counts lie on either side of the limit: 999 entries are below 1000 and give 1, 1000
  // are not and give -1. The apply itself answers 1 both times, as the check only informs the
  // caller.
  for (const int count : {999, 1000}) {
    std::string specs;
    // Every entry has a name of its own, S0, S1 and so on, so the count does not depend on how
    // repeated names are treated.
    for (int i = 0; i < count; ++i) specs += "| S" + std::to_string(i) + "\n";
    const std::string name = "SPECS" + std::to_string(count) + ".DAT";
    PutFile(LibraryDir(22011) / name, specs);
    // Zero is neither of the two results; it would remain if the entries could not be counted,
    // because the apply then leaves the variable alone.
    int check = 0;
    EXPECT_EQ(plSetProjectConfig("P", "S", name.c_str(), 22011, &check), 1) << count;
    EXPECT_EQ(check, count < 1000 ? 1 : -1) << count;
  }
  CplFlatFile::ClearPipeSpecCache();
}

TEST_F(ProjectConfigFilesTest, AnAppliedStandardBasisIsBroughtToTheProgramsBuild) {
  const CplTemplateList templates;
  const std::string library = (LibraryDir(2205) / "OLDSTD").string();
  ASSERT_TRUE(pl::core::CopyObjectFile((scenario_ / "STD").string(), library).ok());
  ASSERT_TRUE(pl::core::OpenFileForWriting(library).ok());
  // The stamp is lowered in the library copy only. The apply copies that file into the scenario
  // first and updates it there, so the update meets a basis of build 3000.
  ASSERT_TRUE(
      pl::core::PutText(library, pl::core::kStandardBasisFileInformation, pl::core::kBuildStampSlot, "3000").ok());
  ASSERT_TRUE(pl::core::PutText(library, "Standard Basis Input File", "Project Location", "Bhopal").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(library).ok());

  EXPECT_EQ(plSetProjectConfig("P", "S", "OLDSTD", 2205, nullptr), 1);
  const auto value = [this](const char* object, const char* slot) {
    CplValueObject basis(0, (scenario_ / "STD").c_str(), object);
    char text[512] = {};
    basis.GetValue(slot, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(value(pl::core::kStandardBasisFileInformation, pl::core::kBuildStampSlot),
            std::to_string(kProgramBuildNumber));
  // The library file said Bhopal. Reading New Delhi shows that the update carried the values
  // forward too and did not merely write a new stamp.
  EXPECT_EQ(value("Standard Basis Input File", "Project Location"), "New Delhi");
}

TEST_F(ProjectConfigFilesTest, AnotherSimulatorWithoutItsUnitsFileIsReported) {
  // Must exist before the apply, so that the message is recorded for the checks below.
  pl::ui::ScopedBoxRecorder boxes;
  // The answer is 0 although the scenario changes: the source name is recorded before the units
  // file is looked for, and a failure after that point still puts the staged copy in place. A
  // refusal, by contrast, would discard it.
  EXPECT_EQ(plSetProjectConfig("P", "S", "Flowmar", 2705, nullptr), 0);
  // One box and no second: the change stops at the units file and does not go on to the component
  // map.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "The specified file containing the units of measure mappings was not found.");
  EXPECT_EQ(Info("Input File Format"), "Flowmar");
  // GetSimulatorType is given no scenario, so the current directory is moved into the one to be
  // asked about.
  ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
  EXPECT_EQ(GetSimulatorType(), PL_SIMULATOR_A);
}

TEST_F(ProjectConfigFilesTest, SameSimulatorSourceChangesNothing) {
  const std::string format = Info("Input File Format");
  const std::string proc = GetFile(scenario_ / "proc.aee");
  // An empty name would be refused with 0 before the simulators are compared, so "none" stands in
  // when no format is recorded.
  EXPECT_EQ(plSetProjectConfig("P", "S", format.empty() ? "none" : format.c_str(), 2705, nullptr), 1);
  // Equal simulator types return before the template is copied over proc, so even the bytes of the
  // file must be the same.
  EXPECT_EQ(GetFile(scenario_ / "proc.aee"), proc);
  EXPECT_EQ(Info("Input File Format"), format);
}

}  // namespace
}  // namespace pl::session
