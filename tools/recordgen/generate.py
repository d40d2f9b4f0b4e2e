"""Generates the record classes of every family from the schema files.

    generate.py --records <records dir> --out <dir>                  writes the sources
    generate.py --records <records dir> --out <dir> --manifest <f>   writes only the CMake
                                                                      list of what it would write

Standard library only. Files are rewritten only when their text changes, so a
schema edit recompiles only what it touches.

What is emitted, under <out>:
  <family>/<Class>.h                   one header per class: includes its direct base's
                                       header, forward-declares the classes its members and
                                       methods name
  <family>/<family>_records_<n>.cpp    the classes' code, CHUNK_CLASSES classes a unit
  <family>/<family>_schema.cpp         the object database's class tables of the family and
                                       their registration (at load, and on request)
  <family>/<family>_instantiations_<n>.cpp
                                       the exported explicit instantiations of the
                                       VcpReference and VcpArray types the members use
  RecordSchema.h                       the registration functions of every family
  econ/EconCreators.h, econ/econ_creators.cpp
                                       the economic item classes' creators by item key
                                       (econ_creators.py)
  testing/RecordTestCases.h,
  testing/<family>_cases_<n>.cpp       test-only: each class's members with their data
                                       GUIDs, and one test case per class
  testing/method_cases.cpp             test-only: one call case per method of the data

The generated pattern of a class X with direct base B (VcpTopRecord aside):
  X(IVdbRecord*, bool), explicit X(IVdbTop*) (X's class GUID), X(IVdbTop*, const char*),
  X(const X&) and one explicit X(const A&) per ancestor A other than VcpBaseRecord, each
  re-wrapping the source's record with a reference of its own, and a deleted template
  constructor that takes any other record class, so that no class converts to X through
  the constructor of an ancestor it derives from; a protected Initialize()
  binding X's members in declaration order, then calling B::Initialize(); assignment of
  the record only (every member stays bound to *this); a virtual destructor; static
  Create(IVdbTop*); static Empty, built at load from a null top and the nil GUID text;
  each method as one CallRecordMethod with its argument and result forms.
  VcpTopRecord has no constructor from a top; its Create wraps the top's top record and
  its Empty is built from a null record pointer.

Member names: a member is known by its position, so member N (counting from 1 in the
class's own declaration order, as in the schema file) of class X is `X_N`:
`VcpUoBlock_11` is the 11th own member of VcpUoBlock. The names are unique along every
base chain, so no member hides an inherited one. A member that the schema names
(`member <GUID> VcpBool = ActiveFlag`) also gets an accessor of that name returning the
member itself, with a const overload: `block.ActiveFlag()` is `block.VcpUoBlock_11`.
schema.py keeps those names unique along the chain too.
"""

from __future__ import annotations

import argparse
import dataclasses
import pathlib
import re
import sys
import uuid

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import econ_creators  # noqa: E402
import schema  # noqa: E402

# Families in link order: a family may use the classes of the families before it.
FAMILIES = ["relief", "process", "simb", "sima", "econ", "depress"]
CHUNK_CLASSES = 40
CHUNK_INSTANTIATIONS = 40  # an array type instantiates every array operation
TEST_CHUNK_CLASSES = 80

ROOT = "VcpBase"
TOP_RECORD = "VcpTopRecord"
# Record classes written by hand in the runtime, with their headers and class GUIDs.
RUNTIME_CLASSES = {
    "VcpBase": ("runtime/records/VcpBase.h", "04EFB39B-F3E2-451F-8D03-914319B89772"),
    "VcpDataMover": ("runtime/records/VcpDataMover.h", None),
    "VcpSynchronizer": ("runtime/records/VcpSynchronizer.h", None),
}
NIL_GUID = "00000000-0000-0000-0000-000000000000"

SCALAR_MEMBERS = {
    # type: (header, engine type code)
    "VcpReal": ("runtime/properties/VcpReal.h", "r"),
    "VcpInteger": ("runtime/properties/VcpInteger.h", "i"),
    "VcpString": ("runtime/properties/VcpString.h", "c"),
    "VcpBool": ("runtime/properties/VcpBool.h", "b"),
    "VcpCalcInputReal": ("runtime/properties/VcpCalcInputReal.h", "r"),
}
REFERENCE_RE = re.compile(r"^VcpReference<(\w+)>$")
ARRAY_RE = re.compile(r"^VcpArray<(\w+), (\w+)>$")
ARRAY_KEYS = {"VString", "int", "double", "VcpNoId"}
ARRAY_VALUES = {"VString", "int", "double"}

