#include "project/session/project_renumbering.h"

namespace pl::session {

int RenumberProject(CplProject& /*project*/, Renumbering /*what*/) { return 0; }

}  // namespace pl::session
