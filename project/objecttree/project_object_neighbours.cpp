// CplProjectObject: the P&ID bookkeeping around connections, and the bulk
// objects made from bulk cards.
//
// NOTE: minimal until the PFD/P&ID cross map and the card processing of
// installation bulks are built: no P&ID line is mapped or released (0), and
// no bulk object is made from cards (0).
#include "project/objecttree/project_object.h"

int CplProjectObject::DoConnectedPIDProcessing(int /*force*/) { return 0; }

int CplProjectObject::DoDisconnectedPIDProcessing(CplConnector* /*stream_side*/) { return 0; }

int CplProjectObject::NBsToObjects(CplString /*cards*/) { return 0; }
