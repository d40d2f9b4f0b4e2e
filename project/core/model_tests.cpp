// Equipment model tests on 14-character model keys, and the link types and
// link target classes. Characters compare exactly: a key in small letters
// passes no test.
#include "project/core/model_tests.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/lists/cpl_string.h"
#include "project/core/class_sets.h"

namespace {

// Sorts equipment into kinds by the text of its model key, and checks link type numbers and link
// class ids. Family tests read the letters behind a leading D or E. Type tests require the family
// first and then look for the trimmed rest of the key, from the fourth character on, in a list of
// types. Broader tests such as IsPumpModel only join the answers of narrower ones, so a change to
// a family or list reaches them too. No test keeps state, and a null key is answered with 0.
constexpr std::string_view kMultiDiameterTower = "DTW TOWER";

// A string_view must not be built from a null pointer; a null key becomes an empty one here, so
// the tests need no check of their own.
std::string_view KeyOf(const char* key) { return key != nullptr ? std::string_view(key) : std::string_view(); }

std::string Trimmed(std::string_view text) {
  CplString trimmed{std::string(text)};
  trimmed.Trim();
  return trimmed.str();
}

// A D or E key longer than `longer_than` whose characters from the second on
// begin with `family`.
bool IsFamily(const char* key, std::string_view family, std::size_t longer_than = 3) {
  const std::string_view text = KeyOf(key);
  // This must come before the reads below: it ensures that the first character exists and that
  // position 1 lies inside the text.
  if (text.size() <= longer_than) return false;
  if (text[0] != 'D' && text[0] != 'E') return false;
  return text.substr(1, family.size()) == family;
}

// The type of a key: the key with its first three characters blanked, trimmed.
std::string TypeOf(std::string_view key) { return Trimmed(key.size() > 3 ? key.substr(3) : std::string_view()); }

// `min_length` must not exceed three plus the length of the shortest type in the list, or keys of
// that type would be turned away. SPHERE has 6 characters, so the pressure vessels pass 9.
template <std::size_t N>
bool IsType(const char* key, std::string_view family, std::size_t min_length,
            const std::array<std::string_view, N>& types) {
  if (!IsFamily(key, family)) return false;
  const std::string_view text = KeyOf(key);
  if (text.size() < min_length) return false;
  // The blank between category and type goes with the trimming: "DVT CYLINDER" leaves " CYLINDER"
  // and then "CYLINDER", which must equal a listed type in full.
  const std::string type = TypeOf(text);
  for (std::string_view candidate : types) {
    if (type == candidate) return true;
  }
  return false;
}

constexpr std::array<std::string_view, 5> kPressureVessel = {"CYLINDER", "MULTI WALL", "JACKETED", "SPHERE",
                                                             "SPHEROID"};
constexpr std::array<std::string_view, 9> kStorageVessel = {
    "STORAGE", "GAS HOLDER", "CRYOGENIC", "PLAST TANK", "WOOD TANK", "CONE BTM", "LIVE BTM", "SAN TANK", "LNG TANK"};
constexpr std::array<std::string_view, 3> kTileChestVessel = {"CHEST CYL", "CHEST RYL", "CHEST MTL"};
constexpr std::array<std::string_view, 5> kTEMAExchanger = {"FIXED T S", "FLOAT HEAD", "U TUBE", "TEMA EXCH",
                                                            "PRE ENGR"};
constexpr std::array<std::string_view, 4> kSanitaryExchanger = {"CORRUGATED", "HOT WATER", "MULTI P F", "STM HE MOD"};
constexpr std::array<std::string_view, 1> kAirCooler = {"AIR COOLER"};
constexpr std::array<std::string_view, 9> kProcessPump = {
    "ANSI", "ANSI PLAST", "API 610", "GEN SERV", "API 610 IL", "HIGH SPEED", "IN LINE", "MAG DRIVE", "CENTRIF"};
constexpr std::array<std::string_view, 3> kVerticalSumpPump = {"AXIAL FLOW", "CANNED", "TURBINE"};
constexpr std::array<std::string_view, 3> kSanitaryStockPump = {"PULP STOCK", "SAN PUMP", "FLUME PUMP"};
// CENTRIF is also among the process pumps; the family, GC or CP, keeps the two apart.
constexpr std::array<std::string_view, 2> kCentrifCompressor = {"CENTRIF", "CENTRIF IG"};
constexpr std::array<std::string_view, 2> kRecipCompressor = {"RECIP MOTR", "RECIP GAS"};

using pl::facade::ClassRange;
// Single ids and pairs of first and last id. Ids in the gaps, such as 2254, are not link classes.
constexpr ClassRange kLinkClasses[] = {155,  2207, 2208,         {2252, 2253}, {2256, 2261}, 2263,
                                       2269, 2270, {2273, 2277}, 2286,         {2370, 2373}};

int Answer(bool value) { return value ? 1 : 0; }

}  // namespace

