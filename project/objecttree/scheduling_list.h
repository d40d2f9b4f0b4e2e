// The equipment list that the scheduler reads: the reference numbers of the
// components flagged for scheduling ("CpScheduleDetails" 1) whose object
// names begin with "D", "E", "C" or "Y", one "%d\n" line each, area by area
// in the project's order. CreateEquipmentListForScheduling (pl_api.h) makes
// the file.
#pragma once

#include <cstdio>

#include "platform/export.h"

class CplObject;
class CplProject;

// The components of every area (class 155) of an open project; nothing for
// a null project or stream.
PL_EXPORT void WriteAllAreaEquipment(CplProject* project, std::FILE* output);
// The components of one area; nothing for an object that is not a valid area
// of class 155 (pipeline areas included), or a null stream.
PL_EXPORT void WriteOneAreaEquipment(CplProject* project, CplObject* area, std::FILE* output);
