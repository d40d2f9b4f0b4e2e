// The shipped property database "Pxprop" held to what the raw-material and
// product streams rely on: each rate unit is a flow per hour that the units
// library converts within its basis, no rate unit stands in two bases, and
// every rate unit has the cost unit "COST/<quantity>" recorded beside it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/fs/temp.h"
#include "platform/installation/layout.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/units/units.h"

namespace pl::installation {
namespace {

// Each basis with a rate unit that every rate unit of the basis converts into.
const std::map<std::string, std::string> kBases = {
    {"Mass Basis", "KG/H"}, {"Volume Basis", "M3/H"}, {"Energy", "KJ/H"}};

class PxpropDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = fs::TempDirectory::Create("pl_pxprop_data_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_.emplace(std::move(*made));
    home_ = (temp_->path() / "home").string();
    const Status laid = LayOut(PL_INSTALLATION_BUILD_DIR, home_);
    ASSERT_TRUE(laid.ok()) << laid.message();
    ASSERT_TRUE(settings::SetHome(home_).ok());
    char dir[512] = {};
    ASSERT_EQ(OVRRegGetInstallDir("SystemCacheDir", dir, sizeof dir), 1);
    pxprop_ = fs::Join(dir, "Pxprop");
    ASSERT_EQ(PlRegGetInstallDir("TemplatesDir", dir, sizeof dir), 1);
    ASSERT_TRUE(units::Initialize(fs::Join(dir, "units.txt")).ok());
  }
  void TearDown() override {
    units::Terminate();
    IgnoreFailure(objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    settings::ClearHome();
  }

  std::optional<fs::TempDirectory> temp_;
  std::string home_;
  std::string pxprop_;
};

TEST_F(PxpropDataTest, RateUnitsAndCostUnitsFollowTheRules) {
  CplGenericObject cost_units(0, pxprop_.c_str(), "Unit Cost Units Object");
  ASSERT_EQ(cost_units.IsValid(), 1);
  CStrList rates;
  CStrList costs;
  ASSERT_EQ(cost_units.LoadAllSlots(rates, costs, 0, 0), 1);
  std::map<std::string, std::string> cost_of;
  for (unsigned long i = 0; i < rates.GetLength(); ++i) cost_of[rates.GetTextAt(i)] = costs.GetTextAt(i);

  std::map<std::string, std::string> basis_of;
  for (const char* system : {"Rate Units For IP", "Rate Units For Metric"}) {
    CplGenericObject lists(0, pxprop_.c_str(), system);
    ASSERT_EQ(lists.IsValid(), 1) << system;
    for (const auto& [basis, reference] : kBases) {
      CplSlot slot;
      ASSERT_EQ(lists.GetValue(basis.c_str(), slot), 1) << system << " " << basis;
      const CStrList entries = slot.List();
      EXPECT_GT(entries.GetLength(), 0u) << system << " " << basis;
      for (const std::string& rate : entries.Texts()) {
        const std::string what = std::string(system) + " " + basis + " " + rate;
        EXPECT_TRUE(units::Convert(1, rate, reference).ok()) << what;
        const auto [known, fresh] = basis_of.emplace(rate, basis);
        EXPECT_EQ(known->second, basis) << what << " stands in two bases";
        ASSERT_GT(rate.size(), 2u) << what;
        EXPECT_EQ(rate.substr(rate.size() - 2), "/H") << what;
        EXPECT_EQ(cost_of[rate], "COST/" + rate.substr(0, rate.size() - 2)) << what;
      }
    }
  }
  // Every cost unit belongs to a listed rate unit.
  for (const auto& [rate, cost] : cost_of) EXPECT_EQ(basis_of.count(rate), 1u) << rate;
}

}  // namespace
}  // namespace pl::installation
