// The simulation case of a scenario's process file ("proc") as the project
// tree takes it, read from what the simulator import wrote there:
//   - flowsheet areas (class 205): the objects that "_parent_object_" names
//     (the sub-flowsheets of hierarchy blocks), then "_other_object_" (the
//     main flowsheet) when it exists;
//   - unit operations (class 405): the objects an area lists among its slots,
//     under the first area that lists them; then every other object that
//     carries the common block data ("__FLOWSHEET_GUID" with "__UNITOP_GUID"
//     or "__PARENT_UNITOP_GUID"), under the area of a listed block of the
//     same "__FLOWSHEET_GUID", else under the main flowsheet's area;
//   - streams (class 705): the objects that "stream_list" names;
//   - connections: the streams a unit operation names in its "INLET STREAM",
//     "EXIT STREAM" (lists or texts) and "ENERGY STREAM". The operation's
//     port is the slot's name and the stream's place in it ("INLET STREAM 1");
//     the stream's port says which end it is: "FEED" where it enters an
//     operation, "PRODUCT" where it leaves one, "ENERGY" for an energy
//     stream, numbered from the second such end on ("FEED 2").
// Names that name no object of the file are passed over. Every call here
// may run again: what is recorded already stays as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pl::relations {

inline constexpr long kProcessCaseClass = 115;
inline constexpr long kFlowsheetAreaClass = 205;
inline constexpr long kUnitOperationClass = 405;
inline constexpr long kProcessStreamClass = 705;

// Gives the areas, unit operations and streams their class ("__CLASS_ID__")
// in the process file `proc_file` (a path) and records the unit operations'
// ports and connections in its connection file, the path followed by "CN",
// made when missing. NotFound when the process file is missing.
Status ProcessConnectionsFile(std::string_view proc_file);

// Records the ports and connections of the one unit operation `block` in
// the connection file `connection_file` beside the process file (made when
// missing).
Status ConnectProcessBlock(std::string_view proc_file, std::string_view block, std::string_view connection_file);

// Records in the relation file (the path followed by "AZ", made when
// missing) the case object's areas and streams as its children, each area's
// unit operations as the area's children and every parent the other way
// round; and mirrors each stream in the project's stream file "ovrproj"
// beside it (as MirrorStreams does with "sim_list", "__SIMDAT_STREAM__"
// and class 3005), where the mirrors of streams the case no longer holds go.
// The case object is named like the file.
Status SetProcessRelations(std::string_view proc_file);

// Mirrors the streams in the project's stream file "ovrproj" beside the
// process file (made when missing): for each, the object `prefix` followed
// by its name, of class `class_id`, with the stream as its parent (whose
// values it shows), listed as a slot of `list_object`.
Status MirrorStreams(std::string_view proc_file, std::string_view prefix, std::string_view list_object,
                     const std::vector<std::string>& streams, long class_id);

}  // namespace pl::relations