# Method argument and result forms.
PLAIN_ARGUMENTS = {"VString": "VString", "int": "int", "double": "double", "bool": "bool", "VARIANT": "VARIANT"}
RESULT_FORMS = {
    "void": ("void", "pl::runtime::NoResult"),
    "VString": ("VString", "pl::runtime::TextResult"),
    "int": ("int", "pl::runtime::IntegerResult"),
    "double": ("double", "pl::runtime::RealResult"),
    "bool": ("bool", "pl::runtime::FlagResult"),
}


class GeneratorError(Exception):
    pass


# ---------------------------------------------------------------------------- model


@dataclasses.dataclass
class Model:
    classes: dict[str, schema.RecordClass]
    family: dict[str, str]  # class name -> family
    root: pathlib.Path

    def is_record(self, name: str) -> bool:
        return name in self.classes or name in RUNTIME_CLASSES

    def ancestors(self, name: str) -> list[str]:
        """The bases of `name`, nearest first, down to VcpBase."""
        chain = []
        current = name
        while current != ROOT:
            current = self.classes[current].base
            chain.append(current)
        return chain

    def in_family(self, family: str) -> list[schema.RecordClass]:
        return [c for c in self.classes.values() if self.family[c.name] == family]

    def header(self, name: str) -> str:
        if name in RUNTIME_CLASSES:
            return RUNTIME_CLASSES[name][0]
        return f"records/{self.family[name]}/{name}.h"

    def class_guid(self, name: str) -> str:
        if name in RUNTIME_CLASSES:
            return RUNTIME_CLASSES[name][1]
        if name == TOP_RECORD:
            return top_record_engine_guid()
        return self.classes[name].guid

    def variable_count(self, name: str) -> int:
        """Own and inherited members, as the engine counts a record's variables."""
        return sum(len(self.classes[c].members) for c in [name] + self.ancestors(name) if c in self.classes)


def top_record_engine_guid() -> str:
    """The top record class has no class GUID and never sends one; the engine keys
    every class by a GUID, so its tables give it this fixed one of their own."""
    return str(uuid.uuid5(uuid.NAMESPACE_OID, "plproject.records.VcpTopRecord")).upper()


def load_model(records: pathlib.Path) -> Model:
    classes = schema.load(records)
    family = {}
    for record_class in classes.values():
        name = schema.family_of(record_class, records)
        if name not in FAMILIES:
            raise GeneratorError(f"{record_class.source}: unknown family directory {name!r}")
        family[record_class.name] = name
    model = Model(classes, family, records)
    check_model(model)
    return model


def member_classes(type_text: str) -> list[str]:
    """The record classes a member type names."""
    if type_text in SCALAR_MEMBERS:
        return []
    match = REFERENCE_RE.match(type_text)
    if match:
        return [match.group(1)]
    match = ARRAY_RE.match(type_text)
    if match:
        return [t for t in match.groups() if t not in ARRAY_KEYS | ARRAY_VALUES]
    raise GeneratorError(f"unsupported member type {type_text!r}")


def check_model(model: Model) -> None:
    order = {name: index for index, name in enumerate(FAMILIES)}

    def rank(name: str) -> int:
        return -1 if name in RUNTIME_CLASSES else order[model.family[name]]

    for record_class in model.classes.values():
        where = f"{record_class.source}: {record_class.name}"
        if record_class.name in RUNTIME_CLASSES:
            raise GeneratorError(f"{where}: the runtime defines this class")
        if not model.is_record(record_class.base):
            raise GeneratorError(f"{where}: unknown base {record_class.base}")
        seen = {record_class.name}
        for ancestor in model.ancestors(record_class.name):
            if ancestor in seen:
                raise GeneratorError(f"{where}: base cycle through {ancestor}")
            seen.add(ancestor)
            if not model.is_record(ancestor):
                raise GeneratorError(f"{where}: unknown ancestor {ancestor}")
        if record_class.guid is None and record_class.name != TOP_RECORD:
            raise GeneratorError(f"{where}: only {TOP_RECORD} may have no class GUID")
        own = rank(record_class.name)
        if rank(record_class.base) > own:
            raise GeneratorError(f"{where}: base {record_class.base} is in a later family")
        for member in record_class.members:
            for named in member_classes(member.type):
                if not model.is_record(named):
                    raise GeneratorError(f"{where}: member {member.position} names unknown class {named}")
        for method in record_class.methods:
            for type_text in method.arguments + [method.result]:
                if type_text in PLAIN_ARGUMENTS or type_text in RESULT_FORMS:
                    continue
                if not model.is_record(type_text):
                    raise GeneratorError(f"{where}: method {method.name} uses unknown type {type_text}")
                if rank(type_text) > own:
                    raise GeneratorError(f"{where}: method {method.name} uses {type_text} of a later family")


