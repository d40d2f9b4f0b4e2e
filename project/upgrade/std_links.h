// Inside the project layer: the links inside a standard basis (contractors
// to their workforces, contractor sets to the power-distribution and process
// control items, unit substations to the process control centres) removed
// and built again from the numbers the items store; on a basis older than
// build 3403 the unit substations are first turned into the three-column
// form of newer builds. The facade's members of the same names hand over to
// these.
#pragma once

namespace pl::upgrade {

// Under the progress window "Creating basis link information". 0 for a
// missing file name (nothing done) or when a set, entry or item a link
// needed could not be had (the work goes on); else 1.
int CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project, const char* scenario);

// The removal alone, reporting into the caller's progress window; answers
// as CreateSTDLinksFromRaw.
int DeleteAllSTDLinks(unsigned long user_instance, const char* file, const char* project, const char* scenario);

}  // namespace pl::upgrade
