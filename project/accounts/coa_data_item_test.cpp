/*
 * Covers one code-of-accounts entry: its setters, its copying and equality, and its exchange with
 * the outside as parallel lists of slot names and values. FetchLists writes the fields that are
 * present and ProcessLists or ProcessPairs reads them back, so most tests compare the fetched
 * pairs to see the whole state of an entry. Each kind of field has its own absent value, and much
 * of what is checked is which inputs end up as that value.
 */
#include "project/config/coa_data_item.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/lists/str_list_pair.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The stale name is there to prove that FetchLists empties its output first; otherwise it would
// appear as an extra pair. Names and values are matched by index.
Pairs Fetched(const CplCOADataItem& entry, int* result = nullptr) {
  CStrList names;
  CStrList values;
  names.Append("stale");
  const int answer = entry.FetchLists(names, values);
  if (result != nullptr) *result = answer;
  Pairs pairs;
  for (unsigned long i = 0; i < names.GetLength(); ++i) pairs.emplace_back(names.GetTextAt(i), values.GetTextAt(i));
  return pairs;
}

int Process(CplCOADataItem& entry, const Pairs& pairs) {
  CStrList names;
  CStrList values;
  for (const auto& [name, value] : pairs) {
    names.Append(name.c_str());
    values.Append(value.c_str());
  }
  return entry.ProcessLists(names, values);
}

TEST(CplCOADataItemTest, FreshEntryAndItsCopyWriteOnlyTheirBlankCharacters) {
  CplCOADataItem fresh;
  EXPECT_EQ(fresh.HasException(), 0);
  EXPECT_EQ(fresh.HasDiamUnit(), 1);
  int result = 0;
  EXPECT_EQ(Fetched(fresh, &result), (Pairs{{"AcUnitsOfMeasure", " "}}));
  EXPECT_EQ(result, 1);

  // Copy construction is not neutral: the exception flag, absent in the fresh entry, becomes a
  // present blank in the copy and is then written as a slot of its own.
  const CplCOADataItem copy(fresh);
  EXPECT_EQ(copy.HasException(), 1);
  EXPECT_EQ(Fetched(copy), (Pairs{{"AcCodeOfAccountExceptionFlag", " "}, {"AcUnitsOfMeasure", " "}}));
}

TEST(CplCOADataItemTest, AccountNumberIsWrittenWithTheMaterialAccountOnlyWhenBothAgree) {
  CplCOADataItem entry;
  // While account 7 and material account 9 disagree, neither is written. Once both are 9, a single
  // allocation slot carries them. Material account 0 counts as absent, which leaves the plain
  // account number slot.
  entry.SetCOANumber(7);
  entry.SetMaterialNumber(9);
  EXPECT_EQ(Fetched(entry), (Pairs{{"AcUnitsOfMeasure", " "}}));
  entry.SetCOANumber(9);
  EXPECT_EQ(Fetched(entry), (Pairs{{"AcCodeOfAccountAllocateMatlAccount", "9"}, {"AcUnitsOfMeasure", " "}}));
  entry.SetMaterialNumber(0);
  EXPECT_EQ(Fetched(entry), (Pairs{{"AcCodeOfAccountNumber", "9"}, {"AcUnitsOfMeasure", " "}}));
}

TEST(CplCOADataItemTest, EveryWrittenSlotReadsBackTheSameEntry) {
  CplCOADataItem entry;
  entry.SetCOANumber(3000000000U);  // beyond the signed range: written unsigned
  entry.SetType("EQ");
  entry.SetDesc("Pumps");
  entry.SetLaborNumber(12);
  entry.SetFromPELORIN(100);
  entry.SetToPELORIN(199);
  entry.SetException('E');
  entry.SetMaterial("SS316");
  entry.SetModifier(0);
  entry.SetFromSubTypeId(2);
  entry.SetToSubTypeId(5);
  entry.SetFromDiameter(1.5);
  entry.SetToDiameter(24);
  entry.SetDiamUnit('I');
  entry.SetAppSymbol("CP");
  entry.SetAppType("CENTRIF");
  entry.SetRptName("Rotating");
  entry.SetRptInternalFrom(1);
  entry.SetRptInternalTo(2);
  entry.SetCurr("USD");
  entry.SetPos(4);
  const Pairs written = Fetched(entry);
  // Each of the 21 setters above yields one slot. The lower diameter, set twelfth, stands at index
  // 11 and is written with six decimals.
  EXPECT_EQ(written.size(), 21U);
  EXPECT_EQ(written.front(), (std::pair<std::string, std::string>("AcCodeOfAccountNumber", "3000000000")));
  EXPECT_EQ(written.at(11), (std::pair<std::string, std::string>("AcPipeDiameterLower", "1.500000")));

  CplCOADataItem back;
  EXPECT_EQ(Process(back, written), 1);
  EXPECT_EQ(back == entry, 1);
  // Equality passes over some fields, such as the position, so the pairs are fetched again to
  // prove that every written slot came back.
  EXPECT_EQ(Fetched(back), written);
}

