// CplStream: a stream of a scenario, a line kept in "ovrproj": 3005 from the
// simulator, 3105 an added utility, 3205 pre-mapped, 3305 added by the user.
// Streams of 3005 and 3205 shadow a stream of the scenario's simulator case:
// they are never created here, their internal names carry a prefix
// ("__SIMDAT_STREAM__", "__PREMAP_STREAM__"), and a value they do not hold
// is read from their parent in the simulator case (class 705 or 905, named
// by the slot "Type") or, without one, from the simulator files.
//
// Short-lived, built on an open project. CopyStreamInfo copies a stream of
// another project into this one through base units and commits it; it
// leaves the target's units loaded exactly when they were loaded before.
#pragma once

#include "platform/base/slot.h"
#include "platform/export.h"
#include "project/objecttree/line_base.h"

class CplProject;
class CplSimCaseObject;

class PL_EXPORT CplStream : public CplLineBase {
 public:
  CplStream() = default;
  // The stream of that display (or internal) name and class in the project.
  CplStream(const char* name, unsigned long class_id, CplProject& project, int validate);
  ~CplStream() override = default;

  // The stream's own value, else its parent's, else the simulator files';
  // `inherited` (may be null) becomes 1 when the value came from elsewhere.
  int GetValueWithInheritance(const char* slot, CplSlot& value, int* inherited) override;
  // At most 256 characters of the text.
  int GetValueWithInheritance(const char* slot, char* text, int* inherited) override;
  // `units` may be null.
  int GetValueWithInheritance(const char* slot, double& number, char* units, int* inherited) override;

  // 1 when this stream's own class is 3005 or 3205; the argument is not used.
  int IsNonCreateClass(unsigned long class_id) override;
  // The display name (512 bytes); 0 for a null buffer.
  int GetLineName(char* name) override;

  // Copies `source` (a stream of `source_project`) into this stream of
  // `target_project`: its own slots but its identity, type and drawing
  // lines, and the standard properties with inheritance, read in base units
  // and written in the target's units; commits. 0 (nothing changed) for an
  // invalid source or when its slots cannot be read.
  int CopyStreamInfo(CplStream* source, CplProject* source_project, CplProject* target_project);

  // The class (705 or 905) and, into `name` (512 bytes, may be null), the
  // name of the parent in the simulator case; 0 for an invalid stream or a
  // class without parent.
  virtual int getParentInfo(unsigned long& parent_class, char* name);
  // The parent as a new object of the simulator case (the caller's); null
  // when there is none.
  virtual CplSimCaseObject* getParentStream();

 protected:
  using CplLineBase::initValues;
  // Re-initialises the object as the stream of that name and class.
  void initValues(const char* name, unsigned long class_id, CplProject& project);
  int getLineFileName(char* file) override;
  int getLineListObject(char* object) override;
  int GetPrefix(char* prefix) override;

 private:
  // File name and internal name of a stream of `class_id`.
  void NameStream(const char* name, unsigned long class_id);
  // Reads without parent stream: from the simulator files.
  int ReadFromSimulatorFiles(const char* slot, CplSlot& value);
};

// The slot of the simulator counterpart of stream `object` of the stream
// file `file` (with its path), read straight from "proc" or "ovrproc" in the
// current directory. 1 when `value` then holds a value.
int GetSimStreamSlotValue(const char* file, const char* object, const char* slot, CplSlot& value);
