/*
 * Pins the reader tables: for each one an array spells out the slot name, property identifier,
 * form and unit text of its rows, and ExpectRows checks the table against it. The arrays are not
 * derived from the tables, so a deliberate change to a row has to be made in both places. A
 * nullptr unit stands for a row without unit text.
 */
#include <gtest/gtest.h>

#include "simimport/blocks/block_test_support.h"
#include "simimport/blocks/reader_rows.h"
#include "simimport/blocks/reader_table_testing.h"

namespace pl::simimport {
namespace {

using testing::ExpectedRow;
using testing::ExpectRows;
using testing::kN;

// Adds nothing to its base and only gives the tests their suite name.
class ReaderRowsTest : public testing::BlockReaderTest {};

TEST_F(ReaderRowsTest, RowsReadTheirProperties) {
  // The spelling HORESPOWER is the slot's name in the table too, so the two have to change
  // together.
  const ExpectedRow compressor[] = {
      {"BRAKE HORESPOWER REQ.", "ca80d14d-f8ef-4d42-917b-c9df0c61554a", kN, "J/s"},
      {"INDICATED HORSEPOWER REQUIREMENT", "8216d294-59e8-4e03-afb7-97cc713cc7f7", kN, "J/s"},
      {"ISENTROPIC TEMPERATURE", "8b094a91-5745-4602-abf0-321498c4adfd", kN, "K"},
      {"INLET HEAT CAPACITY RATIO (SIM)", "0c387bab-c5c4-4455-8043-38f2232ab211", kN, nullptr},
      {"INLET COMPRESSIBILITY FACTOR (SIM)", "6df00daa-c1a0-4caa-b097-c2dce4c41932", kN, nullptr},
  };
  ExpectRows(top(), CompressorPowerRows(), std::span(compressor));
  // The heat load is the one row in W; the power and duty rows of the other arrays use J/s, which
  // is the same unit under another text.
  const ExpectedRow batch[] = {
      {"HEAT LOAD PER CYCLE", "ab327a00-5a74-480a-815a-e97b0538033b", kN, "W"},
      {"MAXIMUM REACTOR TEMP.", "15514fd8-c0e0-4957-8015-ca3f1b492ffb", kN, "K"},
      {"MINIMUM REACTOR TEMP", "c97a00f4-20c8-4fb4-967b-354eaaaa6007", kN, "K"},
      {"RESIDENCE TIME", "418ad77e-650f-4958-a877-a353b8aad608", kN, "s"},
  };
  ExpectRows(top(), BatchReactorRows(), std::span(batch));
  const ExpectedRow stirred[] = {
      {"CAPACITY (SIM)", "fef80ae3-2bbc-4b2f-80d2-211193501da9", kN, "m3"},
      {"RESIDENCE TIME (SIM)", "a450608e-7e02-41a3-94e3-42c56df49140", kN, "s"},
      {"OPERATING TEMP.", "ae97b381-d09c-45de-8cb3-79a46727c896", kN, "K"},
      {"HEAT DUTY", "2348d9d1-decf-4beb-b6cf-571f5f38f08c", kN, "J/s"},
  };
  ExpectRows(top(), StirredTankReactorRows(), std::span(stirred));
  // Temperature and duty have the identifiers of the stirred-tank array, since the same VcpReactor
  // accessors are read; the duty only goes to another slot, SPECIFIED DUTY instead of HEAT DUTY.
  const ExpectedRow stoichiometric[] = {
      {"OPERATING TEMP.", "ae97b381-d09c-45de-8cb3-79a46727c896", kN, "K"},
      {"OPERATING PRESS.", "862eb06a-1dba-404d-9c0b-8800158186c4", kN, "Pa"},
      {"VAPOR FRACTION", "a380fbba-7460-44ac-8b18-cab4f46651d3", kN, nullptr},
      {"SPECIFIED DUTY", "2348d9d1-decf-4beb-b6cf-571f5f38f08c", kN, "J/s"},
  };
  ExpectRows(top(), StoichiometricReactorRows(), std::span(stoichiometric));
  // These three properties also stand in the stoichiometric array, and only the duty's slot name
  // differs.
  const ExpectedRow yield[] = {
      {"OPERATING TEMP.", "ae97b381-d09c-45de-8cb3-79a46727c896", kN, "K"},
      {"OPERATING PRESS.", "862eb06a-1dba-404d-9c0b-8800158186c4", kN, "Pa"},
      {"DUTY (sim)", "2348d9d1-decf-4beb-b6cf-571f5f38f08c", kN, "J/s"},
  };
  ExpectRows(top(), YieldReactorRows(), std::span(yield));
  // Duty and pressure have the same identifiers as in the reactor arrays, but temperature and
  // vapour fraction have their own, although their slot names are equal. Swapping in a reactor's
  // identifier would therefore be wrong here.
  const ExpectedRow flash[] = {
      {"DUTY (SIM)", "2348d9d1-decf-4beb-b6cf-571f5f38f08c", kN, "J/s"},
      {"OPERATING TEMP.", "3e33b12f-2a93-4a4c-9d4b-118b696b2de6", kN, "K"},
      {"OPERATING PRESS.", "862eb06a-1dba-404d-9c0b-8800158186c4", kN, "Pa"},
      {"VAPOR FRACTION", "36d00081-de94-4e38-96cb-e241cef6383b", kN, nullptr},
      {"1ST LIQUID/TOTAL LIQUID", "349edf41-b77b-4503-b9d4-7d0f28d0b2ee", kN, nullptr},
  };
  ExpectRows(top(), FlashRows(), std::span(flash));
  const ExpectedRow kalbret[] = {
      {"BOTTOM STAGE TEMPERATURE", "990b73f5-e4c0-4f95-9ea9-e157cf0f170b", kN, "K"},
      {"CONDENSER DUTY", "1ef4a839-7b5b-4f38-b654-3657cd39c78a", kN, "J/s"},
      {"FEED QUALITY (SIM)", "a6c1d3f1-6dd1-4a55-ad71-541eaa9ffe78", kN, nullptr},
      {"FEED STAGE TEMPERATURE", "6cfe7cc0-919b-4b00-aa35-0224af79a3eb", kN, "K"},
      {"NUMBER OF STAGES", "34bf561f-ccea-48c9-b039-e0798797098d", kN, nullptr},
      {"REBOILER DUTY", "b68d877e-e5db-4d25-baaf-dbca562adc93", kN, "J/s"},
      {"REFLUX RATIO", "0c3a7388-9e11-44fa-9e88-03aa71436db7", kN, nullptr},
      {"TOP STAGE TEMPERATURE", "6fa74545-4b15-4124-a948-6a24a4240b67", kN, "K"},
  };
  ExpectRows(top(), KalbretRows(), std::span(kalbret));
  // The six slots shared with the array above carry the same identifiers, though they are read
  // through another record class.
  const ExpectedRow nestral[] = {
      {"BOTTOM STAGE TEMPERATURE", "990b73f5-e4c0-4f95-9ea9-e157cf0f170b", kN, "K"},
      {"CONDENSER DUTY", "1ef4a839-7b5b-4f38-b654-3657cd39c78a", kN, "J/s"},
      {"DISTILLATE TO FEED RATIO", "b311daa3-3f53-4243-b159-2a0390cff000", kN, nullptr},
      {"MINIMUM NO. OF STAGES", "69129cfa-2357-4832-a2f1-81542f88935c", kN, nullptr},
      {"MINIMUM REFLUX RATIO", "d71a8f27-b36b-4211-b983-4306fe21b80a", kN, nullptr},
      {"NUMBER OF STAGES", "34bf561f-ccea-48c9-b039-e0798797098d", kN, nullptr},
      {"REBOILER DUTY", "b68d877e-e5db-4d25-baaf-dbca562adc93", kN, "J/s"},
      {"REFLUX RATIO", "0c3a7388-9e11-44fa-9e88-03aa71436db7", kN, nullptr},
      {"TOP STAGE TEMPERATURE", "6fa74545-4b15-4124-a948-6a24a4240b67", kN, "K"},
  };
  ExpectRows(top(), NestralRows(), std::span(nestral));
}

}  // namespace
}  // namespace pl::simimport
