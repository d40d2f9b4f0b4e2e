// The installation-bulk types a volumetric-model flat file holds, in the
// order of its parts (and of the written file): the class of each part,
// the flat-file class that names it, and the class of a component's bulk
// of the same type. The junction cards ("JL", type 12) have no part.
#pragma once

#include <array>

namespace pl::flatfiles {

struct BulkType {
  int type;                      // as CplNBSpecs numbers the cards
  unsigned long partClass;       // the flat file's part
  unsigned long flatFileClass;   // the flat-file class naming the part
  unsigned long componentClass;  // a component's single bulk or multiple class
  bool isSet;
};

inline constexpr std::array<BulkType, 11> kBulkTypes = {{
    {1, 7105, 24001, 7105, false},
    {2, 7305, 24020, 7115, true},
    {3, 7125, 24003, 7125, false},
    {4, 7315, 24021, 7135, true},
    {5, 7325, 24022, 7145, true},
    {6, 7155, 24006, 7155, false},
    {7, 7165, 24007, 7165, false},
    {8, 7335, 24023, 7175, true},
    {9, 7185, 24009, 7185, false},
    {10, 7195, 24010, 7195, false},
    {11, 7205, 24011, 7205, false},
}};

inline constexpr int kJunctionType = 12;

}  // namespace pl::flatfiles
