// A flat file is read again, so a number too wide for its field refuses the
// commit whole: nothing of the file is written, and the refusal names the
// file, the entry and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/text_output.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace pl::flatfiles::testing {
namespace {

class FieldWidthTest : public FlatKindsTest {};

struct NumberSlot {
  std::string name;
  int width = 0;
};

long Attribute(CplTemplate& slot_template, const std::string& slot, const char* attribute) {
  CplString text;
  if (slot_template.GetSlotAttribute(slot.c_str(), attribute, text) == 0) return -1;
  return std::atol(text.Text());
}

// The entry's slots that its card holds as numbers.
std::vector<NumberSlot> NumberSlots(CplProjectConfigItemSetInMemory& set, CplValueObject& entry) {
  std::vector<NumberSlot> numbers;
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(&set, &slot_template) == 0 || slot_template == nullptr) return numbers;
  CStrList slots;
  slot_template->GetSlots(slots, 0, 0);
  for (const std::string& slot : slots.Texts()) {
    const long type = Attribute(*slot_template, slot, "Slot Type");
    const long width = Attribute(*slot_template, slot, "Data Length");
    CplSlot value;
    if (type < 1 || type > 7 || width < 2 || Attribute(*slot_template, slot, "Card Pos") < 1) continue;
    if (entry.GetValue(slot.c_str(), value) == 0 || value.IsNumber() == 0) continue;
    numbers.push_back(NumberSlot{slot, static_cast<int>(width)});
  }
  return numbers;
}

TEST_F(FieldWidthTest, ANumberTooWideForItsFieldRefusesTheFlatFileWhole) {
  const struct {
    std::filesystem::path shipped;
    unsigned long class_id;
  } kinds[] = {
      {home_ / "reference/indirects/INDIRECT.DAT", 22004},
      {home_ / "reference/currency/CURRENCY.DAT", 22010},
      {home_ / "reference/civil/CIVMATMH.DAT", 22005},
      {home_ / "reference/steel/ip/STLMAT.DAT", 22018},
      {InstallDir("CustomExternalInsulHotSchedDir") / "MedSched.DAT", 22021},
  };
  const struct {
    const char* what;
    double (*value)(int width);
    bool fits;
  } cases[] = {
      {"fits", [](int) { return 1.0; }, true},
      {"one digit too wide", [](int width) { return std::pow(10.0, width); }, false},
      {"1e99", [](int) { return 1e99; }, false},
      {"rounding carries past the width", [](int width) { return std::pow(10.0, width) - 0.3; }, false},
  };
  for (const auto& kind : kinds) {
    const std::string name = kind.shipped.filename().string();
    const std::string text = Read(kind.shipped.string());
    ASSERT_FALSE(text.empty()) << kind.shipped;
    auto shipped = Load(kind.class_id, name, text);
    const std::string entry_name = EntriesOf(*shipped).back();
    const std::unique_ptr<CplProjectConfigItemInMemory> shipped_entry(
        shipped->GetSpecsSet()->InstantiateEntry(entry_name.c_str()));
    ASSERT_NE(shipped_entry, nullptr) << name;
    const std::vector<NumberSlot> slots = NumberSlots(*shipped->GetSpecsSet(), *shipped_entry);
    EXPECT_FALSE(slots.empty()) << name;
    for (const NumberSlot& slot : slots) {
      for (const auto& c : cases) {
        const std::string label = name + " " + slot.name + ", " + c.what;
        auto file = Load(kind.class_id, name, text);
        const std::unique_ptr<CplProjectConfigItemInMemory> entry(
            file->GetSpecsSet()->InstantiateEntry(entry_name.c_str()));
        CplSlot old;
        entry->GetValue(slot.name.c_str(), old);
        const std::string units = old.HasUnits() != 0 ? old.Units() : "";
        ASSERT_EQ(entry->SetValue(slot.name.c_str(), c.value(slot.width), units.empty() ? nullptr : units.c_str(), 0),
                  1)
            << label;
        entry->Commit();

        pl::ui::ScopedTextCapture said;
        if (c.fits) {
          EXPECT_EQ(file->Commit(), 1) << label;
          continue;
        }
        const std::string before = ReadBack(name);
        EXPECT_EQ(file->Commit(), 0) << label;
        EXPECT_EQ(ReadBack(name), before) << label;
        const std::string message = said.Take();
        for (const std::string& named : {name, "\"" + entry_name + "\"", slot.name}) {
          EXPECT_NE(message.find(named), std::string::npos) << label << ": " << message;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
