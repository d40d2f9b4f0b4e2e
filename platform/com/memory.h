// The task allocator: memory that one side allocates and the other frees.
#pragma once

#include <cstddef>

#include "platform/export.h"

PL_EXTERN_C PL_EXPORT void* CoTaskMemAlloc(std::size_t size);
PL_EXTERN_C PL_EXPORT void* CoTaskMemRealloc(void* block, std::size_t size);
PL_EXTERN_C PL_EXPORT void CoTaskMemFree(void* block);
