// Bringing the contractors and contract scopes of a standard basis to the
// current layout; the facade's DoCDCSUpdate hands over to this.
//
// Slots move to their current names (contractor workforce numbers, the
// contractor-set and contractor numbers of the scopes before build 1420, the
// code-of-account ranges of scope exceptions from build 1650 on); a basis
// without contractors gets the prime contractor "1"; one without
// engineering scopes and without contractor set 1 gets the main scopes; the
// indirects object's "In..." fields become contractor 1's "Cs..." fields.
//
// The indirects object is deleted only once every one of its "In..." fields
// reached contractor 1 (its other fields go with it); when contractor 1
// cannot be had, or a field does not move, it stays and the answer is 0.
#pragma once

namespace pl::upgrade {

// `build` is the basis's build, compared as an unsigned 32-bit number (an
// unstamped basis counts as newer than every threshold). 1, or 0 when the
// indirects could not be folded into contractor 1.
int DoCDCSUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                 const char* scenario);

}  // namespace pl::upgrade
