// The internal numbers of a project's components ("__pl__INTERNAL_NUMBER"),
// which older builds could leave missing or repeated, made unique in the
// order the components are checked, and the counter they are taken from
// left above all of them.
#pragma once

#include <string>
#include <unordered_set>

class CplProject;
class CplProjectObject;

namespace pl::upgrade {

class InternalNumberCheck {
 public:
  explicit InternalNumberCheck(CplProject& project) : project_(project) {}

  // A component without a number, or with one an earlier component has,
  // gets the project's next internal number (and is committed). A repeated
  // number with a P&ID attached first shows the internal-error message and
  // loses its P&ID bulk sets (7335, 7315) and "__pl_PID_Is_Attached".
  void Check(CplProjectObject& component);

  // After the last component: the project's counter set above every
  // internal number the components checked hold, when it is not already,
  // so that the numbers it hands out later are new ones too.
  void RaiseCounterAboveNumbers();

 private:
  void Renumber(CplProjectObject& component);

  CplProject& project_;
  std::unordered_set<std::string> seen_;
};

}  // namespace pl::upgrade
