/*
 * Forwards both exported calls to the one process-wide profiler object.
 */
#include "runtime/profiler/VcpBuiltin.h"

#include "runtime/profiler/VcpBuiltinProfiler.h"

void VcpStartBuiltin(char* first, char* second) { pl::runtime::TheBuiltinProfiler().Start(first, second); }

void VcpEndBuiltin() { pl::runtime::TheBuiltinProfiler().End(); }
