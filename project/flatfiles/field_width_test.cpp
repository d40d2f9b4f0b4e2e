// A flat file is read again, so a number its field cannot hold (too wide or
// too small to show) refuses the commit whole:
// nothing of the file is written, and the refusal names the file, the entry
// and the field.
#include <gtest/gtest.h>

#include <algorithm>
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

// A field of the entry's card: a number (slot types 1 to 7) or a text.
struct CardField {
  std::string name;
  int width = 0;
  bool number = false;
};

// Gives -1 when the template has no such attribute for the slot, which callers tell apart from 0,
// a valid slot type (text). Text that is no number also comes back as 0, as atol gives it.
long Attribute(CplTemplate& slot_template, const std::string& slot, const char* attribute) {
  CplString text;
  if (slot_template.GetSlotAttribute(slot.c_str(), attribute, text) == 0) return -1;
  return std::atol(text.Text());
}

// The entry's slots that its card holds, with a value.
std::vector<CardField> CardFields(CplProjectConfigItemSetInMemory& set, CplValueObject& entry) {
  std::vector<CardField> fields;
  CplTemplate* slot_template = nullptr;
  // Without a template the list comes back empty, and both tests fail on that rather than pass
  // with nothing checked.
  if (CplTemplateList::GetATemplate(&set, &slot_template) == 0 || slot_template == nullptr) return fields;
  CStrList slots;
  slot_template->GetSlots(slots, 0, 0);
  for (const std::string& slot : slots.Texts()) {
    const long type = Attribute(*slot_template, slot, "Slot Type");
    const long width = Attribute(*slot_template, slot, "Data Length");
    CplSlot value;
    // A missing attribute reads as -1, so this one test also drops slots that lack a type, a
    // length or a card position. Fields of one column are left out as well.
    if (type < 0 || type > 7 || width < 2 || Attribute(*slot_template, slot, "Card Pos") < 1) continue;
    if (entry.GetValue(slot.c_str(), value) == 0) continue;
    // The stored value must agree with the slot's type: type 0 has to hold text and types 1 to 7 a
    // number. Otherwise the tests would overwrite a value of another kind than the field's.
    if (type == 0 && value.IsText() == 0) continue;
    if (type != 0 && value.IsNumber() == 0) continue;
    fields.push_back(CardField{slot, static_cast<int>(width), type != 0});
  }
  return fields;
}

// Carries one case's value in either form; the field's `number` flag decides which member is used,
// and the other is left at its default.
struct Value {
  double number = 0;
  std::string text;
};

TEST_F(FieldWidthTest, AValueItsFieldCannotHoldRefusesTheFlatFileWhole) {
  const struct {
    std::filesystem::path shipped;
    unsigned long class_id;
  } kinds[] = {
      {home_ / "reference/pid/ip/PIPESPEC.DAT", 22011},
      {home_ / "reference/indirects/INDIRECT.DAT", 22004},
      {home_ / "reference/currency/CURRENCY.DAT", 22010},
      {home_ / "reference/civil/CIVMATMH.DAT", 22005},
      {home_ / "reference/steel/ip/STLMAT.DAT", 22018},
      {InstallDir("CustomExternalInsulHotSchedDir") / "MedSched.DAT", 22021},
      {InstallDir("CustomExternalInsulColdSchedDir") / "ColdSched.DAT", 22023},
  };
  const struct {
    const char* what;
    bool number;
    // Makes the value from the field's width, so one table serves fields of different widths. For
    // a width of 5 the second case gives 100000, six digits, and the rounding case gives 99999.7,
    // which has five whole digits but becomes 100000 when rounded to a whole number.
    Value (*value)(int width);
    bool fits;
  } cases[] = {
      {"fits", true, [](int) { return Value{1.0, {}}; }, true},
      {"one digit too wide", true, [](int width) { return Value{std::pow(10.0, width), {}}; }, false},
      {"1e99", true, [](int) { return Value{1e99, {}}; }, false},
      {"rounding carries past the width", true, [](int width) { return Value{std::pow(10.0, width) - 0.3, {}}; },
       false},
      {"too small to show", true, [](int) { return Value{1e-7, {}}; }, false},
      {"text fits", false, [](int width) { return Value{0, std::string(static_cast<std::size_t>(width), 'T')}; },
       true},
  };
  for (const auto& kind : kinds) {
    const std::string name = kind.shipped.filename().string();
    const std::string text = Read(kind.shipped.string());
    ASSERT_FALSE(text.empty()) << kind.shipped;
    auto shipped = Load(kind.class_id, name, text);
    // The last entry is the one changed throughout, so each shipped file needs at least one entry:
    // back() on an empty vector is undefined.
    const std::string entry_name = EntriesOf(*shipped).back();
    const std::unique_ptr<CplProjectConfigItemInMemory> shipped_entry(
        shipped->GetSpecsSet()->InstantiateEntry(entry_name.c_str()));
    ASSERT_NE(shipped_entry, nullptr) << name;
    const std::vector<CardField> fields = CardFields(*shipped->GetSpecsSet(), *shipped_entry);
    // Guards against a kind whose entry yields no fields, for which the loops below would pass
    // without checking anything.
    EXPECT_FALSE(fields.empty()) << name;
    for (const CardField& field : fields) {
      for (const auto& c : cases) {
        if (c.number != field.number) continue;
        const std::string label = name + " " + field.name + ", " + c.what;
        // Loaded afresh for each field and case, so an unfit value set in one case cannot cause
        // the refusal seen in the next.
        auto file = Load(kind.class_id, name, text);
        const std::unique_ptr<CplProjectConfigItemInMemory> entry(
            file->GetSpecsSet()->InstantiateEntry(entry_name.c_str()));
        CplSlot old;
        entry->GetValue(field.name.c_str(), old);
        // The new number is set in the units the old value had, or with a null unit when it had
        // none.
        const std::string units = old.HasUnits() != 0 ? old.Units() : "";
        const Value value = c.value(field.width);
        const int set = field.number ? entry->SetValue(field.name.c_str(), value.number,
                                                       units.empty() ? nullptr : units.c_str(), 0)
                                     : entry->SetValue(field.name.c_str(), value.text.c_str(), 0);
        ASSERT_EQ(set, 1) << label;
        // The entry is committed first, and its own answer is not checked; the refusal under test
        // is that of the file's commit below.
        entry->Commit();

        pl::ui::ScopedTextCapture said;
        if (c.fits) {
          EXPECT_EQ(file->Commit(), 1) << label << ": " << said.Take();
          continue;
        }
        // Taken just before the commit, so comparing it afterwards shows that a refused commit
        // leaves the file on disk as it was.
        const std::string before = ReadBack(name);
        EXPECT_EQ(file->Commit(), 0) << label;
        EXPECT_EQ(ReadBack(name), before) << label;
        const std::string message = said.Take();
        // The entry's name is looked for with its quotes, so a bare number or word elsewhere in
        // the message does not count as naming it.
        for (const std::string& named : {name, "\"" + entry_name + "\"", field.name}) {
          EXPECT_NE(message.find(named), std::string::npos) << label << ": " << message;
        }
        // Keeps the message short even for 1e99, which takes 100 digits when written out in full.
        EXPECT_LT(message.size(), 400U) << label;
      }
    }
  }
}

