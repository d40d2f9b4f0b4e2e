// CplTextSpecsFile: a text specification deck read by file name, one card a
// line: first the project-level cards, then the areas, each with its area
// cards ("U01" ... or "GP1" ...) and its components ("Q", with the remark
// cards "R" before it). The reader cuts out parts and counts without
// interpreting the cards.
//
// Lines: one carriage return before a line feed is not part of the line.
// The reading operations take at most 329 characters of a line at a time
// (the cutting of components 511), so a longer line is several cards, the
// first character of each piece telling its kind; GetAllCards answers such a
// line whole. The texts cut at 329 keep each line's line feed; GetCompCards
// ends every card it answers with a line feed of its own. Parts grow as
// needed, however long.
//
// Every text answered is a new copy made by CplStringLib::Duplicate and
// released by CplStringLib::Free. The file is read again only when it has
// changed since the last call; every answer is what a reading from the
// start gives. A reader that walks the whole deck (an import) reads it once
// instead (Reading::kOnce): every answer then comes from the version read at
// the first call, whatever happens to the file meanwhile. One caller at a
// time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/export.h"

namespace pl::flatfiles {
class TextDeckSource;
}  // namespace pl::flatfiles

class PL_EXPORT CplTextSpecsFile {
 public:
  enum class Reading { kWhenChanged, kOnce };

  // Keeps a copy of the name (null allowed).
  explicit CplTextSpecsFile(const char* file, Reading reading = Reading::kWhenChanged);
  virtual ~CplTextSpecsFile();
  CplTextSpecsFile(const CplTextSpecsFile&) = delete;
  CplTextSpecsFile& operator=(const CplTextSpecsFile&) = delete;

  // The name, or null.
  const char* FileName() const { return m_file ? m_file->c_str() : nullptr; }

  // The whole deck; null without a name or when the file cannot be opened.
  char* GetAllCards();

  // The project part: every card before the first that begins with "Q",
  // "U" or "GP"; remark cards go with the card after them. Those just before
  // that first card are the project's when it is an area's card (an area's
  // deck holds no remarks) and the component's, left out here, when it
  // begins with "Q". Empty when the deck begins with an area or component;
  // null without a name or when the file cannot be opened.
  char* GetProjectCards();

  // The "M1" and "M2" cards of the project part (no more once 65,536 bytes
  // are collected); null without a name or when the file cannot be opened.
  char* GetUOMCards();

  // Writes the project part to the text file `path` (created or replaced);
  // 1, or 0 for a null or empty path, a project part that is null or a file
  // that cannot be written.
  int ExtractProjectCards(const char* path);

  // The cards of area `area` (from 1): its first card and the area cards
  // after it up to its first component; remark cards, before it or among
  // them, are left out. Empty when there is no such
  // area; null for an area below 1, without a name or when the file cannot
  // be opened.
  char* GetAreaCards(int area);

  // Component `component` of area `area` (both from 1): its remark cards,
  // its "Q" card and its cards up to the next that begins with "Q", "R",
  // "U" or "G", blank ones left out. Null for a number below 1, without a
  // name, when the file cannot be opened or there is no such component.
  char* GetCompCards(int area, int component);

  // The number of areas: each "U01" or "GP1" card, with the cards after it
  // up to its "U10" or "GP2" card (an area running into the next area's
  // first card hides that area). 0 for an empty file; -1 without a name or
  // when the file cannot be opened.
  int GetNumAreas();

  // The number of components of area `area`; a remark and a "Q" card
  // directly followed by another "Q" card count once. -1 without a name,
  // for an area below 1 or beyond the area count; 0 when the file cannot be
  // opened.
  int GetNumComps(int area);

 protected:
  // 1 when `line` (as read, with its line feed) is not null, not empty and
  // begins with none of "R", "Q", "U01", "GP1".
  int IsStillWithinArea(const char* line);
  // Forgets the name.
  void Init();
  // Replaces the name (null allowed).
  void SetFileName(const char* file);

 private:
  std::optional<std::string> m_file;
  Reading m_reading;
  std::unique_ptr<pl::flatfiles::TextDeckSource> m_source;  // while m_file is set
};
