// The composite calculated/input members of the column classes: the plain
// binding and the "Calculated" and "Input" views reach one property of the
// record that their object wraps, also after the object is assigned.

#include <gtest/gtest.h>

#include <string>

#include "records/process/VcpColumn.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpEfficiencySection.h"
#include "records/process/VcpTraySectionResultData.h"
#include "records/tests/MemberVisitor.h"
#include "runtime/testing/FakeDatabase.h"

namespace pl::records::testing {
namespace {

namespace fake = pl::runtime::testing;

// Takes the composite as a pointer to member, so one body serves each record class. The guid has
// to be the text that all three bindings report.
template <typename X>
void CheckComposite(VcpCalcInputReal X::*composite, const std::string& guid) {
  fake::FakeDatabase database;
  fake::FakeRecord* first = database.MakeRecord(L"first");
  fake::FakeRecord* second = database.MakeRecord(L"second");
  // The target starts on a record of its own, so that the assignment has one to give up and a
  // binding that kept the old record would show.
  X target(first, true);
  {
    // The source is gone before the members are used: their owner must be the target, not the
    // object assigned from.
    const X source(second, true);
    target = source;
  }
  VcpCalcInputReal& member = target.*composite;
  // A braced list in a range-for needs one element type, hence the casts to the base.
  for (const VcpVariableBase* binding : {static_cast<const VcpVariableBase*>(&member.value),
                                         static_cast<const VcpVariableBase*>(&member.calculated),
                                         static_cast<const VcpVariableBase*>(&member.input)}) {
    EXPECT_EQ(BindingOf::GuidOf(*binding), guid);
    EXPECT_EQ(BindingOf::OwnerOf(*binding), &target);
  }

  // Three different numbers, so that two views sharing one slot would overwrite each other and
  // fail a check below.
  member.value = 1.5;
  member.calculated = 2.5;
  member.input = 3.5;
  EXPECT_EQ(second->Stored(guid), "R8:1.5");
  EXPECT_EQ(second->StoredQualified(guid, "Calculated"), "R8:2.5");
  EXPECT_EQ(second->StoredQualified(guid, "Input"), "R8:3.5");
  EXPECT_TRUE(first->calls().size() == 1 && first->calls()[0].operation == "GetIdentifier")
      << "the record given up is not touched";

  // Changed in the record directly, past the members: a member that kept its last written value
  // would still read 1.5 here instead of 4.5.
  second->Store(guid, fake::R8(4.5));
  second->StoreQualified(guid, "Calculated", fake::R8(5.5));
  second->StoreQualified(guid, "Input", fake::R8(6.5));
  EXPECT_EQ(static_cast<double>(member.value), 4.5);
  EXPECT_EQ(static_cast<double>(member.calculated), 5.5);
  EXPECT_EQ(static_cast<double>(member.input), 6.5);

  // The second record still holds 4.5 and 6.5, so reading 1e38 shows that the members follow the
  // target to having no record.
  target = X(X::Empty);
  EXPECT_EQ(static_cast<double>(member.value), 1e38);
  EXPECT_EQ(static_cast<double>(member.input), 1e38);
}

TEST(CompositeMembersTest, AllThreeViewsReadAndWriteTheAssignedRecordsProperty) {
  {
    SCOPED_TRACE("VcpColumnStage member 33");
    CheckComposite(&VcpColumnStage::VcpColumnStage_33, "d50c0a43-559f-4227-a6b8-04843eb24cf3");
  }
  {
    SCOPED_TRACE("VcpTraySectionResultData member 32");
    CheckComposite(&VcpTraySectionResultData::VcpTraySectionResultData_32, "8a4b4761-8625-4301-b288-ec1858847b22");
  }
  {
    SCOPED_TRACE("VcpEfficiencySection member 3");
    CheckComposite(&VcpEfficiencySection::VcpEfficiencySection_3, "e924d699-8b50-4efb-9e73-cc8ee250802e");
  }
  {
    SCOPED_TRACE("VcpColumn member 48");
    CheckComposite(&VcpColumn::VcpColumn_48, "202eadbe-9eb1-4b49-9d33-c20425294308");
  }
}

}  // namespace
}  // namespace pl::records::testing
