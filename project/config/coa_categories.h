// The categories of the code of accounts and the comparison of two codes of
// accounts by their ninth category.
//
// An account falls into one of nine categories by its type code (first
// character and, where it counts, the second; further characters never
// count), or by its number when it has none (blank or empty):
//   1  "E" then "Q"                         100-299
//   2  "P" alone                            300-399
//   3  "C..."                               400-499
//   4  "S..."                               500-599
//   5  "I" alone, or "I" then not "N"       600-699
//   6  "E" alone, or "E" then not "Q"       700-799
//   7  "I" then "N"                         800-899
//   8  "P" then "T"                         900-999
//   9  "P" then a digit, "A" or "B"         0-99
// A type code that matches no row, and an untyped account of 1000 or more,
// is in no category (0).
#pragma once

#include <cstdint>

#include "platform/lists/str_list_pair.h"
#include "project/config/coa_data_list.h"

namespace pl::accounts {

// The category (1-9) of an account; 0 for none. A null type is no type.
int CategoryOfAccount(std::uint32_t number, const char* type);

// The ten category lists of a code of accounts: lists[0] to lists[8] the
// categories 1 to 9, lists[9] every account.
using CategoryLists = CplStrListPair* [10];

// Puts every account of `accounts`, in list order, under its number ("%d")
// with its description into the list of its category and into the tenth
// list with its category as the pair's number (0 for none). Nothing is
// emptied first. The result of the last put into the tenth list; `none`
// when `accounts` is empty.
int PutAccountsInCategories(const CplCOADataList& accounts, const CategoryLists& lists, int none);

// Compares the ninth categories of two codes of accounts, each given by its
// ninth and tenth lists: -1 as soon as an account of this ninth list is in
// another category of the other; -1 when the ninth lists share no account
// (also when the other's is empty); else 1 when the other's ninth list has
// an account this code of accounts lacks; else 0. Blank numbers are passed
// over.
int CompareNinthCategories(const CplStrListPair& ninth, const CplStrListPair& all, const CplStrListPair& other_ninth,
                           const CplStrListPair& other_all);

}  // namespace pl::accounts
