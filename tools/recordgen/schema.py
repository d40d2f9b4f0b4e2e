"""Reads the record schema files (records/<family>/*.schema).

A file holds class blocks:

    class <Name> base=<DirectBase> guid=<GUID or -> [key="<14-character item key>"]
    member <property GUID> <C++ type> [= <name>]
    method <Name> <method GUID> (<argument types>) -> <result type>
    end

Blank lines and lines starting with '#' are ignored. GUID text is kept exactly
as written.
"""

from __future__ import annotations

import dataclasses
import pathlib
import re

GUID_RE = re.compile(r"^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$")
CLASS_RE = re.compile(r'^class\s+(\w+)\s+base=(\w+)\s+guid=(\S+)(?:\s+key="([^"]*)")?\s*$')
MEMBER_RE = re.compile(r"^member\s+(\S+)\s+(.+?)(?:\s+=\s+(\w+))?\s*$")
METHOD_RE = re.compile(r"^method\s+(\w+)\s+(\S+)\s+\(([^)]*)\)\s*->\s*(.+?)\s*$")


class SchemaError(Exception):
    pass


@dataclasses.dataclass
class Member:
    guid: str
    type: str
    name: str | None
    position: int


@dataclasses.dataclass
class Method:
    name: str
    guid: str
    arguments: list[str]
    result: str


@dataclasses.dataclass
class RecordClass:
    name: str
    base: str
    guid: str | None
    key: str | None
    members: list[Member]
    methods: list[Method]
    source: str

    @property
    def member_count(self) -> int:
        return len(self.members)


def _split_arguments(text: str) -> list[str]:
    """Splits 'A, VcpArray<K, V>, B' at top-level commas."""
    parts, depth, current = [], 0, ""
    for char in text:
        if char == "<":
            depth += 1
        elif char == ">":
            depth -= 1
        if char == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += char
    if current.strip():
        parts.append(current.strip())
    return parts


def parse_file(path: pathlib.Path) -> list[RecordClass]:
    classes: list[RecordClass] = []
    current: RecordClass | None = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        line = raw.strip()
        where = f"{path}:{number}"
        if not line or line.startswith("#"):
            continue
        if line.startswith("class "):
            if current is not None:
                raise SchemaError(f"{where}: class {current.name} has no 'end'")
            match = CLASS_RE.match(line)
            if not match:
                raise SchemaError(f"{where}: malformed class line: {line}")
            name, base, guid, key = match.groups()
            if guid != "-" and not GUID_RE.match(guid):
                raise SchemaError(f"{where}: malformed class GUID {guid}")
            if key is not None and len(key) != 14:
                raise SchemaError(f"{where}: item key {key!r} is not 14 characters")
            current = RecordClass(name, base, None if guid == "-" else guid, key, [], [], str(path))
        elif line == "end":
            if current is None:
                raise SchemaError(f"{where}: 'end' outside a class")
            classes.append(current)
            current = None
        elif current is None:
            raise SchemaError(f"{where}: line outside a class: {line}")
        elif line.startswith("member "):
            if current.methods:
                raise SchemaError(f"{where}: member after a method in {current.name}")
            match = MEMBER_RE.match(line)
            if not match or not GUID_RE.match(match.group(1)):
                raise SchemaError(f"{where}: malformed member line: {line}")
            guid, type_text, name = match.groups()
            current.members.append(Member(guid, type_text, name, len(current.members) + 1))
        elif line.startswith("method "):
            match = METHOD_RE.match(line)
            if not match or not GUID_RE.match(match.group(2)):
                raise SchemaError(f"{where}: malformed method line: {line}")
            name, guid, arguments, result = match.groups()
            current.methods.append(Method(name, guid, _split_arguments(arguments), result))
        else:
            raise SchemaError(f"{where}: unknown line: {line}")
    if current is not None:
        raise SchemaError(f"{path}: class {current.name} has no 'end'")
    return classes


def load(root: pathlib.Path) -> dict[str, RecordClass]:
    """Every class under `root` (recursively, *.schema), by name; names are unique."""
    classes: dict[str, RecordClass] = {}
    for path in sorted(root.rglob("*.schema")):
        for record_class in parse_file(path):
            if record_class.name in classes:
                raise SchemaError(f"{path}: class {record_class.name} defined twice")
            classes[record_class.name] = record_class
    return classes


def family_of(record_class: RecordClass, root: pathlib.Path) -> str:
    """The family directory a class was read from (process, simb, sima, econ, relief, depress)."""
    return pathlib.Path(record_class.source).relative_to(root).parts[0]
