/*
 * Turns the slot attributes of a template into a map from card number to column to field. The
 * constructor takes the name and lines of a valid template only and leaves the layout empty
 * otherwise. loadTemplateInfo reads four attributes of each slot and then claims, one by one, the
 * columns the slot covers. Where slots overlap, the order in which the template lists them decides
 * what a shared column records.
 */
#include "project/decks/card_parser_array.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <string>

#include "platform/lists/str_list.h"
#include "project/templates/cpl_template.h"

namespace {

// An attribute of the slot read as a whole number the way it was always
// read (leading blanks skipped, text after the digits ignored, no digits
// giving 0); -1 when the slot has no such attribute or the number does not
// fit an int.
int WholeNumberAttribute(CplTemplate& card_template, const char* slot, const char* attribute) {
  CplString text;
  if (card_template.GetSlotAttribute(slot, attribute, text) == 0) return -1;
  const char* begin = text;
  const char* end = begin + std::char_traits<char>::length(begin);
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  // std::from_chars accepts a minus sign but no plus sign, so one plus is stepped over first: "
  // +12" gives 12.
  if (begin < end && *begin == '+') ++begin;
  int number = 0;
  const auto [stop, error] = std::from_chars(begin, end, number);
  if (error == std::errc::result_out_of_range) return -1;
  return stop == begin ? 0 : number;
}

bool IsBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

}  // namespace

int CplCardParserPosNode::SetInfo(const char* start_name, const char* end_name, int slot_type, int length) {
  SetStartName(start_name);
  SetEndName(end_name);
  m_slotType = slot_type;
  m_length = length;
  return 1;
}

int CplCardParserPosNode::SetStartName(const char* name) {
  m_startName = name != nullptr ? name : "";
  return 1;
}

int CplCardParserPosNode::SetEndName(const char* name) {
  m_endName = name != nullptr ? name : "";
  return 1;
}

int CplCardParserPosNode::SetSlotType(int slot_type) {
  m_slotType = slot_type;
  return 1;
}

int CplCardParserPosNode::SetLength(int length) {
  m_length = length;
  return 1;
}

int CplCardParserLineNode::SetLineNumber(unsigned int number) {
  m_lineNumber = number;
  return 1;
}

CplCardParserArray::CplCardParserArray(CplTemplate* card_template) {
  if (card_template == nullptr || card_template->IsValid() == 0) return;
  SetObjectName(card_template->ObjectName());
  loadTemplateInfo(card_template);
}

int CplCardParserArray::SetObjectName(const char* name) {
  m_objectName = name != nullptr ? name : "";
  return 1;
}

int CplCardParserArray::loadTemplateInfo(CplTemplate* card_template) {
  if (card_template == nullptr || card_template->IsValid() == 0) return 0;
  CStrList slots;
  if (card_template->GetSlots(slots, 0, 0) == 0) return 1;
  for (const std::string& slot : slots.Texts()) {
    if (IsBlank(slot.c_str())) continue;
    const int card = WholeNumberAttribute(*card_template, slot.c_str(), "Card Number");
    const int first = WholeNumberAttribute(*card_template, slot.c_str(), "Card Pos");
    const int length = WholeNumberAttribute(*card_template, slot.c_str(), "Data Length");
    const int type = WholeNumberAttribute(*card_template, slot.c_str(), "Slot Type");
    // Only the three position values can drop a slot. A missing slot type stays -1 and is stored
    // as such in each column the slot claims.
    if (card < 0 || first < 0 || length < 0) continue;
    // The line is created here even when the length is 0, so a line can exist with no columns at
    // all.
    CplCardParserLineNode& line = m_lineMap[card];
    line.SetLineNumber(static_cast<unsigned int>(card));
    // In long arithmetic: first + length cannot overflow.
    const long last = std::min<long>(static_cast<long>(first) + length - 1, INT_MAX);
    // A slot at column 5 with length 3 has its last column at 7 and claims 5, 6 and 7; with length
    // 0 the last column is 4 and the loop does not run.
    for (long column = first; column <= last; ++column) {
      auto [at, added] = line.m_posMap.try_emplace(static_cast<int>(column));
      if (added) {
        at->second.SetInfo(slot.c_str(), slot.c_str(), type, length);
      } else {
        // The end name must stay as it is, since it names the first claimant. With A on columns 1
        // to 5 and B, listed later, on 4 to 8, columns 4 and 5 start with B and end with A.
        at->second.SetStartName(slot.c_str());
        at->second.SetSlotType(type);
        at->second.SetLength(length);
      }
    }
  }
  return 1;
}
