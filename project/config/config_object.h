// The configuration objects of a project: CplConfig (a value object with
// relations and links that remembers its basis path) and CplProjectConfig
// (the object of a configuration class, in a scenario's file or in a basis
// file outside any project, with its project and scenario, its groups, its
// unit system and the text file behind a text-file class).
//
// A configuration object finds its file and object by its class: the file
// the caller names, else the class's default text file (text-file classes)
// or its object file ("DESIGN", "STD", "SCHD", ...); the object name the
// caller names, else the class's default object name. It is valid when the
// object can be had in its file: Exists makes a missing object. Built with
// every text null and the flag 0, it only carries the default object name
// of its class (ObjectName) and touches no file.
//
// Groups: "_Group_List" lists the group numbers (decimal, one a line); the
// slot named by a group number holds, under the class id in decimal, the
// names of that group's entries of the class, one a line.
//
// A configuration of a text-file class (pl::classes::IsTextFileClass, e.g. the
// currency list 22010, "CURRENCY.DAT") is backed by its text file: valid
// when that file exists, its entries read through GetFFSpecsObj.
#pragma once

#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "project/config/flat_file_hooks.h"
#include "project/core/class_tests.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/owned_text.h"

class CplBaseData;
class CplFlatFile;
class CplProject;

namespace pl::config {
class CodeOfAccountsDeck;
}  // namespace pl::config

class PL_EXPORT CplConfig : public CplObject {
 public:
  using CplObject::CplObject;

  // The basis object file the object was made from, or the directory of the
  // basis files; null when not given. Kept without a trailing separator.
  const char* BasisPath() const { return m_basisPath.Get(); }

 protected:
  // Stores a copy of `path` less one trailing separator ("\" or "/") and
  // the blanks before it; null forgets the basis path.
  void SetBasisPath(const char* path);

 private:
  pl::objecttree::OwnedText m_basisPath;
};

