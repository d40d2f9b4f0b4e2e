// CplAppFiles: the installation's directories and files, by the directory
// keys of the settings store ("TemplatesDir", "ProjectsDir"). Each answers
// 1, or 0 (and an empty text) when the directory is not configured or the
// result does not fit. The unsized forms write at most 512 bytes.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplAppFiles {
 public:
  static constexpr int kPathSize = 512;

  // The templates directory, which holds the object file "EMPTY".
  static int GetTemplatesDir(char* dir, int size = kPathSize);
  // The projects' base directory.
  static int GetProjectBaseDir(char* dir, int size = kPathSize);
  // The standard reference object file (templates directory, "STDREF").
  static int GetStdRefFile(char* file, int size = kPathSize);
  // The name of a scenario's project card file ("STD.STD").
  static int GetStdTextFile(char* file, int size = kPathSize);
  // The installation's property file (templates directory, "pxprop.dat").
  static int GetPxpropFile(char* file, int size = kPathSize);
  // The report workbooks' reference file ("PLSREF.DAT") and address file
  // ("OBPLSADR.DAT") of the report reference directory ("PLSRefDir"); 1
  // only when the file exists.
  static int GetPLSRefFile(char* file, int size = kPathSize);
  static int GetObplsAddressFile(char* file, int size = kPathSize);
  // The operating-cost reference file ("OPERREF.DAT") of the same
  // directory; 1 only when the file exists.
  static int GetOperateRefFile(char* file, int size = kPathSize);
  // The drawing-port cross map: the object file "PFDPIDMAP" of the system
  // directory ("SystemCacheDir").
  static int GetPFDPIDCrossMapFile(char* file, int size = kPathSize);
  // The program directory of the cost engine and the scheduler ("WorkingDir").
  static int GetOVRDir(char* dir, int size = kPathSize);
  // The numeric product setting "ApplicationNumber" of the running product
  // into `number`: 1, or 0 with `number` left as the caller set it when the
  // setting is absent. The product name is the caller's; the setting is read
  // for the running product.
  static int GetAppNumber(const char* product, int* number);
};
