#!/usr/bin/env python3
"""Checks the include edges between the source folders and the dependencies
between the project layer's CMake targets.

Five rules, each failing with the file, the include or target and the rule:

1. platform/, runtime/ and records/ sit beneath the project layer: nothing
   under them includes a header of project/ or simimport/.
2. A folder's private headers are its own. A header is private when it lies
   under an `internal/` subfolder: project/decks/internal/x.h may be included
   only from files under project/decks/.
3. Between the parts of the project layer and of the simulator import (the
   subfolders of project/ and simimport/, and simimport/ itself) the code of
   a part includes only the parts below it (ALLOWED_EDGES); UPWARD_EDGES,
   which held the edges that led up until they were broken, is empty and
   stays so. A new edge is a change of layering: add it here on purpose, in the same change that
   needs it. Tests (`*_test.cpp`, `*_test_support.h`, `*_fuzz.cpp` and
   project/testing/) are linked into test programs that stand above every
   part, and may include any of them.
4. The parts form no cycle: ALLOWED_EDGES holds none, and a cycle of the
   tree could only run through an edge of UPWARD_EDGES. An entry there that
   the code no longer has is reported.
5. Likewise for the CMake targets of the parts (`pl_add_part` under project/
   and simimport/, with their DEPS and PUBLIC_DEPS): they form no cycle
   except through an edge of UPWARD_TARGET_DEPS (empty too), and an entry
   there that no target declares any more is reported.

Run from anywhere: `tools/check-layering.py [SOURCE_ROOT]`; exit status 1 on
any finding.
"""

import pathlib
import re
import sys

LOWER_LAYERS = ("platform", "runtime", "records")
UPPER_LAYERS = ("project", "simimport")
PRIVATE_DIR = "internal"
SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TEST_FILE = re.compile(r"(_test\.cpp|_test_support\.h|_fuzz\.cpp)$")
TEST_PARTS = {"project/testing"}
ADD_PART = re.compile(r"\bpl_add_part\s*\(([^)]*)\)", re.S)

