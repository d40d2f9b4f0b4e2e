#include "project/session/project_renumbering.h"

namespace pl::session {

int RenumberProjectStandIn(CplProject& /*project*/, Renumbering /*what*/) { return 0; }

}  // namespace pl::session
