// The accounts' side of the configuration's hooks: a code-of-accounts
// configuration opens its deck, and item sets and configurations make their
// cost indices and contractor sets, through these functions.
#include <memory>

#include "project/accounts/coa_specs_file.h"
#include "project/accounts/conset_data.h"
#include "project/accounts/index_data.h"
#include "project/config/accounts_hooks.h"

namespace {

// A code-of-accounts deck behind the configuration's view of it.
class SpecsFileDeck final : public pl::config::CodeOfAccountsDeck {
 public:
  SpecsFileDeck(const char* file, unsigned long class_id) : m_deck(file, class_id) {}

  int Load() override { return m_deck.Load(); }
  std::string LoadRefusal() const override { return m_deck.LoadRefusal(); }
  int Commit() override { return m_deck.Commit(); }
  int IsTypesDefined() const override { return m_deck.IsTypesDefined(); }
  int GetCOADefList(CplCOADataList& list) const override { return m_deck.GetCOADefList(list); }
  int GetDefData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units) const override {
    return m_deck.GetDefData(count, names, values, units);
  }
  int GetAllocData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units) const override {
    return m_deck.GetAllocData(count, names, values, units);
  }
  int GetRptData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units) const override {
    return m_deck.GetRptData(count, names, values, units);
  }
  int SaveDefData(unsigned long count, CStrList& names, CStrList& values, CStrList& units) override {
    return m_deck.SaveDefData(count, names, values, units);
  }
  int SaveAllocData(unsigned long count, CStrList& names, CStrList& values, CStrList& units) override {
    return m_deck.SaveAllocData(count, names, values, units);
  }
  int SaveRptData(unsigned long count, CStrList& names, CStrList& values, CStrList& units) override {
    return m_deck.SaveRptData(count, names, values, units);
  }

 private:
  CplCOASpecsFile m_deck;
};

const bool kAccountsHooksSet = [] {
  pl::config::SetAccountsHooks({
      .open_deck = [](const char* file, unsigned long class_id) -> std::unique_ptr<pl::config::CodeOfAccountsDeck> {
        return std::make_unique<SpecsFileDeck>(file, class_id);
      },
      .index_data = [](CplProjectConfigItem* set, char option) -> std::unique_ptr<CplBaseData> {
        return std::make_unique<CplIndexData>(set, option);
      },
      .memory_index_data = [](CplProjectConfigItemInMemory* set, char option) -> std::unique_ptr<CplBaseData> {
        return std::make_unique<CplIndexData>(set, option);
      },
      .conset_data = [](const char* name, CplProjectConfig* config) -> std::unique_ptr<CplBaseData> {
        return std::make_unique<CplConsetData>(name, config);
      },
      .keep_conset_engineering =
          [](CplBaseData& data) {
            if (auto* conset = dynamic_cast<CplConsetData*>(&data)) conset->SaveEnginOldData();
          },
  });
  return true;
}();

}  // namespace

// Named by pl_accounts' link option, so that every program linking the
// accounts links this file and sets the functions.
extern "C" const bool* const plAccountsHooksSet = &kAccountsHooksSet;
