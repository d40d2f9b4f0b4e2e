// CplEMLObject: the cost, man-hours and weight read off the entry's curve
// at the size the user gave.
#include <cmath>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/ui/message_box.h"
#include "platform/util/float_text.h"
#include "project/libraries/cost_curve.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/internal/library_layout.h"
#include "project/libraries/internal/pair_values.h"

namespace {

using pl::libraries::EMLCurveTypes;
using pl::libraries::kCostCurvePoints;


// Empty when the slot is missing, invalid or holds no number. The callers choose what that means:
// LoadArray puts -1, CalcFromSize gives up.
std::optional<double> NumberIn(CplValueObject& item, const char* slot) {
  CplSlot value;
  if (item.GetValue(slot, value) == 0 || value.IsValid() == 0) return std::nullopt;
  return pl::libraries::NumberOf(value);
}

}  // namespace

// Slots count from 1 and the array from 0, so "CpSizeValue3" fills points[2]. A point without a
// number becomes -1, which keeps CalcFromSize from fitting a value to it. points must have room
// for count values.
int CplEMLObject::LoadArray(const char* prefix, double* points, int count) {
  for (int i = 1; i <= count; ++i) {
    const std::string slot = prefix + std::to_string(i);
    points[i - 1] = NumberIn(*this, slot.c_str()).value_or(-1.0);
  }
  return 1;
}

int CplEMLObject::LoadCostArray(double* points, int count) { return LoadArray("CpCostAtSizeValue", points, count); }
int CplEMLObject::LoadWghtArray(double* points, int count) { return LoadArray("CpWeightAtSizeValue", points, count); }
int CplEMLObject::LoadMHrsArray(double* points, int count) {
  return LoadArray("CpSettingLaborAtSizeValue", points, count);
}
int CplEMLObject::LoadSizeArray(double* points, int count) { return LoadArray("CpSizeValue", points, count); }

int CplEMLObject::FindBounds(double size, double* sizes, int count, int& lower, int& upper) {
  return pl::libraries::FindBounds(size, sizes, count, lower, upper);
}
double CplEMLObject::GetArrayMin(double* points, int count) { return pl::libraries::GetArrayMin(points, count); }
double CplEMLObject::GetArrayMax(double* points, int count) { return pl::libraries::GetArrayMax(points, count); }
double CplEMLObject::CurveFit(EMLCurveTypes type, double x, double x1, double x2, double y1, double y2) {
  return pl::libraries::CurveFit(type, x, x1, x2, y1, y2);
}
int CplEMLObject::RoundCalcValue(double& value) { return pl::libraries::RoundCalcValue(value); }

// Returns 1 only for a known name. An unknown one sets type to EML_DISCRETE but still returns 0,
// so CalcFromSize stops there; a missing or invalid slot leaves type as it was.
int CplEMLObject::GetCurveType(EMLCurveTypes& type) {
  CplSlot value;
  CplString text;
  if (GetValue("CpSizingMethod", value) == 0 || value.IsValid() == 0 || value.GetValue(text) == 0) return 0;
  constexpr struct {
    const char* name;
    EMLCurveTypes type;
  } kTypes[] = {{"LOG/LOG", pl::libraries::EML_LOG_LOG},
                {"LINEAR", pl::libraries::EML_LINEAR},
                {"SEMILOG X", pl::libraries::EML_SEMILOG_X},
                {"SEMILOG Y", pl::libraries::EML_SEMILOG_Y},
                {"DISCRETE", pl::libraries::EML_DISCRETE}};
  for (const auto& known : kTypes) {
    if (text.Compare(known.name, 1) == 0) {
      type = known.type;
      return 1;
    }
  }
  type = pl::libraries::EML_DISCRETE;
  return 0;
}

