// CplInstallationBulk: the installation-bulk data of one component for one
// bulk kind, kept as the name/value pairs of one slot (a value slot) of the
// component's object in the kind's bulk file. A single kind (7105, 7125,
// 7155, 7165, 7185, 7195, 7205) has one bulk per component in "PROJNBG"; a
// multiple kind's bulks are the entries of an installation bulk set
// (installation_bulk_set.h), each over its entry slot.
//
// The slot is loaded at construction and written back by Commit, which also
// fills a missing piping-line ("Line %d") or instrument-loop ("Loop %d")
// description and writes the bulk's cards into its card slot (the bulk
// slot followed by "__$$__NB_CARDS_"). A single bulk keeps the component's
// bulk-card deck ("__$$__ALL_NB_CARDS_" of the component's object) up to
// date through Commit and Delete; an entry leaves that to its set.
//
// Short-lived: built for one operation and deleted. Answers are 1/0.
#pragma once

#include <optional>
#include <string>

#include "platform/base/value_slot.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/entry_write.h"

class CplInstallationBulkSet;
class CplProjectObject;

class PL_EXPORT CplInstallationBulk : public CplValueSlot {
 public:
  // An empty, invalid bulk.
  CplInstallationBulk();
  // The single bulk of `class_id` of a valid component; any other class, an
  // invalid component or a null pointer give an empty, invalid bulk. With
  // `validate` not 0 a missing bulk is made.
  CplInstallationBulk(unsigned long class_id, CplProjectObject& component, int validate);
  CplInstallationBulk(unsigned long class_id, CplProjectObject* component, int validate);
  // The entry of a valid set over `entry_slot` (not empty): the set's
  // object, files, names and path, and the multiple class of the set's kind.
  CplInstallationBulk(const char* entry_slot, CplInstallationBulkSet& set, int validate);
  ~CplInstallationBulk() override;

  using CplValueObject::GetData;
  using CplValueObject::SaveData;

  // Removes a single bulk: its card slot, its cards from the component's
  // deck and its slot. 0 for an invalid bulk or an entry (entries are
  // deleted through their set).
  int Delete() override;
  // Fills a missing description, writes the values back, then the cards;
  // answers the card writing (0 without a template or a component file,
  // the values being committed nonetheless), and 0 when the values could not
  // be written (then the former values stay and no cards are written). An
  // entry its set no longer lists under the name it had when the bulk was
  // made is gone: nothing is written and the answer is 0.
  int Commit() override;
  // Commit telling a failed write from cards not written: 0 when nothing or
  // not the values could be written (the former values stay), else 1 with
  // Commit's answer, the card writing's, in `cards`.
  int CommitValuesAndCards(int& cards);
  // The user interface's values: one bulk (count 1) written into this one,
  // not committed; several columns written into the entries of this bulk's
  // set by their entry names, each committed, then the set committed: 0,
  // with every entry as it was, when a column's values cannot be written.
  virtual int SaveData(int count, CStrList& names, CStrList& values, CStrList& facets, CStrList* entry_names);
  // The bulk's values (count 1, or 0 without any); an entry appends its own
  // entry name to `entry_names` when given. With dynamic hiding on, the
  // listed slots the bulk has get "Dynamic Hide" / "Dynamic Read Only".
  virtual int GetData(int& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* entry_names);

  virtual const char* ProjectName() { return m_projectName.c_str(); }
  virtual const char* ScenarioName() { return m_scenarioName.c_str(); }
  // The component's object file (with its path), whose object of the same
  // name keeps the component's bulk-card deck; "" when not known.
  virtual const char* CompFn() { return m_compFn.c_str(); }

  // 1 when the project file "proj" beside the bulk file says "METRIC"; 0 for
  // "I-P" or when it cannot be read.
  int IsUnitMetric();
  // A new set object (the caller's) of which this bulk is an entry; 0 for a
  // single bulk or when the set is not valid.
  int GetParentSetObject(CplInstallationBulkSet*& set);

  void ActivateDynamicHiding(int on) { m_dynamicHiding = on; }
  // An empty list empties the bulk's list and answers 0; else 1.
  int SetSlotsToHide(CStrList slots);
  int SetSlotsToReadOnly(CStrList slots);

 protected:
  friend class CplInstallationBulkSet;

  virtual void SetProjectName(const char* name) { m_projectName = name != nullptr ? name : ""; }
  virtual void SetScenarioName(const char* name) { m_scenarioName = name != nullptr ? name : ""; }
  virtual void SetCompFn(const char* file) { m_compFn = file != nullptr ? file : ""; }
  // The card slot: a single kind's from the class table, any other bulk's
  // slot name followed by "__$$__NB_CARDS_"; 1.
  virtual int GetCardSlot(CplString& slot);
  // Replaces the cards of this bulk's type in the component's deck by
  // `cards` (null or empty removes them); 0 without a component file or a
  // bulk type.
  virtual int updateCompNBCards(const char* cards);

  // Dynamic hiding off, both lists emptied, the flat-file flag 0.
  void Init();
  int getParentSetObject(CplInstallationBulkSet*& set);
  // Marks the listed slots that are among `names` in their facet blobs.
  void MarkDynamicSlots(CStrList& names, CStrList& facets) const;
  // Takes user instance, object name, file, path, names and component file
  // from `set`, then validates and loads.
  void TakeSetIdentity(const CplInstallationBulkSet& set, const char* slot, int validate);
  void ValidateAndLoad(int validate);

  std::string m_projectName;
  std::string m_scenarioName;
  std::string m_compFn;
  int m_dynamicHiding = 0;
  CStrList m_slotsToHide;
  CStrList m_slotsToReadOnly;
  // Set by the flat-file layer before it reads its piping set; not read here.
  int m_flatFilePiping = 0;

 private:
  void TakeComponent(unsigned long class_id, CplProjectObject* component, int validate);
  // The bulk's cards into its card slot (and, for a single kind, into the
  // component's deck).
  int writeC();
  int SaveColumns(int count, CStrList& names, CStrList& values, CStrList& facets, CStrList* entry_names);
  // Whether a column written into `entry` (`written`: the write's answer)
  // reached the file with its values committed.
  static bool ColumnCommitted(int written, CplInstallationBulk& entry);

  // The entry of a set the bulk was made over, as the set listed it then.
  std::optional<pl::core::ListedEntry> m_listed;
};
