"""Reads the record schema files (records/<family>/*.schema).

A file holds class blocks:

    class <Name> base=<DirectBase> guid=<GUID or -> [key="<14-character item key>"]
    member <property GUID> <C++ type> [= <name>]
    method <Name> <method GUID> (<argument types>) -> <result type>
    end

Blank lines and lines starting with '#' are ignored. GUID text is kept exactly
as written.

A member's optional name becomes an accessor of the generated class beside its
positional name `<Class>_<N>`. It must be a C++ identifier (not a keyword, not
reserved) and must differ from every member name, positional name and method name
of the class and its bases, so that it neither hides nor is hidden by another.
"""

from __future__ import annotations

import dataclasses
import pathlib
import re

GUID_RE = re.compile(r"^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$")
CLASS_RE = re.compile(r'^class\s+(\w+)\s+base=(\w+)\s+guid=(\S+)(?:\s+key="([^"]*)")?\s*$')
MEMBER_RE = re.compile(r"^member\s+(\S+)\s+(.+?)(?:\s+=\s+(\S+))?\s*$")
METHOD_RE = re.compile(r"^method\s+(\w+)\s+(\S+)\s+\(([^)]*)\)\s*->\s*(.+?)\s*$")
IDENTIFIER_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CPP_KEYWORDS = frozenset("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t
    class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
    decltype default delete do double dynamic_cast else enum explicit export extern false float for friend
    goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
    protected public register reinterpret_cast requires return short signed sizeof static static_assert
    static_cast struct switch template this thread_local throw true try typedef typeid typename union
    unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())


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


def _is_identifier(name: str) -> bool:
    """A C++ identifier that is neither a keyword nor reserved to the implementation."""
    reserved = "__" in name or (name.startswith("_") and name[1:2].isupper())
    return bool(IDENTIFIER_RE.match(name)) and name not in CPP_KEYWORDS and not reserved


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
            if name is not None and not _is_identifier(name):
                raise SchemaError(f"{where}: member name {name!r} is not a C++ identifier")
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
    for record_class in classes.values():
        _check_member_names(classes, record_class)
    return classes


def _chain(classes: dict[str, RecordClass], record_class: RecordClass) -> list[RecordClass]:
    """The class and those of its bases that the data defines, nearest first (a base
    cycle ends the walk; the generator reports it)."""
    chain, seen = [record_class], {record_class.name}
    while chain[-1].base in classes and chain[-1].base not in seen:
        seen.add(chain[-1].base)
        chain.append(classes[chain[-1].base])
    return chain


def _check_member_names(classes: dict[str, RecordClass], record_class: RecordClass) -> None:
    """No member name along the class's chain names anything else there. Checked from every
    class, so a base's names also meet the positional names and methods of the classes below it."""
    holders: dict[str, list[str]] = {}
    named = set()
    for owner in _chain(classes, record_class):
        for member in owner.members:
            holders.setdefault(f"{owner.name}_{member.position}", []).append(
                f"the positional name of {owner.name} member {member.position}")
            if member.name is not None:
                named.add(member.name)
                holders.setdefault(member.name, []).append(f"{owner.name} member {member.position}")
        for method in owner.methods:
            holders.setdefault(method.name, []).append(f"method {method.name} of {owner.name}")
    for name in sorted(named):
        if len(holders[name]) > 1:
            raise SchemaError(f"{record_class.source}: in {record_class.name}, the member name {name!r} "
                              f"is taken more than once: " + "; ".join(holders[name]))


def family_of(record_class: RecordClass, root: pathlib.Path) -> str:
    """The family directory a class was read from (process, simb, sima, econ, relief, depress)."""
    return pathlib.Path(record_class.source).relative_to(root).parts[0]
