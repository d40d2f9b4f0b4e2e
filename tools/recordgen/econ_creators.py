"""Emits the creators of the economic item classes (the classes with an item key).

A creator makes, on the heap, an object of its class in a data-share top and hands it
back as a VcpProjectEquipment pointer that the caller owns and deletes. The table of
the creators by item key, in the byte order of the keys, is what the simulation
case's class registry is filled from.

  econ/EconCreators.h      the creator type and the table's accessor
  econ/econ_creators.cpp   one creator per class (one template instantiated per class,
                           each a distinct function) and the table
"""

from __future__ import annotations

import pathlib

import schema

EQUIPMENT_BASE = "VcpProjectEquipment"


def keyed_classes(model) -> list:
    """The classes with an item key, in the byte order of their keys."""
    classes = [c for c in model.classes.values() if c.key is not None]
    return sorted(classes, key=lambda c: c.key.encode("utf-8"))


def emit_header(note: list[str]) -> str:
    out = ["// The creators of the economic item classes by their 14-character item keys: the table the",
           "// simulation case's class registry is filled from."]
    out += note
    out += ["#pragma once", "", "#include <span>", "", '#include "platform/vdb/VdbComInterfaces.h"', "",
            f"class {EQUIPMENT_BASE};", "", "namespace pl::records {", "",
            "// Makes, on the heap, an object of one economic item class in `top`: on a new record of the",
            "// class when `guid` is null or empty (only its first character is looked at), else on the",
            "// record the top gives for `guid`, which is passed on unchanged and never written. The",
            "// caller owns the object; a database error raised while it is built passes to the caller.",
            f"using EconCreator = {EQUIPMENT_BASE}* (*)(IVdbTop* top, char* guid);", "",
            "struct EconClassCreator {",
            "  const char* key;  // the 14-character item key, blanks included",
            "  EconCreator create;", "};", "",
            "// Every economic item class once, in the byte order of the keys.",
            "std::span<const EconClassCreator> EconClassCreators();", "",
            "}  // namespace pl::records", ""]
    return "\n".join(out)


def emit_source(model, family: str, note: list[str]) -> str:
    classes = keyed_classes(model)
    for record_class in classes:
        if EQUIPMENT_BASE not in model.ancestors(record_class.name):
            raise schema.SchemaError(f"{record_class.source}: {record_class.name} has an item key but does not "
                             f"derive from {EQUIPMENT_BASE}")
    out = ["// The creators of the economic item classes and their table by item key."]
    out += note
    out += ["", f'#include "records/{family}/EconCreators.h"']
    out += [f'#include "{model.header(c.name)}"' for c in sorted(classes, key=lambda c: c.name)]
    out += ["", "namespace pl::records {", "namespace {", "",
            "template <typename X>",
            f"{EQUIPMENT_BASE}* Create(IVdbTop* top, char* guid) {{",
            "  if (guid == nullptr || guid[0] == '\\0') return new X(top);",
            "  return new X(top, guid);",
            "}", "",
            "constexpr EconClassCreator kCreators[] = {"]
    out += [f'    {{"{c.key}", &Create<{c.name}>}},' for c in classes]
    out += ["};", "", "}  // namespace", "",
            "std::span<const EconClassCreator> EconClassCreators() { return kCreators; }", "",
            "}  // namespace pl::records", ""]
    return "\n".join(out)


def files(model, out: pathlib.Path, note: list[str]) -> dict[pathlib.Path, callable]:
    """The files to write, with the functions that make their text; none without keyed classes."""
    if not keyed_classes(model):
        return {}
    family = model.family[keyed_classes(model)[0].name]
    return {
        out / family / "EconCreators.h": lambda: emit_header(note),
        out / family / "econ_creators.cpp": lambda: emit_source(model, family, note),
    }