TEST(CplCOADataItemTest, SlotListsSetTheirFieldsAndUnknownNamesFailTheResult) {
  CplCOADataItem entry;
  // This one slot fills two fields, the account number and the reporting account.
  EXPECT_EQ(Process(entry, {{"AcAllocateToReportingAccount", "55"}}), 1);
  EXPECT_EQ(entry.GetCOANumber(), 55U);
  EXPECT_EQ(entry.GetRptTo(), 55U);

  CplCOADataItem mixed;
  // An unknown name turns the result to 0 but does not stop the reading: the slots before and
  // after it still take effect. The OldPos slot sets the account and the material account to 300,
  // not the upper end of the range, and the blank material leaves its field absent.
  EXPECT_EQ(Process(mixed, {{"AcCodeOfAccountName", "Pumps"},
                            {"NoSuchSlot", "1"},
                            {"AcCodeOfAccountToAccountOldPos", "300"},
                            {"AcMaterial", "   "},
                            {"", "x"}}),
            0);
  EXPECT_STREQ(mixed.GetDesc(), "Pumps");
  EXPECT_EQ(mixed.GetCOANumber(), 300U);
  EXPECT_EQ(mixed.GetMaterialNumber(), 300U);
  EXPECT_EQ(mixed.HasToPELORIN(), 0);
  EXPECT_EQ(mixed.HasMaterial(), 0);

  CplCOADataItem untouched;
  // Empty lists give 0 and leave the entry as it was.
  EXPECT_EQ(untouched.ProcessLists(CStrList(), CStrList()), 0);
  EXPECT_EQ(Fetched(untouched), (Pairs{{"AcUnitsOfMeasure", " "}}));
}

TEST(CplCOADataItemTest, NumbersOutOfRangeReadAsTheFieldsAbsentValue) {
  struct Case {
    const char* slot;
    const char* value;
    bool present;
  };
  // The account number is unsigned 32-bit and the position signed 32-bit, so each limit is
  // accepted and the next value reads as absent. Reading skips leading blanks and stops at the
  // first character that is no digit, hence " 12abc" gives 12. Diameters must be finite.
  const Case cases[] = {
      {"AcCodeOfAccountNumber", "4294967295", true},
      {"AcCodeOfAccountNumber", "4294967296", false},
      {"AcCodeOfAccountNumber", "-5", false},
      {"AcCodeOfAccountNumber", "99999999999999999999", false},
      {"AcCodeOfAccountNumber", " 12abc", true},
      {"Position", "2147483647", true},
      {"Position", "2147483648", false},
      {"AcCodeOfAccountModifier", "-2147483649", false},
      {"AcPipeDiameterLower", "1e400", false},
      {"AcPipeDiameterLower", "nan", false},
      {"AcPipeDiameterLower", "inf", false},
      {"AcPipeDiameterLower", "2.5", true},
  };
  for (const Case& c : cases) {
    CplCOADataItem entry;
    // The result is 1 even when the value is out of range, because it reports known slot names,
    // not usable values.
    EXPECT_EQ(Process(entry, {{c.slot, c.value}}), 1) << c.slot << " " << c.value;
    // Each row fills one slot of a new entry, so whichever flag is set must belong to that slot.
    const bool present =
        entry.HasCOANumber() != 0 || entry.HasPos() != 0 || entry.HasModifier() != 0 || entry.HasFromDiamter() != 0;
    EXPECT_EQ(present, c.present) << c.slot << " " << c.value;
  }
  CplCOADataItem entry;
  EXPECT_EQ(Process(entry, {{"AcCodeOfAccountNumber", " 12abc"}}), 1);
  EXPECT_EQ(entry.GetCOANumber(), 12U);
}

