// Bringing a user cost library up to the program's build: kept beside the
// libraries, so that a library accessor and the upgrade do not call each
// other in a circle; the facade's CplOVRLib::UpdateLibraryToCurVer hands
// over to it.
#pragma once

class CplLibrary;

namespace pl::libraries {

// Answers 0 and leaves the library as it is.
int UpdateLibraryToCurVer(CplLibrary* library);

}  // namespace pl::libraries