# ------------------------------------------------------------------------ C++ text


def member_name(class_name: str, position: int) -> str:
    return f"{class_name}_{position}"


def argument_declaration(type_text: str, index: int) -> str:
    name = f"arg{index}"
    if type_text in PLAIN_ARGUMENTS:
        return f"{PLAIN_ARGUMENTS[type_text]} {name}"
    return f"const {type_text}& {name}"


def result_type(type_text: str) -> str:
    if type_text in RESULT_FORMS:
        return RESULT_FORMS[type_text][0]
    return type_text  # VARIANT or a record class


def method_signature(method: schema.Method, owner: str | None = None) -> str:
    arguments = ", ".join(argument_declaration(t, i) for i, t in enumerate(method.arguments, start=1))
    name = f"{owner}::{method.name}" if owner else method.name
    return f"{result_type(method.result)} {name}({arguments})"


def method_body(method: schema.Method) -> list[str]:
    lines = []
    names = [f"arg{i}" for i in range(1, len(method.arguments) + 1)]
    for index, type_text in enumerate(method.arguments):
        if type_text == "VARIANT":
            # The method owns the VARIANT it is given and frees it after the call.
            lines.append(f"  pl::com::ScopedVariant owned{index + 1};")
            lines.append(f"  *owned{index + 1}.Get() = {names[index]};")
            names[index] = f"*owned{index + 1}.Get()"
    call = ", ".join([f"*this", f'"{method.guid}"'] + names)
    call = f"CallRecordMethod({call})"
    if method.result in RESULT_FORMS:
        form = RESULT_FORMS[method.result][1]
        prefix = "" if method.result == "void" else "return "
        lines.append(f"  {prefix}{form}({call});")
    elif method.result == "VARIANT":
        lines.append(f"  return {call};")
    else:
        lines.append(f"  return pl::runtime::RecordResult<{method.result}>({call});")
    return lines


def include_block(headers: set[str]) -> list[str]:
    """The standard headers (written <...>) first, then ours, each group followed by a blank line."""
    system = sorted(h for h in headers if h.startswith("<"))
    ours = sorted(h for h in headers if not h.startswith("<"))
    out = [f"#include {h}" for h in system] + ([""] if system else [])
    return out + [f'#include "{h}"' for h in ours] + [""]


def wrap_comment(text: str, width: int = 100) -> list[str]:
    words, lines, line = text.split(), [], "//"
    for word in words:
        if len(line) + 1 + len(word) > width:
            lines.append(line)
            line = "//"
        line += " " + word
    lines.append(line)
    return lines


def source_name(model: Model, record_class: schema.RecordClass) -> str:
    return pathlib.Path(record_class.source).relative_to(model.root.parent).as_posix()


def generated_note(what: str) -> list[str]:
    return wrap_comment(f"{what} Generated by tools/recordgen/generate.py from the record schema files; "
                        "edit the schema data or the generator, not this file.")


# -------------------------------------------------------------------------- headers


