// The rows of relation objects as last read or written by the relations
// store, so that adding, finding or removing one relative of a long list
// neither reads nor searches the list on disk again.
//
// The rows of an object are kept with the version of the object they stand
// for (ObjectFile::VersionOf): a write elsewhere, a rollback or another
// connection's commit gives the object a new version, and its rows are then
// read again. The store's own writes update the kept rows in place and take
// the version they left. The rows of a few objects are kept; the one used
// least recently goes first, so that the long lists a session works on stay
// while the many short ones pass through.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/objstore/object_file.h"
#include "platform/relations/relation_rows.h"
#include "platform/status.h"

namespace pl::relations {

// The lines of a stored row.
std::vector<std::string> RowLines(const objstore::SlotValue& value);

// Ok when every slot of the relation object `relation_object` is named as
// the store names rows: a number in decimal, digits alone and no leading
// zero. Another name ("02", "+2", " 2", "") would stand for a row number
// that one of its neighbours may hold too: the list is refused as damaged,
// naming the row.
Status CheckRowNames(const objstore::ObjectFile& file, std::string_view relation_object,
                     const std::vector<std::string>& rows);

class KnownRows {
 public:
  // The row slot holding exactly that relative, if any.
  std::optional<std::string> Find(const Relative& relative) const;
  // Row slots are numbered up to this; a higher number (a damaged or written
  // file) counts as this one.
  static constexpr unsigned long long kLastRow = 9223372036854775807ULL;
  // The highest number among the row slots, 0 for none. When it is kLastRow,
  // the list cannot number another row.
  unsigned long long Highest() const { return numbers_.empty() ? 0 : *numbers_.rbegin(); }
  bool Empty() const { return lines_.empty(); }

  void Add(std::string row, std::vector<std::string> lines);
  void Remove(const std::string& row);

 private:
  std::multiset<unsigned long long> numbers_;                        // of the row slots named by a number, each once
  std::unordered_map<std::string, std::vector<std::string>> lines_;  // each row's lines, by its slot
  std::unordered_multimap<std::string, std::string> slots_by_name_;  // the row slots, by the relative's name
};

// The rows kept for the open files of this process.
class RowsCache {
 public:
  static constexpr std::size_t kObjects = 16;

  // The rows of an existing relation object: those kept while its version
  // stands, else read afresh (and kept). The answer stands until the next
  // call here.
  static Result<KnownRows*> Of(objstore::ObjectFile& file, std::string_view relation_object);
  // After the store's write to rows it had from Of, updated in place: they
  // stand for the object's version now. A failure to read the version
  // forgets them.
  static Status Written(objstore::ObjectFile& file, std::string_view relation_object);
  // Forgets the rows of the object, as after a write that failed half-way
  // or the removal of the object.
  static void Forget(const objstore::ObjectFile& file, std::string_view relation_object);
};

}  // namespace pl::relations