# (from, to): parts named by their folder below the source root; each edge
# leads down. From the bottom: core and api (the flat C header), templates,
# decks, objecttree, config, bulks, accounts, flatfiles, units, libraries,
# upgrade, session, costengine, startpage, and the facade on top; in the
# simulator import simimport/open below simimport/case, and flowsheet,
# blocks, streams and columns above the case.
ALLOWED_EDGES = {
    ("project/accounts", "project/config"),
    ("project/accounts", "project/core"),
    ("project/accounts", "project/decks"),
    ("project/accounts", "project/templates"),
    ("project/bulks", "project/core"),
    ("project/bulks", "project/decks"),
    ("project/bulks", "project/objecttree"),
    ("project/bulks", "project/templates"),
    ("project/config", "project/api"),
    ("project/config", "project/core"),
    ("project/config", "project/decks"),
    ("project/config", "project/objecttree"),
    ("project/config", "project/templates"),
    ("project/config", "project/testing"),
    ("project/costengine", "project/api"),
    ("project/costengine", "project/config"),
    ("project/costengine", "project/core"),
    ("project/costengine", "project/decks"),
    ("project/costengine", "project/objecttree"),
    ("project/costengine", "project/session"),
    ("project/costengine", "project/templates"),
    ("project/costengine", "project/testing"),
    ("project/costengine", "project/upgrade"),
    ("project/costengine", "simimport/case"),
    ("project/decks", "project/api"),
    ("project/decks", "project/core"),
    ("project/decks", "project/templates"),
    ("project/facade", "project/bulks"),
    ("project/facade", "project/config"),
    ("project/facade", "project/core"),
    ("project/facade", "project/costengine"),
    ("project/facade", "project/decks"),
    ("project/facade", "project/flatfiles"),
    ("project/facade", "project/libraries"),
    ("project/facade", "project/objecttree"),
    ("project/facade", "project/units"),
    ("project/facade", "project/upgrade"),
    ("project/flatfiles", "project/accounts"),
    ("project/flatfiles", "project/bulks"),
    ("project/flatfiles", "project/config"),
    ("project/flatfiles", "project/core"),
    ("project/flatfiles", "project/decks"),
    ("project/flatfiles", "project/objecttree"),
    ("project/flatfiles", "project/templates"),
    ("project/flatfiles", "project/testing"),
    ("project/libraries", "project/api"),
    ("project/libraries", "project/config"),
    ("project/libraries", "project/core"),
    ("project/libraries", "project/decks"),
    ("project/libraries", "project/objecttree"),
    ("project/libraries", "project/templates"),
    ("project/objecttree", "project/api"),
    ("project/objecttree", "project/core"),
    ("project/objecttree", "project/decks"),
    ("project/objecttree", "project/templates"),
    ("project/objecttree", "simimport/case"),
    ("project/session", "project/api"),
    ("project/session", "project/bulks"),
    ("project/session", "project/config"),
    ("project/session", "project/core"),
    ("project/session", "project/decks"),
    ("project/session", "project/flatfiles"),
    ("project/session", "project/libraries"),
    ("project/session", "project/objecttree"),
    ("project/session", "project/templates"),
    ("project/session", "project/upgrade"),
    ("project/session", "simimport/case"),
    ("project/templates", "project/core"),
    ("project/templates", "project/testing"),
    ("project/units", "project/bulks"),
    ("project/units", "project/config"),
    ("project/units", "project/core"),
    ("project/units", "project/flatfiles"),
    ("project/units", "project/objecttree"),
    ("project/units", "project/templates"),
    ("project/units", "project/testing"),
    ("project/upgrade", "project/config"),
    ("project/upgrade", "project/core"),
    ("project/upgrade", "project/api"),
    ("project/upgrade", "project/flatfiles"),
    ("project/upgrade", "project/objecttree"),
    ("project/upgrade", "project/bulks"),
    ("project/upgrade", "project/libraries"),
    ("project/upgrade", "project/templates"),
    ("project/upgrade", "project/decks"),
    ("project/upgrade", "project/units"),
    ("simimport/case", "project/core"),
    ("simimport/case", "simimport/open"),
    ("simimport/testing", "simimport/case"),
    ("simimport/flowsheet", "project/core"),
    ("simimport/flowsheet", "simimport/case"),
    ("simimport/flowsheet", "simimport/open"),
    ("simimport/blocks", "project/core"),
    ("simimport/blocks", "simimport/case"),
    ("simimport/blocks", "simimport/flowsheet"),
    ("simimport/blocks", "simimport/open"),
    ("simimport/streams", "project/core"),
    ("simimport/streams", "simimport/case"),
    ("simimport/streams", "simimport/flowsheet"),
    ("simimport/streams", "simimport/open"),
    ("simimport/columns", "project/core"),
    ("simimport/columns", "simimport/case"),
    ("simimport/columns", "simimport/flowsheet"),
    ("simimport/columns", "simimport/open"),
}

# Edges that lead up. Every upward edge of the tree has been broken, so both
# lists are empty and any new upward edge is refused: a lower part that must
# call up declares a function table the upper part sets at start-up, or the
# piece both sides use moves down (to project/core or the part that owns it).
UPWARD_EDGES: set[tuple[str, str]] = set()

# The same for the CMake targets: (target, the target it depends on).
UPWARD_TARGET_DEPS: set[tuple[str, str]] = set()


def part_of(path: pathlib.PurePosixPath) -> str | None:
    """The part a file belongs to: project/<sub> or simimport[/<sub>]."""
    parts = path.parts
    if not parts or parts[0] not in UPPER_LAYERS:
        return None
    if parts[0] == "project":
        return "/".join(parts[:2]) if len(parts) > 2 else "project"
    return "/".join(parts[:2]) if len(parts) > 2 else "simimport"


def is_test(rel: pathlib.PurePosixPath) -> bool:
    return TEST_FILE.search(rel.name) is not None or part_of(rel) in TEST_PARTS


def private_owner(header: pathlib.PurePosixPath) -> pathlib.PurePosixPath | None:
    """The folder that owns a private header, or None for a public one."""
    parts = header.parts
    if PRIVATE_DIR in parts[:-1]:
        return pathlib.PurePosixPath(*parts[: parts.index(PRIVATE_DIR)])
    return None