def emit_header(model: Model, record_class: schema.RecordClass) -> str:
    name = record_class.name
    base = record_class.base
    includes = {model.header(base), "platform/export.h", "<type_traits>"}
    forward = set()
    for member in record_class.members:
        if member.type in SCALAR_MEMBERS:
            includes.add(SCALAR_MEMBERS[member.type][0])
        elif REFERENCE_RE.match(member.type):
            includes.add("runtime/properties/VcpReference.h")
        else:
            includes.add("runtime/arrays/VcpArray.h")
            key, value = ARRAY_RE.match(member.type).groups()
            if "VString" in (key, value):
                includes.add("runtime/core/VString.h")
            if key == "VcpNoId":
                includes.add("runtime/core/VcpNoId.h")
        forward.update(member_classes(member.type))
    for method in record_class.methods:
        for type_text in method.arguments + [method.result]:
            if type_text == "VString":
                includes.add("runtime/core/VString.h")
            elif type_text == "VARIANT":
                includes.add("platform/com/variant.h")
            elif model.is_record(type_text):
                forward.add(type_text)
    forward.discard(name)
    forward.discard(base)

    out = [f"// {name}: a record class of the object model, read from {source_name(model, record_class)}."]
    note = "Member N of the class is `" + name + "_N`"
    named = [m for m in record_class.members if m.name is not None]
    out += generated_note(note + ("; a named member's accessor returns that member." if named else "."))
    out += ["#pragma once", ""]
    out += include_block(includes)
    if forward:
        out += [f"class {f};" for f in sorted(forward)]
        out.append("")
    out.append(f"class PL_EXPORT {name} : public {base} {{")
    out.append(" public:")
    out.append(f"  {name}(IVdbRecord* record, bool add_ref);")
    if name != TOP_RECORD:
        out.append(f"  explicit {name}(IVdbTop* top);")
        out.append(f"  {name}(IVdbTop* top, const char* guid);")
    out.append(f"  {name}(const {name}& other);")
    for ancestor in reversed(model.ancestors(name)):
        out.append(f"  explicit {name}(const {ancestor}& other);")
    out.append("  // Only the classes above convert: a record class derived from one of them converts")
    out.append("  // through none of them (a class derived from this one copies as this class).")
    out.append("  template <typename Other>")
    out.append(f"    requires(std::is_base_of_v<VcpBase, Other> && !std::is_base_of_v<{name}, Other>)")
    out.append(f"  explicit {name}(const Other& other) = delete;")
    out.append(f"  {name}& operator=(const {name}& other);")
    out.append(f"  ~{name}() override;")
    out.append("")
    out.append(f"  static {name} Create(IVdbTop* top);")
    out.append(f"  static {name} Empty;")
    if record_class.methods:
        out.append("")
        out += [f"  {method_signature(m)};" for m in record_class.methods]
    if record_class.members:
        out.append("")
        out += [f"  {m.type} {member_name(name, m.position)};" for m in record_class.members]
    if named:
        out.append("")
        for m in named:
            out.append(f"  {m.type}& {m.name}() {{ return {member_name(name, m.position)}; }}")
            out.append(f"  const {m.type}& {m.name}() const {{ return {member_name(name, m.position)}; }}")
    out.append("")
    out.append(" protected:")
    out.append("  void Initialize();")
    out.append("};")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------- class code


def emit_class_code(model: Model, record_class: schema.RecordClass) -> list[str]:
    name = record_class.name
    base = record_class.base
    out = [f"// {'-' * 70} {name}", ""]
    if name == TOP_RECORD:
        out.append(f"{name} {name}::Empty(static_cast<IVdbRecord*>(nullptr), true);")
    else:
        out.append(f"{name} {name}::Empty(static_cast<IVdbTop*>(nullptr), pl::runtime::kNilGuid);")
    out.append("")
    # Two constructors build the base and bind; the others delegate to them, which
    # is the same sequence with less code to compile.
    out.append(f"{name}::{name}(IVdbRecord* record, bool add_ref) : {base}(record, add_ref) {{ Initialize(); }}")
    if name != TOP_RECORD:
        out.append(f"{name}::{name}(IVdbTop* top, const char* guid) : {base}(top, guid) {{ Initialize(); }}")
        out.append(f'{name}::{name}(IVdbTop* top) : {name}(top, "{record_class.guid}") {{}}')
    for source in [name] + list(reversed(model.ancestors(name))):
        out.append(f"{name}::{name}(const {source}& other) : {name}(other.Record(), true) {{}}")
    out.append(f"{name}::~{name}() = default;")
    out.append("")
    out.append(f"{name}& {name}::operator=(const {name}& other) {{")
    out.append(f"  {base}::operator=(other);")
    out.append("  return *this;")
    out.append("}")
    out.append("")
    if name == TOP_RECORD:
        out.append(f"{name} {name}::Create(IVdbTop* top) {{")
        out.append("  // A null top, or a top without top record, gives a proxy without record.")
        out.append(f"  return {name}(pl::runtime::ReadTopRecord(top).Get(), true);")
        out.append("}")
    else:
        out.append(f"{name} {name}::Create(IVdbTop* top) {{ return {name}(top); }}")
    out.append("")
    out.append(f"void {name}::Initialize() {{")
    for member in record_class.members:
        out.append(f'  {member_name(name, member.position)}.Initialize(this, "{member.guid}");')
    out.append(f"  {base}::Initialize();")
    out.append("}")
    for method in record_class.methods:
        out.append("")
        out.append(method_signature(method, name) + " {")
        out += method_body(method)
        out.append("}")
    out.append("")
    return out


