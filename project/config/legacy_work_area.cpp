/*
 * Keeps the files of one import apart from the scenario until they are ready. Create makes the two
 * subdirectories, Convert runs a converter inside the output one, and the Bring methods only
 * record what to copy. Nothing reaches the scenario before ApplyTo, which works through the record
 * and empties it.
 */
#include "project/config/legacy_work_area.h"

#include <system_error>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"

namespace pl::decks {

namespace stdfs = std::filesystem;

Result<LegacyWorkArea> LegacyWorkArea::Create() {
  auto dir = pl::fs::TempDirectory::Create("legacy");
  if (!dir.ok()) return dir.status();
  LegacyWorkArea area(std::move(*dir));
  for (const stdfs::path& sub : {area.source_, area.out_}) {
    if (Status made = pl::fs::MakeDirectories(sub.string()); !made.ok()) return made;
  }
  return area;
}

// `dir_` must stay declared before the two paths, which are built from it.
LegacyWorkArea::LegacyWorkArea(pl::fs::TempDirectory dir)
    : dir_(std::move(dir)), source_(dir_.path() / "source"), out_(dir_.path() / "out") {}

Status LegacyWorkArea::Convert(const DeckConverter& converter, const std::string& input, const std::string& output,
                               const std::string& units) const {
  if (!converter) return Status::NotFound("no converter for " + input);
  const pl::fs::CurrentDirectoryGuard back;
  if (Status moved = pl::fs::SetCurrentDirectory(out_.string()); !moved.ok()) return moved;
  converter(input, output, units);
  // Ok means that the converter ran, not that it wrote a deck.
  return Status::Ok();
}

void LegacyWorkArea::Bring(const std::string& name, const std::string& from) {
  // Marking "coa.dat" and then "COA.DAT" leaves one entry, with the second name and source.
  marked_[pl::fs::FoldCase(name)] = {name, from};
}

void LegacyWorkArea::BringFlatFilesOf(const stdfs::path& dir) {
  auto names = pl::fs::ListDirectory(dir.string());
  if (!names.ok()) return;
  for (const std::string& name : *names) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a ".dat" file is skipped, as is an entry
    // whose status cannot be read.
    if (stdfs::symlink_status(dir / name, error).type() != stdfs::file_type::regular) continue;
    if (pl::fs::EqualsIgnoreCase(pl::fs::Extension(name), ".dat")) Bring(name, (dir / name).string());
  }
}

Status LegacyWorkArea::ApplyTo(const std::string& scenario_dir) {
  Status first = Status::Ok();
  for (const auto& [folded, file] : marked_) {
    Status copied = pl::fs::CopyFile(file.second, pl::fs::Join(scenario_dir, file.first));
    if (!copied.ok() && first.ok()) first = copied;
  }
  marked_.clear();
  return first;
}

}  // namespace pl::decks
