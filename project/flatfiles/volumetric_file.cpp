// Volumetric-model files (class 24000): the "N" lines are a model's
// installation-bulk cards, read into the eleven bulk parts and written back
// from the parts' cards after the units card. The kind has no
// entry set, so its comment lines (and version) are not kept.
#include <string>
#include <vector>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/text_output.h"
#include "project/bulks/installation_bulk_in_memory.h"
#include "project/config/config_in_memory.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/bulk_types.h"
#include "project/objecttree/nb_specs.h"

int CplFlatFile::LoadVolMod() {
  // The parts are the file's: a type the file no longer holds keeps nothing
  // from an earlier load.
  for (const pl::flatfiles::BulkType& type : pl::flatfiles::kBulkTypes) ReleaseBulkPart(type.partClass);
  std::vector<std::string> comments;
  std::vector<std::string> units;
  std::string cards;
  std::string junctions;
  if (const auto text = ReadAll()) {
    for (const std::string& line : pl::flatfiles::SplitLines(*text)) {
      if (pl::flatfiles::IsBlankLine(line)) continue;
      if (pl::flatfiles::IsCommentLine(line)) {
        comments.push_back(line);
      } else if (pl::flatfiles::IsUnitsLine(line)) {
        units.push_back(line);
      } else if (line.front() == 'N') {
        if (!cards.empty()) cards += '\n';
        cards += line;
      } else if (CplNBSpecs::GetBulkType(line.c_str()) == pl::flatfiles::kJunctionType) {
        junctions += line + "\n";
      }
    }
  }
  if (!junctions.empty()) {
    // A volumetric model keeps no junctions: they are gone from the file at
    // its next commit, so say which.
    pl::ui::WriteText("Flat file " + FnWithPath() + ": JL cards are not kept in a volumetric model; dropped:\n" +
                      junctions);
  }
  NBsToObjects(cards.c_str());
  CStrList comment_lines = pl::flatfiles::ToList(comments);
  LoadRemarks(comment_lines);
  CStrList units_lines = pl::flatfiles::ToList(units);
  LoadUOM(units_lines);
  return 1;
}

int CplFlatFile::UnLoadVolMod() {
  bool any_part = false;
  for (const pl::flatfiles::BulkType& type : pl::flatfiles::kBulkTypes) {
    if (BulkPart(type.partClass) != nullptr) any_part = true;
  }
  if (!any_part) return 0;
  pl::flatfiles::FlatFileText out;
  unsigned long version = 0;
  if (HasVersion() != 0 && GetVersion(version) != 0) out.Add(pl::flatfiles::VersionLine(version));
  bool wrote = false;
  CStrList remark_lines;
  UnLoadRemarks(remark_lines);
  if (const std::string joined = remark_lines.GetTextList('\n'); !pl::flatfiles::IsBlankLine(joined)) {
    out.Add(joined);
    wrote = true;
  }
  CplString units_cards;
  if (m_uom != nullptr && m_uom->GetCards(units_cards) != 0) {
    out.Add(units_cards.str());
    wrote = true;
  }
  for (const pl::flatfiles::BulkType& type : pl::flatfiles::kBulkTypes) {
    CplInstallationBulkInMemory* part = BulkPart(type.partClass);
    CplString cards;
    if (part == nullptr || part->GetCards(cards) == 0) continue;
    for (const std::string& card : pl::flatfiles::SplitLines(cards.str())) {
      out.Add(card);
      wrote = true;
    }
  }
  return out.Write(FnWithPath()) != 0 && wrote ? 1 : 0;
}
