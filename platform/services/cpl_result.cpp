#include "platform/services/cpl_result.h"

CplResult::~CplResult() = default;
