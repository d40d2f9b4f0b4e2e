// The check the editors' members make before they write the values they are
// given: the cards of the object, made in memory with the values set, read
// each value back (pl::decks::SetValuesMisread). A value that would not
// read back (cut, rounded, shown as nines or zero, run into a number beside
// it) is refused: said on the module's text output with its card and
// columns, and nothing of the object or its file is written.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplProjectConfig;
class CplTemplate;

namespace pl::config {

// Lays the cards of `config` out by the class they are written as for the
// life of the holder: the standard-basis input classes as the standard
// basis's cards (2326), every other class as its own. The object has that
// class meanwhile, and its own again on every way out.
class CardClassHolder {
 public:
  explicit CardClassHolder(CplProjectConfig& config);
  ~CardClassHolder();
  CardClassHolder(const CardClassHolder&) = delete;
  CardClassHolder& operator=(const CardClassHolder&) = delete;

 private:
  CplProjectConfig& config_;
  unsigned long own_;
};

// What the cards of `config` (a configuration object, an item or entry of
// a set, an area's item) would not read back of the values `names` =
// `values` (`units` the third list of SaveData); none when each reads back
// or the class's cards are not laid out by a template (remarks, flat files).
PL_EXPORT std::optional<std::string> ConfigValuesMisread(CplProjectConfig& config, CStrList& names, CStrList& values,
                                                         CStrList& units);
// The same for a new entry of the item set `set`, made from nothing but
// those values.
PL_EXPORT std::optional<std::string> NewEntryValuesMisread(CplProjectConfig& set, CStrList& names, CStrList& values,
                                                           CStrList& units);

// The template of the entries of the item set `set` (project or area
// index sets included) and their class in `entry_class`; null (class 0)
// when there is none.
PL_EXPORT CplTemplate* EntryTemplateOf(CplProjectConfig& set, unsigned long& entry_class);

}  // namespace pl::config
