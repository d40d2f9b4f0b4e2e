// Every operation of the project accessor, named once: this file does not
// compile when one of them is missing. The accessor's friend below reaches
// the protected and private ones; a using-declaration names a whole
// overload set. Those that need no more than a scenario are run and read
// back.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/fs/path_text.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/session_test_support.h"

// Turns the list of operations into a compile-time check: each using-declaration must find a
// member of that name that this class may access, and puts it in the public section so the test
// below can call it. It makes no call, so it says nothing about what an operation does. Names
// differing only in case, such as GetStreams and getStreams, are separate members and need a line
// each. The class inherits the constructors and adds no state, so a ledger behaves as the accessor
// it derives from.
class CplProjectLedger : public CplProject {
 public:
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
  using CplProject::DeleteObjectList;
  using CplProject::FindAreaObjByRefID;
  using CplProject::FindObjectByRefID;
  using CplProject::GetAreas;
  using CplProject::getAreas;
  using CplProject::GetEquipment;
  using CplProject::getEquipment;
  using CplProject::GetEquipmentWithDisplayName;
  using CplProject::InitObjectList;

  // Merging another project.
  using CplProject::MergeArea;
  using CplProject::MergeAreas;
  using CplProject::MergeEquipment;
  using CplProject::MergeProject;
  using CplProject::SetAreaTemplateData;

  // Evaluation, scan and schedule; the reference and user-attribute files.
  using CplProject::clearCostFiles;
  using CplProject::eSP;
  using CplProject::eTS;
  using CplProject::Evaluate;
  using CplProject::EvaluateInvestmentAnalysis;
  using CplProject::EvaluateOperatingCosts;
  using CplProject::GenerateUserAttribRef;
  using CplProject::RelocateProject;
  using CplProject::Scan;
  using CplProject::ScanPIDSize;
  using CplProject::Schedule;
  using CplProject::WriteAreaUsrAttribs;
  using CplProject::WriteEquipUsrAttribs;
  using CplProject::writeLineToUsrAttribDB;
  using CplProject::WriteProjUsrAttribs;

  // After costing: post-cost updates, the data share, the results.
  using CplProject::AddUtilitiesToVeloraDataShare;
  using CplProject::calculateUtilitiesUsage;
  using CplProject::CloseResults;
  using CplProject::doPostCostUpdates;
  using CplProject::doPostCostUpdatesQJX;
  using CplProject::GetResultValue;
  using CplProject::GetResultValueFromSpreadsheetCell;
  using CplProject::GetResultValueOnCashflow;
  using CplProject::GetResultValueOnIndirects;
  using CplProject::InitDataInVeloraDataShare;
  using CplProject::LoadResults;
  using CplProject::OpenResults;
  using CplProject::UpdateInvestmentMetricsToDataShare;

  // Streams report.
  using CplProject::GenerateStreamConnectivityReport;

  // Specification decks in and out.
  using CplProject::CreateUserData;
  using CplProject::ExportStdFile;
  using CplProject::ExportToPL2000;
  using CplProject::ImportStdFile;

  // Import from another project.
  using CplProject::GetImportOptionFlags;
  using CplProject::GetSourceCompClassID;
  using CplProject::ImpArea;
  using CplProject::ImpCmp;
  using CplProject::ImportAtAreaLevel;
  using CplProject::ImportAtProjectLevel;
  using CplProject::ImportAtReportGroupLevel;
  using CplProject::ImportComponent;
  using CplProject::ImpPipeline;
  using CplProject::ImpProj;
  using CplProject::ImpStream;
  using CplProject::IsOKToAddCompToArea;

  // Renumbering.
  using CplProject::RenumberAll;
  using CplProject::RenumberAreas;
  using CplProject::RenumberEquipment;
  using CplProject::ReorderAll;
  using CplProject::ReorderEquipment;
};

// Checks only that copying compiles; what a copy shares and what it leaves behind is tested in
// CopiesShareNoResultsAndNoUnits.
static_assert(std::is_copy_constructible_v<CplProject> && std::is_copy_assignable_v<CplProject>);
// Pins the seven constructor arguments in this order. Swapping the int and a text argument, or
// adding an argument without a default, stops the build here.
static_assert(
    std::is_constructible_v<CplProject, unsigned long, const char*, const char*, int, const char*, const char*, int>);

namespace {

// The ledger's own operations that need no more than a scenario: the
// accessor's files, its template, and the process-wide merge flag.
using CplProjectLedgerTest = pl::session::testing::SessionTest;

std::string FileGiven(int (CplProjectLedger::*get)(char*), CplProjectLedger& ledger) {
  // Filled beforehand, so a getter that writes nothing can be told from one that writes an empty
  // text.
  char file[512] = "<untouched>";
  return (ledger.*get)(file) != 0 ? file : std::string("<none> ") + file;
}

TEST_F(CplProjectLedgerTest, TheAccessorsFilesTemplateAndMergeFlagReadBack) {
  CplProjectLedger ledger(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  // The file getters need an accessor that found its scenario, so the test ends here without one.
  ASSERT_EQ(ledger.Exists(), 1);
  // GetRF gives the name with the scenario's path, which is cut off before comparing; GetCF gives
  // the bare name and is compared whole.
  EXPECT_EQ(pl::fs::FileName(FileGiven(&CplProjectLedger::GetRF, ledger)), "PROJNAZ") << "beside the project file";
  EXPECT_EQ(FileGiven(&CplProjectLedger::GetCF, ledger), "PROJNCN");
  EXPECT_EQ(FileGiven(&CplProjectLedger::GetLF, ledger), "<none> ");

  // Both template arguments were null, yet they read back differently: the project stays null
  // while the scenario reads "BaseCase". The accessor's own scenario has that name too, so these
  // lines do not tell the two apart.
  EXPECT_EQ(ledger.TemplateProject(), nullptr);
  EXPECT_STREQ(ledger.TemplateScenario(), "BaseCase");
  ledger.SetTemplateProject("T1");
  ledger.SetTemplateScenario("Case2");
  EXPECT_STREQ(ledger.TemplateProject(), "T1");
  EXPECT_STREQ(ledger.TemplateScenario(), "Case2");
  // Init does not return to the state after construction: the template scenario becomes null as
  // well, not "BaseCase".
  ledger.Init();
  EXPECT_EQ(ledger.TemplateProject(), nullptr);
  EXPECT_EQ(ledger.TemplateScenario(), nullptr);

  ledger.SetBaseFn();
  EXPECT_STREQ(ledger.Fn(), "proj");
  // A nonzero flag reads back as 1, whatever was set: 7 gives 1. The flag is static and outlives
  // the ledger, so the 0 set afterwards also keeps it from reaching later tests in the same
  // process.
  CplProjectLedger::SetMergeParameter(7);
  EXPECT_EQ(CplProjectLedger::GetMergeParameter(), 1);
  CplProjectLedger::SetMergeParameter(0);
  EXPECT_EQ(CplProjectLedger::GetMergeParameter(), 0);
}

}  // namespace
