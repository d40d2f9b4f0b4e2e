// The relations, links and connections store as the project layer calls it:
// relatives in relation files, links in link files, ports and connections in
// connection files (layouts in relation_rows.h and connections.h). The caller
// opens the file before a call and closes it after. Arguments are texts,
// numbers in decimal ("%ld"); a null text counts as empty. Every call answers
// 1 for success and 0 for failure and throws nothing.
//
// Answers go into the caller's buffers and never past the sizes below: a
// list (entries joined by line feeds, as the list library reads them) into
// kRelationsListSize bytes, a slot name or a row into kRelationsValueSize. An
// answer that does not fit whole is not given (0, empty buffer). New code
// uses the calls of relation_rows.h and connections.h, which take no buffers.
#pragma once

#include <cstddef>

#include "platform/export.h"

inline constexpr std::size_t kRelationsListSize = 65536;
inline constexpr std::size_t kRelationsValueSize = 512;
// The port buffer of ovr_get_connection_value.
inline constexpr std::size_t kRelationsPortSize = 256;
// A connection value is given in at most kRelationsValueSize bytes: one
// caller passes 512 bytes, another 2,048.
inline constexpr std::size_t kRelationsConnectionValueSize = kRelationsValueSize;

// Relatives. `relation` names the group (the relation type in decimal) and
// `type` is the type text kept with each relative; callers pass the type twice.
// Adding refuses a relative recorded already with the same file, name, class
// and slot. A class of 0 (or none) is a class of its own: a lookup by another
// class does not find it.
PL_EXPORT int ovr_add_relative(const char* file, const char* object, const char* relation, const char* type,
                               const char* other_file, const char* other_name, const char* other_class,
                               const char* other_slot);
// The slot holding exactly that relative into `slot` (kRelationsValueSize).
PL_EXPORT int ovr_get_relative_slot(const char* file, const char* object, const char* relation, const char* type,
                                    const char* other_file, const char* other_name, const char* other_class,
                                    char* slot, const char* other_slot);
PL_EXPORT int ovr_delete_relative(const char* file, const char* object, const char* relation, const char* slot);
// The relation types recorded for the object (kRelationsListSize).
PL_EXPORT int ovr_get_relations(const char* file, const char* object, char* list);
// One slot name per relative of the type (kRelationsListSize).
PL_EXPORT int ovr_get_relatives(const char* file, const char* object, const char* relation, char* list);
// The relative's file, object name, type text and class, and its slot when
// it names one (kRelationsValueSize).
PL_EXPORT int ovr_get_relative_value(const char* file, const char* object, const char* relation, const char* slot,
                                     char* value);
// Removes every relation of the object.
PL_EXPORT int ovr_delete_object_relation_info(const char* file, const char* object);

// Links: the same, in a link file. A link's value is its file, object name,
// type (the relation number), class and slot.
PL_EXPORT int ovr_add_link(const char* file, const char* object, const char* link, const char* type,
                           const char* other_file, const char* other_name, const char* other_class,
                           const char* other_slot);
PL_EXPORT int ovr_get_link_slot(const char* file, const char* object, const char* link, const char* type,
                                const char* other_file, const char* other_name, const char* other_class, char* slot,
                                const char* other_slot);
PL_EXPORT int ovr_delete_link(const char* file, const char* object, const char* link, const char* slot);
PL_EXPORT int ovr_get_linktypes(const char* file, const char* object, char* list);
PL_EXPORT int ovr_get_links(const char* file, const char* object, const char* link, char* list);
PL_EXPORT int ovr_get_link_value(const char* file, const char* object, const char* link, const char* slot,
                                 char* value);

// Ports and connections.
PL_EXPORT int ovr_add_connector(const char* file, const char* object, const char* port);
PL_EXPORT int ovr_delete_connector(const char* file, const char* object, const char* port);
// The item's port names (kRelationsListSize).
PL_EXPORT int ovr_get_connectors(const char* file, const char* object, char* list);
// Records this side's half of a connection on a recorded, free port; the
// number must be above 0.
PL_EXPORT int ovr_add_connection(const char* file, const char* object, const char* port, const char* number,
                                 const char* other_file, const char* other_name, const char* other_port,
                                 const char* other_class);
// Removes this side's half; 0 when the port is not connected.
PL_EXPORT int ovr_delete_connection(const char* file, const char* object, const char* port);
// For a connected port, into `value` (kRelationsConnectionValueSize): the
// other side's file, object name, port, the connection number and the other
// class. Afterwards `port` (kRelationsPortSize) holds the port's connection
// type, which is the port's own name, whether or not the port is connected.
PL_EXPORT int ovr_get_connection_value(const char* file, const char* object, char* port, char* value);

// Brings the connections of a simulation case's process file (a path) up to
// date: the classes of its areas, unit operations and streams, and their
// connections in its connection file, the path followed by "CN", made when
// missing (process_case.h says what is read).
PL_EXPORT int ovr_process_connections_file(const char* proc_file);
