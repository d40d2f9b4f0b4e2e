#include "simimport/flowsheet/case_records.h"

#include "simimport/case/CplSimulationCase.h"

namespace pl::simimport {

std::optional<VcpTopRecord> OpenTopRecord() {
  IVdbTop* top = CplSimulationCase::GetVdbTop();
  if (top == nullptr) return std::nullopt;
  IVdbRecord* record = nullptr;
  if (FAILED(top->GetTopRecord(&record)) || record == nullptr) return std::nullopt;
  // The proxy takes a reference of its own; the one the top handed out goes back.
  std::optional<VcpTopRecord> wrapped(std::in_place, record, true);
  record->Release();
  return wrapped;
}

}  // namespace pl::simimport