// A refusal holds only while the unfit value stands: the same file, its
// value corrected or its entry deleted, commits, and what it writes is read
// back so.
TEST_F(FieldWidthTest, AFileRefusedForAValueCommitsOnceTheValueIsGone) {
  const struct {
    std::filesystem::path shipped;
    unsigned long class_id;
  } kinds[] = {
      {home_ / "reference/pid/ip/PIPESPEC.DAT", 22011},
      {home_ / "reference/currency/CURRENCY.DAT", 22010},
      {home_ / "reference/steel/ip/STLMAT.DAT", 22018},
  };
  // The two ways to get rid of an unfit value: put a fitting one in its place, or delete the entry
  // that holds it.
  enum class Mend { kCorrected, kDeleted };
  for (const auto& kind : kinds) {
    const std::string name = kind.shipped.filename().string();
    const std::string text = Read(kind.shipped.string());
    ASSERT_FALSE(text.empty()) << kind.shipped;
    for (const Mend mend : {Mend::kCorrected, Mend::kDeleted}) {
      const std::string label = name + (mend == Mend::kCorrected ? ", corrected" : ", deleted");
      auto file = Load(kind.class_id, name, text);
      const std::string entry_name = EntriesOf(*file).back();
      std::unique_ptr<CplProjectConfigItemInMemory> entry(file->GetSpecsSet()->InstantiateEntry(entry_name.c_str()));
      ASSERT_NE(entry, nullptr) << label;
      const std::vector<CardField> fields = CardFields(*file->GetSpecsSet(), *entry);
      // One number field is enough here, so the first is taken; the test above goes through all
      // the fields listed.
      const auto number = std::find_if(fields.begin(), fields.end(), [](const CardField& f) { return f.number; });
      ASSERT_NE(number, fields.end()) << label;
      CplSlot old;
      entry->GetValue(number->name.c_str(), old);
      const std::string units = old.HasUnits() != 0 ? old.Units() : "";
      // An ASSERT inside a lambda leaves only the lambda, so a failed set marks the test as failed
      // but lets the lines after the call run on.
      const auto set = [&](double value) {
        ASSERT_EQ(entry->SetValue(number->name.c_str(), value, units.empty() ? nullptr : units.c_str(), 0), 1);
        entry->Commit();
      };
      set(std::pow(10.0, number->width));
      pl::ui::ScopedTextCapture said;
      ASSERT_EQ(file->Commit(), 0) << label;
      // Takes the refusal's text out of the capture, so that the message of the second commit is
      // not mixed with it.
      said.Take();

      if (mend == Mend::kCorrected) {
        set(7.0);
      } else {
        // The entry object is let go before its entry is deleted from the set, so that no object
        // still stands for a deleted entry.
        entry.reset();
        ASSERT_EQ(file->GetSpecsSet()->DeleteEntry(entry_name.c_str()), 1) << label;
      }
      EXPECT_EQ(file->Commit(), 1) << label << ": " << said.Take();
      auto again = Load(kind.class_id, name, ReadBack(name));
      const std::vector<std::string> entries = EntriesOf(*again);
      // A corrected entry must be listed in the file read back and a deleted one must not, so the
      // value is compared in the corrected case only.
      const bool listed = std::find(entries.begin(), entries.end(), entry_name) != entries.end();
      EXPECT_EQ(listed, mend == Mend::kCorrected) << label;
      if (!listed) continue;
      const std::unique_ptr<CplProjectConfigItemInMemory> read(
          again->GetSpecsSet()->InstantiateEntry(entry_name.c_str()));
      CplSlot value;
      ASSERT_NE(read, nullptr) << label;
      ASSERT_EQ(read->GetValue(number->name.c_str(), value), 1) << label;
      // An exact comparison holds because 7 is a whole number that a double stores exactly, and
      // its one digit fits the narrowest field listed, two columns.
      EXPECT_EQ(value.Number(), 7.0) << label;
    }
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
