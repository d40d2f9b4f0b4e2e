// Every operation of the project accessor, named once: this file does not
// compile when one of them is missing. The accessor's friend below reaches
// the protected and private ones; a using-declaration names a whole
// overload set.
#include <gtest/gtest.h>

#include <type_traits>

#include "project/objecttree/cpl_project.h"

class CplProjectLedger : public CplProject {
  using CplProject::CplProject;

  // Construction, files and streams.
  using CplProject::Close;
  using CplProject::Create;
  using CplProject::DeleteArchive;
  using CplProject::DeleteCache;
  using CplProject::Exists;
  using CplProject::ExportSpreadsheets;
  using CplProject::ExportSumSpreadsheet;
  using CplProject::GetCF;
  using CplProject::GetLF;
  using CplProject::GetRF;
  using CplProject::GetStreams;
  using CplProject::getStreams;
  using CplProject::Init;
  using CplProject::Save;
  using CplProject::SetBaseFn;
  using CplProject::SetBasePath;
  using CplProject::SetTemplateProject;
  using CplProject::SetTemplateScenario;
  using CplProject::TemplateProject;
  using CplProject::TemplateScenario;

  // Card decks of the project.
  using CplProject::CleanGroupedCards;
  using CplProject::DoCDSetCommit;
  using CplProject::DoCSSetCommit;
  using CplProject::DoENSetCommit;
  using CplProject::DoPBSetCommit;
  using CplProject::DoPCSetCommit;
  using CplProject::DoPDSetCommit;
  using CplProject::DoWSetCommit;
  using CplProject::ExplodeCards;
  using CplProject::ExplodeProject;
  using CplProject::ProcessAGroup;
  using CplProject::ProcessCDGroup;
  using CplProject::ProcessCSGroup;
  using CplProject::ProcessDWGGroup;
  using CplProject::ProcessENGroup;
  using CplProject::ProcessERGroup;
  using CplProject::ProcessGGroup;
  using CplProject::ProcessGroupedCards;
  using CplProject::ProcessIGroup;
  using CplProject::ProcessInputUnitsGroup;
  using CplProject::ProcessOutputUnitsGroup;
  using CplProject::ProcessPBGroup;
  using CplProject::ProcessPCGroup;
  using CplProject::ProcessPDGroup;
  using CplProject::ProcessPSGroup;
  using CplProject::ProcessRGroup;
  using CplProject::ProcessTGroup;
  using CplProject::ProcessWGroup;
  using CplProject::ProcessXGroup;
  using CplProject::wC;
  using CplProject::wSpanC;

  // Process-wide lists, merge flag and callback.
  using CplProject::GetMemObjList;
  using CplProject::GetMergeParameter;
  using CplProject::GetObjList;
  using CplProject::SetCallback;
  using CplProject::SetMemObjList;
  using CplProject::SetMergeParameter;
  using CplProject::SetObjList;

  // Evaluation, reference files, results and reports.
  using CplProject::CreateStreamsInfo;
  using CplProject::EvaluateItems;
  using CplProject::GenerateNumbersRef;
  using CplProject::GetResult;
  using CplProject::SetResult;

  // Specification decks and imports.
  using CplProject::ImportSpecs;
  using CplProject::impSF;

  // Import history.
  using CplProject::AddItemToImpHistory;
  using CplProject::ChkImportHistory;
  using CplProject::GetImportHistoryObjName;
  using CplProject::RemoveItemFromImpHistory;

  // Currency list.
  using CplProject::AppendItemToCurrencyDat;
  using CplProject::AppendProjCurrencyToCurrencyDat;
  using CplProject::FindItemFromCurrencyDat;
  using CplProject::FindProjectCurrencyFromCurrencyDat;
  using CplProject::RemoveItemFromCurrencyDat;
  using CplProject::RemoveProjectCurrencyFromCurrencyDat;

  // Object lists.
  using CplProject::FindObjectByRefID;
  using CplProject::GetAreas;
  using CplProject::GetEquipment;
  using CplProject::InitObjectList;

  // Renumbering.
  using CplProject::RenumberAll;
  using CplProject::RenumberAreas;
  using CplProject::RenumberEquipment;
  using CplProject::ReorderAll;
  using CplProject::ReorderEquipment;
};

static_assert(std::is_copy_constructible_v<CplProject> && std::is_copy_assignable_v<CplProject>);
static_assert(
    std::is_constructible_v<CplProject, unsigned long, const char*, const char*, int, const char*, const char*, int>);

TEST(CplProjectLedgerTest, EveryOperationIsDeclared) { SUCCEED() << "checked when this file compiles"; }
