// Bringing a user cost library up to the program's build: kept beside the
// libraries, so that a library accessor and the upgrade do not call each
// other in a circle; the facade's CplOVRLib::UpdateLibraryToCurVer and
// CplOVRLib::DoLibUpdate hand over to these.
//
// A library stamped below the program's build ("__Lib Build Number__",
// missing reads as 0) gets, for every entry, the rename rules of
// "UpdateInfo" under "UCL Library" (unit cost, class 9000) or "EML Library"
// (any other class) of every update object numbered at or above its stamp,
// and is then stamped with the program's build. The library constructors
// call UpdateLibraryToCurVer; a process-wide guard makes the calls from the
// per-entry libraries it opens itself answer 0 at once. The guard is
// cleared on every way out, so a failed update never blocks later ones.
// Host thread only.
#pragma once

#include "platform/export.h"

class CplLibrary;
class CplODB;

namespace pl::libraries {

// For as long as the object lives, a library opened is read as it stands:
// none is brought up to date, so that a reading of a library (a listing)
// writes nothing to it. Host thread only.
class PL_EXPORT LibraryReadingOnly {
 public:
  LibraryReadingOnly();
  ~LibraryReadingOnly();
  LibraryReadingOnly(const LibraryReadingOnly&) = delete;
  LibraryReadingOnly& operator=(const LibraryReadingOnly&) = delete;

 private:
  bool previous_;
};

// 1/0 of writing the new stamp when the library was updated; 0 for a null
// or invalid library, while another update runs or libraries are read
// only (LibraryReadingOnly), when the library is at
// the program's build or above (nothing read or written), or when
// "UpdateInfo" cannot be opened (the library is then not stamped).
int UpdateLibraryToCurVer(CplLibrary* library);

// Applies the rules of update objects numbered at or above `build`
// (unsigned) to the current entry of `entry` (its loaded pairs), committing
// it after each update object once anything was moved; 1, or 0 for a null
// or invalid update-information file. A closed file is opened for the call.
int DoLibUpdate(CplLibrary* entry, unsigned long build, CplODB* update_info);

}  // namespace pl::libraries