def emit_chunk(model: Model, family: str, classes: list[schema.RecordClass]) -> str:
    includes = {"runtime/core/MethodCall.h", "runtime/records/NilGuid.h"}
    for record_class in classes:
        includes.add(model.header(record_class.name))
        if record_class.name == TOP_RECORD:
            includes.add("runtime/records/TopRecordRead.h")
        for method in record_class.methods:
            for type_text in method.arguments + [method.result]:
                if model.is_record(type_text):
                    includes.add(model.header(type_text))
                if type_text == "VARIANT":
                    includes.add("platform/com/variant.h")
    out = [f"// Record classes of the {family} family: "
           + ", ".join(c.name for c in classes[:3]) + (" and others." if len(classes) > 3 else ".")]
    out += generated_note("")
    out.append("")
    out += [f'#include "{h}"' for h in sorted(includes)]
    out.append("")
    out.append("using pl::runtime::CallRecordMethod;")
    out.append("")
    for record_class in classes:
        out += emit_class_code(model, record_class)
    return "\n".join(out)


# ------------------------------------------------------------------ engine schema


def register_function(family: str) -> str:
    return f"Register{family.capitalize()}Schema"


def emit_schema(model: Model, family: str) -> str:
    classes = model.in_family(family)
    out = [f"// The object database's tables of the {family} record classes: per class its GUID, its",
           "// base and its own variables (property GUID, which also serves as the variable's name,",
           "// type code, unit row 0: the schema data carries no units)."]
    out += generated_note("")
    out += ["", '#include "platform/vdb/schema.h"', '#include "records/RecordSchema.h"', "",
            "namespace pl::records {", "namespace {", ""]
    for record_class in classes:
        if not record_class.members:
            continue
        out.append(f"constexpr pl::vdb::VariableSpec k{record_class.name}[] = {{")
        for member in record_class.members:
            code = SCALAR_MEMBERS[member.type][1] if member.type in SCALAR_MEMBERS else (
                "o" if REFERENCE_RE.match(member.type) else "a")
            out.append(f'    {{"{member.guid}", "{member.guid}", "{code}", 0}},')
        out.append("};")
    out.append("")
    out.append("constexpr pl::vdb::RecordClassSpec kClasses[] = {")
    for record_class in classes:
        variables = f"k{record_class.name}" if record_class.members else "{}"
        out.append(f'    {{"{record_class.name}", "{model.class_guid(record_class.name)}", '
                   f'"{model.class_guid(record_class.base)}", {variables}}},')
    out.append("};")
    out.append("")
    out.append("// The engine of the module knows every class from the moment it is loaded; the table is")
    out.append("// read into classes when the engine first looks one up.")
    out.append(f"[[maybe_unused]] const bool kRegisteredAtLoad = ({register_function(family)}(), true);")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append(f"void {register_function(family)}() {{")
    out.append(f'  static const bool registered = (pl::vdb::Schema::RegisterBeforeFirstUse(kClasses, "{family}"), true);')
    out.append("  static_cast<void>(registered);")
    out.append("}")
    out.append("")
    out.append("}  // namespace pl::records")
    return "\n".join(out) + "\n"


def emit_schema_header() -> str:
    out = ["// Registration of the record classes with the object database engine, one family at a",
           "// time. Each family registers itself when the module is loaded; a program that links the",
           "// family parts statically (a test) calls these first. Calling one again changes nothing."]
    out += generated_note("")
    out += ["#pragma once", "", "namespace pl::records {", ""]
    out += [f"void {register_function(f)}();" for f in FAMILIES]
    out += ["", "}  // namespace pl::records", ""]
    return "\n".join(out)


