// Lookups in the simulation case's model maps. They only search: a model name
// the maps lack has no kind or economic model and is not added.
#pragma once

#include <optional>
#include <string_view>

#include "platform/export.h"
#include "simimport/case/data_model.h"

namespace pl::simimport {

// The block kind of a simulator model name (compared with case).
PL_EXPORT std::optional<DataModelEnum> KindOf(std::string_view model);

// The economic model of a simulator model name; an empty text is a model the
// estimate does not support, nothing a model it does not know.
PL_EXPORT std::optional<std::string_view> EconModelOf(std::string_view model);

}  // namespace pl::simimport
