// The indexing option of an area or of the project: one character read from
// a slot of a configuration object, 'R' for the text "R", 'C' for "C", and a
// blank for any other text or when the slot cannot be read.
#pragma once

class CplValueObject;

namespace pl::config {

char IndexingOption(CplValueObject& object, const char* slot);

}  // namespace pl::config
