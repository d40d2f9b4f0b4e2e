// CplProjectObject: the P&ID bookkeeping around connections.
//
// NOTE: minimal until the PFD/P&ID cross map is built: no P&ID line is mapped
// or released (0).
#include "project/objecttree/project_object.h"

int CplProjectObject::DoConnectedPIDProcessing(int /*force*/) { return 0; }

int CplProjectObject::DoDisconnectedPIDProcessing(CplConnector* /*stream_side*/) { return 0; }
