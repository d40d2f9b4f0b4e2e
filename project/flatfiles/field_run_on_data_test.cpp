// Every number field of every shipped template, read from a card on which
// its value runs on past its last column into a column no field reads, or
// begins in the column before its first: the card layout's reader and the
// template's reader each note the field and store nothing of it, not even
// the part within the field. The same card with the value within its field
// is read without a note. The card layout's reader, which reads flat files
// and code-of-accounts decks, holds text fields to the same columns. A
// code of one character before a first field at column 2 is the line's.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "platform/objstore/object_file.h"
#include "project/decks/card_layout_matching.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/card_parser_array.h"
#include "project/decks/field_layout.h"
#include "project/decks/flat_card_placement.h"
#include "project/decks/match_field.h"
#include "project/decks/number_field_watch.h"
#include "project/templates/cpl_template.h"
#include "project/testing/home_test.h"

namespace pl::flatfiles {
namespace {

// A card of blanks with "1" in column `last` and, when `run_on`, "2" in
// the column after it.
std::string CardEndingAt(int last, bool run_on) {
  std::string line(static_cast<std::size_t>(last) + (run_on ? 1 : 0), ' ');
  line[static_cast<std::size_t>(last) - 1] = '1';
  if (run_on) line.back() = '2';
  return line;
}

// A card of blanks with "2" in column `first` and, when `run_in`, `before`
// in the column before it.
std::string CardBeginningAt(int first, bool run_in, char before = '1') {
  std::string line(static_cast<std::size_t>(first), ' ');
  line.back() = '2';
  if (run_in) line[static_cast<std::size_t>(first) - 2] = before;
  return line;
}

// What may stand against a field's first column: a digit, a sign or a point
// that a number reader could take into the value, and a letter. Before a
// card's first field a letter is the line's code, which its writer puts
// directly against that field ("W4 CRAFTPIPEFITTER").
constexpr char kNumberCharactersBefore[] = {'1', '-', '+', '.'};
constexpr char kCharactersBefore[] = {'1', '-', '+', '.', 'X'};

bool IsNumberType(int slot_type) { return slot_type >= 1 && slot_type <= 7; }

// What a reader made of one card: the first field noted and the values.
struct Reading {
  std::optional<pl::decks::RefusedNumberField> noted;
  CplStrListPair values;
};

class FieldRunOnDataTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // Each template the installation ships, with its unit system (1 I-P).
  template <typename Visit>
  void ForEachShippedTemplate(Visit visit) {
    const std::filesystem::path templates = InstallDir("TemplatesDir");
    for (const int ip : {1, 0}) {
      auto opened = pl::objstore::ObjectFile::Open(templates / (ip != 0 ? "ip" : "met") / "TPLMAIN.aee");
      ASSERT_TRUE(opened.ok()) << opened.status().message();
      auto names = (*opened)->ObjectNames();
      ASSERT_TRUE(names.ok());
      for (const std::string& name : *names) {
        CplTemplate card_template(8000, name.c_str(), ip, 0);
        if (card_template.IsValid() != 0) visit(name, card_template);
      }
    }
  }

