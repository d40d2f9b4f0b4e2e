/*
 * Prepares the process file of an import and writes the collected lists into it. Init makes the
 * standard objects; SetGenericData later turns the maps and text lists into slots and shows the
 * notice; ReleaseObjects ends the import objects. SetGenericData has to run before ReleaseObjects,
 * because it takes the stream and block names from the objects themselves.
 */
#include "simimport/open/CplSimulationDB.h"

#include <array>
#include <string_view>

#include "platform/ui/message_box.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/open/CplSimulationOp.h"

namespace {

constexpr const char* kParentObject = "_parent_object_";
constexpr const char* kSubstituteParentObject = "_substitute_parent_object_";
constexpr const char* kUtilitySlotsObject = "_utility_slots_";
constexpr const char* kOtherObject = "_other_object_";
constexpr const char* kStreamList = "stream_list";
constexpr const char* kUnitsObject = "_units_object_";
constexpr const char* kUtilityList = "_utility_list_";

// Init creates the objects in this order.
constexpr std::array kStandardObjects = {kParentObject, kSubstituteParentObject, kUtilitySlotsObject, kOtherObject,
                                         kStreamList,   kUnitsObject,            kUtilityList};

// The slots of a utility object, in the order the utility reader writes them.
constexpr std::array kUtilitySlots = {
    "PURCHASE PRICE", "Inlet Temperature", "Exit Temperature",  "TOTAL USAGE RATE",
    "TOTAL COST",     "UTILITY USAGE",     "UTILITY COMPONENT", "Utility Type",
    "Pressure",       "Inlet Pressure",    "Exit Pressure",     "Energy Transfer per Unit Mass",
    "Unit Cost",      "Unit Cost Units",   "Design Temperature", "Design Pressure",
    "Simulator Source", "Fluid"};
// Holds the list to the 18 slots the header states; a change of the list stops the build here.
static_assert(kUtilitySlots.size() == 18);

constexpr std::string_view kUnsupportedNotice =
    "The following blocks are not supported and will not be included in the estimation. Vendor quotes should be "
    "obtained where necessary.";

// A block lies in the main flowsheet when its flowsheet has no parent block.
bool InMainFlowsheetWithModel(const CplSimulationOp& block) {
  const CplFlowsheet* flowsheet = block.ParentFS();
  return flowsheet != nullptr && flowsheet->ParentBlock() == nullptr && block.Model() != nullptr;
}

}  // namespace

CplSimulationDB::CplSimulationDB(unsigned long user_instance, const char* file, int flag)
    : CplODB(user_instance, file, flag),
      m_pBlockMap(std::make_unique<BlockMap>()),
      m_pStreamMap(std::make_unique<StreamMap>()) {}

// Defined where CplSimulationOp is a complete type, which destroying m_Objects requires.
CplSimulationDB::~CplSimulationDB() { m_nConnector = 0; }

void CplSimulationDB::Init() {
  for (const char* object : kStandardObjects) CreateObject(object);
  // Writing an empty text is enough to make the slot, and the loop fixes the slot order.
  for (const char* slot : kUtilitySlots) SetValue(kUtilitySlotsObject, slot, "", 0, 0);
  m_UnsupportedList.RemoveAll();
}

void CplSimulationDB::SetGenericData() {
  // The map is null once ReleaseObjects has run; the list object is then left alone.
  if (m_pStreamMap) {
    CStrList streams;
    // The map runs in the order of its GUID texts, not in the order the streams were made: "S2"
    // added before "S1" is still listed after it.
    for (const auto& [guid, stream] : *m_pStreamMap) {
      if (stream) streams.Append(stream->ObjectName());
    }
    AddSlots(kStreamList, streams);
  }
  if (m_pBlockMap) {
    CStrList blocks;
    for (const auto& [guid, block] : *m_pBlockMap) {
      if (block && InMainFlowsheetWithModel(*block)) blocks.Append(block->ObjectName());
    }
    AddSlots(kOtherObject, blocks);
  }
  AddSlots(kUnitsObject, m_UnitsList);
  AddSlots(kUtilityList, m_UtilityList);

  if (m_UnsupportedList.GetLength() == 0) return;
  // Every name is shown, however many there are.
  std::string notice(kUnsupportedNotice);
  for (const std::string& name : m_UnsupportedList.Texts()) {
    notice += '\n';
    notice += name;
  }
  MessageBoxA(nullptr, notice.c_str(), "INFO", MB_OK);
}

void CplSimulationDB::ReleaseObjects() {
  // The maps hold plain pointers to objects owned by m_Objects, so they go first and never point
  // at deleted ones.
  m_pBlockMap.reset();
  m_pStreamMap.reset();
  // In the order made: an object gives up its reference on its flowsheet as
  // it goes.
  for (std::unique_ptr<CplSimulationOp>& object : m_Objects) object.reset();
  // Only null pointers are left by now; clear alone does not promise an order of destruction,
  // hence the loop before it.
  m_Objects.clear();
  // The unit and utility lists are not emptied and stay readable for the caller.
  m_UnsupportedList.RemoveAll();
}
