// CplProjectObject: the bulk objects made from bulk cards.
//
// No bulk object is made from cards (0): bulk cards are not read.
#include "project/objecttree/project_object.h"

int CplProjectObject::NBsToObjects(CplString /*cards*/) { return 0; }
