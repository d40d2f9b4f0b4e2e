// CplProjectObject: the P&ID bookkeeping around connections and the removal
// of a component's data-share record.
//
// NOTE: minimal until the PFD/P&ID cross map and the data-share records of
// components are built: no P&ID line is mapped or released (0), and with no
// data share reachable there is no record to remove (0).
#include "project/objecttree/project_object.h"

int CplProjectObject::DoConnectedPIDProcessing(int /*force*/) { return 0; }

int CplProjectObject::DoDisconnectedPIDProcessing(CplConnector* /*stream_side*/) { return 0; }

int CplProjectObject::DeleteRecord() { return 0; }