# ----------------------------------------------------------- explicit instantiations


def instantiations(model: Model) -> dict[str, list[tuple[str, list[str]]]]:
    """Every VcpReference and VcpArray type the members use, by the family that
    instantiates it: the latest family among its record-class arguments, the process
    family when it has none. Each type is instantiated once."""
    order = {name: index for index, name in enumerate(FAMILIES)}
    placed: dict[str, tuple[str, list[str]]] = {}
    for record_class in model.classes.values():
        for member in record_class.members:
            if member.type in SCALAR_MEMBERS or member.type in placed:
                continue
            named = [c for c in member_classes(member.type) if c in model.classes]
            family = max((model.family[c] for c in named), key=order.__getitem__, default="process")
            placed[member.type] = (family, named)
    by_family: dict[str, list[tuple[str, list[str]]]] = {f: [] for f in FAMILIES}
    for type_text in sorted(placed):
        family, named = placed[type_text]
        by_family[family].append((type_text, named))
    return by_family


def emit_instantiations(model: Model, family: str, types: list[tuple[str, list[str]]]) -> str:
    includes = {"runtime/arrays/VcpArray.h", "runtime/properties/VcpReference.h", "runtime/core/VString.h",
                "runtime/core/VcpNoId.h"}
    for _, named in types:
        includes.update(model.header(c) for c in named)
    out = [f"// The exported explicit instantiations of the reference and array member types that the",
           f"// {family} family instantiates: every one whose latest record-class argument is a class of",
           "// this family (for the process family also those without a record class)."]
    out += generated_note("")
    out.append("")
    out += [f'#include "{h}"' for h in sorted(includes)]
    out.append("")
    out += [f"template class {t};" for t, _ in types]
    return "\n".join(out) + "\n"


# -------------------------------------------------------------------------- tests


def cases_function(family: str, number: int) -> str:
    return f"{family.capitalize()}Cases{number}"


def emit_test_header(model: Model, parts: list[tuple[str, int]]) -> str:
    out = ["// Test support: each record class's members, its own after its bases', handed to a",
           "// visitor with the property GUID the schema data gives them, and one test case per class."]
    out += generated_note("")
    out += ["#pragma once", "", "#include <span>", "#include <vector>", "",
            '#include "records/tests/RecordClassCase.h"', ""]
    names = sorted(model.classes)
    out += [f"class {n};" for n in names]
    out += ["", "namespace pl::records::testing {", ""]
    out += [f"void VisitMembers({n}& object, MemberVisitor& visitor);" for n in names]
    out.append("")
    out += [f"std::span<const RecordClassCase> {cases_function(f, n)}();" for f, n in parts]
    out += ["", "inline std::vector<RecordClassCase> AllRecordClassCases() {",
            "  std::vector<RecordClassCase> all;"]
    out.append("  for (const std::span<const RecordClassCase> part : {")
    out += [f"           {cases_function(f, n)}()," for f, n in parts]
    out += ["       }) {", "    all.insert(all.end(), part.begin(), part.end());", "  }", "  return all;", "}", "",
            "}  // namespace pl::records::testing", ""]
    return "\n".join(out)


def neighbours(model: Model, name: str) -> list[str]:
    """For each ancestor of `name`, the first (by name) generated class derived directly from
    it that is neither `name` nor one of its ancestors: classes that must not convert to it."""
    chain = {name, *model.ancestors(name)}
    found = []
    for ancestor in model.ancestors(name):
        children = sorted(c.name for c in model.classes.values() if c.base == ancestor and c.name not in chain)
        if children:
            found.append(children[0])
    return found


