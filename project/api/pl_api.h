/* The module's flat interface: life cycle, projects, caches, archives and locks.
   Every function answers 1 for success and 0 for failure unless it says otherwise. */
#ifndef PL_PROJECT_API_PL_API_H_
#define PL_PROJECT_API_PL_API_H_

#include "platform/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the interface version ("1.0 beta 1") into `buffer` of `size` bytes,
   always terminated; answers 0 when it had to be cut (or `size` < 1). */
PL_EXPORT int plGetAPIVersion(char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif /* PL_PROJECT_API_PL_API_H_ */
