// The relation and link types that the project layer's code names. A
// relation is a one-directional reference an object keeps in its relation
// file; a link ties a configuration item to an area or another item and is
// kept in the link file. Either type travels to the store as decimal text.
#pragma once

namespace pl::relation_types {

// Relations.
inline constexpr unsigned long kParentRelation = 1000000;
inline constexpr unsigned long kChildrenRelation = 1000001;

// Links: kAnyLink, and the typed links in steps of 100 above it.
inline constexpr unsigned long kAnyLink = 2000000;
inline constexpr unsigned long kContractorSetLink = 2000100;
inline constexpr unsigned long kAreaLink = 2000200;
inline constexpr unsigned long kPowerDistributionLink = 2000300;
inline constexpr unsigned long kProcessControlLink = 2000400;
inline constexpr unsigned long kPanelboardLink = 2000800;

}  // namespace pl::relation_types
