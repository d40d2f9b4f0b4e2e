/*
 * Turns an object file into text that can be compared line by line, whatever order the file hands
 * its entries back in. DumpProc finds or opens the file and closes it again if need be, DumpOpen
 * sorts the objects and adds the notices, and DumpObject appends an object's slots and facets to
 * one shared string. The first failure ends the dump, and its status is returned in place of the
 * partial text.
 */
#include "simimport/testing/dump_proc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/objstore/open_files.h"

namespace pl::simimport::testing {
namespace {

using pl::objstore::Facet;
using pl::objstore::ObjectFile;
using pl::objstore::SlotKind;
using pl::objstore::SlotValue;

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable, while a newline becomes \x0a.
// The cast to unsigned char keeps those high bytes out of the control range where char is signed.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Number(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string ValueText(const SlotValue& value) {
  switch (value.kind) {
    case SlotKind::kText:
      return "text " + Quoted(value.text);
    case SlotKind::kNumber:
      return "number " + Number(value.number) + " " + Quoted(value.units);
    case SlotKind::kList: {
      std::string out = "list [";
      for (std::size_t i = 0; i < value.list.size(); ++i) out += (i == 0 ? "" : ", ") + Quoted(value.list[i]);
      return out + "]";
    }
  }
  // Reached only by a kind outside the three cases above; its number is printed and the dump goes
  // on.
  return "kind " + std::to_string(static_cast<int>(value.kind));
}

Status DumpObject(ObjectFile& file, const std::string& object, std::string& out) {
  out += "object " + Quoted(object) + "\n";
  Result<std::vector<pl::objstore::NamedSlot>> slots = file.Slots(object);
  if (!slots.ok()) return slots.status();
  std::sort(slots->begin(), slots->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& slot : *slots) {
    out += "  " + Quoted(slot.name) + " " + ValueText(slot.value) + "\n";
    Result<std::vector<Facet>> facets = file.Facets(object, slot.name);
    if (!facets.ok()) return facets.status();
    std::sort(facets->begin(), facets->end(), [](const Facet& a, const Facet& b) { return a.name < b.name; });
    for (const Facet& facet : *facets) {
      out += "    facet " + Quoted(facet.name) + " type " + std::to_string(facet.type) + " " + ValueText(facet.value) +
             "\n";
    }
  }
  return Status::Ok();
}

Result<std::string> DumpOpen(ObjectFile& file, const std::vector<std::string>& notices) {
  Result<std::vector<std::string>> objects = file.ObjectNames();
  if (!objects.ok()) return objects.status();
  std::sort(objects->begin(), objects->end());
  std::string out;
  for (const std::string& object : *objects) {
    if (Status dumped = DumpObject(file, object, out); !dumped.ok()) return dumped;
  }
  if (notices.empty()) out += "INFO none\n";
  for (const std::string& notice : notices) out += "INFO " + Quoted(notice) + "\n";
  return out;
}

}  // namespace

Result<std::string> DumpProc(const std::string& file, const std::vector<std::string>& notices) {
  pl::objstore::OpenFiles& files = pl::objstore::OpenFiles::Instance();
  const bool was_open = files.IsOpen(file);
  Result<ObjectFile*> opened = was_open ? files.Find(file) : files.Open(file, false);
  if (!opened.ok()) return opened.status();
  Result<std::string> dump = DumpOpen(**opened, notices);
  // A file that was open before the call stays open for its other users. This also runs when
  // DumpOpen failed; dump owns its text, so it outlives the close.
  if (!was_open) pl::IgnoreFailure(files.Close(file), "the dump wrote nothing");
  return dump;
}

}  // namespace pl::simimport::testing
