/*
 * Tests CplRefComponent against a small drawing library that the fixture writes before each test.
 * The fixture saves and closes the file, so the accessor has to open it for itself. The ports are
 * then looked up by filter, by name and by identifier, and one test first adds ports with unusual
 * identifiers to the same file. The last test leaves the port functions aside and covers how a
 * project object stores and returns its drawing references.
 */
#include "project/objecttree/ref_component.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "project/core/object_file_slots.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::objecttree::testing {
namespace {

class RefComponentTest : public ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    // A drawing library with one pump symbol and its ports.
    const std::string file = (dir_ / "home" / "templates" / "REFPUMP").string();
    using Slots = std::vector<std::pair<const char*, const char*>>;
    // The expected values below depend on how the ports differ. P1 and P4 have the same name apart
    // from case, P3 has an empty name and a flow that is neither in nor out, and P4 has no
    // function or flow slot. Only identifier 12 has a property object, so 11 is a known port
    // without properties.
    const std::vector<std::pair<const char*, Slots>> objects = {
        {"PUMP", {}},
        {"__$COMPONENT_INFORMATION_", {{"Ports Set", "PUMP PORTS"}}},
        {"PUMP PORTS", {{"1", "P1"}, {"2", "P2"}, {"3", "P3"}, {"4", "P4"}}},
        {"P1", {{"Name", "Suction"}, {"Function", "Process"}, {"Flow Direction", "In"}, {"__$Port_ID_Slot_", "11"}}},
        {"P2", {{"Name", "Discharge"}, {"Function", "Process"}, {"Flow Direction", "out"}, {"__$Port_ID_Slot_", "12"}}},
        {"P3", {{"Name", ""}, {"Function", "Drain"}, {"Flow Direction", "In\\Out"}, {"__$Port_ID_Slot_", "13"}}},
        {"P4", {{"Name", "SUCTION"}, {"__$Port_ID_Slot_", "14"}}},
        {"__$PORTS_PROP_ID_12", {{"Name", "Discharge"}, {"Function", "Process"}, {"Flow Direction", "Out"}}},
    };
    ASSERT_TRUE(pl::core::CreateObjectFile(file).ok());
    for (const auto& [object, slots] : objects) {
      ASSERT_TRUE(pl::core::CreateObject(file, object).ok());
      for (const auto& [slot, text] : slots) ASSERT_TRUE(pl::core::PutText(file, object, slot, text).ok());
    }
    ASSERT_TRUE(pl::core::SaveAndCloseFile(file).ok());
  }
};

TEST_F(RefComponentTest, PortsByFunctionAndDirection) {
  CplRefComponent pump(0, "REFPUMP:PUMP", 0);
  ASSERT_EQ(pump.IsValid(), 1);
  EXPECT_EQ(CplRefComponent(0, "REFPUMP:NOPE", 0).IsValid(), 0);

  struct Case {
    const char* function;
    PL_DIRECTION_TYPE direction;
    const char* ports;  // joined by ','
  };
  // Function and flow are compared without regard to case, so "process" finds "Process" and the
  // flow "out" counts as out. P4 has no flow slot and reads as either, which is why it appears
  // only in the row without filters.
  const Case cases[] = {
      {nullptr, PL_DIRECTION_EITHER, "Suction,Discharge,P3,SUCTION"},
      {"process", PL_DIRECTION_IN, "Suction"},
      {nullptr, PL_DIRECTION_OUT, "Discharge"},
      {"Drain", PL_DIRECTION_IN, ""},
      {"Drain", PL_DIRECTION_EITHER, "P3"},
  };
  for (const Case& c : cases) {
    CStrList ports;
    // GetPorts answers 1 exactly when it appended something, so the expected answer follows from
    // whether the expected list is empty.
    EXPECT_EQ(pump.GetPorts(c.function, ports, c.direction), *c.ports != '\0' ? 1 : 0) << c.ports;
    EXPECT_EQ(ports.GetTextList(','), c.ports);
  }
}

