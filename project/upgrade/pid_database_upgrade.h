// The P&ID database of a scenario ("pid.mdb") converted into the newer
// database format ("pid.accdb"): by the database engine's compaction when
// that engine's class is registered, else by the converter server
// "VorUdi32DOVIverod.CPidDB32.40" (its automation method "Mdb2Accdb").
// Neither exists on this platform unless a host registers one in the class
// table; the conversion then logs that it did not happen.
#pragma once

#include <string>

#include "platform/com/unknown.h"
#include "platform/com/variant.h"

// The database engine's compaction, as the conversion calls it: the source
// and target databases, then the locale, options and password (VT_ERROR
// DISP_E_PARAMNOTFOUND when omitted).
struct IPidDaoEngine : IDispatch {
  virtual HRESULT CompactDatabase(BSTR source, BSTR target, VARIANT locale, VARIANT options,
                                  VARIANT password) = 0;

 protected:
  ~IPidDaoEngine() = default;
};
PL_COM_INTERFACE(IPidDaoEngine, IDispatch, "00000021-0000-0010-8000-00AA006D2EA4");

namespace pl::upgrade {

inline constexpr const char* kPidEngineClass = "CD7791B9-43FD-42C5-AE42-8DD2811F0419";
inline constexpr const wchar_t* kPidConverterProgId = L"VorUdi32DOVIverod.CPidDB32.40";

// Nothing when the directory holds no "pid.mdb". After a conversion that
// reports success and leaves "pid.accdb" behind, "pid.mdb" and then
// "pid_backup.mdb" are removed; otherwise both stay. Failures are silent but
// for the log line "P&ID database not converted".
void ConvertPidDatabase(const std::string& dir);

}  // namespace pl::upgrade
