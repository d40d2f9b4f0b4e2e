// ScopedShareTop: makes a data-share top the simulation case's open share for
// a test, as an opening would (one reference held), and puts the one held
// before back when it goes. A case constructed meanwhile closes the share and
// takes it over; the scope then leaves the case's own share alone.
#pragma once

#include "platform/vdb/VdbComInterfaces.h"
#include "simimport/case/CplSimulationCase.h"

namespace pl::simimport::testing {

class ScopedShareTop {
 public:
  explicit ScopedShareTop(IVdbTop* top) : top_(top), previous_(CplSimulationCase::m_VdbTop) {
    if (top_ != nullptr) top_->AddRef();
    CplSimulationCase::m_VdbTop = top_;
  }
  ~ScopedShareTop() {
    if (CplSimulationCase::m_VdbTop != top_) return;
    if (top_ != nullptr) top_->Release();
    CplSimulationCase::m_VdbTop = previous_;
  }
  ScopedShareTop(const ScopedShareTop&) = delete;
  ScopedShareTop& operator=(const ScopedShareTop&) = delete;

 private:
  IVdbTop* top_;
  IVdbTop* previous_;
};

}  // namespace pl::simimport::testing
