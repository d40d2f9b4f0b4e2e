// A card layout: the inverse view of one template's card positions. The
// template says for each slot on which card line of its record it stands
// (attribute "Card Number"), at which column it starts ("Card Pos", counted
// from 1), how many columns it takes ("Data Length") and what kind of value
// it is ("Slot Type"); readers of card decks ask the other way round: on
// line n, at column c, which field is there.
//
// The maps are public: readers find a line by card number and a column by
// its number. Where two slots claim one column, the column's start name is
// the slot that claimed it last and its end name the slot that claimed it
// first (type and length are the last one's), so a reader walking the
// columns sees where one field ends and the next begins.
#pragma once

#include <map>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"

class CplTemplate;

// One column of a card line.
class PL_EXPORT CplCardParserPosNode {
 public:
  CplCardParserPosNode() = default;
  virtual ~CplCardParserPosNode() = default;

  // Sets all four (a null name gives an empty one); 1.
  int SetInfo(const char* start_name, const char* end_name, int slot_type, int length);
  int SetStartName(const char* name);
  int SetEndName(const char* name);
  int SetSlotType(int slot_type);
  int SetLength(int length);

  const char* GetStartName() const { return m_startName; }
  const char* GetEndName() const { return m_endName; }
  int GetSlotType() const { return m_slotType; }
  int GetLength() const { return m_length; }

 private:
  CplString m_startName;
  CplString m_endName;
  int m_slotType = 0;
  int m_length = 0;
};

// One card line of a record: its card number and its claimed columns.
class PL_EXPORT CplCardParserLineNode {
 public:
  CplCardParserLineNode() = default;
  virtual ~CplCardParserLineNode() = default;

  int SetLineNumber(unsigned int number);
  unsigned int LineNumber() const { return m_lineNumber; }

  // Column (from 1) to what stands there.
  std::map<int, CplCardParserPosNode> m_posMap;

 private:
  unsigned int m_lineNumber = 0;
};

// The layout of one template.
class PL_EXPORT CplCardParserArray {
 public:
  // No name, no lines.
  CplCardParserArray() = default;
  // The layout of a valid template (its name and lines); empty otherwise.
  explicit CplCardParserArray(CplTemplate* card_template);
  virtual ~CplCardParserArray() = default;

  // Replaces the name (null gives an empty one); 1.
  int SetObjectName(const char* name);
  const char* ObjectName() const { return m_objectName; }

  // Card number to line.
  std::map<int, CplCardParserLineNode> m_lineMap;

 protected:
  // Adds the lines of the template's slots that carry a card number, a
  // first column and a length, all 0 or more; 1 for a valid template (also
  // when its slots cannot be listed), 0 for a null or invalid one.
  int loadTemplateInfo(CplTemplate* card_template);

 private:
  CplString m_objectName;
};
