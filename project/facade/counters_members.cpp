// The facade's counter members, whose work is done in project/objecttree/:
// each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/counters.h"

// Hands out and resets the numbering counters of a project scenario through pl::objecttree. The
// general pair names its counter slot, while the other counter members take no slot, so which
// counter they use is settled behind the facade. No number is cached here: each request goes down
// again with the user instance, project and scenario. The increment argument decides whether a
// request also moves the counter, so passing it on unchanged matters.
int CplOVRLib::GetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario,
                                      const char* slot, int increment) {
  return pl::objecttree::GetNextSlotBasedNumber(user_instance, project, scenario, slot, increment);
}
// Needs the same project, scenario and slot as the matching GetNextSlotBasedNumber call; another
// slot text names another counter. There is no increment argument, as a reset hands out no number.
int CplOVRLib::ResetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario,
                                        const char* slot) {
  return pl::objecttree::ResetNextSlotBasedNumber(user_instance, project, scenario, slot);
}
int CplOVRLib::GetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario,
                                      int increment) {
  return pl::objecttree::GetNextComponentNumber(user_instance, project, scenario, increment);
}
int CplOVRLib::GetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario,
                                        int increment) {
  return pl::objecttree::GetNextReportGroupNumber(user_instance, project, scenario, increment);
}
int CplOVRLib::GetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario,
                                         int increment) {
  return pl::objecttree::GetNextAreaInternalNumber(user_instance, project, scenario, increment);
}
// Separate from GetNextComponentNumber and GetNextComponentOrderNumber, which have the same
// parameters. This is the one named counter here without a reset member of its own.
int CplOVRLib::GetNextComponentInternalNumber(unsigned long user_instance, const char* project, const char* scenario,
                                              int increment) {
  return pl::objecttree::GetNextComponentInternalNumber(user_instance, project, scenario, increment);
}
int CplOVRLib::GetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario,
                                           int increment) {
  return pl::objecttree::GetNextComponentOrderNumber(user_instance, project, scenario, increment);
}
// Project and scenario are both plain text pointers, so exchanging them would compile and ask for
// a different scenario.
int CplOVRLib::GetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario,
                                      int increment) {
  return pl::objecttree::GetNextAreaOrderNumber(user_instance, project, scenario, increment);
}
// The returned int is the outcome of the reset, not the next number; a caller that wants the
// number asks GetNextComponentNumber afterwards.
int CplOVRLib::ResetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return pl::objecttree::ResetNextComponentNumber(user_instance, project, scenario);
}
int CplOVRLib::ResetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return pl::objecttree::ResetNextReportGroupNumber(user_instance, project, scenario);
}
int CplOVRLib::ResetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return pl::objecttree::ResetNextAreaInternalNumber(user_instance, project, scenario);
}
int CplOVRLib::ResetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return pl::objecttree::ResetNextComponentOrderNumber(user_instance, project, scenario);
}
int CplOVRLib::ResetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario) {
  return pl::objecttree::ResetNextAreaOrderNumber(user_instance, project, scenario);
}
// Unlike the counters above, this takes no project or scenario and delivers its number through the
// reference. The returned int is the status, so it must not be used as the count.
int CplOVRLib::GetUCLMaxEntries(int& count) { return pl::objecttree::GetUCLMaxEntries(count); }
