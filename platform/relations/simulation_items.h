// What a simulator block reload records about the blocks and streams it puts
// back into a scenario's simulator case file ("proc"): the block as a
// connector component of the process database, and each simulated stream as
// stream data of the scenario's stream file "ovrproj" beside it (its mirror
// object and its entry in the class's list object).
#pragma once

#include "platform/export.h"

// Records the block `component` of the process file `proc_file` (a path) as
// a connector component: an item of its connection file `connection_file` (a
// bare name is taken beside `proc_file`; made when missing) with a port
// connected to each stream the block names in the process file, as
// process_case.h says; what is recorded already stays. 1/0 (no file, no
// block name).
PL_EXPORT int ovr_proc_add_connector_component(const char* proc_file, const char* component,
                                               const char* connection_file);

// In "ovrproj" beside `proc_file` (made when missing): the object `prefix`
// followed by `name`, its "__CLASS_ID__" `class_id`, listed once as a slot
// of the list object `list_object`. 1/0.
PL_EXPORT int ovr_add_stream_data(const char* proc_file, const char* prefix, const char* list_object,
                                  const char* name, unsigned long class_id);