def find_cycle(edges: set[tuple[str, str]]) -> list[str] | None:
    """One cycle of the directed graph, as its nodes in order, or None."""
    successors: dict[str, list[str]] = {}
    for source, dest in sorted(edges):
        successors.setdefault(source, []).append(dest)
    state: dict[str, int] = {}  # 1 on the current path, 2 done
    path: list[str] = []

    def visit(node: str) -> list[str] | None:
        state[node] = 1
        path.append(node)
        for dest in successors.get(node, []):
            if state.get(dest) == 1:
                return path[path.index(dest):] + [dest]
            if dest not in state:
                cycle = visit(dest)
                if cycle:
                    return cycle
        path.pop()
        state[node] = 2
        return None

    for node in sorted(successors):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def check_cycles(edges: set[tuple[str, str]], upward: set[tuple[str, str]], what: str, where: str) -> list[str]:
    """Findings for a cycle among `edges` that runs through no upward edge,
    and for upward edges that `edges` no longer has."""
    findings = []
    cycle = find_cycle(edges - upward)
    if cycle:
        findings.append(f"the {what} form a cycle: {' -> '.join(cycle)} "
                        f"(each cycle must run through an edge of {where})")
    for source, dest in sorted(upward - edges):
        findings.append(f"{where} lists {source} -> {dest}, which the {what} no longer have: take it off")
    return findings


def target_deps(root: pathlib.Path) -> set[tuple[str, str]]:
    """(target, dependency) for the parts declared under project/ and simimport/."""
    declared: dict[str, set[str]] = {}
    for top in UPPER_LAYERS:
        for listfile in sorted((root / top).rglob("CMakeLists.txt")):
            for call in ADD_PART.findall(listfile.read_text(encoding="utf-8")):
                words = [w for w in re.sub(r"#[^\n]*", "", call).split()]
                name, section, deps = words[0], None, set()
                for word in words[1:]:
                    if word in ("SOURCES", "DEPS", "PUBLIC_DEPS"):
                        section = word
                    elif section in ("DEPS", "PUBLIC_DEPS"):
                        deps.add(word)
                declared[name] = deps
    return {(name, dep) for name, deps in declared.items() for dep in deps if dep in declared and dep != name}


def check(root: pathlib.Path) -> list[str]:
    findings = []
    edges: set[tuple[str, str]] = set()
    for top in LOWER_LAYERS + UPPER_LAYERS:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            rel = pathlib.PurePosixPath(file.relative_to(root).as_posix())
            for target in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
                header = pathlib.PurePosixPath(target)
                where = f"{rel}: includes \"{target}\""
                if top in LOWER_LAYERS and header.parts[0] in UPPER_LAYERS:
                    findings.append(f"{where}: {top}/ may not include the project layer or the simulator import")
                    continue
                owner = private_owner(header)
                if owner is not None and owner not in rel.parents:
                    findings.append(f"{where}: a private header of {owner}/, included from outside it")
                    continue
                source, dest = part_of(rel), part_of(header)
                if source is None or dest is None or source == dest or is_test(rel):
                    continue
                edges.add((source, dest))
                if (source, dest) not in ALLOWED_EDGES | UPWARD_EDGES:
                    findings.append(
                        f"{where}: the edge {source} -> {dest} is not allowed "
                        f"(ALLOWED_EDGES in tools/check-layering.py)")
    cycle = find_cycle(ALLOWED_EDGES)
    if cycle:
        findings.append(f"ALLOWED_EDGES holds a cycle: {' -> '.join(cycle)}")
    findings += check_cycles(edges, UPWARD_EDGES, "include edges between the parts", "UPWARD_EDGES")
    findings += check_cycles(target_deps(root), UPWARD_TARGET_DEPS, "CMake targets of the parts",
                             "UPWARD_TARGET_DEPS")
    return findings


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    findings = check(root)
    for finding in findings:
        print(finding, file=sys.stderr)
    if findings:
        print(f"layering check: {len(findings)} finding(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
