// CplProject: the stream information written beside an exported card file.
#include "project/objecttree/cpl_project.h"

int CplProject::CreateStreamsInfo() { return 0; }
