// CplMultipleComponent: the object behind a spreadsheet view (classes 25001
// to 25042): one value object standing for all areas of a project (25001 to
// 25012) or all components of one kind (the others, chosen by a model test),
// read as the columns of one table and written back in one call. It loads
// once, at construction, opening every object it keeps; it owns those
// objects and releases them with itself. Templates of the objects' models
// (or of the areas' configuration items) are fetched once and kept by
// reference: they belong to the template list, which must outlive it.
//
// A host reads the table (GetData) before it writes it back (SaveData):
// writing uses the templates found while reading. Copying is refused (the
// objects have one owner).
#pragma once

#include <memory>

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "platform/ui/window.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/owned_text.h"

class CplProject;
class CplProjectObject;
class CplTemplate;

class PL_EXPORT CplMultipleComponent : public CplValueObject {
 public:
  // The set of a spreadsheet class in a whole project.
  CplMultipleComponent(unsigned long user_instance, unsigned long class_id, CplProject& project);
  // The set of a component class in one area; an area class loads nothing.
  CplMultipleComponent(unsigned long user_instance, unsigned long class_id, CplProjectObject& area);
  ~CplMultipleComponent() override;
  CplMultipleComponent(const CplMultipleComponent&) = delete;
  CplMultipleComponent& operator=(const CplMultipleComponent&) = delete;

  int Create() override { return 0; }
  int Exists() override { return 1; }
  int Delete() override { return 1; }
  // Commits every object, all of them even after a failure; 1 when all
  // succeeded or the set is empty, 0 without a set.
  int Commit() override;

  using CplValueObject::Edit;
  using CplValueObject::GetData;
  using CplValueObject::SaveData;
  // Writes the rows of the table (one entry per object, found by its
  // "MuObjectName"); 0 when `count` is not the number of objects.
  virtual int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);
  // The table, one entry per object; with `titles`, each object's title
  // (areas of report group 91 left out). Always 1.
  virtual int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles);
  virtual int Edit(HWND window);

  int IsUnitMetric() const { return m_ip == 0 ? 1 : 0; }
  // The object of entry `index`, or null (none there, or past the end).
  CplProjectObject* GetObjAt(unsigned long index) const;
  // The first valid object whose trimmed name equals `name` (`position` its
  // entry, else -1).
  CplProjectObject* FindObjByObjectName(const char* name, long& position) const;
  // The first valid object whose "__pl__REFERENCE_NUMBER" equals `number`.
  CplProjectObject* FindObjByRefNum(const char* number, long& position) const;
  // The template of entry `index` of the template cache, or null.
  CplTemplate* GetTplAt(unsigned long index) const;
  // The names of the valid objects, in table order; 1.
  int GetContainedObjectNames(CStrList& names) const;
  // The name of the first class of this class's group ("Spreadsheet - Area
  // Title" for every area class); 0 and empty for another class.
  int GetSpreadsheetName(CplString& name) const;
  const char* ProjectName() const { return m_projectName.Get(); }
  const char* ScenarioName() const { return m_scenarioName.Get(); }

 protected:
  void SetProjectName(const char* name) { m_projectName.Set(name); }
  void SetScenarioName(const char* name) { m_scenarioName.Set(name); }
  int LoadItemsFromProject(CplProject* project);
  int LoadItemsFromArea(CplProjectObject* area);
  int InstantiateObjects(CplProject* project);
  int InstantiateObjects(CplProjectObject* area);
  void DeleteObjects();
  void DeleteModels();
  // Whether an object of `model` belongs in the set.
  int includeObj(CplString& model);
  int saveCompData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);
  int saveAreaData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);
  int getCompData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles);
  int getAreaData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles);

 private:
  // Accepts or drops each instance; `instantiate` opens entry i.
  template <typename Open, typename Accept>
  int KeepObjects(Open&& instantiate, Accept&& accept);
  // The cached template of `key`, bound to `object`; fetched on first use.
  CplTemplate* TemplateFor(const char* key, CplValueObject& object);
  // The held template of `key` bound to `object`, or null (no fetch).
  CplTemplate* HeldTemplateFor(const char* key, CplValueObject& object);
  // Applies a template's attributes to one object's rows (reading) or takes
  // them out of a row (writing).
  void AddTemplateFacets(CplTemplate* object_template, CStrList& names, CStrList& values, CStrList& facets);
  void RemoveTemplateFacets(CplTemplate* object_template, CStrList& names, CStrList& values, CStrList& facets);

  std::unique_ptr<TList<CplObjectInfoNode>> m_objects;
  CStrList m_models;
  int m_ip = 1;
  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
};