// Compares the entry's material with alternates A and B in that order and takes the adjustment of
// the first that matches. A match without a numeric adjustment returns 0 and leaves factor alone;
// no match gives 1, which leaves the cost unchanged.
int CplEMLObject::GetMaterialAdj(double& factor) {
  CplSlot material_value;
  CplString material;
  if (GetValue("CpMaterial", material_value) == 0 || material_value.GetValue(material) == 0) return 0;
  constexpr struct {
    const char* alternate;
    const char* adjustment;
  } kAlternates[] = {{"CpAlternateMaterialA", "CpCostAdjustmentForMaterialA"},
                     {"CpAlternateMaterialB", "CpCostAdjustmentForMaterialB"}};
  for (const auto& alternate : kAlternates) {
    CplSlot value;
    CplString text;
    if (GetValue(alternate.alternate, value) == 0 || value.GetValue(text) == 0 || text.Compare(material, 0) != 0) {
      continue;
    }
    const auto adjustment = NumberIn(*this, alternate.adjustment);
    if (!adjustment) return 0;
    factor = *adjustment;
    return 1;
  }
  factor = 1;
  return 1;
}

// The old units must be read before SetValue writes the slot. They come from the number itself or,
// for a list, from its second element; in other cases they are empty.
void CplEMLObject::StoreResult(const char* slot, double value, bool keep_units) {
  std::string units;
  CplSlot held;
  if (keep_units && GetValue(slot, held) != 0) {
    if (held.IsNumber() != 0) {
      units = held.Units();
    } else if (held.IsList() != 0 && held.List().GetLength() > 1) {
      units = held.List().GetTextAt(1);
    }
  }
  SetValue(slot, value, units.c_str(), 0);
}

// Reads the curve at the entry's size and stores what it could work out. Each return of 0 comes
// before the first StoreResult, so the stored results are then unchanged. A return of 1 does not
// promise that all three were stored.
int CplEMLObject::CalcFromSize() {
  double sizes[kCostCurvePoints];
  double costs[kCostCurvePoints];
  double hours[kCostCurvePoints];
  double weights[kCostCurvePoints];
  LoadCostArray(costs, kCostCurvePoints);
  LoadWghtArray(weights, kCostCurvePoints);
  LoadMHrsArray(hours, kCostCurvePoints);
  LoadSizeArray(sizes, kCostCurvePoints);
  double material = 1;
  // The result can be ignored: on failure the factor keeps the 1 it was given.
  GetMaterialAdj(material);
  double conversion = 1;
  CplSlot conversion_value;
  if (GetValue("Cost Conversion", conversion_value) != 0 && conversion_value.IsNumber() != 0) {
    conversion = conversion_value.Number();
    // Costs are divided by the factor: only a finite one above zero is used.
    if (!std::isfinite(conversion) || conversion <= 0) {
      m_printf("The cost conversion factor %s is not a number above zero: 1 is used.\nIn .CalcFromSize.",
               compiler_float_to_string(conversion).c_str());
      conversion = 1;
    }
  }
  const auto given = NumberIn(*this, "CpPrimarySizingParameterValue");
  if (!given) return 0;
  const double size = *given;
  EMLCurveTypes type = pl::libraries::EML_LINEAR;
  if (GetCurveType(type) == 0) return 0;
  int i = 0;
  int j = 0;
  if (FindBounds(size, sizes, kCostCurvePoints, i, j) == 0) return 0;

  // The result stays -1 when either of the two points from FindBounds is absent or not above zero;
  // nothing is fitted or rounded then.
  const auto fit = [&](const double* values) {
    double result = -1;
    if (values[i] > 0 && values[j] > 0) {
      result = CurveFit(type, size, sizes[i], sizes[j], values[i], values[j]);
      // The array's address tells costs from hours and weights, since only costs take the material
      // factor and the conversion. A fitted 1000 with material 1.2 and conversion 2 gives 1.2 *
      // 1000 / 2 = 600 before rounding.
      if (values == costs) result = material * result / conversion;
      RoundCalcValue(result);
    }
    return result;
  };
  const double cost = fit(costs);
  const double labor = fit(hours);
  const double weight = fit(weights);
  // A negative result is not stored, so the entry keeps its earlier value. Cost and weight keep
  // the units found in their slot; labor hours are written without units.
  if (cost >= 0) StoreResult("CpEquipmentCost", cost, true);
  if (labor >= 0) StoreResult("CpSettingLaborHours", labor, false);
  if (weight >= 0) StoreResult("CpEquipmentWeight", weight, true);
  return 1;
}
