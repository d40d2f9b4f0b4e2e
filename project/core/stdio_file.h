// Inside the project layer: a C stream, closed when its holder goes.
#pragma once

#include <cstdio>
#include <memory>

namespace pl::core {

struct StdioFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

}  // namespace pl::core
