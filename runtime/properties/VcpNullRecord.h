// VcpNullRecord: stands for "no record" on the right of an assignment to a
// reference member. It holds nothing.
#pragma once

#include "platform/export.h"

class PL_EXPORT VcpNullRecord {};
