/*
 * Turns the names and slots of one process file into a Layout of areas, blocks and streams, and
 * writes from it into the files beside it. ReadLayout decides once what each name is.
 * ProcessConnectionsFile then puts the classes and joins block and stream ports, while
 * SetProcessRelations records parents and children and brings the stream mirrors up to date.
 * WithFile holds each file open over a whole run, and the port and relative calls reach that same
 * file by its path. Each step first looks for, or tolerates, what an earlier run recorded, so the
 * order of these checks matters when changing anything here.
 */
#include "platform/relations/process_case.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/text_form.h"
#include "platform/objstore/value.h"
#include "platform/relations/connections.h"
#include "platform/relations/relation_rows.h"
#include "platform/relations/store_access.h"

namespace pl::relations {
namespace {

using objstore::ObjectFile;
using objstore::OpenFiles;
using objstore::SlotKind;
using objstore::SlotValue;

constexpr std::string_view kAreaList = "_parent_object_";
constexpr std::string_view kMainArea = "_other_object_";
constexpr std::string_view kStreamList = "stream_list";
constexpr std::string_view kClassIdSlot = "__CLASS_ID__";
constexpr std::string_view kFlowsheetSlot = "__FLOWSHEET_GUID";
// Either of the two is enough for CarriesBlockData, provided the flowsheet slot is filled as well.
constexpr std::string_view kBlockGuidSlots[] = {"__UNITOP_GUID", "__PARENT_UNITOP_GUID"};
constexpr std::string_view kStreamFile = "ovrproj";
constexpr std::string_view kMirrorList = "sim_list";
constexpr std::string_view kMirrorPrefix = "__SIMDAT_STREAM__";
constexpr long kMirrorClass = 3005;
// Written on the child and naming its parent; kChildrenRelation is written on the parent and names
// the child. RelateParent writes the two as a pair.
constexpr std::string_view kParentRelation = "1000000";
constexpr std::string_view kChildrenRelation = "1000001";

// Where a unit operation meets its streams: its slot and the stream's end.
struct StreamSide {
  std::string_view slot;
  std::string_view stream_port;
};
// The order counts: ConnectBlock numbers a block's connections straight through these sides, so
// one inlet, one exit and one energy stream get 1, 2 and 3. Another order would number newly
// recorded connections differently.
constexpr StreamSide kStreamSides[] = {
    {"INLET STREAM", "FEED"}, {"EXIT STREAM", "PRODUCT"}, {"ENERGY STREAM", "ENERGY"}};

// A block without an area still gets its class and its connections; only SetProcessRelations
// passes it over, having no parent to record for it.
struct Block {
  std::string name;
  std::string area;  // empty: the case has no area to hold it
};

// No name stands in two of the lists, as ReadLayout gives each name to the first list that claims
// it. The order within a list is the order in which its classes, connections and relatives are
// written.
struct Layout {
  std::vector<std::string> areas;
  std::vector<Block> blocks;
  std::vector<std::string> streams;
};

// Runs `work` on the object file `name`, opened (made when `create` and
// missing) and closed again unless it was open before.
template <typename Work>
Status WithFile(const std::string& name, bool for_write, bool create, Work&& work) {
  OpenFiles& files = OpenFiles::Instance();
  // Asked before Open, after which the file would count as open in either case. A file the caller
  // already had open thus stays open for it.
  const bool was_open = files.IsOpen(name);
  auto file = files.Open(name, for_write);
  // A storage failure is returned as it is, even with `create`: it does not tell that the file is
  // missing, so no new one is made on the strength of it.
  if (!file.ok() && create && objstore::ErrorOf(file.status()) != objstore::LoadError::kStorage) {
    file = files.Create(name);
  }
  if (!file.ok()) return file.status();
  Status done = work(**file);
  // The file is closed even when the work failed. The work's own failure is the one reported; a
  // failure to close shows only when the work went well.
  if (!was_open) {
    Status closed = files.Close(name);
    if (done.ok()) done = std::move(closed);
  }
  return done;
}

// `name` beside `proc_file` unless it carries a directory of its own.
std::string Beside(std::string_view proc_file, std::string_view name) {
  // Either kind of slash counts as a directory. Beside "/p/proc", the name "procCN" becomes
  // "/p/procCN", while "sub/procCN" is returned unchanged and not joined to the process file's
  // directory.
  if (name.find_first_of("/\\") != std::string_view::npos) return std::string(name);
  return fs::Join(fs::ParentPath(std::string(proc_file)), name);
}

// The slot names of an object; none when the object is missing.
Result<std::vector<std::string>> SlotNamesOf(ObjectFile& file, std::string_view object) {
  auto names = file.SlotNames(object);
  // A case without a stream list or an area list is a valid one with none of them, so ReadLayout
  // can go on. Other failures are passed to the caller.
  if (!names.ok() && objstore::ErrorOf(names.status()) == objstore::LoadError::kNoObject) {
    return std::vector<std::string>();
  }
  return names;
}

// A slot's entries: a list's, or a text's one; none when it is missing.
std::vector<std::string> EntriesOf(ObjectFile& file, std::string_view object, std::string_view slot) {
  auto value = file.GetSlot(object, slot);
  if (!value.ok()) return {};
  // A list is returned whole, with entries that name no stream, because ConnectBlock numbers ports
  // by the place in it: in {"S2", "NO-SUCH", "S3"} the stream S3 must stay at place 3.
  if (value->kind == SlotKind::kList) return value->list;
  if (value->kind == SlotKind::kText) return value->text.empty() ? std::vector<std::string>() : std::vector{value->text};
  return {};
}

std::string TextOf(ObjectFile& file, std::string_view object, std::string_view slot) {
  auto value = file.GetSlot(object, slot);
  return value.ok() ? objstore::TextForm(*value) : std::string();
}

// Empty text is blank too, as nothing is found in it. Only spaces and tabs are passed over, so a
// line break counts as content.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Whether the object carries the block data the import gives each block.
bool CarriesBlockData(ObjectFile& file, std::string_view object) {
  // The flowsheet is needed in every case. An object with a blank "__UNITOP_GUID" passes through
  // its parent's GUID, while one with a "__UNITOP_GUID" but no flowsheet does not.
  if (Blank(TextOf(file, object, kFlowsheetSlot))) return false;
  return std::any_of(std::begin(kBlockGuidSlots), std::end(kBlockGuidSlots),
                     [&](std::string_view slot) { return !Blank(TextOf(file, object, slot)); });
}

// What a name becomes depends on the order of the steps, since the first to put it in `taken`
// keeps it: streams, then areas, then the blocks listed by each area in turn, and last the
// unlisted objects with block data. A block listed by two areas so belongs to the earlier one.
Result<Layout> ReadLayout(ObjectFile& file) {
  auto names = file.ObjectNames();
  if (!names.ok()) return names.status();
  const std::unordered_set<std::string> objects(names->begin(), names->end());
  Layout layout;
  std::unordered_set<std::string> taken;  // areas, streams and placed blocks
  const auto existing = [&](std::string_view list) -> Result<std::vector<std::string>> {
    auto slots = SlotNamesOf(file, list);
    if (!slots.ok()) return slots.status();
    std::vector<std::string> found;
    for (std::string& name : *slots) {
      // GiveClass puts the class slot into the areas, whose slots are read here as block names, so
      // that slot is never taken for a block on a later run. The insertion comes last in the test:
      // a name without an object must not be marked as taken.
      if (name != kClassIdSlot && objects.count(name) != 0 && taken.insert(name).second) found.push_back(name);
    }
    return found;
  };

  // Streams go first so that a stream which also carries block data, or is listed by an area, does
  // not become a block further down.
  auto streams = existing(kStreamList);
  if (!streams.ok()) return streams.status();
  layout.streams = std::move(*streams);
  auto areas = existing(kAreaList);
  if (!areas.ok()) return areas.status();
  layout.areas = std::move(*areas);
  // The insertion fails when "_parent_object_" lists the main area itself; it then keeps its place
  // there and is not added twice.
  if (objects.count(std::string(kMainArea)) != 0 && taken.insert(std::string(kMainArea)).second) {
    layout.areas.emplace_back(kMainArea);
  }

  std::unordered_map<std::string, std::string> area_of_flowsheet;
  for (const std::string& area : layout.areas) {
    auto listed = existing(area);
    if (!listed.ok()) return listed.status();
    for (std::string& block : *listed) {
      // The first area found for a flowsheet stays, as emplace does not replace. A listed block
      // without a flowsheet is entered under empty text, which does no harm to the search below:
      // only objects with a flowsheet that is not blank get that far. This must precede the move
      // of the name in the next statement.
      area_of_flowsheet.emplace(TextOf(file, block, kFlowsheetSlot), area);
      layout.blocks.push_back({std::move(block), area});
    }
  }
  // Stays empty when the case has no main area, which leaves the unlisted blocks that match no
  // flowsheet without a parent.
  const std::string main_area = objects.count(std::string(kMainArea)) != 0 ? std::string(kMainArea) : std::string();
  for (const std::string& name : *names) {
    if (taken.count(name) != 0 || !CarriesBlockData(file, name)) continue;
    // Only listed blocks fill the map. Two unlisted blocks that share a flowsheet no listed block
    // has do not find each other, and both go to the main area.
    const auto same_flowsheet = area_of_flowsheet.find(TextOf(file, name, kFlowsheetSlot));
    layout.blocks.push_back({name, same_flowsheet != area_of_flowsheet.end() ? same_flowsheet->second : main_area});
  }
  return layout;
}

Status GiveClass(ObjectFile& file, std::string_view object, long class_id) {
  return file.PutSlot(object, kClassIdSlot, SlotValue::Number(static_cast<double>(class_id)));
}

Result<std::vector<std::string>> PortsOf(std::string_view file, std::string_view object) {
  auto ports = Ports(file, object);
  // A stream that the connection file does not record yet has no ports, so its first connection
  // takes the plain base name, such as "FEED".
  if (!ports.ok() && objstore::ErrorOf(ports.status()) == objstore::LoadError::kNoObject) {
    return std::vector<std::string>();
  }
  return ports;
}

// The ports of the streams of one connection file, each stream's read once
// in a run over the file and kept in step with the ports the run gives out:
// a stream feeding many blocks is not read again for each of them, nor its
// names searched from the first. REQUIRES: nothing else adds ports to the
// file's streams while it lives.
class StreamPorts {
 public:
  explicit StreamPorts(std::string_view connections) : connections_(connections) {}