TEST(CplCOADataItemTest, SettersMapValuesOutOfRangeToTheAbsentValue) {
  CplCOADataItem entry;
  // Zero is not treated alike everywhere: it means absent for the contract number and the
  // diameter, but is a real value for the modifier and the index.
  entry.SetContractNum(0);
  EXPECT_EQ(entry.HasContractNum(), 0);
  entry.SetModifier(0);
  EXPECT_EQ(entry.GetModifier(), 0);
  EXPECT_EQ(entry.HasModifier(), 1);
  entry.SetIndex(0.0);
  EXPECT_EQ(entry.HasIndex(), 1);
  EXPECT_EQ(entry.GetIndex(), 0.0);
  entry.SetDefaultIndex(100.0);
  // A negative index counts as absent, and GetIndex then falls back to the default index, 100.
  entry.SetIndex(-5.0);
  EXPECT_EQ(entry.HasIndex(), 0);
  EXPECT_EQ(entry.GetIndex(), 100.0);
  entry.SetFromDiameter(0.0);
  EXPECT_EQ(entry.HasFromDiamter(), 0);
  entry.SetException('x');
  // An unaccepted letter is stored as a blank, and a blank does not count as a set exception.
  EXPECT_EQ(entry.GetException(), ' ');
  EXPECT_EQ(entry.IsExceptionSet(), 0);
  entry.SetException('E');
  EXPECT_EQ(entry.IsExceptionSet(), 1);
  entry.SetDiamUnit('Q');
  EXPECT_EQ(entry.GetDiamUnit(), ' ');
  EXPECT_EQ(entry.SetDesc(nullptr), 0);
  EXPECT_EQ(entry.HasDesc(), 0);
  entry.SetValue(-3);
  EXPECT_EQ(entry.HasValue(), 0);
}

TEST(CplCOADataItemTest, CopiesOwnTheirTextsAndClearRestoresAFreshEntry) {
  CplCOADataItem entry;
  entry.SetDesc("Pumps");
  entry.SetDefaultIndex(100.0);
  entry.SetValue(3);
  const CplCOADataItem copy(entry);
  EXPECT_EQ(copy.GetIndex(), 100.0);
  EXPECT_EQ(copy.HasIndex(), 1);  // the effective index, taken as its own
  EXPECT_EQ(copy.GetValue(), 3);

  CplCOADataItem assigned;
  // Unlike the copy constructor, assignment takes the fields as they are: the index stays absent
  // instead of becoming the default 100, and no blank exception flag appears.
  assigned = entry;
  EXPECT_EQ(assigned.HasIndex(), 0);  // as held
  EXPECT_EQ(assigned.HasException(), 0);
  // Changing the source afterwards shows that both copies hold texts of their own.
  entry.SetDesc("Fans");
  EXPECT_STREQ(copy.GetDesc(), "Pumps");
  EXPECT_STREQ(assigned.GetDesc(), "Pumps");
  EXPECT_EQ(assigned == entry, 0);

  EXPECT_EQ(entry.Clear(), 1);
  EXPECT_EQ(entry.HasDesc(), 0);
  EXPECT_EQ(entry.HasDefaultIndex(), 0);
  EXPECT_EQ(Fetched(entry), (Pairs{{"AcUnitsOfMeasure", " "}}));
}

TEST(CplCOADataItemTest, EqualityLooksAtAccountsNamesGroupsAndAllocations) {
  CplCOADataItem a;
  CplCOADataItem b;
  a.SetCOANumber(10);
  b.SetCOANumber(10);
  a.SetPos(1);  // not compared
  EXPECT_EQ(a == b, 1);
  a.SetType("");
  EXPECT_EQ(a == b, 0);  // an empty text is a text
  b.SetType("");
  b.SetLaborNumber(4);
  EXPECT_EQ(a == b, 0);
}

TEST(CplCOADataItemTest, PairsReadAsTheSameLists) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> pairs;
    int answer;
  };
  // Both readers must give the same answer and the same fields. An unknown name gives 0, a blank
  // value alone still gives 1, and no pairs at all give 0.
  const Case cases[] = {
      {{{"AcCodeOfAccountAllocateMatlAccount", "310"}, {"AcAccountGroup", "P"}, {"Position", "2"}}, 1},
      {{{"AcCodeOfAccountNumber", "100"}, {"AcCodeOfAccountName", " "}, {"Unknown", "1"}}, 0},
      {{{"AcCodeOfAccountName", ""}}, 1},  // blank pairs are passed over
      {{}, 0},
  };
  for (const Case& c : cases) {
    CplStrListPair pairs;
    CStrList names;
    CStrList values;
    for (const auto& [name, value] : c.pairs) {
      pairs.SetValue(name, value);
      names.Append(name);
      values.Append(value);
    }
    CplCOADataItem from_pairs;
    CplCOADataItem from_lists;
    EXPECT_EQ(from_pairs.ProcessPairs(pairs), c.answer);
    EXPECT_EQ(from_lists.ProcessLists(names, values), c.answer);
    CStrList pair_names;
    CStrList pair_values;
    CStrList list_names;
    CStrList list_values;
    // Comparing the fetched lists also catches differences in fields that equality ignores.
    from_pairs.FetchLists(pair_names, pair_values);
    from_lists.FetchLists(list_names, list_values);
    EXPECT_EQ(pair_names.Texts(), list_names.Texts());
    EXPECT_EQ(pair_values.Texts(), list_values.Texts());
  }
}

}  // namespace
