// The component layer in one include.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/memory.h"
#include "platform/com/safearray.h"
#include "platform/com/text.h"
#include "platform/com/types.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
