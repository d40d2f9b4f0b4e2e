// CplProjectObject: the P&ID bookkeeping around connections.
//
// No P&ID line is mapped or released (0): there is no PFD/P&ID cross map.
#include "project/objecttree/project_object.h"

int CplProjectObject::DoConnectedPIDProcessing(int /*force*/) { return 0; }

int CplProjectObject::DoDisconnectedPIDProcessing(CplConnector* /*stream_side*/) { return 0; }
