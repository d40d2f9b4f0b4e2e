// The display-name map of a scenario: the text the user sees for a node
// (a block's GUID text, an area's name). One map is open at a time, opened
// with the scenario's directory and kept there in the file "DISPMAP.DAT"
// (one "name<TAB>text" line per node, escaped), which the archive packs with
// the scenario's other files. Changes are written when the map is stored or
// closed, always whole and atomically.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/export.h"

class PL_EXPORT DisplayMapper {
 public:
  // Opens the map of the directory, creating its file when missing. A map
  // open before is stored and closed first. 0 when the directory does not
  // exist or its map file cannot be read (the file is then left alone).
  static int OpenCreate(const char* directory);
  // Writes the open map to its file; 0 when none is open or the write fails.
  static int Store();
  // Stores pending changes and closes the map; 0 (and still open) when they
  // cannot be written. 1 when no map is open.
  static int Close();
  // The display text of a node into `data` (at most size - 1 bytes, cut on a
  // character boundary); for a node the map lacks (or with no map open), the
  // text the node resolver gives. 0 and an empty text when neither knows it.
  static int GetNodeData(const char* name, char* data, int size = 256);
  // The text of a node the map lacks, from whoever keeps the nodes' records
  // (the open data share of an import); nothing when it does not know it.
  using NodeResolver = std::function<std::optional<std::string>(const std::string& name)>;
  // One resolver at a time; an empty one removes it.
  static void SetNodeResolver(NodeResolver resolver);
  // Gives a node its display text; 0 when no map is open or the name is empty.
  static int SetNodeData(const char* name, const char* data);
};