def emit_test_chunk(model: Model, family: str, number: int, classes: list[schema.RecordClass]) -> str:
    includes = {"records/testing/RecordTestCases.h"}
    for record_class in classes:
        includes.add(model.header(record_class.name))
        includes.update(model.header(c) for c in neighbours(model, record_class.name))
        for member in record_class.members:
            includes.update(model.header(c) for c in member_classes(member.type))
    out = [f"// The test cases of the record classes of the {family} family (part {number})."]
    out += generated_note("")
    out.append("")
    out += [f'#include "{h}"' for h in sorted(includes)]
    out += ["", "namespace pl::records::testing {", ""]
    for record_class in classes:
        name = record_class.name
        if record_class.base in model.classes or record_class.members:
            out.append(f"void VisitMembers({name}& object, MemberVisitor& visitor) {{")
        else:
            out.append(f"void VisitMembers({name}&, MemberVisitor&) {{")
        if record_class.base in model.classes:
            out.append(f"  VisitMembers(static_cast<{record_class.base}&>(object), visitor);")
        for member in record_class.members:
            out.append(f'  visitor(object.{member_name(name, member.position)}, "{member.guid}");')
        out.append("}")
        out.append("")
    for record_class in classes:
        others = neighbours(model, record_class.name)
        if others:
            out.append(f"static_assert(ConvertsFromNone<{', '.join([record_class.name] + others)}>);")
    out.append("")
    out.append(f"std::span<const RecordClassCase> {cases_function(family, number)}() {{")
    out.append("  static constexpr RecordClassCase kCases[] = {")
    for record_class in classes:
        name = record_class.name
        types = ", ".join([name] + list(reversed(model.ancestors(name))))
        guid = f'"{record_class.guid}"' if record_class.guid else "nullptr"
        out.append(f'      MakeCase<{types}>("{name}", {guid}, {model.variable_count(name)}),')
    out.append("  };")
    out.append("  return kCases;")
    out.append("}")
    out.append("")
    out.append("}  // namespace pl::records::testing")
    return "\n".join(out) + "\n"


ARGUMENT_CASES = {
    # argument type: (value for position N, what the recording fake logs for it)
    "VString": ("a.Text({n})", "BSTR:text{n}"),
    "int": ("a.Integer({n})", "I4:{n}"),
    "double": ("a.Real({n})", "R8:{n}.5"),
    "bool": ("a.Flag({n})", None),
    "VARIANT": ("a.Variant({n})", "BSTR:variant{n}"),
}
RESULT_CASES = {"void": "kNone", "VString": "kText", "int": "kInteger", "double": "kReal", "bool": "kFlag",
                "VARIANT": "kVariant"}


def method_case(model: Model, owner: str, method: schema.Method) -> list[str]:
    values, logged = [], []
    for n, type_text in enumerate(method.arguments, start=1):
        if type_text in ARGUMENT_CASES:
            value, log = ARGUMENT_CASES[type_text]
            values.append(value.format(n=n))
            logged.append(log.format(n=n) if log else f"BOOL:{n % 2}")
        else:
            values.append(f"a.Record<{type_text}>({n})")
            logged.append(f"DISPATCH:arg{n}")
    call = f"Proxy<{owner}>(on).{method.name}({', '.join(values)})"
    body = f"{call}; return Outcome();" if method.result == "void" else f"return Outcome({call});"
    form = RESULT_CASES.get(method.result, "kRecord")
    arguments = ", ".join(f'"{text}"' for text in logged)
    return [f'      {{"{owner}", "{method.name}", "{method.guid}", ResultForm::{form}, {{{arguments}}},',
            f"       [](IVdbRecord* on, MethodArguments&{' a' if values else ''}) {{ {body} }}}},"]


def emit_method_cases(model: Model) -> str:
    owners = sorted((c for c in model.classes.values() if c.methods), key=lambda c: c.name)
    includes = {"records/tests/MethodCallCase.h"}
    for record_class in owners:
        includes.add(model.header(record_class.name))
        for method in record_class.methods:
            includes.update(model.header(t) for t in method.arguments + [method.result] if model.is_record(t))
    out = ["// The call cases of every method of the record classes: one per method of the schema data."]
    out += generated_note("")
    out.append("")
    out += include_block(includes)
    out += ["namespace pl::records::testing {", "", "std::vector<MethodCallCase> AllMethodCallCases() {",
            "  return {"]
    for record_class in owners:
        for method in record_class.methods:
            out += method_case(model, record_class.name, method)
    out += ["  };", "}", "", "}  // namespace pl::records::testing", ""]
    return "\n".join(out)


# ------------------------------------------------------------------------- driver


def chunks(items: list, size: int) -> list[list]:
    return [items[i:i + size] for i in range(0, len(items), size)]


