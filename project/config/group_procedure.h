// Inside the configuration layer: the walk that the handlers of the
// project-level card groups share. A group object of the open standard-basis
// file ("W Cards [2]") holds one slot per card record, its fields as the
// slot's values; the walk takes the slots in listing order, finds each one's
// row in the handler's table (the first row whose text the slot name
// contains), writes the fields into a new entry "Item <n>" of the row's item
// set (numbered after the entries the set holds) or into the row's single
// configuration object, and deletes the group object at the end.
//
// The standard-basis file is closed while configuration objects are written
// into it and opened again after every record; a file that cannot be opened
// again ends the call with 0, the group object left in place, since nothing
// after it (the set commits, the delete) can reach the file.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplODB;
class CplProjectConfigItem;

namespace pl::config::groups {

// A value given to each new entry of a row when the deck is read with specs
// type 4 (after the card values, before the entry's commit).
struct FixedValue {
  const char* slot;
  const char* text;  // the text form when set, else `number` in the number form
  double number = 0;
  // Only when an operator centre was written earlier in the same call.
  bool after_operator_centre = false;
};

enum class Target {
  kSetEntry,  // a new entry of the row's item set
  kObject,    // the row's configuration object, made when missing
  kSkip,      // read and dropped
};

// How a row's item set is opened at its first use in a call.
enum class SetOpening {
  kExistingElseNew,       // opened when it exists (counting its entries), else made empty
  kExistingElseNewEmpty,  // the same; a set made anew is emptied of entries
  kMadeWhenMissing,       // opened or made at once, counting its entries
};

struct GroupRow {
  const char* group;
  const char* contains;  // null: every slot
  unsigned long class_id;
  Target target = Target::kSetEntry;
  SetOpening opening = SetOpening::kExistingElseNew;
  int listing_option = 0;
  std::span<const FixedValue> scan_values = {};
};

// What the end of a call commits of the sets it opened, in table order.
enum class SetCommits {
  kUntilFirstSuccess,  // with a non-zero commit argument, until one commit succeeds
  kEveryOpenedSet,     // each one, whatever the others gave
};

// The file and names every configuration object of a call is built with.
struct Basis {
  CplODB* file = nullptr;
  const char* directory = nullptr;
  const char* project = nullptr;
  const char* scenario = nullptr;
  // The object-file name given to configuration objects: the file's name,
  // made absolute against the current directory when it is bare, so that the
  // objects land in the file the groups are in whatever the basis path.
  std::string TargetFile() const;
  unsigned long UserInstance() const;
};

// A record of a group object with its fields as two parallel lists.
struct GroupRecord {
  std::string slot;
  CStrList names;
  CStrList values;
};
using GroupRecords = std::vector<std::unique_ptr<GroupRecord>>;

struct GroupRun {
  GroupRun(const char* group_name, const Basis& group_basis, PL_SPECS_TYPE specs_type, std::span<const GroupRow> table,
           SetCommits set_commits, int commit_argument = 0)
      : group(group_name),
        basis(group_basis),
        type(specs_type),
        rows(table),
        commits(set_commits),
        commit(commit_argument) {}

  const char* group;
  Basis basis;
  PL_SPECS_TYPE type;
  std::span<const GroupRow> rows;
  SetCommits commits;
  int commit;
  // Reorders the records before the walk (null: listing order).
  std::function<void(GroupRecords&)> order;
  // Called after a configuration object of the table has been committed.
  std::function<void()> after_object;
};

// The walk: 1 after deleting the group object; 0 for an empty name, a null
// or invalid file, a group object whose slots cannot be listed, or a file
// that cannot be opened again. The records are read before the walk, each
// once; those with a blank name or that cannot be opened are not walked.
int RunGroup(const GroupRun& run);

// The fields of one record of a group object: its values as two parallel
// lists; false when the record cannot be opened.
bool LoadRecord(const Basis& basis, const char* group, const char* slot, CStrList& names, CStrList& values);

// True for a null, empty or blank text.
bool IsBlank(const char* text);

// The family commit after all groups: the listed sets that exist (or are
// made, for those listed with `validate` 1) are committed in order until one
// commit succeeds, since one successful commit writes the cards of
// the whole family. 1 whatever the commits gave; 0 for a null or invalid
// file or one that cannot be opened again.
struct FamilySet {
  unsigned long class_id;
  int validate = 0;
};
int CommitFamily(const Basis& basis, std::span<const FamilySet> family);

}  // namespace pl::config::groups
