/*
 * Passes the two calls on to process_case.h once the needed texts are given, reducing its status
 * to 1 or 0, so the reason for a failure does not reach the caller.
 */
#include "platform/relations/simulation_items.h"

#include "platform/relations/process_case.h"

namespace {

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace

int ovr_proc_add_connector_component(const char* proc_file, const char* component, const char* connection_file) {
  if (!Given(proc_file) || !Given(component) || !Given(connection_file)) return 0;
  return pl::relations::ConnectProcessBlock(proc_file, component, connection_file).ok() ? 1 : 0;
}

int ovr_add_stream_data(const char* proc_file, const char* prefix, const char* list_object, const char* name,
                        unsigned long class_id) {
  // A null prefix is allowed and becomes empty, which leaves the mirror object named by the stream
  // alone.
  if (!Given(proc_file) || !Given(list_object) || !Given(name)) return 0;
  return pl::relations::MirrorStreams(proc_file, prefix != nullptr ? prefix : "", list_object, {name},
                                      static_cast<long>(class_id))
                 .ok()
             ? 1
             : 0;
}
