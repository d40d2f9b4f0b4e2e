// Whether the cards of a flat file's parts hold every value. The parts'
// cards are made as each entry or part is committed, by the writer of the
// engine's cards, which writes a number too wide for its field as nines and
// one too small to show as zero; a flat file is read again, so it is
// written only when no value is cut so. The writers note what they cut as
// they make the cards, so nothing here makes them again.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class CplInstallationBulkInMemory;
class CplProjectConfigItemSetInMemory;

namespace pl::flatfiles {

// The first value of the sets' entries that its field cannot hold
// ("entry \"Item 3\", ExInsulThicknessTemperature1 1e+99 does not fit its
// 4 columns"); none when all fit. Null sets are passed over.
std::optional<std::string> ValueTooWideIn(std::initializer_list<CplProjectConfigItemSetInMemory*> sets);

// The same of the bulk part of a volumetric model that holds the cards of
// `code` ("NB1 cards, CpX 1e+99 ...", "NB2 cards, entry \"Item-1\", CpX
// 1e+99 ...").
std::optional<std::string> ValueTooWideIn(CplInstallationBulkInMemory& part, std::string_view code);

}  // namespace pl::flatfiles
