// The fixture of the column readers' tests: a fresh data share made with
// ShareBuilder (the open share while the test runs) and an empty process
// file "proc" in the test's directory, with reads of what the readers wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"
#include "simimport/testing/scoped_share_top.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

class ColumnTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Result<ShareBuilder> made = ShareBuilder::Create(dir_ / "share.vds");
    ASSERT_TRUE(made.ok()) << made.status().message();
    share_.emplace(std::move(*made));
    scope_ = std::make_unique<ScopedShareTop>(share_->top());
    CplODB proc(0, "proc", 1);
    ASSERT_EQ(proc.IsValid(), 1);
  }
  void TearDown() override {
    scope_.reset();
    share_.reset();
    StoreTest::TearDown();
  }

  ShareBuilder& share() { return *share_; }

  std::vector<std::string> Objects() {
    CplODB file(0, "proc");
    CStrList names;
    file.GetObjects(names);
    return names.Texts();
  }
  bool HasObject(const std::string& object) {
    CplODB file(0, "proc");
    return file.ObjectExists(object.c_str()) != 0;
  }
  std::vector<std::string> Slots(const std::string& object) {
    CplODB file(0, "proc");
    CStrList names;
    file.GetSlots(object.c_str(), names);
    return names.Texts();
  }
  // The slot's text form; none when the slot is not there.
  std::optional<std::string> Text(const std::string& object, const char* slot) {
    CplODB file(0, "proc");
    std::vector<char> buffer(kSlotTextBufferSize);
    if (file.GetValue(object.c_str(), slot, buffer.data(), buffer.size()) == 0) return std::nullopt;
    return std::string(buffer.data());
  }
  // A number slot's number (the first line of its text form); none when the
  // slot is not there.
  std::optional<double> Number(const std::string& object, const char* slot) {
    std::optional<std::string> text = Text(object, slot);
    if (!text) return std::nullopt;
    return std::strtod(text->c_str(), nullptr);
  }
  // A number slot's units (the second line of its text form).
  std::string Units(const std::string& object, const char* slot) {
    std::optional<std::string> text = Text(object, slot);
    if (!text || text->find('\n') == std::string::npos) return "";
    return text->substr(text->find('\n') + 1);
  }
  // A list slot's entries.
  std::vector<std::string> List(const std::string& object, const char* slot) {
    std::optional<std::string> text = Text(object, slot);
    std::vector<std::string> entries;
    if (!text || text->empty()) return entries;
    std::size_t start = 0;
    for (std::size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1) {
      entries.push_back(text->substr(start, end - start));
    }
    entries.push_back(text->substr(start));
    return entries;
  }

 private:
  std::optional<ShareBuilder> share_;
  std::unique_ptr<ScopedShareTop> scope_;
};

}  // namespace pl::simimport::testing