  // A field of `reading` was noted as running on (`slot`, or a field of
  // another unit type at the same columns, which is read from the card as
  // well), and `slot` took no value.
  static void ExpectRefused(const Reading& reading, const std::string& slot, const std::string& where,
                            const std::string& said = " runs past its field", char before = '1') {
    ASSERT_TRUE(reading.noted.has_value()) << where << ": a value standing outside its field was taken";
    const std::string value = " \"" + std::string(1, before) + "2\" at columns ";
    EXPECT_NE(reading.noted->what.find(value), std::string::npos) << where << ": " << reading.noted->what;
    EXPECT_TRUE(reading.noted->what.ends_with(said)) << where << ": " << reading.noted->what;
    EXPECT_EQ(reading.values.IsMember(slot.c_str()), 0) << where << " kept a cut value";
  }
};

TEST_F(FieldRunOnDataTest, TheCardLayoutsReaderRefusesEveryNumberRunningPastItsField) {
  int fields = 0;
  ForEachShippedTemplate([&](const std::string& name, CplTemplate& card_template) {
    CplCardParserArray layout(&card_template);
    for (const auto& [card, line] : layout.m_lineMap) {
      for (const auto& [column, node] : line.m_posMap) {
        // The last column of a field of its own, before a column no field reads.
        if (!IsNumberType(node.GetSlotType()) || line.m_posMap.count(column + 1) != 0) continue;
        if (std::string(node.GetStartName()) != node.GetEndName()) continue;
        ++fields;
        const std::string where = name + " card " + std::to_string(card) + " / " + node.GetStartName();
        const auto read = [&, card = card, column = column](bool run_on) {
          Reading reading;
          pl::decks::NumberFieldWatch watch;
          ProcessLineToPairsByCardLayout(CardEndingAt(column, run_on).c_str(), &reading.values, &layout, card);
          reading.noted = watch.Take();
          return reading;
        };
        ExpectRefused(read(true), node.GetStartName(), where);
        EXPECT_FALSE(read(false).noted.has_value()) << where;
      }
    }
  });
  EXPECT_GT(fields, 100);
}

TEST_F(FieldRunOnDataTest, TheCardLayoutsReaderRefusesEveryValueBeginningBeforeItsField) {
  int fields = 0;
  ForEachShippedTemplate([&](const std::string& name, CplTemplate& card_template) {
    CplCardParserArray layout(&card_template);
    for (const auto& [card, line] : layout.m_lineMap) {
      for (const auto& [column, node] : line.m_posMap) {
        // The first column of a field of its own, after a column no field
        // reads that is not the line's code ("|" before a first field at 2).
        if (column < 2 || line.m_posMap.count(column - 1) != 0) continue;
        if (column == 2 && column == line.m_posMap.begin()->first) continue;
        if (std::string(node.GetStartName()) != node.GetEndName()) continue;
        ++fields;
        const std::string where = name + " card " + std::to_string(card) + " / " + node.GetStartName();
        const auto read = [&, card = card, column = column](bool run_in, char before) {
          Reading reading;
          pl::decks::NumberFieldWatch watch;
          ProcessLineToPairsByCardLayout(CardBeginningAt(column, run_in, before).c_str(), &reading.values, &layout,
                                         card);
          reading.noted = watch.Take();
          return reading;
        };
        for (const char before : kCharactersBefore) {
          ExpectRefused(read(true, before), node.GetStartName(), where + " after '" + before + "'",
                        " begins before its field", before);
        }
        EXPECT_FALSE(read(false, ' ').noted.has_value()) << where;
      }
    }
  });
  EXPECT_GT(fields, 100);
}

TEST_F(FieldRunOnDataTest, TheTemplatesReaderRefusesEveryNumberRunningPastOrBeginningBeforeItsField) {
  int fields = 0;
  int beginning = 0;
  ForEachShippedTemplate([&](const std::string& name, CplTemplate& card_template) {
    CStrList& slots = card_template.SlotList();
    // A component's remarks come from cards of their own: its readers skip them.
    CStrList remarks;
    std::set<std::pair<int, int>> read_columns;  // (card, column)
    std::vector<std::pair<std::string, pl::decks::MatchField>> numbers;
    for (const std::string& slot : slots.Texts()) {
      const std::optional<pl::decks::MatchField> field =
          pl::decks::ReadMatchField(card_template, slot.c_str(), "Card Number");
      if (!field) continue;
      if (pl::decks::IsRemarkSlot(slot.c_str())) {
        remarks.Append(slot.c_str());
        continue;
      }
      for (int column = field->start; column < field->start + field->length; ++column) {
        read_columns.insert({field->card, column});
      }
      if (IsNumberType(field->slot_type) && field->length > 0) numbers.emplace_back(slot, *field);
    }
    for (const auto& [slot, field] : numbers) {
      if (field.start < 2 || read_columns.count({field.card, field.start - 1}) != 0) continue;
      if (field.start == 2 && read_columns.lower_bound({field.card, 0})->second == 2) continue;  // after the code
      ++beginning;
      const std::string where = name + " card " + std::to_string(field.card) + " / " + slot;
      const auto read = [&, &field = field](bool run_in, char before) {
        Reading reading;
        pl::decks::NumberFieldWatch watch;
        ProcessLineForIdiomMatchGroup(CardBeginningAt(field.start, run_in, before).c_str(), &reading.values,
                                      &card_template, slots, field.card, 0, 1, &remarks);
        reading.noted = watch.Take();
        return reading;
      };
      const bool first_on_card = read_columns.lower_bound({field.card, 0})->second == field.start;
      for (const char before : first_on_card ? std::span<const char>(kNumberCharactersBefore)
                                             : std::span<const char>(kCharactersBefore)) {
        ExpectRefused(read(true, before), slot, where + " after '" + before + "'", " begins before its field", before);
      }
      EXPECT_FALSE(read(false, ' ').noted.has_value()) << where;
    }
    for (const auto& [slot, field] : numbers) {
      const int last = field.start + field.length - 1;
      if (read_columns.count({field.card, last + 1}) != 0) continue;
      ++fields;
      const std::string where = name + " card " + std::to_string(field.card) + " / " + slot;
      const auto read = [&, &field = field](bool run_on) {
        Reading reading;
        pl::decks::NumberFieldWatch watch;
        ProcessLineForIdiomMatchGroup(CardEndingAt(last, run_on).c_str(), &reading.values, &card_template, slots,
                                      field.card, 0, 1, &remarks);
        reading.noted = watch.Take();
        return reading;
      };
      ExpectRefused(read(true), slot, where);
      EXPECT_FALSE(read(false).noted.has_value()) << where;
    }
  });
  EXPECT_GT(fields, 100);
  EXPECT_GT(beginning, 100);
}

// Every two fields of a card layout of a shipped template that abut, the
// second a number field: a value that fills the first and runs over into
// the second, whose other columns stay blank, is what a flat file's loader
// refuses (flat_card_placement.h), naming both fields and the value's
// columns; the first field filled alone is placed as its writer places it.
TEST_F(FieldRunOnDataTest, TheFlatLoadersRefuseEveryValueRunningOverItsFieldIntoANumberField) {
  int pairs = 0;
  ForEachShippedTemplate([&](const std::string& name, CplTemplate& card_template) {
    const CplCardParserArray layout(&card_template);
    const std::vector<pl::decks::CardValueField> fields = pl::decks::FlatCardFields(layout);
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const pl::decks::CardValueField& over = fields[i - 1];
      const pl::decks::CardValueField& into = fields[i];
      // Where the fields of a layout overlap, it holds each column apart.
      if (into.text || over.last + 1 != into.first || over.slot == into.slot || into.first == into.last) continue;
      // A text of one column, a table's bar or a flag, is whole in it.
      if (over.text && over.first == over.last) continue;
      ++pairs;
      const std::string where = name + " " + over.slot + " / " + into.slot;
      std::string line(into.first, ' ');
      line.replace(over.first - 1, over.last - over.first + 1, over.last - over.first + 1, '1');
      EXPECT_EQ(pl::decks::MisplacedValueIn(line.substr(0, over.last), fields), std::nullopt) << where;
      line.back() = '5';
      const std::string value = line.substr(over.first - 1);
      EXPECT_EQ(pl::decks::MisplacedValueIn(line, fields),
                over.slot + " \"" + value + "\" at columns " + std::to_string(over.first) + "-" +
                    std::to_string(into.first) + " runs past its field into " + into.slot + " at column " +
                    std::to_string(into.first))
          << where;
    }
  });
  EXPECT_GT(pairs, 20);
}

}  // namespace
}  // namespace pl::flatfiles
