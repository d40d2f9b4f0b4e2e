/*
 * Checks how a column's analysis sections become objects and list slots in the process file. Each
 * test builds columns in the share, runs the reader through ReadAnalysis, and reads the file back
 * with the fixture's helpers. Between them the tests cover active options, options of which none
 * is active, and the legacy arrays that are used when a column has no options. The list slots sit
 * on the object named by the column's GUID, while the sections are objects under their own
 * composed names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/process/VcpOptionTraySectionResultData.h"
#include "records/process/VcpPackSectionResultData.h"
#include "records/process/VcpTraySectionResultData.h"
#include "records/sima/VcpFmWystral.h"
#include "simimport/columns/column_test_support.h"
#include "simimport/flowsheet/column_blocks.h"

namespace pl::simimport::testing {
namespace {

using Names = std::vector<std::string>;

class ColumnSizingTest : public ColumnTest {
 protected:
  VcpFmWystral Column(const char* name) { return share().Block<VcpFmWystral>(share().Main(), "FmWystral", name); }

  VcpTraySectionResultData Tray(const char* kind) {
    VcpTraySectionResultData tray = VcpTraySectionResultData::Create(share().top());
    // A null kind leaves the property unset, which the option path and the legacy path treat
    // differently: the first skips the section, the second keeps it.
    if (kind != nullptr) tray.TraySectionKind() = kind;
    return tray;
  }

  VcpOptionTraySectionResultData Option(VcpFmWystral& column, const char* key, const char* flag) {
    VcpOptionTraySectionResultData option = VcpOptionTraySectionResultData::Create(share().top());
    option.OptionActive() = flag;
    // The option goes into the column before the caller adds sections to it. The tests rely on the
    // returned handle still reaching the same record.
    column.AnalysisOptions().Append(VString(key), option);
    return option;
  }

  // Reads the column's analysis as the column readers do.
  void ReadAnalysis(VcpFmWystral& column, const char* name) {
    CplSimWystral object(0, "proc", column.Guid(), 1);
    // The reader takes its data from the attached record, so without this step it would return at
    // once and write nothing.
    object.SetVcpRecord(new VcpFmWystral(column));
    object.ReadColumnAnalyzerData(name);
  }
};

TEST_F(ColumnSizingTest, ActiveOptionsNameTheirSectionsByKindAndPositionAfterTheBlock) {
  VcpFmWystral column = Column("COL");
  VcpOptionTraySectionResultData active = Option(column, "O1", "TRUE");
  // Lower case on purpose: the kind is compared without regard to case.
  VcpTraySectionResultData sizing = Tray("sizing");
  sizing.TrayStartStage() = 2;
  sizing.TrayEndStage() = 9;
  sizing.TrayTowerDiameter().value = 1.5;
  sizing.TraySpacing() = 0.6;
  sizing.TrayInternalType() = "Sieve";
  active.OptionTraySections().Append(VString("A"), sizing);
  // B has no kind and is left out, yet it still uses up position 2, so C below becomes section 3
  // rather than 2.
  active.OptionTraySections().Append(VString("B"), Tray(nullptr));
  active.OptionTraySections().Append(VString("C"), Tray("Rating"));
  VcpPackSectionResultData untyped = VcpPackSectionResultData::Create(share().top());
  // Has a kind but no internal type: the section is listed and its object made, but no slots are
  // written to it.
  untyped.PackSectionKind() = "Sizing";
  untyped.PackTowerDiameter() = 2.0;
  active.OptionPackSections().Append(VString("P"), untyped);
  Option(column, "O2", "False").OptionTraySections().Append(VString("X"), Tray("Sizing"));
  // Begins with "True" but is not equal to it, so the option must count as inactive.
  Option(column, "O3", "Truely").OptionTraySections().Append(VString("X"), Tray("Sizing"));
  // Must not be read, because the column has options. If it were, a "TRAY RATING - SECTION - 1"
  // would appear in the rating list.
  column.LegacyTrayRatingSections().Append(VcpNoId(), Tray("Rating"));

  // The name passed here matters to the legacy path only. With options present the sections are
  // named after the block, hence "COL" in the expectations.
  ReadAnalysis(column, "ANOTHER NAME");

  const std::string guid = column.Guid();
  // There is no "PACKING RATING SECTIONS" slot, since an empty list is not written.
  EXPECT_EQ(Slots(guid), (Names{"TRAY SIZING SECTIONS", "TRAY RATING SECTIONS", "PACKING SIZING SECTIONS"}));
  EXPECT_EQ(List(guid, "TRAY SIZING SECTIONS"), Names{"COL - TRAY SIZING - SECTION - 1"});
  EXPECT_EQ(List(guid, "TRAY RATING SECTIONS"), Names{"COL - TRAY RATING - SECTION - 3"});
  EXPECT_EQ(List(guid, "PACKING SIZING SECTIONS"), Names{"COL - PACKING SIZING - SECTION - 1"});
  const std::string tray = "COL - TRAY SIZING - SECTION - 1";
  EXPECT_EQ(Slots(tray), (Names{"START STAGE", "END STAGE", "TOWER DIAMETER", "TRAY SPACING", "INTERNAL TYPE"}));
  EXPECT_EQ(Number(tray, "END STAGE"), 9.0);
  EXPECT_EQ(Number(tray, "TOWER DIAMETER"), 1.5);
  EXPECT_EQ(Text(tray, "INTERNAL TYPE"), "Sieve");
  EXPECT_TRUE(HasObject("COL - PACKING SIZING - SECTION - 1"));
  EXPECT_TRUE(Slots("COL - PACKING SIZING - SECTION - 1").empty()) << "a packing section without internal type";
  EXPECT_FALSE(HasObject("COL - TRAY RATING - SECTION - 2"));
}

TEST_F(ColumnSizingTest, OptionsWithoutAnActiveOneWriteNothingAndLeaveTheLegacyArraysUnread) {
  VcpFmWystral column = Column("COL");
  // One inactive option is enough to rule out the legacy arrays: the choice depends on the number
  // of options, not on whether one is active.
  Option(column, "O1", "False").OptionTraySections().Append(VString("A"), Tray("Sizing"));
  column.LegacyTraySizingSections().Append(VcpNoId(), Tray("Sizing"));
  VcpFmWystral bare = Column("BARE");

  ReadAnalysis(column, nullptr);
  ReadAnalysis(bare, nullptr);

  EXPECT_TRUE(Slots(column.Guid()).empty());
  EXPECT_TRUE(Slots(bare.Guid()).empty());
}

TEST_F(ColumnSizingTest, LegacyArraysDecideTheKindAndKeepThePositionsOfElementsWithoutRecord) {
  VcpFmWystral column = Column("COL");
  VcpTraySectionResultData first = Tray("Sizing");  // the array, not the kind text, decides
  first.TraySpacing() = 0.5;
  column.LegacyTrayRatingSections().Append(VcpNoId(), first);
  // An element with a null record gives no section but keeps its place, so the names run 1 and 3.
  column.LegacyTrayRatingSections().Append(VcpNoId(), VcpTraySectionResultData(nullptr, false));
  // Has no kind text and is still a rating section, because it sits in the rating array.
  column.LegacyTrayRatingSections().Append(VcpNoId(), Tray(nullptr));
  VcpPackSectionResultData packed = VcpPackSectionResultData::Create(share().top());
  packed.PackInternalType() = "Mellapak";
  packed.PackHetp() = 0.4;
  column.LegacyPackSizingSections().Append(VcpNoId(), packed);
  VcpFmWystral unnamed = Column("BLOCK NAME");
  unnamed.LegacyTraySizingSections().Append(VcpNoId(), Tray(nullptr));

  ReadAnalysis(column, "LEGACY");
  // With a null name the sections take the block's own name.
  ReadAnalysis(unnamed, nullptr);

  EXPECT_EQ(List(column.Guid(), "TRAY RATING SECTIONS"),
            (Names{"LEGACY - TRAY RATING - SECTION - 1", "LEGACY - TRAY RATING - SECTION - 3"}));
  EXPECT_EQ(Number("LEGACY - TRAY RATING - SECTION - 1", "TRAY SPACING"), 0.5);
  EXPECT_EQ(List(column.Guid(), "PACKING SIZING SECTIONS"), Names{"LEGACY - PACKING SIZING - SECTION - 1"});
  EXPECT_EQ(Number("LEGACY - PACKING SIZING - SECTION - 1", "HETP"), 0.4);
  EXPECT_EQ(Text("LEGACY - PACKING SIZING - SECTION - 1", "INTERNAL TYPE"), "Mellapak");
  EXPECT_EQ(List(unnamed.Guid(), "TRAY SIZING SECTIONS"), Names{"BLOCK NAME - TRAY SIZING - SECTION - 1"});
}

}  // namespace
}  // namespace pl::simimport::testing
