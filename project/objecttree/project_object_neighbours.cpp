// CplProjectObject: the P&ID bookkeeping around connections, and the bulk
// objects made from bulk cards.
//
// No P&ID line is mapped or released (0), and no bulk object is made from
// cards (0): there is no PFD/P&ID cross map, and bulk cards are not read.
#include "project/objecttree/project_object.h"

int CplProjectObject::DoConnectedPIDProcessing(int /*force*/) { return 0; }

int CplProjectObject::DoDisconnectedPIDProcessing(CplConnector* /*stream_side*/) { return 0; }

int CplProjectObject::NBsToObjects(CplString /*cards*/) { return 0; }
