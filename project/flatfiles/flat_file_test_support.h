// The fixture of the flat-file tests: the default installation laid out in a
// temporary home, the template and card-layout lists in place, and the
// sample scenario P1/BaseCase of the archive to put files in. Files put here
// are backdated by a minute; Touch gives a file a new modification time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/fs/test_files.h"
#include "project/decks/card_parser_array_list.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace pl::flatfiles::testing {

class FlatFileTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    scenario_ = archive_ / "P1" / "BaseCase";
  }
  void TearDown() override {
    CplFlatFile::ClearPipeSpecCache();
    InstalledHomeTest::TearDown();
  }

  // `text` as the file `name` of the scenario, backdated; its path.
  std::string Put(const std::string& name, const std::string& text) {
    const std::filesystem::path path = scenario_ / name;
    pl::fs::testing::PutFile(path, text);
    Backdate(path, std::chrono::minutes(1));
    return path.string();
  }
  // A new modification time, still in the past but later than before.
  static void Touch(const std::string& path) { Backdate(path, std::chrono::seconds(30)); }
  static void Backdate(const std::filesystem::path& path, std::chrono::seconds by) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - by);
  }
  static std::string Read(const std::string& path) { return pl::fs::testing::GetFile(path); }

  // A flat file of the sample scenario.
  static std::unique_ptr<CplFlatFile> Open(unsigned long class_id, const std::string& path) {
    return std::make_unique<CplFlatFile>(0, class_id, path.c_str(), "P1", "BaseCase");
  }

  CplTemplateList templates_;
  CplCardParserArrayList layouts_;
  std::filesystem::path scenario_;
};

}  // namespace pl::flatfiles::testing
