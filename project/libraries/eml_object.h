// CplEMLObject: an equipment model library entry placed in a project (class
// 9501, model key "Y" and 13 blanks). The item carries a copy of the entry's
// pairs (less "__CLASS_ID__" and "CpItemDescription"), the user's sizes
// ("CpPrimarySizingParameterValue", "CpDescriptiveParameterAValue",
// "CpDescriptiveParameterBValue") with their unit numbers, "Cost Conversion"
// (the factor the library's costs are divided by to give the project's
// currency) and the results of the cost curve: "CpEquipmentCost",
// "CpSettingLaborHours" and "CpEquipmentWeight".
//
// The cost curve reads up to nine points of size and, at each, cost,
// man-hours and weight off the curve type "CpSizingMethod" at the size
// given; sizes outside the points are not extrapolated. Only a finite
// "Cost Conversion" above zero is used or stored: any other factor counts
// as 1 (with a message when the user gave it). A unit position read from
// the item indexes its list only within the list's bounds.
#pragma once

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "project/core/pl_types.h"
#include "project/libraries/cost_curve.h"
#include "project/libraries/library_object.h"

class CplCardFile;
class CplEMLLibrary;

class PL_EXPORT CplEMLObject : public CplLibraryObject {
 public:
  CplEMLObject(const char* name, CplProjectObject& parent, int create);
  CplEMLObject(const char* name, const char* model, CplProjectObject& parent, int create);
  ~CplEMLObject() override;

  // Copies entry `ref_id` of the library into the item, asking for the cost
  // conversion when the library's cost basis differs from the project's
  // currency, and labels the item. 0, changing nothing, for a missing or
  // invalid library, an empty identifier or an entry that does not load.
  int GetDataFromLib(CplEMLLibrary* library, CplString ref_id);
  // Labels the item's slots from its pairs and template: materials, display
  // names, units and unit numbers, hidden parameters, the size range or the
  // discrete sizes. 0 without a template.
  int ProcessLibData();
  // Labels the value slots, runs the connected P&ID processing and writes
  // the item's cards; 0 for an invalid item.
  int Commit() override;
  // Updates the item from its card text and labels its value slots; 0
  // without a template.
  int updViaC(const char* cards);
  // Updates the item from the cards stored for it and then makes its
  // installation bulks; the update's answer.
  int ExplodeCards() override;
  // Reads the cost, man-hours and weight off the curve at the size given
  // and stores each that is computed and not negative; 1 when the size lies
  // on the curve.
  int CalcFromSize();

  // "CpEquipmentClass" (at most four characters) or "Y   "; 1.
  int GetCategoryCode(char* code) override;
  // The ten characters of the model key after its first four; 1.
  int GetItemTypeCode(char* code) override;
  using CplProjectObject::GetData;
  using CplProjectObject::SaveData;
  // Kind 1 writes the lists into the item's slots; other kinds 0.
  int SaveData(unsigned long kind, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused) override;
  // The item's slots into the lists; the kind becomes 1.
  int GetData(unsigned long& kind, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused) override;

 protected:
  // Writes the item's cards into the card file as item `number` (or its
  // reference number when above zero), and its names into the lists. With
  // `force` 0 cards holding a "?" are not written. 1 when cards were written.
  int wC(CplCardFile& card_file, PL_SPECS_TYPE type, int number, int& unused_count, int unused_flag,
         CStrList* names, CStrList* display_names, int force) override;
  int wC(CplCardFile& card_file, PL_SPECS_TYPE type, int number, CStrList* names, CStrList* display_names,
         int force) override;
  // The item's cards and bulk cards prepared for the card file as item
  // `number`: its number in columns 2-4, and on a "Q" main card its order
  // number in columns 70-74 and the P&ID ("1") or volumetric model ("2")
  // flag in column 21. A new string the caller frees with
  // CplStringLib::Free; null for another class or no cards.
  char* gFC(int number, PL_SPECS_TYPE type) override;

 private:
  int LoadCostArray(double* points, int count);
  int LoadWghtArray(double* points, int count);
  int LoadMHrsArray(double* points, int count);
  int LoadSizeArray(double* points, int count);
  int FindBounds(double size, double* sizes, int count, int& lower, int& upper);
  double GetArrayMin(double* points, int count);
  double GetArrayMax(double* points, int count);
  double CurveFit(pl::libraries::EMLCurveTypes type, double x, double x1, double x2, double y1, double y2);
  int RoundCalcValue(double& value);
  int GetMaterialAdj(double& factor);
  int GetCurveType(pl::libraries::EMLCurveTypes& type);

  // Points `prefix`1 .. `prefix`count; a missing or unreadable one is -1.
  int LoadArray(const char* prefix, double* points, int count);
  // Sets the "Display Name" and "Units" of a value slot from the parameter
  // and unit pairs, and its unit number (ProcessLibData's labelling).
  void LabelQuantity(const char* parameter, const char* unit, const char* unit_number, const char* value_slot,
                     class CplTemplate& item_template, CStrList& unit_numbers);
  // Stores a result in `slot` with the units the slot holds already.
  void StoreResult(const char* slot, double value, bool keep_units);
};
