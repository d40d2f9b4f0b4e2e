// Inside the facade: the configuration object of a class among a project's
// scenario files (the class's configuration file, "STD" when it names none);
// the stream classes get their streams configuration.
#pragma once

#include <memory>

class CplProject;
class CplProjectConfig;

namespace pl::facade {

std::unique_ptr<CplProjectConfig> ProjectConfiguration(CplProject& project, unsigned long class_id);

}  // namespace pl::facade
