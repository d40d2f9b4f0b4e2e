// CplSimulationDB: the scenario's process file "proc" opened for one import.
// While it is open it owns every object the import makes (blocks and streams,
// by the GUID text of their record), collects the unit texts written, the
// utilities read and the blocks the estimate does not support, and numbers
// boundary connectors. Before it is closed, SetGenericData writes those lists
// into the file's list objects and tells the user which blocks are not
// supported; ReleaseObjects then deletes the objects.
//
// The objects are owned by this database alone, in the order they were made
// (Adopt); the two maps only index them: it is not copyable.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplSimulationOp;
class CplSimStream;

class PL_EXPORT CplSimulationDB : public CplODB {
 public:
  using BlockMap = std::map<std::string, CplSimulationOp*>;
  using StreamMap = std::map<std::string, CplSimStream*>;

  // The object file `file` (made when missing with `flag` 1).
  CplSimulationDB(unsigned long user_instance, const char* file, int flag);
  ~CplSimulationDB() override;
  CplSimulationDB(const CplSimulationDB&) = delete;
  CplSimulationDB& operator=(const CplSimulationDB&) = delete;

  // Makes the standard objects: "_parent_object_", "_substitute_parent_object_",
  // "_utility_slots_" (with its 18 empty slots), "_other_object_",
  // "stream_list", "_units_object_", "_utility_list_"; empties the list of
  // unsupported blocks.
  void Init();
  // Writes the names of the streams, of the main flowsheet's blocks that have
  // a model, the unit texts and the utilities into their list objects, and
  // shows the notice of unsupported blocks when there is any.
  void SetGenericData();
  // Deletes every import object and both maps, and empties the list of
  // unsupported blocks.
  void ReleaseObjects();
  // Keeps `object` until ReleaseObjects, whether or not a map indexes it;
  // answers it.
  template <typename T>
  T* Adopt(std::unique_ptr<T> object) {
    T* held = object.get();
    m_Objects.push_back(std::move(object));
    return held;
  }
  // 1, 2, 3 ... on successive calls.
  int GetConnector() { return ++m_nConnector; }
  void SetCurrentHandle(int handle) { m_nHandle = handle; }

  // The import objects by the GUID text of their record (a boundary
  // connector by its object name); an entry held stays when another object
  // comes under the same text. The entries are adopted objects. Null once
  // ReleaseObjects has run.
  std::unique_ptr<BlockMap> m_pBlockMap;
  std::unique_ptr<StreamMap> m_pStreamMap;
  CStrList m_UnitsList;
  CStrList m_UtilityList;
  CStrList m_UnsupportedList;
  int m_nHandle = 0;
  int m_nConnector = 0;

 private:
  std::vector<std::unique_ptr<CplSimulationOp>> m_Objects;
};
