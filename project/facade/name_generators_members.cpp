// The facade's name generators, whose work is done in project/objecttree/:
// each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/name_generators.h"

// The last argument is the project, after the two lists that receive the names and display names.
int CplOVRLib::GetComponentNameLists(const char* file, const char* area, CStrList& names, CStrList& display_names,
                                     CplProject* project) {
  return pl::objecttree::GetComponentNameLists(file, area, names, display_names, project);
}
// The name is read and rewritten in place, and stays unchanged when no free name is left. Here
// display comes before project.
int CplOVRLib::NamesGenerateNewCompName(const char* file, const char* area, char* name, int display,
                                        CplProject* project) {
  return pl::objecttree::NamesGenerateNewCompName(file, area, name, display, project);
}
// Here project comes before display, the reverse of NamesGenerateNewCompName, so a call cannot be
// copied from one to the other.
int CplOVRLib::NamesGenerateNewAreaName(char* name, CplProject* project, int display) {
  return pl::objecttree::NamesGenerateNewAreaName(name, project, display);
}
int CplOVRLib::NamesGenerateNewStreamName(char* name, CplProject* project) {
  return pl::objecttree::NamesGenerateNewStreamName(name, project);
}
