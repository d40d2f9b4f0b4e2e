// CplProject: the cost results of the scenario, held for the accessor, and
// queries of single project results through them.
//
// The accessor holds its results without owning them: CloseResults and
// SetResult with the delete flag delete the held object; loading or opening
// again and the accessor's end only forget it, and whoever was handed it
// deletes it then.
#include <memory>

#include "platform/services/cpl_result.h"
#include "project/core/project_dirs.h"
#include "project/core/text_tests.h"
#include "project/objecttree/cpl_project.h"

namespace {

using pl::core::IsEmptyText;

// The results of the accessor's scenario, in its cache directory; null when
// the directory cannot be named.
std::unique_ptr<CplResult> ScenarioResults(const CplProject& project) {
  const auto directory =
      pl::facade::ProjectDirectory(project.CaseName(), project.ScenarioName(), pl::facade::ProjectBase::kCache);
  if (!directory.ok()) return nullptr;
  return std::make_unique<CplResult>(directory->c_str());
}

}  // namespace

int CplProject::HoldResults(CplResult** out, bool load) {
  if (IsValid() == 0) return 0;
  std::unique_ptr<CplResult> results = ScenarioResults(*this);
  if (!results || results->IsValid() == 0 || (load && results->LoadResults() == 0)) return 0;
  if (out != nullptr) *out = results.get();
  SetResult(results.release(), 0);
  return 1;
}

int CplProject::LoadResults(CplResult** result) { return HoldResults(result, true); }

int CplProject::OpenResults(CplResult** result) { return HoldResults(result, false); }

int CplProject::CloseResults() {
  if (IsValid() == 0 || m_result == nullptr) return 0;
  SetResult(nullptr, 1);
  return 1;
}

int CplProject::GetResultValue(const char* name, char* value, char* units, char* description) {
  CplResult* held = GetResult();
  return held != nullptr ? GetResultValue(*held, name, value, units, description) : 0;
}

int CplProject::GetResultValue(CplResult& result, const char* name, char* value, char* units, char* description) {
  if (result.IsValid() == 0 || IsEmptyText(name)) return 0;
  return result.GetProjectResultValue(name, value, units, description);
}

int CplProject::GetResultValueOnCashflow(const char* name, int period, char* value, char* units) {
  CplResult* held = GetResult();
  return held != nullptr ? GetResultValueOnCashflow(*held, name, period, value, units) : 0;
}

int CplProject::GetResultValueOnCashflow(CplResult& result, const char* name, int period, char* value, char* units) {
  if (result.IsValid() == 0 || IsEmptyText(name)) return 0;
  return result.GetProjectResultValueOnCashflow(name, period, value, units);
}

int CplProject::GetResultValueOnIndirects(int account, const char* name, char* value, char* units) {
  CplResult* held = GetResult();
  return held != nullptr ? GetResultValueOnIndirects(*held, account, name, value, units) : 0;
}

int CplProject::GetResultValueOnIndirects(CplResult& result, int account, const char* name, char* value,
                                          char* units) {
  if (result.IsValid() == 0 || IsEmptyText(name)) return 0;
  return result.GetProjectResultValueOnIndirects(account, name, value, units);
}

int CplProject::GetResultValueFromSpreadsheetCell(const char* sheet, int page, const char* cell, char* value) {
  CplResult* held = GetResult();
  return held != nullptr ? GetResultValueFromSpreadsheetCell(*held, sheet, page, cell, value) : 0;
}

int CplProject::GetResultValueFromSpreadsheetCell(CplResult& result, const char* sheet, int page, const char* cell,
                                                  char* value) {
  if (result.IsValid() == 0 || IsEmptyText(sheet) || IsEmptyText(cell)) return 0;
  return result.GetProjectResultValueFromSpreadsheetCell(sheet, page, cell, value);
}
