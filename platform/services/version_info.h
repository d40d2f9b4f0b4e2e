// The program's version record. The build number is ours: 4299, the last
// build below 4300, because a project, standard basis, design criteria or
// schedule stamped 4300 or above is reported as written by a newer version,
// and every file this program upgrades is stamped with its build.
#pragma once

#include "platform/export.h"

inline constexpr int kProgramBuildNumber = 4299;

struct OVR_VERSION_INFO {
  char szVersion[128];     // "Velora Pelorin 2024 Version 40.0": the third word ends with the cost-basis year
  char szBuildNumber[32];  // "4299"
};

// Fills the record; 1, or 0 for a null record.
PL_EXPORT int ovr_dlgs_GetVersionInfo(OVR_VERSION_INFO* info);
