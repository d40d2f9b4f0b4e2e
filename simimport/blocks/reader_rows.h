// The reader tables of the pump, compressor, reactor, flow and shortcut
// column readers: the runs of slots they copy one for one from the record.
#pragma once

#include <span>

#include "platform/export.h"
#include "records/process/VcpBatchReactor.h"
#include "records/process/VcpCompressor.h"
#include "records/process/VcpFlash.h"
#include "records/process/VcpKalbret.h"
#include "records/process/VcpReactor.h"
#include "records/process/VcpShortCutDistillation.h"
#include "simimport/blocks/reader_table.h"

namespace pl::simimport {

// The compressor's powers, isentropic temperature and inlet factors, written
// after its efficiencies.
PL_EXPORT std::span<const ReaderRow<VcpCompressor>> CompressorPowerRows();

std::span<const ReaderRow<VcpBatchReactor>> BatchReactorRows();
std::span<const ReaderRow<VcpReactor>> StirredTankReactorRows();
// The stoichiometric reactor's rows after its reaction-extent table.
std::span<const ReaderRow<VcpReactor>> StoichiometricReactorRows();
// The yield reactor's rows before its heat stream.
std::span<const ReaderRow<VcpReactor>> YieldReactorRows();

// The flash's rows before its heat curve. (This and the compressor's rows are
// exported for the import benchmark's records-only pass.)
PL_EXPORT std::span<const ReaderRow<VcpFlash>> FlashRows();

std::span<const ReaderRow<VcpKalbret>> KalbretRows();
std::span<const ReaderRow<VcpShortCutDistillation>> NestralRows();

}  // namespace pl::simimport
