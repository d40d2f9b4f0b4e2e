// CplProjectStreamsConfig: the named stream entries of one kind in a
// project: raw materials (1805, file "RAW"), products (1905, "PROD") or
// utilities (2005, "UTILITY"). Each entry is an object of its own, named
// "1" to "1000" (the lowest number free), holding its name in "Description"
// and its values; the object "Parent Object" lists the entry objects as its
// (empty) slots. Committing hands the file to the engine's raw-material,
// product or utility processing.
//
// Class 2006 is the view of the utilities that came from a process
// simulator: the same file "UTILITY" and "Parent Object", its entries those
// whose "Simulator Source" is "Flowmar" or "Trelix". Reading lists only
// those, saving replaces only those and keeps the others.
//
// The editors' SaveData checks every new entry (its name, the count of at
// most 1000, no name twice) before deleting any stored entry, so a save
// that cannot be made whole loses nothing. Single-threaded.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/config/config_object.h"

class PL_EXPORT CplProjectStreamsConfig : public CplProjectConfig {
 public:
  static constexpr const char* kParentObject = "Parent Object";
  static constexpr unsigned long kMaxEntries = 1000;

  // The configuration of the class in the project's scenario.
  CplProjectStreamsConfig(CplProject& project, unsigned long class_id, int validate);
  // The configuration of the class in `file` (with its path), outside any
  // project; `basis_path` is kept as the basis path.
  CplProjectStreamsConfig(unsigned long user_instance, const char* file, unsigned long class_id, int validate,
                          const char* basis_path);
  ~CplProjectStreamsConfig() override;

  // Appends the entry names in the order of the parent object; with an
  // attribute, only entries that have it and (with a value) whose attribute
  // is not that value, without regard to case. 0 when the parent object
  // cannot be read.
  int GetEntries(CStrList& names, const char* attribute = nullptr, const char* value = nullptr);
  int IsEntry(const char* name);
  // Adds an entry object under the lowest free number; 0 for an empty or
  // existing name or when all 1000 numbers are taken.
  int AddEntry(const char* name);
  // Deletes the entry object of that name (any case); 0 when there is none.
  int DeleteEntry(const char* name);
  // A new configuration over the entry's object (the caller's), or null.
  CplProjectConfig* InstantiateEntry(const char* name);
  // The entry object of the first entry named `name` (any case) into
  // `object` (512 bytes).
  int getEntryObject(const char* name, char* object);

  // In a project the engine's processing of the class; outside one the file
  // is saved (1).
  int Commit() override;
  // Replaces the stored entries (of 2006 only the simulator's) by the
  // columns of the editors' lists, named by `entry_names` or by their
  // "Description"; new entries take the project's simulator as their
  // "Simulator Source". Commits once. 1 when `count` is not 0.
  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
               CStrList* entry_names) override;
  // The entries (of 2006 only the simulator's) as columns of the lists.
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
              CStrList* entry_names) override;

 protected:
  // "Parent Object" for the stream classes 1805, 1905, 2005 and 2006.
  int getDefaultObjectName(char* name) override;
  virtual int OnAddEntry(const char* object, const char* name);
  virtual int OnDeleteEntry(const char* object, const char* name);
  int getEntryNameFromObject(const char* object, char* name);
  int getEntryAttributeFromObject(const char* object, const char* attribute, char* value);
  int getNewEntryObject(char* object);

 private:
  void Init() {}
  // The parent object's slot names; nothing when they cannot be read.
  std::optional<std::vector<std::string>> EntryObjects();
  std::optional<std::string> EntryAttribute(const std::string& object, const char* attribute);
  // Whether the entry of `object` belongs to this configuration (2006: came
  // from a simulator).
  bool Takes(CplProjectConfig& entry) const;
  std::optional<std::string> NewEntryObject();
};
