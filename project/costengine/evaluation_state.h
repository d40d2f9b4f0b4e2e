// Inside the cost-engine tasks: the results database's leave for an
// evaluation, asked of an attached database before anything is written.
#pragma once

namespace pl::costengine {

// Asks for change state "E": true when granted; while reports are being
// generated the user is told so in a box, and false.
bool MayEvaluateNow();

}  // namespace pl::costengine
