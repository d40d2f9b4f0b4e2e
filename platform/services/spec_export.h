// The export of a specification deck into the deck format of another
// product: ips_export("-w", format, "-ed", input, output, ""). The formats
// "-cst", "-pl2", "-q" and "-qjx" all take this system's card layout, so the
// deck is written out as it is; the output is replaced atomically.
#pragma once

#include "platform/export.h"

// 0 when the deck was exported; -1 for an unknown switch or format, an
// unreadable input or an output that cannot be written.
PL_EXPORT int ips_export(const char* write_switch, const char* format, const char* deck_switch, const char* input,
                         const char* output, const char* options);
