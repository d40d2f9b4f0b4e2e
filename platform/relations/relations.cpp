/*
 * Entry points that take char pointers and pass them on to the relation, link and connector
 * functions of pl::relations. Null arguments are read as empty text, class and connection numbers
 * are parsed, and the outcome is reduced to 1 or 0, so the reason for a failure is lost. Relation
 * and link calls run through the same helpers. Result buffers must have the fixed sizes given to
 * Give and GiveList; they are emptied first, so a failure leaves no old text in them. The port
 * buffer of ovr_get_connection_value is also an input and is therefore not emptied.
 */
#include "platform/relations/relations.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lists/text_codec.h"
#include "platform/relations/class_text.h"
#include "platform/relations/connections.h"
#include "platform/relations/process_case.h"
#include "platform/relations/relation_rows.h"

namespace {

using pl::relations::Group;
using pl::relations::Relative;

// A string_view must not be built from null; as empty text, a missing name meets the checks for
// empty names further down.
std::string_view Text(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

void Clear(char* buffer) {
  if (buffer != nullptr) buffer[0] = '\0';
}

// The whole text into the buffer, or nothing (0) when it does not fit.
int Give(std::string_view text, char* buffer, std::size_t size) {
  // Without a buffer the answer is 0 even when the lookup itself succeeded.
  if (buffer == nullptr) return 0;
  // The terminator needs a byte of its own: a buffer of 8 takes 7 characters, and a text of 8 is
  // refused whole instead of being cut.
  if (text.size() >= size) {
    buffer[0] = '\0';
    return 0;
  }
  text.copy(buffer, text.size());
  // string_view::copy writes no terminator.
  buffer[text.size()] = '\0';
  return 1;
}

int GiveList(const std::vector<std::string>& entries, char* buffer, std::size_t size) {
  const std::vector<std::string_view> views(entries.begin(), entries.end());
  // The joined text is a temporary that lives until Give returns, which is long enough for the
  // copy.
  return Give(pl::lists::JoinEntries(views, "\n"), buffer, size);
}

// Nothing is returned when the class text does not parse, so the callers answer 0 before any file
// is looked up.
std::optional<Relative> RelativeOf(const char* file, const char* name, const char* class_text, const char* slot) {
  const std::optional<long> class_id = pl::relations::ParseClassId(Text(class_text));
  if (!class_id) return std::nullopt;
  return Relative{std::string(Text(file)), std::string(Text(name)), *class_id, std::string(Text(slot))};
}

int AddRow(const char* file, const char* object, const char* group, const char* type, const char* other_file,
           const char* other_name, const char* other_class, const char* other_slot) {
  const auto relative = RelativeOf(other_file, other_name, other_class, other_slot);
  if (!relative) return 0;
  // The name of the new row slot is dropped here; a caller that needs it asks FindRow with the
  // same file, name, class and slot.
  return pl::relations::AddRelative(Group{Text(file), Text(object), Text(group)}, Text(type), *relative).ok() ? 1
                                                                                                              : 0;
}

int FindRow(const char* file, const char* object, const char* group, const char* other_file,
            const char* other_name, const char* other_class, char* slot, const char* other_slot) {
  // Emptied before the class is parsed, so a bad class also leaves an empty result. `slot` is the
  // output, while `other_slot` is part of what is searched for.
  Clear(slot);
  const auto relative = RelativeOf(other_file, other_name, other_class, other_slot);
  if (!relative) return 0;
  const auto found = pl::relations::FindRelative(Group{Text(file), Text(object), Text(group)}, *relative);
  return found.ok() ? Give(*found, slot, kRelationsValueSize) : 0;
}

int DeleteRow(const char* file, const char* object, const char* group, const char* slot) {
  return pl::relations::DeleteRelative(Group{Text(file), Text(object), Text(group)}, Text(slot)).ok() ? 1 : 0;
}

int ListGroups(const char* file, const char* object, char* list) {
  Clear(list);
  const auto groups = pl::relations::Groups(Text(file), Text(object));
  // A list too long for the buffer gives 0 and an empty text, just as a failed lookup does; the
  // caller cannot tell them apart.
  return groups.ok() ? GiveList(*groups, list, kRelationsListSize) : 0;
}

int ListRows(const char* file, const char* object, const char* group, char* list) {
  Clear(list);
  const auto rows = pl::relations::RowSlots(Group{Text(file), Text(object), Text(group)});
  return rows.ok() ? GiveList(*rows, list, kRelationsListSize) : 0;
}

int RowValue(const char* file, const char* object, const char* group, const char* slot, char* value) {
  Clear(value);
  // The qualified name matters, since this helper is itself called RowValue. The stored lines come
  // back joined by line feeds, the form they are stored in.
  const auto lines = pl::relations::RowValue(Group{Text(file), Text(object), Text(group)}, Text(slot));
  return lines.ok() ? GiveList(*lines, value, kRelationsValueSize) : 0;
}

pl::relations::Port PortOf(const char* file, const char* object, const char* port) {
  return pl::relations::Port{Text(file), Text(object), Text(port)};
}

}  // namespace

// A relative that is already recorded gives 0, like any other failure.
int ovr_add_relative(const char* file, const char* object, const char* relation, const char* type,
                     const char* other_file, const char* other_name, const char* other_class,
                     const char* other_slot) {
  return AddRow(file, object, relation, type, other_file, other_name, other_class, other_slot);
}

// The type takes no part in the search: a row is found by file, name, class and slot alone,
// whatever type it was recorded with.
int ovr_get_relative_slot(const char* file, const char* object, const char* relation, const char* /*type*/,
                          const char* other_file, const char* other_name, const char* other_class, char* slot,
                          const char* other_slot) {
  return FindRow(file, object, relation, other_file, other_name, other_class, slot, other_slot);
}

// Deleting the last row removes the group too, so ovr_get_relations no longer lists it.
int ovr_delete_relative(const char* file, const char* object, const char* relation, const char* slot) {
  return DeleteRow(file, object, relation, slot);
}

int ovr_get_relations(const char* file, const char* object, char* list) { return ListGroups(file, object, list); }

int ovr_get_relatives(const char* file, const char* object, const char* relation, char* list) {
  return ListRows(file, object, relation, list);
}

int ovr_get_relative_value(const char* file, const char* object, const char* relation, const char* slot,
                           char* value) {
  return RowValue(file, object, relation, slot, value);
}

// Also 1 when the object is not in the file, so the call can be repeated; an empty object name
// gives 0.
int ovr_delete_object_relation_info(const char* file, const char* object) {
  return pl::relations::DeleteAllRelations(Text(file), Text(object)).ok() ? 1 : 0;
}

// Links are stored exactly as relations are. With the same file, object and slot name, both sets
// of calls would reach the same rows, so callers keep them apart by the file or the name.
int ovr_add_link(const char* file, const char* object, const char* link, const char* type, const char* other_file,
                 const char* other_name, const char* other_class, const char* other_slot) {
  return AddRow(file, object, link, type, other_file, other_name, other_class, other_slot);
}

int ovr_get_link_slot(const char* file, const char* object, const char* link, const char* /*type*/,
                      const char* other_file, const char* other_name, const char* other_class, char* slot,
                      const char* other_slot) {
  return FindRow(file, object, link, other_file, other_name, other_class, slot, other_slot);
}

int ovr_delete_link(const char* file, const char* object, const char* link, const char* slot) {
  return DeleteRow(file, object, link, slot);
}

int ovr_get_linktypes(const char* file, const char* object, char* list) { return ListGroups(file, object, list); }

int ovr_get_links(const char* file, const char* object, const char* link, char* list) {
  return ListRows(file, object, link, list);
}

int ovr_get_link_value(const char* file, const char* object, const char* link, const char* slot, char* value) {
  return RowValue(file, object, link, slot, value);
}

int ovr_add_connector(const char* file, const char* object, const char* port) {
  return pl::relations::AddPort(PortOf(file, object, port)).ok() ? 1 : 0;
}

int ovr_delete_connector(const char* file, const char* object, const char* port) {
  return pl::relations::DeletePort(PortOf(file, object, port)).ok() ? 1 : 0;
}

int ovr_get_connectors(const char* file, const char* object, char* list) {
  Clear(list);
  const auto ports = pl::relations::Ports(Text(file), Text(object));
  return ports.ok() ? GiveList(*ports, list, kRelationsListSize) : 0;
}

int ovr_add_connection(const char* file, const char* object, const char* port, const char* number,
                       const char* other_file, const char* other_name, const char* other_port,
                       const char* other_class) {
  const std::optional<long> connection_number = pl::relations::ParseDecimal(Text(number));
  const std::optional<long> class_id = pl::relations::ParseClassId(Text(other_class));
  // Both numbers must parse before Connect is called, so a bad one changes nothing.
  if (!connection_number || !class_id) return 0;
  // The class belongs to the other end and so stands before the connection number here;
  // ovr_get_connection_value gives them out the other way round.
  const pl::relations::Connection connection{
      {std::string(Text(other_file)), std::string(Text(other_name)), std::string(Text(other_port)), *class_id},
      *connection_number};
  return pl::relations::Connect(PortOf(file, object, port), connection).ok() ? 1 : 0;
}

int ovr_delete_connection(const char* file, const char* object, const char* port) {
  return pl::relations::Disconnect(PortOf(file, object, port)).ok() ? 1 : 0;
}

int ovr_get_connection_value(const char* file, const char* object, char* port, char* value) {
  Clear(value);
  if (port == nullptr) return 0;
  // Reads at most one byte less than the port buffer holds, so a missing terminator does not lead
  // past its end. The copy also keeps the name intact while the buffer is rewritten below.
  const std::string port_name(port, strnlen(port, kRelationsPortSize - 1));
  const auto state = pl::relations::ReadPort(PortOf(file, object, port_name.c_str()));
  if (!state.ok()) return 0;
  // The port buffer is the caller's own port name, which is the type here;
  // it is written only when a type of another text was stored.
  if (!state->type.empty() && state->type != port_name) Give(state->type, port, kRelationsPortSize);
  // A port without a connection gives 0 and an empty value, though the port buffer may already
  // have received the stored type.
  if (!state->connection) return 0;
  const pl::relations::Connection& connection = *state->connection;
  // Other file "F", name "N", port "P", connection number 2 and class 7 give "F\nN\nP\n2\n7".
  return GiveList({connection.other.file, connection.other.name, connection.other.port,
                   std::to_string(connection.number), std::to_string(connection.other.class_id)},
                  value, kRelationsConnectionValueSize);
}

int ovr_process_connections_file(const char* proc_file) {
  return pl::relations::ProcessConnectionsFile(Text(proc_file)).ok() ? 1 : 0;
}
