// CplStrListPair: name and value pairs in the order they were added, each
// with a 64-bit number, read from and written to a text blob: name, the first
// delimiter, value; pairs joined by the second delimiter ("#@!@#" and
// "#$!$#" unless SetDelimiters says otherwise). Names and values that hold a
// delimiter are escaped, so every blob reads back as the pairs that made it.
// Names compare byte for byte; a name occurs at most once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class PL_EXPORT CplStrListPair {
 public:
  CplStrListPair();
  // The pairs of two parallel lists (a name without a value gets an empty one).
  CplStrListPair(const CStrList& names, const CStrList& values);

  // 1; 0 and no change when either is null or empty or they are equal.
  int SetDelimiters(const char* name_value, const char* pair);
  // Adds the pairs of `blob` in order; a name already present takes the new
  // value in its place. 0 for a null blob.
  int AddTextBlob(const char* blob);
  // The blob of all pairs (empty for no pairs); 1.
  int GetTextBlob(CplString& blob) const;
  std::string GetTextBlob() const;
  // Appends one pair to `blob` as GetTextBlob writes it (the pair delimiter
  // first when `blob` is not empty), escaped alike: a blob grown pair by pair
  // reads back as those pairs. This list itself is not changed.
  void AppendPairToBlob(std::string& blob, std::string_view name, std::string_view value) const;

  // Sets the value of `name`, adding the pair at the end when it is new; 1/0.
  int SetValue(const char* name, const char* value, std::uint64_t data = 0);
  // Changes the value of an existing pair only; 1, or 0 when there is none.
  int ReplaceValue(const char* name, const char* value);
  // The value (and number) of `name`; 1, or 0 with `value` untouched.
  int GetValue(const char* name, CplString& value, std::uint64_t* data = nullptr) const;
  // Removes the pair of `name`; 1, or 0 when there is none.
  int Delete(const char* name);
  // Removes the pairs of every name in `names`; 1 when all were found.
  int Delete(const CStrList& names);
  int IsMember(const char* name) const { return FindPos(name) >= 0 ? 1 : 0; }
  // Position of the pair of `name`; -1 when none.
  long FindPos(const char* name) const;

  unsigned long GetLength() const { return static_cast<unsigned long>(pairs_.size()); }
  // Name or value at `index`; null past the end.
  const char* GetNameAt(unsigned long index) const;
  const char* GetValueAt(unsigned long index) const;
  // Appends the names (values) in order, each with its pair's number; 1.
  int GetSlots(CStrList& names) const;
  int GetValues(CStrList& values) const;
  // Orders the pairs by their names read as numbers (a name that is no
  // number counts as 0), keeping the order of equal ones; 1.
  int SortAsNumber();
  // Orders the pairs by their values: two values that both read as numbers
  // compare as numbers ("9" before "12"), any other two as text, byte for
  // byte. Equal values keep their order. A merge sort, so that a list whose
  // numbers and texts do not form one order still ends in a defined one; 1.
  int SortByValue();
  void RemoveAll() {
    pairs_.clear();
    index_.clear();
  }

 private:
  struct Pair {
    std::string name;
    std::string value;
    std::uint64_t data = 0;
  };

  void AppendEscapedPair(std::string& blob, std::string_view name, std::string_view value) const;

  void Reindex();

  std::vector<Pair> pairs_;
  // Position of each name, so that long lists (the entry lists of large
  // sets) are read and searched in linear time.
  std::unordered_map<std::string, std::size_t> index_;
  std::string name_value_delimiter_;
  std::string pair_delimiter_;
};
