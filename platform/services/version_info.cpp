/*
 * Fills the caller's version record from a fixed product text and the build number, cutting each
 * to its array's size.
 */
#include "platform/services/version_info.h"

#include <string>

#include "platform/settings/c_buffer.h"

int ovr_dlgs_GetVersionInfo(OVR_VERSION_INFO* info) {
  if (info == nullptr) return 0;
  pl::settings::CopyToBuffer("Velora Pelorin 2024 Version 40.0", info->szVersion, sizeof info->szVersion);
  pl::settings::CopyToBuffer(std::to_string(kProgramBuildNumber), info->szBuildNumber, sizeof info->szBuildNumber);
  return 1;
}
