/*
 * Checks that lookups follow the file through a chain of changes made in different ways. A table
 * names each change and the lookups expected after it, and one loop runs the changes and compares.
 * The steps build on one another in a single project file, so their order matters and a new step
 * must fit the state left by the one before.
 */
#include "project/core/area_display_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/test_child.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/test_dir.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"

namespace pl::core {
namespace {

class AreaDisplayNamesTest : public pl::objstore::testing::StoreTest {};

// The list answers as the file holds it, whatever wrote it last: the writes
// that keep the kept list in step, a slot written past them, another
// process. The first area of a display name is the one found.
TEST_F(AreaDisplayNamesTest, TheListIsAsTheFileHoldsItWhateverWroteIt) {
  ASSERT_TRUE(CreateObjectFile("proj").ok());
  // A file without the list gives null, while the first step below expects an existing empty list
  // to give an object that finds nothing.
  EXPECT_EQ(CurrentAreaDisplayNames("proj"), nullptr) << "no list";
  // Runs a write in a child process. The parent first commits and closes its files, so that the
  // child starts from what is on disk and the parent has to open the file again afterwards.
  const auto in_another_process = [&](const std::function<Status()>& write) {
    ASSERT_TRUE(CommitOpenFiles().ok());
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    ASSERT_EQ(pl::fs::testing::RunInChildWithin(std::chrono::seconds(20),
                                                [&] {
                                                  // The child reports only through its exit code: 0
                                                  // needs both the write and the closing of its files
                                                  // to succeed, and the parent waits at most 20
                                                  // seconds.
                                                  const bool written = write().ok();
                                                  return written && pl::objstore::OpenFiles::Instance().CloseAll().ok()
                                                             ? 0
                                                             : 1;
                                                }),
              0);
  };
  // The pairs are the lookups tried after a step, not the full contents of the list.
  const struct {
    const char* write;
    std::function<void()> run;
    // Display name -> the internal name found, "" for none.
    std::vector<std::pair<const char*, const char*>> found;
  } steps[] = {
      {"an empty list", [] { ASSERT_TRUE(EnsureObject("proj", kAreaDisplayNames).ok()); }, {{"West", ""}}},
      {"an area added",
       [&] { ASSERT_TRUE(PutAreaDisplayName("proj", "__AREA__West ", "West").ok()); },
       {{"West", "__AREA__West "}}},
      {"a second of the same name",
       [&] { ASSERT_TRUE(PutAreaDisplayName("proj", "__AREA__West #1", "West").ok()); },
       {{"West", "__AREA__West "}}},
      {"the first renamed",
       [&] { ASSERT_TRUE(PutAreaDisplayName("proj", "__AREA__West ", "North").ok()); },
       {{"West", "__AREA__West #1"}, {"North", "__AREA__West "}}},
      {"renamed back, keeping its place",
       [&] { ASSERT_TRUE(PutAreaDisplayName("proj", "__AREA__West ", "West").ok()); },
       {{"West", "__AREA__West "}, {"North", ""}}},
      {"the first removed",
       [&] { ASSERT_TRUE(RemoveAreaDisplayName("proj", "__AREA__West ").ok()); },
       {{"West", "__AREA__West #1"}}},
      {"a slot written past the list's writes",
       [&] { ASSERT_TRUE(PutText("proj", kAreaDisplayNames, "__AREA__East ", "East").ok()); },
       {{"East", "__AREA__East "}, {"West", "__AREA__West #1"}}},
      {"a slot removed past them",
       [&] { ASSERT_TRUE(DeleteSlot("proj", kAreaDisplayNames, "__AREA__East ").ok()); },
       {{"East", ""}}},
      {"another process",
       [&] {
         in_another_process([] {
           // The write use is held while the slot is put. Failing to get it returns an error,
           // which turns into exit code 1.
           const pl::facade::ObjectFileUse use("proj", pl::facade::ObjectFileUse::Mode::kWrite);
           return use.ok() ? PutText("proj", kAreaDisplayNames, "S", "South") : Status::NotFound("proj");
         });
       },
       {{"South", "S"}, {"West", "__AREA__West #1"}}},
  };
  for (const auto& step : steps) {
    step.run();
    // Fetched anew after each step, because the pointer from the previous round need not outlive
    // the next call.
    const AreaDisplayNames* names = CurrentAreaDisplayNames("proj");
    // Must be fatal, as the pointer is used right below.
    ASSERT_NE(names, nullptr) << step.write;
    for (const auto& [display, internal] : step.found) {
      const std::string* found = names->InternalNameOf(display);
      // No match is turned into an empty text, so it can be compared with the "" of the table.
      EXPECT_EQ(found != nullptr ? *found : std::string(), internal) << step.write << ": " << display;
      // A display name has to be gone once its last area is renamed or removed: after the first
      // area is renamed back to "West", "North" must no longer be known.
      EXPECT_EQ(names->HasDisplayName(display), *internal != '\0') << step.write << ": " << display;
      if (*internal != '\0') {
        EXPECT_TRUE(names->HasInternalName(internal)) << step.write << ": " << display;
      }
    }
  }
}

}  // namespace
}  // namespace pl::core
