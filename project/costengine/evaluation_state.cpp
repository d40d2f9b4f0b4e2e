/*
 * Lets an evaluation go on only when the results database answers 1; 0 also brings up the wait
 * box, while any other answer refuses without a word.
 */
#include "project/costengine/evaluation_state.h"

#include "platform/ui/message_box.h"
#include "project/session/results_db_bridge.h"

namespace pl::costengine {

bool MayEvaluateNow() {
  const int state = CheckResultsDbChangeState("E");
  if (state == 0) {
    MessageBoxA(nullptr, "Reports are being generated. Please wait for completion and evaluate again",
                "Velora Dunvask", MB_OK | MB_ICONINFORMATION);
  }
  return state == 1;
}

}  // namespace pl::costengine

