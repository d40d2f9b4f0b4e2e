// CplStream: a stream of the project (process 3005, utility 3105, pre-mapped
// 3205, user-added 3305), a line kept in "ovrproj" with one list object per
// stream class.
//
// NOTE: a minimal form until streams are built: it opens (or makes) the
// stream and names its files, list object and prefix; its line name is its
// object name.
#pragma once

#include "platform/export.h"
#include "project/objecttree/line_base.h"

class PL_EXPORT CplStream : public CplLineBase {
 public:
  CplStream(const char* name, unsigned long class_id, CplProject& project, int validate);

  // The stream's object name into `name` (512 bytes); 0 without a name.
  int GetLineName(char* name) override;

 protected:
  int getLineFileName(char* file) override;
  int getLineListObject(char* object) override;
  int GetPrefix(char* prefix) override;
};
