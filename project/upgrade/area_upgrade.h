// The version upgrade of one area of a project made by an older build. The
// facade's CplOVRLib::DoAreaUpdate hands its arguments to this.
#pragma once

class CplODB;
class CplProjectObject;

namespace pl::upgrade {

// Moves the code-of-account positions of the area's material and man-hour
// index entries to their current slots; for builds before 2300 splits the
// old insulation schedule into a cold and a hot one; for builds 2014 to 2017
// commits the area's piping again; before 3000 turns the old vessel
// wind-design flag "NONE" into the wind/seismic design "SEIS". The build
// compares as an unsigned 32-bit number (an unstamped project takes only
// the index moves). The update-information file is not used. Always 1.
int DoAreaUpdate(CplProjectObject* area, unsigned long build, CplODB* update_info);

}  // namespace pl::upgrade
