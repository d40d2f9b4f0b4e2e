// The project accessor's renumbering of areas and reordering of components.
#include "project/objecttree/cpl_project.h"

int CplProject::RenumberAreas() { return 1; }

int CplProject::ReorderAll() { return 1; }