def plan(model: Model, out: pathlib.Path) -> dict[pathlib.Path, callable]:
    """Every file to write, with the function that makes its text."""
    files: dict[pathlib.Path, callable] = {}
    placed = instantiations(model)
    files[out / "RecordSchema.h"] = emit_schema_header
    test_parts = [(f, n) for f in FAMILIES for n in range(len(chunks(model.in_family(f), TEST_CHUNK_CLASSES)))]
    files[out / "testing" / "RecordTestCases.h"] = lambda: emit_test_header(model, test_parts)
    files[out / "testing" / "method_cases.cpp"] = lambda: emit_method_cases(model)
    for family in FAMILIES:
        classes = model.in_family(family)
        for record_class in classes:
            files[out / family / f"{record_class.name}.h"] = (lambda c=record_class: emit_header(model, c))
        for number, part in enumerate(chunks(classes, CHUNK_CLASSES)):
            files[out / family / f"{family}_records_{number}.cpp"] = (
                lambda f=family, p=part: emit_chunk(model, f, p))
        files[out / family / f"{family}_schema.cpp"] = (lambda f=family: emit_schema(model, f))
        for number, part in enumerate(chunks(placed[family], CHUNK_INSTANTIATIONS)):
            files[out / family / f"{family}_instantiations_{number}.cpp"] = (
                lambda f=family, p=part: emit_instantiations(model, f, p))
        for number, part in enumerate(chunks(classes, TEST_CHUNK_CLASSES)):
            files[out / "testing" / f"{family}_cases_{number}.cpp"] = (
                lambda f=family, n=number, p=part: emit_test_chunk(model, f, n, p))
    files.update(econ_creators.files(model, out, generated_note("")))
    return files


def family_dependencies(model: Model, family: str) -> list[str]:
    """The families whose code the family's code calls: bases, method results and the
    record-class arguments of the types it instantiates."""
    used = set()
    for record_class in model.in_family(family):
        used.add(record_class.base)
        used.update(m.result for m in record_class.methods)
    for _, named in instantiations(model)[family]:
        used.update(named)
    families = {model.family[c] for c in used if c in model.classes} - {family}
    return [f for f in FAMILIES if f in families]


def write_manifest(model: Model, out: pathlib.Path, files: dict, manifest: pathlib.Path) -> None:
    def cmake_list(paths) -> str:
        return "\n".join(f"  {p.as_posix()}" for p in paths)

    lines = ["# Written by tools/recordgen/generate.py at configure time: what the build-time", "# generation makes.",
             f"set(PL_RECORD_FAMILIES {' '.join(FAMILIES)})"]
    for family in FAMILIES:
        sources = [p for p in files if p.parent == out / family and p.suffix == ".cpp"]
        tests = [p for p in files if p.parent == out / "testing" and p.name.startswith(f"{family}_cases_")]
        deps = " ".join(f"pl_records_{f}" for f in family_dependencies(model, family))
        lines.append(f"set(PL_RECORDS_{family}_SOURCES\n{cmake_list(sources)})")
        lines.append(f"set(PL_RECORDS_{family}_TEST_SOURCES\n{cmake_list(tests)})")
        lines.append(f"set(PL_RECORDS_{family}_DEPS {deps})")
    lines.append(f"set(PL_RECORDS_METHOD_TEST_SOURCES {(out / 'testing' / 'method_cases.cpp').as_posix()})")
    lines.append(f"set(PL_RECORDS_GENERATED\n{cmake_list(files)})")
    write_if_changed(manifest, "\n".join(lines) + "\n")


def write_if_changed(path: pathlib.Path, text: str) -> None:
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--records", required=True, type=pathlib.Path, help="the records directory (schema data)")
    parser.add_argument("--out", required=True, type=pathlib.Path, help="where the generated files go")
    parser.add_argument("--manifest", type=pathlib.Path, help="write only the CMake list of the generated files")
    options = parser.parse_args(argv)
    try:
        model = load_model(options.records)
        out = options.out.resolve()
        files = plan(model, out)
        if options.manifest:
            write_manifest(model, out, files, options.manifest)
            return 0
        for path, make in files.items():
            write_if_changed(path, make())
    except (schema.SchemaError, GeneratorError) as error:
        print(f"recordgen: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
