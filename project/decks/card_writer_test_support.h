// What the card writer tests share: templates of test slots written into a
// test template source, objects held in memory, and cards written out
// column by column.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/template_files.h"
#include "platform/ui/text_output.h"
#include "project/templates/cpl_template.h"
#include "project/testing/home_test.h"
#include "project/testing/template_source.h"

namespace pl::decks::testing {

using pl::testing::TemplateSlot;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// A slot with a card field: its type, card, first column and width.
inline TemplateSlot Field(const std::string& name, int type, int card, int pos, int length, Attributes more = {}) {
  Attributes attributes = {{"Slot Type", std::to_string(type)},
                           {"Card Number", std::to_string(card)},
                           {"Card Pos", std::to_string(pos)},
                           {"Data Length", std::to_string(length)}};
  attributes.insert(attributes.end(), more.begin(), more.end());
  return {name, attributes};
}

// A card of texts at columns (from 1), right-trimmed.
inline std::string Line(std::vector<std::pair<int, std::string>> pieces) {
  std::string card(319, ' ');
  for (const auto& [column, text] : pieces) card.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return card.substr(0, card.find_last_not_of(' ') + 1);
}

inline std::string Deck(const std::vector<std::string>& cards) {
  std::string deck;
  for (std::size_t i = 0; i < cards.size(); ++i) deck += (i > 0 ? "\n" : "") + cards[i];
  return deck;
}

// An object of a class held in memory.
struct MemoryObject : CplGenericObjectInMemory {
  explicit MemoryObject(unsigned long class_id, const char* name = "OBJECT") : CplGenericObjectInMemory(1, "memory") {
    SetClassId(class_id);
    SetObjectName(name);
  }
  MemoryObject& Text(const char* slot, const char* text) {
    EXPECT_EQ(SetValue(slot, text, 0), 1) << slot;
    return *this;
  }
  MemoryObject& Number(const char* slot, double number) {
    EXPECT_EQ(SetValue(slot, number, "", 0), 1) << slot;
    return *this;
  }
};

class CardWriterTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    source_ = MakeInstallDir("TemplatesDir", "test-templates");
    MakeInstallDir("UserDataDir", "test-user");
  }

  // The inch-pound main template `name` with these slots, valid.
  CplTemplate& Template(const std::string& name, const std::vector<TemplateSlot>& slots) {
    pl::testing::WriteMainTemplate(source_, true, name, slots);
    // Written within the file's time stamp, the change may not show in it.
    pl::base::ForgetTemplateFile((source_ / "ip" / "TPLMAIN").string());
    templates_.push_back(std::make_unique<CplTemplate>(8000, name.c_str(), 1, 0));
    EXPECT_EQ(templates_.back()->IsValid(), 1) << name;
    return *templates_.back();
  }

  std::filesystem::path source_;
  std::vector<std::unique_ptr<CplTemplate>> templates_;
  // The echo of the decks written.
  pl::ui::ScopedTextCapture echo_;
};

}  // namespace pl::decks::testing
