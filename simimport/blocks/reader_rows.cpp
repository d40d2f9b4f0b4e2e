/*
 * Holds the constant tables that tell WriteRows which record property goes to which slot, and
 * hands each out as a span. A reader passes its span to WriteRows together with a record of the
 * same class, and the slots are written in row order. The arrays live as long as the program, so
 * the spans stay valid after the call.
 */
#include "simimport/blocks/reader_rows.h"

namespace pl::simimport {

namespace {

using F = SlotForm;

// The slot names are data, odd spellings included: the rows test expects HORESPOWER letter for
// letter. The powers carry J/s whatever their names say, and the two factors have no unit text.
const ReaderRow<VcpCompressor> kCompressorPowerRows[] = {
    {"BRAKE HORESPOWER REQ.", &VcpCompressor::BrakePower, F::kNumber, "J/s"},
    {"INDICATED HORSEPOWER REQUIREMENT", &VcpCompressor::IndicatedPower, F::kNumber, "J/s"},
    {"ISENTROPIC TEMPERATURE", &VcpCompressor::IsentropicTemperature, F::kNumber, "K"},
    {"INLET HEAT CAPACITY RATIO (SIM)", &VcpCompressor::InletHeatCapacityRatio, F::kNumber},
    {"INLET COMPRESSIBILITY FACTOR (SIM)", &VcpCompressor::InletCompressibility, F::kNumber},
};

// The duty is not among these rows; CplSimBatchReactor::ReadData adds it afterwards from the last
// batch duty. The heat load is given in W, where the other tables write J/s.
const ReaderRow<VcpBatchReactor> kBatchReactorRows[] = {
    {"HEAT LOAD PER CYCLE", &VcpBatchReactor::HeatLoadPerCycle, F::kNumber, "W"},
    {"MAXIMUM REACTOR TEMP.", &VcpBatchReactor::MaximumTemperature, F::kNumber, "K"},
    {"MINIMUM REACTOR TEMP", &VcpBatchReactor::MinimumTemperature, F::kNumber, "K"},
    {"RESIDENCE TIME", &VcpBatchReactor::CycleResidenceTime, F::kNumber, "s"},
};

// The Duty property goes to HEAT DUTY here, but to SPECIFIED DUTY and DUTY (sim) in the next two
// tables.
const ReaderRow<VcpReactor> kStirredTankReactorRows[] = {
    {"CAPACITY (SIM)", &VcpReactor::ReactorVolume, F::kNumber, "m3"},
    {"RESIDENCE TIME (SIM)", &VcpReactor::ResidenceTime, F::kNumber, "s"},
    {"OPERATING TEMP.", &VcpReactor::ReactorTemperature, F::kNumber, "K"},
    {"HEAT DUTY", &VcpReactor::Duty, F::kNumber, "J/s"},
};

const ReaderRow<VcpReactor> kStoichiometricReactorRows[] = {
    {"OPERATING TEMP.", &VcpReactor::ReactorTemperature, F::kNumber, "K"},
    {"OPERATING PRESS.", &VcpReactor::OperatingPressure, F::kNumber, "Pa"},
    {"VAPOR FRACTION", &VcpReactor::VapourFraction, F::kNumber},
    {"SPECIFIED DUTY", &VcpReactor::Duty, F::kNumber, "J/s"},
};

// The lower-case DUTY (sim) is also the spelling in the batch reader, while the flash rows use
// DUTY (SIM).
const ReaderRow<VcpReactor> kYieldReactorRows[] = {
    {"OPERATING TEMP.", &VcpReactor::ReactorTemperature, F::kNumber, "K"},
    {"OPERATING PRESS.", &VcpReactor::OperatingPressure, F::kNumber, "Pa"},
    {"DUTY (sim)", &VcpReactor::Duty, F::kNumber, "J/s"},
};

// FlashTemperature and the flash's VapourFraction are other properties than those of the reactor
// tables, although they fill slots of the same names.
const ReaderRow<VcpFlash> kFlashRows[] = {
    {"DUTY (SIM)", &VcpFlash::Duty, F::kNumber, "J/s"},
    {"OPERATING TEMP.", &VcpFlash::FlashTemperature, F::kNumber, "K"},
    {"OPERATING PRESS.", &VcpFlash::OperatingPressure, F::kNumber, "Pa"},
    {"VAPOR FRACTION", &VcpFlash::VapourFraction, F::kNumber},
    {"1ST LIQUID/TOTAL LIQUID", &VcpFlash::FirstLiquidFraction, F::kNumber},
};

// With kNumber the stage count is written as a real, whether its property is a real or an integer.
const ReaderRow<VcpKalbret> kKalbretRows[] = {
    {"BOTTOM STAGE TEMPERATURE", &VcpKalbret::BottomStageTemperature, F::kNumber, "K"},
    {"CONDENSER DUTY", &VcpKalbret::CondenserDuty, F::kNumber, "J/s"},
    {"FEED QUALITY (SIM)", &VcpKalbret::FeedQuality, F::kNumber},
    {"FEED STAGE TEMPERATURE", &VcpKalbret::FeedStageTemperature, F::kNumber, "K"},
    {"NUMBER OF STAGES", &VcpKalbret::StageCount, F::kNumber},
    {"REBOILER DUTY", &VcpKalbret::ReboilerDuty, F::kNumber, "J/s"},
    {"REFLUX RATIO", &VcpKalbret::RefluxRatio, F::kNumber},
    {"TOP STAGE TEMPERATURE", &VcpKalbret::TopStageTemperature, F::kNumber, "K"},
};

// Six of these slots also stand in the table above. They are repeated because a row is typed by
// its record class and the two classes differ.
const ReaderRow<VcpShortCutDistillation> kNestralRows[] = {
    {"BOTTOM STAGE TEMPERATURE", &VcpShortCutDistillation::BottomStageTemperature, F::kNumber, "K"},
    {"CONDENSER DUTY", &VcpShortCutDistillation::CondenserDuty, F::kNumber, "J/s"},
    {"DISTILLATE TO FEED RATIO", &VcpShortCutDistillation::DistillateToFeedRatio, F::kNumber},
    {"MINIMUM NO. OF STAGES", &VcpShortCutDistillation::MinimumStages, F::kNumber},
    {"MINIMUM REFLUX RATIO", &VcpShortCutDistillation::MinimumRefluxRatio, F::kNumber},
    {"NUMBER OF STAGES", &VcpShortCutDistillation::StageCount, F::kNumber},
    {"REBOILER DUTY", &VcpShortCutDistillation::ReboilerDuty, F::kNumber, "J/s"},
    {"REFLUX RATIO", &VcpShortCutDistillation::RefluxRatio, F::kNumber},
    {"TOP STAGE TEMPERATURE", &VcpShortCutDistillation::TopStageTemperature, F::kNumber, "K"},
};

}  // namespace

// The span takes its length from the array, so a row added to a table needs no count changed here.
std::span<const ReaderRow<VcpCompressor>> CompressorPowerRows() { return kCompressorPowerRows; }
std::span<const ReaderRow<VcpBatchReactor>> BatchReactorRows() { return kBatchReactorRows; }
std::span<const ReaderRow<VcpReactor>> StirredTankReactorRows() { return kStirredTankReactorRows; }
std::span<const ReaderRow<VcpReactor>> StoichiometricReactorRows() { return kStoichiometricReactorRows; }
std::span<const ReaderRow<VcpReactor>> YieldReactorRows() { return kYieldReactorRows; }
std::span<const ReaderRow<VcpFlash>> FlashRows() { return kFlashRows; }
std::span<const ReaderRow<VcpKalbret>> KalbretRows() { return kKalbretRows; }
std::span<const ReaderRow<VcpShortCutDistillation>> NestralRows() { return kNestralRows; }

}  // namespace pl::simimport