namespace pl::models {

// The three letters alone are not enough: "DVT" fails, while "DVT " with its blank is longer than
// 3 and passes.
int IsVerticalVesselModel(const char* key) { return Answer(IsFamily(key, "VT")); }
int IsHorizontalVesselModel(const char* key) { return Answer(IsFamily(key, "HT")); }

int IsSingleTowerModel(const char* key) {
  const std::string trimmed = Trimmed(KeyOf(key));
  // "DTW TOWER" also belongs to the family TW, so it is taken out here to keep single and
  // multi-diameter towers apart. The key is trimmed beforehand because a padded key would not
  // compare equal. "ETW TOWER" is not excluded and counts as a single tower.
  if (trimmed.size() <= 3 || trimmed == kMultiDiameterTower) return 0;
  return Answer(IsFamily(trimmed.c_str(), "TW"));
}

// The family has three letters here, so the key must be longer than 4: "DDDT TRAYED" passes,
// "DDDT" alone does not.
int IsDoubleTowerModel(const char* key) { return Answer(IsFamily(key, "DDT", 4)); }
int IsMultiDiameterTowerModel(const char* key) { return Answer(Trimmed(KeyOf(key)) == kMultiDiameterTower); }
int IsHeatExchHeatExchModel(const char* key) { return Answer(IsFamily(key, "HE")); }
int IsRebiolerHeatExchModel(const char* key) { return Answer(IsFamily(key, "RB")); }
int IsFiredHeatExchModel(const char* key) { return Answer(IsFamily(key, "FU")); }
int IsCentrifPumpModel(const char* key) { return Answer(IsFamily(key, "CP")); }
int IsGearPumpModel(const char* key) { return Answer(IsFamily(key, "GP")); }
// The blank belongs to the family: "EP " followed by a type passes, while a key with another
// letter after the P does not.
int IsPosDisplPumpModel(const char* key) { return Answer(IsFamily(key, "P ")); }
int IsGasCompModel(const char* key) { return Answer(IsFamily(key, "GC")); }
int IsAirCompModel(const char* key) { return Answer(IsFamily(key, "AC")); }

// Only the first character and the length count; the rest of the key is not looked at.
int IsQuotedItemModel(const char* key) {
  const std::string_view text = KeyOf(key);
  return Answer(text.size() > 3 && text[0] == 'C');
}

int IsPressureVesselModel(const char* key) { return Answer(IsType(key, "VT", 9, kPressureVessel)); }
int IsStorageVesselModel(const char* key) { return Answer(IsType(key, "VT", 10, kStorageVessel)); }
int IsTileChestVesselModel(const char* key) { return Answer(IsType(key, "VT", 12, kTileChestVessel)); }
int IsTEMAHeatExchModel(const char* key) { return Answer(IsType(key, "HE", 7, kTEMAExchanger)); }
int IsSanitaryHeatExchModel(const char* key) { return Answer(IsType(key, "HE", 12, kSanitaryExchanger)); }
int IsAirCoolerHeatExchModel(const char* key) { return Answer(IsType(key, "HE", 13, kAirCooler)); }
int IsProcessPumpModel(const char* key) { return Answer(IsType(key, "CP", 7, kProcessPump)); }
int IsVerticalSumpPumpModel(const char* key) { return Answer(IsType(key, "CP", 9, kVerticalSumpPump)); }
int IsSanitaryStockPumpModel(const char* key) { return Answer(IsType(key, "CP", 11, kSanitaryStockPump)); }
int IsCentrifCompModel(const char* key) { return Answer(IsType(key, "GC", 10, kCentrifCompressor)); }
int IsRecipCompModel(const char* key) { return Answer(IsType(key, "GC", 12, kRecipCompressor)); }

int IsVesselModel(const char* key) { return Answer(IsVerticalVesselModel(key) || IsHorizontalVesselModel(key)); }
// The third test is needed because IsSingleTowerModel leaves "DTW TOWER" out.
int IsTowerModel(const char* key) {
  return Answer(IsSingleTowerModel(key) || IsDoubleTowerModel(key) || IsMultiDiameterTowerModel(key));
}
// Keys of the family FU pass IsFiredHeatExchModel but are not counted here.
int IsHeatExchModel(const char* key) { return Answer(IsHeatExchHeatExchModel(key) || IsRebiolerHeatExchModel(key)); }
// What remains of the family HE once the three listed kinds are taken out: "DHE KETTLE" gives 1,
// "DHE U TUBE" gives 0. A type added to one of those lists therefore leaves this group.
int IsMiscHeatExchModel(const char* key) {
  return Answer(IsHeatExchHeatExchModel(key) && !IsTEMAHeatExchModel(key) && !IsSanitaryHeatExchModel(key) &&
                !IsAirCoolerHeatExchModel(key));
}
int IsPumpModel(const char* key) {
  return Answer(IsCentrifPumpModel(key) || IsGearPumpModel(key) || IsPosDisplPumpModel(key));
}
int IsCompModel(const char* key) { return Answer(IsGasCompModel(key) || IsAirCompModel(key)); }

int IsValidLinkType(unsigned long type) {
  // Accepts 2000000, 2000100 and so on up to 2000800: 2000300 leaves no remainder and passes,
  // 2000350 leaves 50 and fails. The lower bound is tested first because the unsigned subtraction
  // would wrap around for smaller numbers.
  return Answer(type >= 2000000 && type <= 2000800 && (type - 2000000) % 100 == 0);
}

int IsValidLinkClassId(unsigned long id) { return pl::facade::TestSet(kLinkClasses, id); }

}  // namespace pl::models
