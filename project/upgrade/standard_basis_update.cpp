/*
 * Stamps a standard basis with the program's build, opening the file for the write and closing it
 * afterwards only when it was not open before; the project and scenario play no part.
 */
#include "project/upgrade/standard_basis_update.h"

#include "platform/base/odb.h"
#include "project/core/build_stamps.h"

namespace pl::upgrade {

int UpdateSTDToCurVer(unsigned long user_instance, const char* file, const char* /*project*/,
                      const char* /*scenario*/) {
  if (file == nullptr || *file == '\0') return 0;
  CplODB basis(user_instance, file);
  if (basis.IsValid() == 0) return 0;
  const bool was_open = basis.IsOpen() != 0;
  if (basis.Open() == 0) return 0;
  const int written = pl::core::WriteBuildStamp(file, pl::core::kStandardBasisFileInformation).ok() ? 1 : 0;
  if (!was_open) basis.Close(1);
  return written;
}

}  // namespace pl::upgrade
