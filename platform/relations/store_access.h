// The relations store's way into the object-file store: the open file of a
// name.
#pragma once

#include <string>
#include <string_view>

#include "platform/objstore/object_file.h"
#include "platform/status.h"

namespace pl::relations {

// The open object file of that name; NotFound when it is not open. With
// `for_write`, a file that cannot be written is refused.
Result<objstore::ObjectFile*> OpenFile(std::string_view file, bool for_write);

// A name in quotes, for messages.
std::string Quoted(std::string_view name);

}  // namespace pl::relations
