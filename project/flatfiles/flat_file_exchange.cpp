// The editors' exchange with a flat file: one part at a time, chosen by the
// flat file's current class identifier. A part the editors read before it
// exists answers 0 (the bulk and index parts with no entries); a part they
// save into is made first.
#include <memory>
#include <string>

#include "platform/ui/text_output.h"
#include "project/bulks/installation_bulk_in_memory.h"
#include "project/bulks/installation_bulk_set_in_memory.h"
#include "project/config/config_in_memory.h"
#include "project/core/cpl_gui_lib.h"
#include "project/flatfiles/cpl_flat_file.h"

namespace {

// What a class identifier of the exchange stands for.
enum class Part { kCurConv, kUnits, kNone, kBulk, kBulkSet, kIndexSet, kSpecs };

struct PartOfClass {
  Part part;
  // The bulk class of a bulk part; the set class of an index set.
  unsigned long part_class;
};

PartOfClass PartOf(unsigned long class_id) {
  switch (class_id) {
    case 22001: return {Part::kCurConv, 22001};
    case 22002:
    case 22019: return {Part::kUnits, class_id};
    case 22003: return {Part::kNone, 0};
    case 24001: return {Part::kBulk, 7105};
    case 24003: return {Part::kBulk, 7125};
    case 24006: return {Part::kBulk, 7155};
    case 24007: return {Part::kBulk, 7165};
    case 24009: return {Part::kBulk, 7185};
    case 24010: return {Part::kBulk, 7195};
    case 24011: return {Part::kBulk, 7205};
    case 24020: return {Part::kBulkSet, 7305};
    case 24021: return {Part::kBulkSet, 7315};
    case 24022: return {Part::kBulkSet, 7325};
    case 24023: return {Part::kBulkSet, 7335};
    case 24031:
    case 24032:
    case 24033: return {Part::kIndexSet, class_id};
    default: return {Part::kSpecs, 0};
  }
}

}  // namespace

int CplFlatFile::GetFlatFileData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                                 CStrList* optional) {
  const PartOfClass part = PartOf(ClassId());
  switch (part.part) {
    case Part::kCurConv:
      return m_curConv != nullptr ? m_curConv->GetData(count, names, values, facets, optional) : 0;
    case Part::kUnits: return m_uom != nullptr ? m_uom->GetData(count, names, values, facets, optional) : 0;
    case Part::kNone: return 0;
    case Part::kBulk:
    case Part::kBulkSet: {
      CplInstallationBulkInMemory* bulk = BulkPart(part.part_class);
      if (bulk == nullptr) {
        count = 0;
        if (part.part_class != 7315) return 0;
        // An absent sizing-equation set still shows one entry of its six
        // sizing fields, ready to be filled.
        CStrList entry_names;
        CStrList entry_values;
        CStrList entry_facets;
        CStrList shown;
        CplInstallationBulkSetInMemory::MakeEqnSizeFieldsEditable(shown, entry_names, entry_values, entry_facets);
        CplGUILib::AddEntryToGUILists(0, entry_names, entry_values, entry_facets, names, values, facets);
        count = 1;
        return 0;
      }
      int bulk_count = 0;
      const int answer = bulk->GetData(bulk_count, names, values, facets, optional);
      count = static_cast<unsigned long>(bulk_count > 0 ? bulk_count : 0);
      return answer;
    }
    case Part::kIndexSet: {
      CplProjectConfigItemSetInMemory* set = GetIndexSetPtr(part.part_class, 0);
      if (set == nullptr) {
        count = 0;
        return 0;
      }
      return set->GetData(count, names, values, facets, optional);
    }
    case Part::kSpecs: {
      CplProjectConfigItemSetInMemory* specs = GetSpecsSet();
      return specs != nullptr ? specs->GetData(count, names, values, facets, m_itemsCache.get(), optional) : 0;
    }
  }
  return 0;
}

int CplFlatFile::SaveFlatFileData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                                  CStrList* entry_names) {
  const PartOfClass part = PartOf(ClassId());
  switch (part.part) {
    case Part::kCurConv:
      if (m_curConv == nullptr) {
        m_curConv = std::make_unique<CplProjectConfigItemSetInMemory>(22001, FnWithPath().c_str(), nullptr,
                                                                      ProjectName(), ScenarioName());
      }
      return m_curConv->SaveData(count, names, values, facets, entry_names);
    case Part::kUnits: {
      if (m_uom == nullptr) {
        m_uom = std::make_shared<CplProjectConfigInMemory>(part.part_class, FnWithPath().c_str(), nullptr, nullptr);
      }
      if (part.part_class != 22019) return m_uom->SaveData(count, names, values, facets, entry_names);
      // A steel file without a units line is inch-pound; a change of the unit
      // system converts the items' weights and costs.
      int before = 0;
      GetUnits(before);
      unsigned long kept_count = 0;
      CStrList kept_names;
      CStrList kept_values;
      CStrList kept_facets;
      m_uom->GetData(kept_count, kept_names, kept_values, kept_facets, nullptr);
      const int answer = m_uom->SaveData(count, names, values, facets, entry_names);
      int after = 0;
      GetUnits(after);
      if (after == before) return answer;
      // The converted values keep two decimals: a value they would make zero
      // refuses the switch, and the units stay as they were.
      if (const auto zero = SteelValueKeptAsZero(after)) {
        m_uom->SaveData(kept_count, kept_names, kept_values, kept_facets, nullptr);
        pl::ui::WriteText("Flat file " + FnWithPath() + ", " + *zero + ": the unit system is not changed.\n");
        return 0;
      }
      ConvertSteelData(after);
      return answer;
    }
    case Part::kNone: return 0;
    case Part::kBulk:
    case Part::kBulkSet: {
      if (part.part == Part::kBulkSet && count == 0) {
        ReleaseBulkPart(part.part_class);
        return 1;
      }
      CplInstallationBulkInMemory* bulk = BulkPart(part.part_class);
      if (bulk == nullptr) bulk = MakeBulkPart(part.part_class);
      return bulk != nullptr ? bulk->SaveData(static_cast<int>(count), names, values, facets, entry_names) : 0;
    }
    case Part::kIndexSet:
      return GetIndexSetPtr(part.part_class, 1)->SaveData(count, names, values, facets, entry_names);
    case Part::kSpecs: {
      CplProjectConfigItemSetInMemory* specs = GetSpecsSet();
      return specs != nullptr ? specs->SaveData(count, names, values, facets, m_itemsCache.get(), entry_names) : 0;
    }
  }
  return 0;
}
