// The export of a specification deck into the deck format of another
// product: ips_export("-w", format, "-ed", input, output, ""). The input is a
// card file as the deck writers leave it, in the scrambled text format
// (scrtext.h). The formats "-cst", "-pl2", "-q" and "-qjx" all take this
// system's card layout, so the output is the deck's plain cards, one a line:
// the cards the engines read once their caller has scrambled them again. The
// output is replaced atomically.
#pragma once

#include "platform/export.h"

// 0 when the deck was exported; -1 for an unknown switch or format, an input
// that cannot be read or decoded (a plain text included) or an output that
// cannot be written.
PL_EXPORT int ips_export(const char* write_switch, const char* format, const char* deck_switch, const char* input,
                         const char* output, const char* options);
