/*
 * Maps a class id to the slot names and set type of its index kind, lays out the account
 * categories with the orders they are walked in, and turns an index value into the text a set
 * keeps. The tables are constant and no state is held, so the functions can be called in whatever
 * order suits. IndexKeptWhole works on the text IndexText makes, so a change of format changes
 * that test too.
 */
#include "project/accounts/index_kinds.h"

#include <cstdio>

#include "platform/util/float_text.h"
#include "platform/util/number_field.h"

namespace pl::accounts {

namespace {

constexpr const char* kLaborIndex = "IxLaborAccountIndex";
constexpr const char* kLaborFrom = "IxLaborFromCodeOfAccount";
constexpr const char* kLaborTo = "IxLaborToCodeOfAccount";
constexpr const char* kMaterialIndex = "IxMaterialAccountIndex";
constexpr const char* kMaterialFrom = "IxMaterialFromCodeOfAccount";
constexpr const char* kMaterialTo = "IxMaterialToCodeOfAccount";
constexpr const char* kLocationIndex = "IxBaseLocationIndex";
constexpr const char* kLocationFrom = "IxLocationFromCodeOfAccount";
constexpr const char* kLocationTo = "IxLocationToCodeOfAccount";

struct KindRow {
  unsigned long class_id;
  IndexKind kind;
};

// Labor and material appear once for each set type, with the same slots; the class id alone tells
// them apart. 2355 has a row but the type kNone, so finding a kind does not yet mean there is a
// set to open.
constexpr KindRow kKinds[] = {
    {2300, {kLaborIndex, kLaborFrom, kLaborTo, IndexSetType::kProjectSet}},
    {2301, {kMaterialIndex, kMaterialFrom, kMaterialTo, IndexSetType::kProjectSet}},
    {2362, {kLaborIndex, kLaborFrom, kLaborTo, IndexSetType::kAreaSet}},
    {2363, {kMaterialIndex, kMaterialFrom, kMaterialTo, IndexSetType::kAreaSet}},
    {2355, {kLocationIndex, kLocationFrom, kLocationTo, IndexSetType::kNone}},
    {24031, {kLaborIndex, kLaborFrom, kLaborTo, IndexSetType::kMemorySet}},
    {24032, {kMaterialIndex, kMaterialFrom, kMaterialTo, IndexSetType::kMemorySet}},
    {24033, {kLocationIndex, kLocationFrom, kLocationTo, IndexSetType::kMemorySet}},
};

}  // namespace

std::optional<IndexKind> IndexKindOf(unsigned long class_id) {
  for (const KindRow& row : kKinds) {
    if (row.class_id == class_id) return row.kind;
  }
  return std::nullopt;
}

// Category n stands at [n - 1], so a number from the walk orders needs 1 taken off: 3 leads to
// [2], the "C" row. kSearchOrder also holds 9, whose key and group are null, so test them before
// using them as text.
const IndexCategory kIndexCategories[9] = {
    {"CsEquipmentContractor", "EQ"},   {"CsPipingContractor", "P"},
    {"CsCivilContractor", "C"},        {"CsSteelContractor", "ST"},
    {"CsInstrumentationContractor", "I"}, {"CsElectricalContractor", "E"},
    {"CsInsulationContractor", "IN"},  {"CsPaintContractor", "PT"},
    {nullptr, nullptr},
};

// Civil, electrical, steel, instrumentation, insulation, piping, paint,
// equipment.
const int kGroupOrder[8] = {3, 6, 4, 5, 7, 2, 8, 1};
// Civil, electrical, equipment, other accounts, instrumentation, insulation,
// paint, piping, steel.
const int kSearchOrder[9] = {3, 6, 1, 9, 5, 7, 8, 2, 4};
// Civil, electrical, equipment, insulation, instrumentation, paint, piping,
// steel.
const int kMergeOrder[8] = {3, 6, 1, 7, 5, 8, 2, 4};

bool IndexKeptAsZero(double value) { return FixedFormShowsAsZero(value, kIndexDecimals); }

// Prints the value and reads it back: 104.5 gives "104.50" and compares equal, while 104.556 gives
// "104.56" and does not. The exact comparison is meant, and a NaN fails it because it equals
// nothing.
bool IndexKeptWhole(double value) {
  const pl::Result<double> kept = pl::util::ReadNumberField(IndexText(value));
  return kept.ok() && *kept == value;
}

std::string IndexText(double value) {
  // The largest double has 309 digits before the point; with sign, point, two decimals and the
  // closing null that makes 314 characters, so the text is not cut short.
  char text[400] = {};
  std::snprintf(text, sizeof text, "%.*f", kIndexDecimals, value);
  return text;
}

}  // namespace pl::accounts
