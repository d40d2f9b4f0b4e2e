// Inside platform/fs only: turns an operating-system error into a Status
// whose message names the action and the file ("cannot rename 'x': ...").
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/status.h"

namespace pl::fs::detail {

Status OsError(std::string_view action, const std::filesystem::path& path, std::error_code error);

// The same for the calling thread's errno.
Status ErrnoError(std::string_view action, const std::filesystem::path& path);

}  // namespace pl::fs::detail