class PL_EXPORT CplProjectConfig : public CplConfig {
 public:
  // The object `object` (the class's default when empty) of `file` (the
  // class's file when empty) in the directory `path`, which is also the
  // basis path; without a directory, a project's scenario directory.
  // Validated with `flag`; a text file behind the class is loaded.
  CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                   const char* project, const char* scenario, int flag, const char* path);
  // The configuration object of a class in the project's scenario directory:
  // the class's default text file or object file, `name` (the class's
  // default object name when empty). Invalid when the project is.
  CplProjectConfig(CplProject& project, unsigned long class_id, const char* name, int flag);
  ~CplProjectConfig() override;
  CplProjectConfig(const CplProjectConfig&) = delete;
  CplProjectConfig& operator=(const CplProjectConfig&) = delete;

  // Text-file classes: makes a missing file empty, keeps an existing one.
  // Classes of the standard-basis and schedule files, and any class outside
  // a project: copies the basis object file over the object's file when
  // there is one. Then Exists. 0 for any other class in a project.
  int Create() override;
  // Text-file classes: the file exists. Others: 1 when the object is in its
  // file, which a missing object is made in; 0 without file or object name
  // or when the file cannot be opened for writing.
  int Exists() override;
  // Deletes the object from its file and marks this invalid; 0 when the file
  // or object name is missing or the file cannot be opened. A file another
  // holder opened stays open.
  int Delete() override;

  virtual int IsProject() const { return m_projectName.IsSet() ? 1 : 0; }
  virtual const char* ProjectName() const { return m_projectName.Get(); }
  virtual const char* ScenarioName() const { return m_scenarioName.Get(); }
  virtual void SetProjectName(const char* project) { m_projectName.Set(project); }
  virtual void SetScenarioName(const char* scenario) { m_scenarioName.Set(scenario); }

  // The unit system of the object, 1 metric and 0 inch-pound; 1 when known.
  // Output-units groups follow their file's "Output Units of Measure";
  // objects in a project the project's units; basis files their directory
  // ("met" or "ip") or else their basis path.
  virtual int GetUnits(int& metric);
  // Turns the unit cache on (1) or off (0) and forgets a cached answer.
  void CacheUnits(int flag);

  int SetIsEditable(int editable);
  int IsEditable() const { return m_editable; }

  // `out` = the object name followed by "__$$__CFG_CARDS_"; 1.
  int GetCardSlotName(CplString& out);

  // Commits by class: the engine's processing of the standard basis, design
  // criteria, operating costs and investment analysis; the unit and
  // code-of-accounts commits; the flat file of a text-file class; else the
  // object's cards (the standard basis input file after its basis
  // processing and currency completion). Nothing, and 0, when the object's
  // unit system cannot be told.
  int Commit() override;
  // The object's cards from its card slot (in memory or in its file); 1 when
  // neither empty nor blank.
  int GetCards(CplString& out);
  // The editors' exchange of slots (names, values, units). Object-file
  // classes write all given slots in mode 1 (other modes 0) and read all
  // slots; code-of-accounts and flat-file classes hand the lists to their
  // deck or flat file (0 without one).
  int SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;
  int GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;
  // All slots; `loaded` 1 when there were any. The load's result.
  int GetDataWithInheritance(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units);
  int Edit(HWND) override { return 0; }

  // The group numbers of "_Group_List" but "0"; 0 when it cannot be read.
  int GetGroupList(CStrList& groups);
  // Deletes "_Group_List" and every group slot it names; the result of
  // deleting the group slots, 0 when there is no group list.
  int DeleteGroupInfo();
  // Adds `entry` under `class_id` in group `group` (and the group to the
  // group list when new); 0 for an empty name.
  int SetGroupEntry(unsigned int group, unsigned long class_id, const char* entry);
  // The class ids (decimal) and entry-name texts of group `group`; both
  // lists are emptied first. 0 when the group list lacks the group.
  int GetGroupEntry(unsigned int group, CStrList& class_ids, CStrList& names);
  // Nothing to renumber: 0.
  int RenumberGroup() { return 0; }

  // 1 when the configuration holds base data.
  int IsDataLoaded() const { return m_data != nullptr ? 1 : 0; }
  CplBaseData* GetConsetData() const { return m_data.get(); }
  CplBaseData* GetIndexData() const { return m_data.get(); }

  // The flat file that holds a text-file configuration's data (owned by
  // this object); null for other classes.
  CplFlatFile* GetFFSpecsObj();

  // The link file, as GetRF with "LK" in place of "AZ".
  int GetLF(char* file) override;

  // Units of measure, currency and the code of accounts.
  //
  // Joins the cards of the input unit groups (2233-2241) into the card slot
  // of this object, the input units specification; with `clear` set the
  // unit cross references are cleared first and every group is committed
  // (else only "Special Units"). A project's units are reloaded. 1 when the
  // joined cards were stored, 0 when there were none.
  int CommitInputUnits(int clear);
  // Stores `number` given in `units` converted into the units of the slot's
  // current value, else of the template's "Units" of the slot, else as
  // given; the store's result. 0 when `units` is null or begins with a line
  // feed.
  int SetValueWithConversion(const char* name, double number, const char* units) override;
  // The same for a value; 0 for a null name or one that begins with a line
  // feed, and for an invalid value that has units.
  int SetValueWithConversion(const char* name, CplSlot& value) override;
  // Fills the ten category lists of the code of accounts (account number
  // text to description): lists 1-9 by type code, or by number range for an
  // untyped account; list 10 every account, with its category (0 for
  // none). A deck without type codes first takes the categories of the
  // installation's system code of accounts, one level deep. The lists are
  // not emptied. 0 without a code-of-accounts deck.
  int GetCategoryLists(CplStrListPair& list1, CplStrListPair& list2, CplStrListPair& list3, CplStrListPair& list4,
                       CplStrListPair& list5, CplStrListPair& list6, CplStrListPair& list7, CplStrListPair& list8,
                       CplStrListPair& list9, CplStrListPair& list10);
  // Compares the ninth categories of two codes of accounts: -1 when they
  // conflict (an account of this ninth list in another category of the
  // other) or share no account, 1 when the other has more, else 0; 0 for an
  // invalid object or other.
  int CompareCOA(CplProjectConfig* other);
  // The index flat file (24026) asks its flat file whether the other
  // configuration's indices fit (1 when there is no flat file); 0 for any
  // other class or an invalid other.
  int IsCompatibleWithCOA(CplProjectConfig* other);

 protected:
  // A configuration object not yet named: the subclasses name and validate it.
  CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* project, const char* scenario);

  // The object file of the object's class into `file` (at most 512 bytes); 0
  // for a null buffer or a class without one.
  int getConfigFileName(char* file);
  // The default object name of the object's class into `name` (at most 512
  // bytes); 0 for a null buffer or a class without one.
  virtual int getDefaultObjectName(char* name);

  // The relation file: for a class of the standard basis or the schedule the
  // object's own file with its path, else that name followed by "AZ"; 0
  // without a file name.
  int GetRF(char* file) override;

  // Loads the code-of-accounts deck (2220, 2221, 2222, 2287) or the flat file
  // (other text-file classes) behind a valid object; the load's result, 0
  // for other classes.
  int LoadTextSpecs();
  int LoadFlatFile();
  int UnLoadTextSpecs() { return 0; }
  int UnLoadFlatFile() { return 0; }
  // Loads the contract-set data `name` of this object as its base data; 0
  // when base data is loaded already, else the load's result.
  int LoadConsetData(const char* name);
  // Saves the contract set's old engineering data first when `save` is set,
  // then forgets the base data; 0.
  int UnLoadConsetData(int save);
  // Commits the base data; 0 when none is loaded.
  int SaveConsetData();

  // Builds and stores the object's cards: project remarks (2251) as "R"
  // cards of at most 77 characters, every other class by its template and
  // the card writer (2419, 2219, 2206 and 2230 by the layout of 2326). 1
  // when there were no cards to store, else the store's result; 0 without a
  // template or remarks.
  int writeC();
  // The code-of-accounts deck's or the flat file's commit; 0 without one.
  int CommitCOA();
  int CommitFlatFile();
  // The flat file's save of the editors' lists; 0 without a valid one.
  int SaveFlatFile(unsigned long mode, CStrList& names, CStrList& values, CStrList& units, CStrList* optional);

  // The same for the output unit groups (2242-2250): no clearing, no group
  // commits, no reloading of units.
  int CommitOutputUnits();
  // Deletes every slot of "Standard Basis Units Definitions", "Standard
  // Basis Units Substituted" and "Standard Basis Units ID Cross Reference"
  // of this object's file; 1.
  int ClearUOMCrossReferences();
  // The standard basis input file (2230, 2326): base currency from the
  // country base, default currency symbol and conversion rate, and the
  // currency entries of the unit cross references; then commits the input
  // units specification of the same file. 1, or 0 for another class or
  // when a cross-reference object cannot be made.
  int ProcessCurrencyField();

  // The base data of the configuration (null when none is loaded).
  std::unique_ptr<CplBaseData> m_data;

 private:
  // The unit system as the object's file, project or directory tells it.
  int FindUnits(int& metric);
  // GetCategoryLists into lists[0..9], taking the system code of accounts
  // for an untyped deck at most `fallbacks` levels deep.
  int CategoryLists(CplStrListPair* const (&lists)[10], int fallbacks);
  int UnitsOfOutputGroup(int& metric);
  int UnitsOfBasisFile(int& metric) const;

  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
  std::unique_ptr<pl::config::CodeOfAccountsDeck> m_coaDeck;
  pl::config::FlatFilePtr m_flatFile;
  int m_editable = 1;
  int m_cacheUnits = 0;
  int m_cachedUnits = 1;
  int m_cachedUnitsValid = 0;
};
