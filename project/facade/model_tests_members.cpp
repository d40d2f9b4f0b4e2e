// The facade's model tests, whose work is done in project/core/: each hands
// its argument over as it is.
#include "project/core/model_tests.h"
#include "project/facade/cpl_ovr_lib.h"

// The model tests return 1 or 0 and compare case exactly: "DVT CYLINDER  " passes this one, "dvt
// cylinder  " does not. A null key gives 0.
int CplOVRLib::IsVerticalVesselModel(const char* key) { return pl::models::IsVerticalVesselModel(key); }
int CplOVRLib::IsHorizontalVesselModel(const char* key) { return pl::models::IsHorizontalVesselModel(key); }
// The category alone does not decide: "DTW TRAYED    " is a single tower, but "DTW TOWER     " is
// a multi-diameter one, while "ETW TOWER     " is single again.
int CplOVRLib::IsSingleTowerModel(const char* key) { return pl::models::IsSingleTowerModel(key); }
int CplOVRLib::IsDoubleTowerModel(const char* key) { return pl::models::IsDoubleTowerModel(key); }
int CplOVRLib::IsMultiDiameterTowerModel(const char* key) { return pl::models::IsMultiDiameterTowerModel(key); }
int CplOVRLib::IsHeatExchHeatExchModel(const char* key) { return pl::models::IsHeatExchHeatExchModel(key); }
// The spelling Rebioler is part of the name here, in pl::models and in the tests, so a rename has
// to change them together.
int CplOVRLib::IsRebiolerHeatExchModel(const char* key) { return pl::models::IsRebiolerHeatExchModel(key); }
int CplOVRLib::IsFiredHeatExchModel(const char* key) { return pl::models::IsFiredHeatExchModel(key); }
int CplOVRLib::IsCentrifPumpModel(const char* key) { return pl::models::IsCentrifPumpModel(key); }
int CplOVRLib::IsGearPumpModel(const char* key) { return pl::models::IsGearPumpModel(key); }
int CplOVRLib::IsPosDisplPumpModel(const char* key) { return pl::models::IsPosDisplPumpModel(key); }
int CplOVRLib::IsGasCompModel(const char* key) { return pl::models::IsGasCompModel(key); }
int CplOVRLib::IsAirCompModel(const char* key) { return pl::models::IsAirCompModel(key); }
// The length counts with its padding: "C" followed by blanks up to 14 characters passes, a lone
// "C" does not.
int CplOVRLib::IsQuotedItemModel(const char* key) { return pl::models::IsQuotedItemModel(key); }
// This looks past the category to the type: "DHT HORIZ DRUM" is a vessel but neither a pressure
// nor a storage vessel.
int CplOVRLib::IsPressureVesselModel(const char* key) { return pl::models::IsPressureVesselModel(key); }
int CplOVRLib::IsStorageVesselModel(const char* key) { return pl::models::IsStorageVesselModel(key); }
int CplOVRLib::IsTileChestVesselModel(const char* key) { return pl::models::IsTileChestVesselModel(key); }
int CplOVRLib::IsTEMAHeatExchModel(const char* key) { return pl::models::IsTEMAHeatExchModel(key); }
int CplOVRLib::IsSanitaryHeatExchModel(const char* key) { return pl::models::IsSanitaryHeatExchModel(key); }
int CplOVRLib::IsAirCoolerHeatExchModel(const char* key) { return pl::models::IsAirCoolerHeatExchModel(key); }
// These tests overlap on purpose: "DCP CENTRIF   " passes this one as well as IsCentrifPumpModel
// and IsPumpModel, so a caller that branches on them has to ask the narrow test first.
int CplOVRLib::IsProcessPumpModel(const char* key) { return pl::models::IsProcessPumpModel(key); }
int CplOVRLib::IsVerticalSumpPumpModel(const char* key) { return pl::models::IsVerticalSumpPumpModel(key); }
int CplOVRLib::IsSanitaryStockPumpModel(const char* key) { return pl::models::IsSanitaryStockPumpModel(key); }
int CplOVRLib::IsCentrifCompModel(const char* key) { return pl::models::IsCentrifCompModel(key); }
int CplOVRLib::IsRecipCompModel(const char* key) { return pl::models::IsRecipCompModel(key); }
int CplOVRLib::IsVesselModel(const char* key) { return pl::models::IsVesselModel(key); }
int CplOVRLib::IsTowerModel(const char* key) { return pl::models::IsTowerModel(key); }
// Reboilers count as heat exchangers, fired units do not: "DRB KETTLE    " passes and "DFU BOX
// " fails.
int CplOVRLib::IsHeatExchModel(const char* key) { return pl::models::IsHeatExchModel(key); }
int CplOVRLib::IsMiscHeatExchModel(const char* key) { return pl::models::IsMiscHeatExchModel(key); }
int CplOVRLib::IsPumpModel(const char* key) { return pl::models::IsPumpModel(key); }
int CplOVRLib::IsCompModel(const char* key) { return pl::models::IsCompModel(key); }
// This and the next member take numbers instead of a key. A link type and a link class id are both
// unsigned long, so passing one for the other compiles.
int CplOVRLib::IsValidLinkType(unsigned long type) { return pl::models::IsValidLinkType(type); }
int CplOVRLib::IsValidLinkClassId(unsigned long id) { return pl::models::IsValidLinkClassId(id); }
