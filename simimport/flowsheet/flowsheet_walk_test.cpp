// The walk of a flowsheet: the case's components and utilities, and which
// streams a flowsheet reads.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "records/process/VcpConnection.h"
#include "records/process/VcpUoBlock.h"
#include "records/process/VcpUtility.h"
#include "simimport/testing/import_test_support.h"

namespace pl::simimport::testing {
namespace {

using FlowsheetWalkTest = ImportFixture;

// One utility as filed in the share, with the dump its object must give. The expected text leaves
// out the GUID row, because a GUID exists only once the record has been created.
struct UtilityValues {
  const char* key;
  // When null, the type text is never assigned, and the object is expected to keep only its
  // simulator source and GUID.
  const char* type;  // null: none
  double inlet_temperature, exit_temperature, inlet_pressure, exit_pressure, energy, price_per_mass,
      price_per_energy;
  const char* expected;  // the object's dump without its "__UNITOP_GUID"
};

// A value filed as this counts as not given. LP's price per mass is filed so, and its cost comes
// out per joule; RF's pressures are filed so, and its dump has no pressure row.
constexpr double kMissing = 1e38;

// The five cases cover the choices one by one. CW has zero energy and warms from 300 to 310, so it
// is a heat sink, and its price per mass of 0.25 wins over the 0.125 per energy. LP cools from 400
// to 290 and is a source. Power shows neither temperatures nor pressures although they are filed,
// and counts its usage in J/s instead of kg/s.
TEST_F(FlowsheetWalkTest, EachUtilityBecomesAnObjectByItsTypeEnergyAndPrice) {
  const UtilityValues cases[] = {
      {"CW", "water", 300, 310, 2e5, 1e5, 0, 0.25, 0.125,
       "  \"Energy Transfer per Unit Mass\" number 0 \"J/kg\"\n"
       "  \"Exit Pressure\" number 100000 \"Pa\"\n"
       "  \"Exit Temperature\" number 310 \"K\"\n"
       "  \"Fluid\" text \"Water\"\n"
       "  \"Inlet Pressure\" number 200000 \"Pa\"\n"
       "  \"Inlet Temperature\" number 300 \"K\"\n"
       "  \"PURCHASE PRICE\" number 0.25 \"$/kg\"\n"
       "  \"Pressure\" number 200000 \"Pa\"\n"
       "  \"Simulator Source\" text \"Flowmar\"\n"
       "  \"TOTAL COST\" number 2 \"Cost/s\"\n"
       "  \"TOTAL USAGE RATE\" number 4 \"kg/s\"\n"
       "  \"UTILITY COMPONENT\" text \"water\"\n"
       "  \"Unit Cost\" number 0.25 \"\"\n"
       "  \"Unit Cost Units\" text \"$/kg\"\n"
       "  \"Utility Type\" text \"Heat Sink\"\n"},
      // Equal pressures give the exit one; cooler at the exit with no energy is a source.
      {"LP", "STEAM", 400, 290, 3e5, 3e5, 0, kMissing, 0.125,
       "  \"Energy Transfer per Unit Mass\" number 0 \"J/kg\"\n"
       "  \"Exit Pressure\" number 300000 \"Pa\"\n"
       "  \"Exit Temperature\" number 290 \"K\"\n"
       "  \"Fluid\" text \"Steam\"\n"
       "  \"Inlet Pressure\" number 300000 \"Pa\"\n"
       "  \"Inlet Temperature\" number 400 \"K\"\n"
       "  \"PURCHASE PRICE\" number 0.125 \"$/J\"\n"
       "  \"Pressure\" number 300000 \"Pa\"\n"
       "  \"Simulator Source\" text \"Flowmar\"\n"
       "  \"TOTAL COST\" number 2 \"Cost/s\"\n"
       "  \"TOTAL USAGE RATE\" number 4 \"kg/s\"\n"
       "  \"UTILITY COMPONENT\" text \"STEAM\"\n"
       "  \"Unit Cost\" number 0.125 \"\"\n"
       "  \"Unit Cost Units\" text \"$/J\"\n"
       "  \"Utility Type\" text \"Heat Source\"\n"},
      // A negative energy is a sink whatever the temperatures; no price at all leaves only its units.
      {"RF", "Refrigeration", 400, 290, kMissing, kMissing, -5, kMissing, kMissing,
       "  \"Energy Transfer per Unit Mass\" number -5 \"J/kg\"\n"
       "  \"Exit Temperature\" number 290 \"K\"\n"
       "  \"Fluid\" text \"Propane\"\n"
       "  \"Inlet Temperature\" number 400 \"K\"\n"
       "  \"Simulator Source\" text \"Flowmar\"\n"
       "  \"TOTAL COST\" number 2 \"Cost/s\"\n"
       "  \"TOTAL USAGE RATE\" number 4 \"kg/s\"\n"
       "  \"UTILITY COMPONENT\" text \"Refrigeration\"\n"
       "  \"Unit Cost Units\" text \"$/J\"\n"
       "  \"Utility Type\" text \"Heat Sink\"\n"},
      {"Power", "Electricity", 300, 310, 2e5, 1e5, 0, 0.25, 0.125,
       "  \"PURCHASE PRICE\" number 7 \"$/J\"\n"
       "  \"Simulator Source\" text \"Flowmar\"\n"
       "  \"TOTAL COST\" number 2 \"Cost/s\"\n"
       "  \"TOTAL USAGE RATE\" number 4 \"J/s\"\n"
       "  \"UTILITY COMPONENT\" text \"Electricity\"\n"
       "  \"Unit Cost\" number 7 \"\"\n"
       "  \"Unit Cost Units\" text \"$/J\"\n"},
      {"NT", nullptr, 300, 310, 2e5, 1e5, 0, 0.25, 0.125, "  \"Simulator Source\" text \"Flowmar\"\n"},
  };
  // Filled while the share is being built and read after the import, to complete each expected
  // dump.
  std::map<std::string, std::string> guids;
  ASSERT_TRUE(Import([&](ShareBuilder& share) {
    for (const UtilityValues& values : cases) {
      VcpUtility utility = VcpUtility::Create(share.top());
      // Skipped for NT, whose type pointer is null and must not be assigned as text.
      if (values.type != nullptr) utility.TypeText() = values.type;
      utility.InletTemperature() = values.inlet_temperature;
      utility.ExitTemperature() = values.exit_temperature;
      utility.InletPressure() = values.inlet_pressure;
      utility.ExitPressure() = values.exit_pressure;
      utility.EnergyPerMass() = values.energy;
      utility.PricePerMass() = values.price_per_mass;
      utility.PricePerEnergy() = values.price_per_energy;
      // Every utility gets this price, yet 7 is expected for Power alone. A price taken from the
      // wrong field would therefore show up in the dumps of the others.
      utility.ElectricityPrice() = 7.0;
      utility.UsageRate() = 4.0;
      utility.TotalCost() = 2.0;
      // The key becomes the tail of the object's name: CW is looked up below as FM-UTIL-CW.
      share.TopRecord().Utilities().Append(values.key, utility);
      guids[values.key] = utility.Guid();
    }
  }));
  for (const UtilityValues& values : cases) {
    const std::string name = std::string("FM-UTIL-") + values.key;
    // The GUID row can simply be appended, since rows are dumped in byte order and an underscore
    // sorts after the capital letters that start the other names. The parentheses build a
    // std::string first; two plain character pointers cannot be added.
    EXPECT_EQ(Object(name), values.expected + ("  \"__UNITOP_GUID\" text \"" + guids[values.key] + "\"\n"))
        << name;
  }
  // The utilities were filed as CW, LP, RF, Power, NT, so this also shows that the list does not
  // keep the order of filing. NT is listed although it has no type.
  EXPECT_EQ(Object("_utility_list_"),  // in byte order
            "  \"FM-UTIL-CW\" text \"\"\n  \"FM-UTIL-LP\" text \"\"\n  \"FM-UTIL-NT\" text \"\"\n"
            "  \"FM-UTIL-Power\" text \"\"\n  \"FM-UTIL-RF\" text \"\"\n");
}

// Tracer has an identifier but no second text, Nameless the reverse. Only the missing identifier
// costs a component its rows, because the identifier is the slot name in every component list.
TEST_F(FlowsheetWalkTest, AComponentWithoutSecondTextStandsByItsIdentifierOneWithoutIdentifierIsSkipped) {
  ASSERT_TRUE(Import([](ShareBuilder& share) {
    share.Component("Water", "H2O", "Water");
    share.Component("Tracer", "TRC", nullptr);
    share.Component("Nameless", nullptr, "XYZ");
  }));
  // The info object is an index: each heading holds the name of the object that lists that
  // property by component.
  EXPECT_EQ(Object("_component_info_"),
            "  \"COMP TYPE\" text \"_component_type_\"\n  \"FORMULA\" text \"_component_formula_\"\n"
            "  \"NAME\" text \"_component_name_\"\n  \"REPORT NAME\" text \"_component_report_name_\"\n"
            "  \"object name\" text \"_component_info_\"\n");
  // Formula and name are expected to be alike: H2O shows its second text, while TRC falls back to
  // its identifier.
  const std::string values = "  \"H2O\" text \"Water\"\n  \"TRC\" text \"TRC\"\n";
  EXPECT_EQ(Object("_component_formula_"), values);
  EXPECT_EQ(Object("_component_name_"), values);
  // The report name is the identifier even for H2O, which does have a second text.
  EXPECT_EQ(Object("_component_report_name_"), "  \"H2O\" text \"H2O\"\n  \"TRC\" text \"TRC\"\n");
}

// Three streams filed in the main flowsheet, of which one may be read. OTHER is turned away by
// ReadHere, the unnamed one by ReadStream, which returns on an empty name before it makes an
// object.
TEST_F(FlowsheetWalkTest, AStreamIsReadWhereItsConnectionsCarryItAndOnlyWithAName) {
  std::string own, foreign, nameless;
  ASSERT_TRUE(Import([&](ShareBuilder& share) {
    VcpBlock tank = share.Block<VcpUoBlock>(share.Main(), "Tank", "T-1");
    VcpStream feed = share.Stream(share.Main(), "FEED");
    // FEED has only an inlet to the tank. The connection carries FEED itself, so it does not count
    // as carrying another stream.
    share.Connect(feed, nullptr, nullptr, &tank, "F(IN)");
    // Filed here, but its outlet connection carries FEED.
    VcpStream other = share.Stream(share.Main(), "OTHER");
    share.Connect(other, &tank, "P(OUT)", nullptr, nullptr);
    VcpConnection exit = other.FromConnection();
    // From here on the GUID carried by OTHER's connection differs from OTHER's own, which is the
    // condition CarriesAnotherStream tests.
    exit.CarriedStream() = feed;
    VcpStream unnamed = share.Stream(share.Main(), "");
    own = feed.Guid();
    foreign = other.Guid();
    nameless = unnamed.Guid();
  }));
  // The object is named by the stream's GUID, and the readable name lives only in Display Name.
  // The Hidden facet hangs on the GUID slot, so it is dumped directly below that row.
  EXPECT_EQ(Object(own), "  \"Display Name\" text \"FEED\"\n  \"ITEM MODEL\" text \"STREAM\"\n  \"__UNITOP_GUID\" text \"" +
                             own + "\"\n    facet \"Hidden\" type 4 number 1 \"\"\n  \"object name\" text \"" + own +
                             "\"\n");
  EXPECT_FALSE(Has(foreign));
  EXPECT_FALSE(Has(nameless));
}

}  // namespace
}  // namespace pl::simimport::testing
