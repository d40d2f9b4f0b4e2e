// A small template source for tests: template objects written into the
// template files of a test directory (<dir>/{ip,met}/TPLMAIN, TPLEXT, and
// the lists beside them), which the process then reads as its
// installation's templates. Every attribute is stored as text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"

namespace pl::testing {

struct TemplateSlot {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// A field's card attributes as a template stores them.
inline TemplateSlot CardFieldSlot(const char* name, int card, int pos, int length, int type = 0) {
  return {name,
          {{"Card Number", std::to_string(card)},
           {"Card Pos", std::to_string(pos)},
           {"Data Length", std::to_string(length)},
           {"Slot Type", std::to_string(type)}}};
}

// Makes `dir` the directory the template objects are read from.
inline void UseTemplateDir(const std::filesystem::path& dir) {
  ASSERT_EQ(PlRegSetInstallDir("TemplatesDir", dir.c_str()), 1);
}

// Opens the object file `file` (a path), or makes it, with the object
// `object` in it; lets `fill` write the object's slots; closes the file.
template <typename Fill>
void WriteObject(const std::filesystem::path& file, const std::string& object, Fill fill) {
  std::filesystem::create_directories(file.parent_path());
  pl::objstore::OpenFiles& table = pl::objstore::OpenFiles::Instance();
  auto opened = table.Open(file.string(), true);
  if (!opened.ok()) opened = table.Create(file.string());
  ASSERT_TRUE(opened.ok()) << opened.status().message();
  ASSERT_TRUE((*opened)->CreateObject(object).ok());
  fill(**opened);
  ASSERT_TRUE(table.Close(file.string()).ok());
}

// Writes the object `object` of `file`, a slot per entry with its
// attributes as text facets; a "__CLASS_ID__" slot comes first when given.
inline void WriteTemplateObject(const std::filesystem::path& file, const std::string& object,
                                const std::vector<TemplateSlot>& slots) {
  namespace store = pl::objstore;
  WriteObject(file, object, [&](auto& opened) {
    for (const TemplateSlot& slot : slots) {
      ASSERT_TRUE(opened.PutSlot(object, slot.name, store::SlotValue::Text("")).ok());
      for (const auto& [attribute, text] : slot.attributes) {
        ASSERT_TRUE(opened.PutFacet(object, slot.name, {attribute, 1, store::SlotValue::Text(text)}).ok());
      }
    }
  });
}

// Writes the object `object` of the list file `file` (SCROLLS, SUBSCROLLS)
// with list slots.
inline void WriteListObject(const std::filesystem::path& file, const std::string& object,
                            const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
  WriteObject(file, object, [&](auto& opened) {
    for (const auto& [name, entries] : lists) {
      ASSERT_TRUE(opened.PutSlot(object, name, pl::objstore::SlotValue::List(entries)).ok());
    }
  });
}

// Writes the object `object` of `file` with text slots (NOTES, a standard
// basis).
inline void WriteTextObject(const std::filesystem::path& file, const std::string& object,
                            const std::vector<std::pair<std::string, std::string>>& slots) {
  WriteObject(file, object, [&](auto& opened) {
    for (const auto& [name, text] : slots) {
      ASSERT_TRUE(opened.PutSlot(object, name, pl::objstore::SlotValue::Text(text)).ok());
    }
  });
}

// The main template `name` of the unit system `ip` under `dir`.
inline void WriteMainTemplate(const std::filesystem::path& dir, bool ip, const std::string& name,
                              const std::vector<TemplateSlot>& slots) {
  WriteTemplateObject(dir / (ip ? "ip" : "met") / "TPLMAIN", name, slots);
}

// Slots without attributes.
inline std::vector<TemplateSlot> SlotsNamed(std::initializer_list<const char*> names) {
  std::vector<TemplateSlot> slots;
  for (const char* name : names) slots.push_back({name, {}});
  return slots;
}

}  // namespace pl::testing
