// Symbol visibility of the shared module. Everything is hidden by default;
// what callers of the module may use is marked PL_EXPORT.
#pragma once

#define PL_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
#define PL_EXTERN_C extern "C"
#else
#define PL_EXTERN_C
#endif
