// The installation-bulk parts of a volumetric-model file: built from "N"
// cards and copied to and from a component.
#include "project/flatfiles/cpl_flat_file.h"

int CplFlatFile::NBsToObjects(CplString /*cards*/) { return 0; }

int CplFlatFile::CreateBulkObjFromNB(CplString /*cards*/, int /*type*/, int /*unused*/) { return 0; }

int CplFlatFile::HasBulkSpecs(unsigned long /*class_id*/) { return 0; }

int CplFlatFile::ClearNBCostFields() { return 0; }

int CplFlatFile::CopyBulksFromComp(CplProjectObject* /*component*/, CplProject* /*project*/) { return 0; }

int CplFlatFile::CopyBulksToComp(CplProjectObject* /*component*/, CplProject* /*project*/) { return 0; }