  // The first of `base`, `base` 2, ... that the stream has no port of yet,
  // taken.
  Result<std::string> Take(const std::string& stream, std::string_view base) {
    // The file is asked for a stream's ports only at its first use; from then on the set kept here
    // answers, including the names given out since.
    auto known = streams_.find(stream);
    if (known == streams_.end()) {
      auto ports = PortsOf(connections_, stream);
      if (!ports.ok()) return ports.status();
      known = streams_.emplace(stream, Known{{ports->begin(), ports->end()}, {}}).first;
    }
    // Every name of the base below `next` is taken: ports are only added.
    std::size_t& next = known->second.next.try_emplace(std::string(base), 1).first->second;
    // Number 1 stands for the base without a number. With "FEED" and "FEED 2" recorded, the loop
    // finds 1 and 2 taken, gives out "FEED 3" and leaves `next` at 4. Inserting the name both
    // tests and takes it, so two callers of one run cannot get the same port.
    for (;; ++next) {
      std::string name = next == 1 ? std::string(base) : std::string(base) + " " + std::to_string(next);
      if (known->second.ports.insert(name).second) {
        ++next;
        return name;
      }
    }
  }

 private:
  struct Known {
    std::unordered_set<std::string> ports;
    // Each base counts for itself: a stream may have "FEED 2" while its first exit is still the
    // plain "PRODUCT".
    std::unordered_map<std::string, std::size_t> next;  // by base
  };
  std::string connections_;
  std::unordered_map<std::string, Known> streams_;
};

// Records one connection of the block with a stream, unless the block's
// port holds one already.
Status ConnectEnd(std::string_view connections, std::string_view proc_name, std::string_view block,
                  const std::string& block_port, const std::string& stream, std::string_view stream_port_base,
                  long number, StreamPorts& stream_ports) {
  const Port own{connections, block, block_port};
  // Must come before Take. On a second run it leaves here, whereas taking a name first would use
  // up a fresh port of the stream, such as "FEED 2", for a connection that is already recorded. A
  // port that cannot be read is treated as not yet connected.
  if (auto state = ReadPort(own); state.ok() && state->connection) return Status::Ok();
  auto taken = stream_ports.Take(stream, stream_port_base);
  if (!taken.ok()) return taken.status();
  const std::string stream_port = std::move(*taken);
  const Port far{connections, stream, stream_port};
  for (const Port& port : {own, far}) {
    if (Status added = AddPort(port); !added.ok()) return added;
  }
  // Each end stores the other one under the same number. For B1 and S1, the port "INLET STREAM 1"
  // of B1 holds S1, "FEED" and class 705, and the port "FEED" of S1 holds B1, "INLET STREAM 1" and
  // class 405.
  if (Status made = Connect(own, {{std::string(proc_name), stream, stream_port, kProcessStreamClass}, number});
      !made.ok()) {
    return made;
  }
  return Connect(far, {{std::string(proc_name), std::string(block), block_port, kUnitOperationClass}, number});
}

// Records the block's ports and connections with the streams it names.
Status ConnectBlock(ObjectFile& proc, ObjectFile& connection_file, std::string_view proc_name,
                    std::string_view connections, std::string_view block,
                    const std::unordered_set<std::string>& streams, StreamPorts& stream_ports) {
  // A block without streams is still recorded as an item of the file.
  if (Status made = connection_file.CreateObject(block); !made.ok()) return made;
  // Runs on over all three sides and counts only entries that are streams of the case. It also
  // advances for a port that is connected already, so a later run over unchanged slots arrives at
  // the same numbers.
  long number = 0;
  for (const StreamSide& side : kStreamSides) {
    long place = 0;
    for (const std::string& stream : EntriesOf(proc, block, side.slot)) {
      // Counted before the entry is checked, so that the port tells the true place in the slot: an
      // unknown name at place 1 leaves the stream after it at "INLET STREAM 2".
      ++place;
      if (streams.count(stream) == 0) continue;
      const std::string port = std::string(side.slot) + " " + std::to_string(place);
      if (Status made =
              ConnectEnd(connections, proc_name, block, port, stream, side.stream_port, ++number, stream_ports);
          !made.ok()) {
        return made;
      }
    }
  }
  return Status::Ok();
}

std::unordered_set<std::string> StreamSet(const Layout& layout) {
  return {layout.streams.begin(), layout.streams.end()};
}

// Records a relative unless it is recorded already.
Status Relate(std::string_view relations, std::string_view object, std::string_view type, const Relative& other) {
  // Adding is tried first, and only a failure leads to the search. A relative that is there
  // already so counts as success, and when it is not there the caller gets the reason the adding
  // failed.
  auto added = AddRelative({relations, object, type}, type, other);
  if (added.ok() || FindRelative({relations, object, type}, other).ok()) return Status::Ok();
  return added.status();
}

// The object and its parent, each recorded with the other.
Status RelateParent(std::string_view relations, const std::string& proc_name, const std::string& child,
                    long child_class, const std::string& parent, long parent_class) {
  // For area H of the case "proc", H gets the parent "proc" with class 115, and "proc" gets the
  // child H with class 205. A failure on the child's side leaves the parent's unwritten.
  if (Status up = Relate(relations, child, kParentRelation, {proc_name, parent, parent_class, {}}); !up.ok()) {
    return up;
  }
  return Relate(relations, parent, kChildrenRelation, {proc_name, child, child_class, {}});
}

// Removes the mirrors in `list_object` of the stream file whose streams
// `streams` no longer holds, as the removal of a stream object removes its
// mirror: a case imported anew keeps no mirror of a stream it lost.
Status DropMirrorsOfGoneStreams(std::string_view proc_file, std::string_view prefix, std::string_view list_object,
                                const std::vector<std::string>& streams) {
  // The stream file is not made here, so it has to exist: SetProcessRelations calls MirrorStreams
  // first, which makes it even for a case without streams.
  return WithFile(Beside(proc_file, kStreamFile), true, false, [&](ObjectFile& file) {
    auto listed = SlotNamesOf(file, list_object);
    if (!listed.ok()) return listed.status();
    // Holds views into `streams`, which outlives this call; the set must not be kept beyond it.
    const std::unordered_set<std::string_view> kept(streams.begin(), streams.end());
    for (const std::string& mirror : *listed) {
      // Entries without the prefix are no mirrors of this kind and stay. For
      // "__SIMDAT_STREAM__OLD" the rest, "OLD", is looked up among the streams.
      if (!mirror.starts_with(prefix) || kept.count(std::string_view(mirror).substr(prefix.size())) != 0) continue;
      // The object goes before its entry in the list: should its removal fail, the list still
      // names it and the next run tries again. An entry whose object is gone already is merely
      // taken off the list.
      Status gone = file.DeleteObject(mirror);
      if (!gone.ok() && objstore::ErrorOf(gone) != objstore::LoadError::kNoObject) return gone;
      if (Status unlisted = file.DeleteSlot(list_object, mirror); !unlisted.ok()) return unlisted;
    }
    return Status::Ok();
  });
}

}  // namespace

Status MirrorStreams(std::string_view proc_file, std::string_view prefix, std::string_view list_object,
                     const std::vector<std::string>& streams, long class_id) {
  if (proc_file.empty() || list_object.empty()) return Status::InvalidArgument("no process file or list named");
  return WithFile(Beside(proc_file, kStreamFile), true, true, [&](ObjectFile& file) {
    Status done = file.CreateObject(list_object);
    for (const std::string& stream : streams) {
      if (!done.ok()) break;
      // Refused because the mirror's name would be the bare prefix. Mirrors of streams earlier in
      // the list have been written by then.
      if (stream.empty()) return Status::InvalidArgument("a stream without a name");
      const std::string mirror = std::string(prefix) + stream;
      // Listed before the object is made, as DropMirrorsOfGoneStreams finds mirrors only through
      // the list: a run that stops in between leaves no mirror it cannot find.
      done = file.PutSlot(list_object, mirror, SlotValue::Text(""));
      // The mirror's parent is the stream: it shows the simulated values.
      if (done.ok()) done = file.CreateObject(mirror, stream);
      if (done.ok()) done = file.PutSlot(mirror, kClassIdSlot, SlotValue::Number(static_cast<double>(class_id)));
    }
    return done;
  });
}

Status ProcessConnectionsFile(std::string_view proc_file) {
  if (proc_file.empty()) return Status::InvalidArgument("no process file named");
  // Checked ahead of everything else, so that a missing process file is reported and no connection
  // file is made for it.
  if (auto proc = OpenFiles::LocateExisting(proc_file); !proc.ok()) return proc.status();
  const std::string proc_name = fs::FileName(std::string(proc_file));
  const std::string connections = std::string(proc_file) + "CN";
  return WithFile(std::string(proc_file), true, false, [&](ObjectFile& proc) {
    auto layout = ReadLayout(proc);
    if (!layout.ok()) return layout.status();
    Status done = Status::Ok();
    for (const std::string& area : layout->areas) {
      // After the first failure the remaining objects are passed over, here and in the next two
      // loops, and the check after them returns before the connection file is opened.
      if (done.ok()) done = GiveClass(proc, area, kFlowsheetAreaClass);
    }
    for (const Block& block : layout->blocks) {
      if (done.ok()) done = GiveClass(proc, block.name, kUnitOperationClass);
    }
    for (const std::string& stream : layout->streams) {
      if (done.ok()) done = GiveClass(proc, stream, kProcessStreamClass);
    }
    if (!done.ok()) return done;
    const std::unordered_set<std::string> streams = StreamSet(*layout);
    // Nested in the work on the process file because ConnectBlock reads the stream slots there
    // while it writes ports here.
    return WithFile(connections, true, true, [&](ObjectFile& connection_file) {
      // One for all blocks, so that the numbers follow the order of the layout: the first block
      // that S2 feeds gets its "FEED", the next one "FEED 2".
      StreamPorts stream_ports(connections);
      for (const Block& block : layout->blocks) {
        Status made = ConnectBlock(proc, connection_file, proc_name, connections, block.name, streams, stream_ports);
        if (!made.ok()) return made;
      }
      return Status::Ok();
    });
  });
}

Status ConnectProcessBlock(std::string_view proc_file, std::string_view block, std::string_view connection_file) {
  if (proc_file.empty() || block.empty() || connection_file.empty()) {
    return Status::InvalidArgument("a process file, a unit operation and a connection file are needed");
  }
  if (auto proc = OpenFiles::LocateExisting(proc_file); !proc.ok()) return proc.status();
  const std::string proc_name = fs::FileName(std::string(proc_file));
  const std::string connections = Beside(proc_file, connection_file);
  // Opened for reading only: this call gives no classes, and writes to the connection file alone.
  return WithFile(std::string(proc_file), false, false, [&](ObjectFile& proc) {
    auto stream_list = SlotNamesOf(proc, kStreamList);
    if (!stream_list.ok()) return stream_list.status();
    const std::unordered_set<std::string> streams(stream_list->begin(), stream_list->end());
    return WithFile(connections, true, true, [&](ObjectFile& connection_file) {
      // Starts from the ports in the file, so a block connected in a later call gets the next free
      // port of a stream and not one given out earlier.
      StreamPorts stream_ports(connections);
      return ConnectBlock(proc, connection_file, proc_name, connections, block, streams, stream_ports);
    });
  });
}

Status SetProcessRelations(std::string_view proc_file) {
  if (proc_file.empty()) return Status::InvalidArgument("no process file named");
  if (auto proc = OpenFiles::LocateExisting(proc_file); !proc.ok()) return proc.status();
  const std::string proc_name = fs::FileName(std::string(proc_file));
  const std::string relations = std::string(proc_file) + "AZ";
  // Filled in the lambda and used after it. The layout owns its strings, so the process file need
  // not stay open while the relations are written.
  Layout layout;
  if (Status read = WithFile(std::string(proc_file), false, false,
                             [&](ObjectFile& proc) {
                               auto found = ReadLayout(proc);
                               if (!found.ok()) return found.status();
                               layout = std::move(*found);
                               return Status::Ok();
                             });
      !read.ok()) {
    return read;
  }
  // The object file goes unused since Relate names the file by its path; WithFile is here to make
  // it when missing and to hold it open over all the rows.
  Status related = WithFile(relations, true, true, [&](ObjectFile&) {
    for (const std::string& area : layout.areas) {
      Status done = RelateParent(relations, proc_name, area, kFlowsheetAreaClass, proc_name, kProcessCaseClass);
      if (!done.ok()) return done;
    }
    for (const Block& block : layout.blocks) {
      if (block.area.empty()) continue;
      Status done = RelateParent(relations, proc_name, block.name, kUnitOperationClass, block.area,
                                 kFlowsheetAreaClass);
      if (!done.ok()) return done;
    }
    for (const std::string& stream : layout.streams) {
      Status done = RelateParent(relations, proc_name, stream, kProcessStreamClass, proc_name, kProcessCaseClass);
      if (!done.ok()) return done;
    }
    return Status::Ok();
  });
  if (!related.ok()) return related;
  // Mirroring comes before the removal, which relies on the stream file that this call makes.
  if (Status mirrored = MirrorStreams(proc_file, kMirrorPrefix, kMirrorList, layout.streams, kMirrorClass);
      !mirrored.ok()) {
    return mirrored;
  }
  return DropMirrorsOfGoneStreams(proc_file, kMirrorPrefix, kMirrorList, layout.streams);
}

}  // namespace pl::relations