// A port identifier stored as a number or text no identifier holds is none.
TEST_F(RefComponentTest, APortIdentifierNoIdentifierHoldsIsNone) {
  const std::string file = (dir_ / "home" / "templates" / "REFPUMP").string();
  // A row with text stores that text and leaves its 0.0 unused; the other rows store the number.
  // The blank in " -5" checks that the sign is found after leading space, and the last text is too
  // long for an unsigned long.
  const struct {
    const char* port;
    double id;
    const char* text;  // stored as text when set
    unsigned long expected;
  } cases[] = {{"Vent", 15.0, nullptr, 15},
               {"Bleed", -5.0, nullptr, 0},
               {"Flush", 1e300, nullptr, 0},
               {"Sample", -1e300, nullptr, 0},
               {"Drain", 0.0, "12", 12},
               {"Purge", 0.0, " -5", 0},
               {"Relief", 0.0, "99999999999999999999999", 0}};
  ASSERT_TRUE(pl::core::OpenFileForWriting(file).ok());
  // The fixture's port set already uses 1 to 4, so the increment before use stores the seven new
  // ports under 5 to 11.
  int number = 4;
  for (const auto& c : cases) {
    const std::string object = std::string("Q") + c.port;
    ASSERT_TRUE(pl::core::CreateObject(file, object).ok());
    ASSERT_TRUE(pl::core::PutText(file, "PUMP PORTS", std::to_string(++number), object).ok());
    ASSERT_TRUE(pl::core::PutText(file, object, "Name", c.port).ok());
    if (c.text != nullptr) {
      ASSERT_TRUE(pl::core::PutText(file, object, "__$Port_ID_Slot_", c.text).ok());
    } else {
      ASSERT_TRUE(pl::core::PutNumber(file, object, "__$Port_ID_Slot_", c.id).ok());
    }
  }
  ASSERT_TRUE(pl::core::SaveAndCloseFile(file).ok());
  CplRefComponent pump(0, "REFPUMP:PUMP", 0);
  for (const auto& c : cases) EXPECT_EQ(pump.GetPortId(c.port), c.expected) << c.port;
}

TEST_F(RefComponentTest, PortIdentifiersAndProperties) {
  CplRefComponent pump(0, "REFPUMP:PUMP", 0);
  // Both P1 (11) and P4 (14) match without regard to case, and P1 comes first in the set.
  EXPECT_EQ(pump.GetPortId("suction"), 11u) << "the first of two";
  EXPECT_EQ(pump.GetPortId("P3"), 0u) << "a port without a name is not found";
  EXPECT_EQ(pump.GetPortId(""), 0u);

  PL_DIRECTION_TYPE direction = PL_DIRECTION_IN;
  char name[512] = "x";
  char function[512] = "x";
  EXPECT_EQ(pump.GetPortInfo(12ul, direction, name, function), 1);
  EXPECT_EQ(direction, PL_DIRECTION_OUT);
  EXPECT_STREQ(name, "Discharge");
  EXPECT_STREQ(function, "Process");
  // The name and direction still hold the values of port 12 here, so the checks that follow show
  // that they are reset, not merely left alone.
  EXPECT_EQ(pump.GetPortInfo(11ul, direction, name, function), 1) << "no property object";
  EXPECT_EQ(direction, PL_DIRECTION_EITHER);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(pump.GetPortInfo(0ul, direction, name, function), 0);

  unsigned long id = 0;
  EXPECT_EQ(pump.GetPortInfo("DISCHARGE", direction, id, function), 1);
  EXPECT_EQ(id, 12u);
  // Starting from a value other than 0 shows that a failed lookup does not write to id.
  id = 5;
  EXPECT_EQ(pump.GetPortInfo("Missing", direction, id, function), 0);
  EXPECT_EQ(id, 5u);
}

TEST_F(RefComponentTest, DrawingReferencesOfAnItem) {
  // The item's own reading; a component also brings a stale reference up to date.
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  PL_REF_CLASS_TYPE ref_class = PL_REF_LINE;
  char reference[256] = "unchanged";
  // Naming CplItemObject in the call bypasses virtual dispatch, so the base version runs even
  // where the object's own class overrides it.
  EXPECT_EQ(pump.CplItemObject::GetDwgReferenceObject(PL_DWG_PFD, ref_class, reference), 0);
  EXPECT_STREQ(reference, "unchanged");

  // A null reference is stored as an empty one: reading it back now answers 1 with empty text,
  // where the unset reference above answered 0 and left the buffer alone.
  ASSERT_EQ(pump.SetDwgReferenceObject(PL_DWG_PFD, nullptr, PL_REF_COMPONENT), 1);
  EXPECT_EQ(pump.CplItemObject::GetDwgReferenceObject(PL_DWG_PFD, ref_class, reference), 1);
  EXPECT_STREQ(reference, "");
  EXPECT_EQ(ref_class, PL_REF_LINE) << "an empty reference names no class";

  ASSERT_EQ(pump.SetDwgReferenceObject(PL_DWG_PFD, "REFPUMP:PUMP", PL_REF_COMPONENT), 1);
  EXPECT_EQ(pump.CplItemObject::GetDwgReferenceObject(PL_DWG_PFD, ref_class, reference), 1);
  EXPECT_EQ(ref_class, PL_REF_COMPONENT);
  EXPECT_STREQ(reference, "REFPUMP:PUMP");
  EXPECT_EQ(pump.CplItemObject::GetDwgReferenceObject(PL_DWG_PFD, ref_class, nullptr), 1);
  // Setting the PFD reference leaves the PID one unset.
  EXPECT_EQ(pump.CplItemObject::GetDwgReferenceObject(PL_DWG_PID, ref_class, reference), 0);
}

}  // namespace
}  // namespace pl::objecttree::testing
