// Inside the project layer: the equipment model tests on a 14-character
// model key (null counts as an empty key) and the link-type tests, as the
// facade's members of the same names answer. The members hand over to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

namespace pl::models {

int IsVerticalVesselModel(const char* key);
int IsHorizontalVesselModel(const char* key);
int IsSingleTowerModel(const char* key);
int IsDoubleTowerModel(const char* key);
int IsMultiDiameterTowerModel(const char* key);
int IsHeatExchHeatExchModel(const char* key);
int IsRebiolerHeatExchModel(const char* key);
int IsFiredHeatExchModel(const char* key);
int IsCentrifPumpModel(const char* key);
int IsGearPumpModel(const char* key);
int IsPosDisplPumpModel(const char* key);
int IsGasCompModel(const char* key);
int IsAirCompModel(const char* key);
int IsQuotedItemModel(const char* key);
int IsPressureVesselModel(const char* key);
int IsStorageVesselModel(const char* key);
int IsTileChestVesselModel(const char* key);
int IsTEMAHeatExchModel(const char* key);
int IsSanitaryHeatExchModel(const char* key);
int IsAirCoolerHeatExchModel(const char* key);
int IsProcessPumpModel(const char* key);
int IsVerticalSumpPumpModel(const char* key);
int IsSanitaryStockPumpModel(const char* key);
int IsCentrifCompModel(const char* key);
int IsRecipCompModel(const char* key);
int IsVesselModel(const char* key);
int IsTowerModel(const char* key);
int IsHeatExchModel(const char* key);
int IsMiscHeatExchModel(const char* key);
int IsPumpModel(const char* key);
int IsCompModel(const char* key);
int IsValidLinkType(unsigned long type);
int IsValidLinkClassId(unsigned long id);

}  // namespace pl::models
