#!/usr/bin/env python3
"""Checks that the source folders depend on one another only downwards: by
the headers their code includes, by the dependencies of their CMake targets
and by the symbols their static libraries leave for others to define.

The parts of the project layer and of the simulator import (the subfolders of
project/ and simimport/) stand in the order of PART_ORDER; platform/,
runtime/ and records/ stand beneath them all; tests (`*_test.cpp`,
`*_test.h`, `*_test_support.h`, `*_fuzz.cpp`) and the test folders
(TEST_PARTS) are linked into test programs that stand above every part, may
include any of them and are not checked. An include names the file the
compiler finds: `#include "x.h"` and `#include "../x/y.h"` beside the
including file when it is there, else below the source root, as
`#include <x/y.h>` does. Five rules, each failing with the file, target or
library, the include, dependency or symbol, and the rule:

1. platform/, runtime/ and records/ include no header of project/ or
   simimport/.
2. A folder's private headers are its own. A header is private when it lies
   under an `internal/` subfolder: project/decks/internal/x.h may be included
   only from files under project/decks/.
3. The code of a part includes only the parts ALLOWED_EDGES lists for it, and
   every edge listed leads down: to a part of a row below its own, not one
   of its own row. A new edge is a change of layering: add it there on
   purpose, in the same change that needs it.
4. The CMake target of a part (`pl_add_part`, with its DEPS and PUBLIC_DEPS,
   and whatever `target_link_libraries` adds to it in any CMakeLists.txt of
   the layers) depends only on the targets of its own part and of the parts
   below it; a target of platform/, runtime/ or records/ on no part's.
5. No static library of the build folder leaves undefined a symbol that only
   a library above it defines (`nm`). A library stands where the folder that
   declares it stands; the simulator import's case, flowsheet, blocks,
   streams and columns add their sources to the objects' archive declared in
   simimport/open (pl_simimport_objects), which thus stands as simimport/open.
   A lower part that must call up declares a table of functions the upper
   part sets when it is linked in, or the code both use moves down.

Run from anywhere after a build:
`tools/check-layering.py [SOURCE_ROOT] [--build BUILD_DIR] [--nm NM]`; the
build folder is SOURCE_ROOT/build unless named. Exit status 1 on any finding.
"""

import argparse
import concurrent.futures
import os
import pathlib
import posixpath
import re
import subprocess
import sys

LOWER_LAYERS = ("platform", "runtime", "records")
UPPER_LAYERS = ("project", "simimport")
PRIVATE_DIR = "internal"
SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)', re.M)
TEST_FILE = re.compile(r"(_test\.cpp|_test\.h|_test_support\.h|_fuzz\.cpp)$")
TEST_PARTS = {"project/testing", "simimport/testing"}
ADD_PART = re.compile(r"\bpl_add_part\s*\(([^)]*)\)", re.S)
LINK_LIBRARIES = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
ALIAS = re.compile(r"\badd_library\s*\(\s*(\S+)\s+ALIAS\s+(\S+)\s*\)")

# The parts from the bottom up, a row at a time; a part reaches only the parts
# of the rows before its own. The project layer: core and api (the flat C
# header), templates, decks, objecttree, config, bulks, accounts, flatfiles,
# units, libraries, upgrade, session, costengine, startpage, and the facade on
# top. The simulator import stands on the core and beneath the object tree:
# open below the case, the flowsheet above it, and blocks, streams and
# columns above the flowsheet.
PART_ORDER = (
    ("project/core",),
    ("project/api",),
    ("simimport/open",),
    ("simimport/case",),
    ("simimport/flowsheet",),
    ("simimport/blocks", "simimport/streams", "simimport/columns"),
    ("project/templates",),
    ("project/decks",),
    ("project/objecttree",),
    ("project/config",),
    ("project/bulks",),
    ("project/accounts",),
    ("project/flatfiles",),
    ("project/units",),
    ("project/libraries",),
    ("project/upgrade",),
    ("project/session",),
    ("project/costengine",),
    ("project/startpage",),
    ("project/facade",),
)
RANK = {part: row for row, parts in enumerate(PART_ORDER) for part in parts}
BENEATH_PARTS = -1
ABOVE_PARTS = len(PART_ORDER)

# (from, to): the parts whose headers the code of a part includes, named by
# their folder below the source root.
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
    ("project/costengine", "project/api"),
    ("project/costengine", "project/config"),
    ("project/costengine", "project/core"),
    ("project/costengine", "project/decks"),
    ("project/costengine", "project/objecttree"),
    ("project/costengine", "project/session"),
    ("project/costengine", "project/templates"),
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
    ("project/units", "project/bulks"),
    ("project/units", "project/config"),
    ("project/units", "project/core"),
    ("project/units", "project/flatfiles"),
    ("project/units", "project/objecttree"),
    ("project/units", "project/templates"),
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


def rank_of(folder: pathlib.PurePosixPath) -> int | None:
    """Where a folder stands: a part's row, beneath or above every part, or
    None for a part PART_ORDER does not place or a folder outside the layers."""
    if folder.parts and folder.parts[0] in LOWER_LAYERS:
        return BENEATH_PARTS
    part = part_of(folder / "x")
    if part in TEST_PARTS:
        return ABOVE_PARTS
    return RANK.get(part)


def upward(source: str, dest: str) -> str | None:
    """Why the edge source -> dest between two folders does not lead down, or
    None. The folders of platform/, runtime/ and records/ are not ordered
    among themselves."""
    ranks = {}
    for folder in (source, dest):
        ranks[folder] = rank_of(pathlib.PurePosixPath(folder))
        if ranks[folder] is None:
            return f"{folder} has no place in PART_ORDER"
    if ranks[source] == BENEATH_PARTS:
        return None if ranks[dest] == BENEATH_PARTS else f"{source} stands beneath every part"
    if ranks[source] <= ranks[dest]:
        return f"{dest} does not stand below {source} (PART_ORDER)"
    return None


def included_file(root: pathlib.Path, includer: pathlib.PurePosixPath, quoted: str,
                  bracketed: str) -> pathlib.PurePosixPath:
    """The file an include names, below the source root, as the compiler finds
    it: a quoted name beside the including file first (a name that starts
    with "./" or "../" always so), else below the source root."""
    if quoted:
        beside = pathlib.PurePosixPath(posixpath.normpath((includer.parent / quoted).as_posix()))
        if quoted.startswith(("./", "../")) or (root / beside).is_file():
            return beside
    return pathlib.PurePosixPath(posixpath.normpath(quoted or bracketed))


def check_includes(root: pathlib.Path) -> list[str]:
    findings = []
    for top in LOWER_LAYERS + UPPER_LAYERS:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            rel = pathlib.PurePosixPath(file.relative_to(root).as_posix())
            for quoted, bracketed in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
                header = included_file(root, rel, quoted, bracketed)
                where = f"{rel}: includes " + (f'"{quoted}"' if quoted else f"<{bracketed}>")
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
                if (source, dest) not in ALLOWED_EDGES:
                    findings.append(
                        f"{where}: the edge {source} -> {dest} is not allowed "
                        f"(ALLOWED_EDGES in tools/check-layering.py)")
    for source, dest in sorted(ALLOWED_EDGES):
        why = upward(source, dest)
        if why:
            findings.append(f"ALLOWED_EDGES lists {source} -> {dest}, which leads up: {why}")
    return findings


def declared_targets(root: pathlib.Path) -> dict[str, tuple[str, set[str]]]:
    """The targets of the layers (`pl_add_part`, and their aliases): target ->
    (where it stands: its part, or its folder beneath the parts; its
    dependencies, those `target_link_libraries` adds anywhere included)."""
    declared: dict[str, tuple[str, set[str]]] = {}
    aliases: dict[str, str] = {}
    linked: list[list[str]] = []
    for top in LOWER_LAYERS + UPPER_LAYERS:
        for listfile in sorted((root / top).rglob("CMakeLists.txt")):
            text = re.sub(r"#[^\n]*", "", listfile.read_text(encoding="utf-8"))
            folder = pathlib.PurePosixPath(listfile.parent.relative_to(root).as_posix())
            place = part_of(folder / "x") if top in UPPER_LAYERS else folder.as_posix()
            for call in ADD_PART.findall(text):
                words = call.split()
                name, section, deps = words[0], None, set()
                for word in words[1:]:
                    if word in ("SOURCES", "DEPS", "PUBLIC_DEPS"):
                        section = word
                    elif section in ("DEPS", "PUBLIC_DEPS"):
                        deps.add(word)
                declared[name] = (place, deps)
            aliases.update(ALIAS.findall(text))
            linked += [call.split() for call in LINK_LIBRARIES.findall(text)]
    for words in linked:
        if words and words[0] in declared:
            declared[words[0]][1].update(word for word in words[1:] if word not in LINK_KEYWORDS)
    for alias, name in aliases.items():
        if name in declared:
            declared[alias] = declared[name]
    return declared


def check_target_deps(root: pathlib.Path) -> list[str]:
    findings = []
    declared = declared_targets(root)
    for name, (place, deps) in sorted(declared.items()):
        if place in TEST_PARTS:
            continue
        for dep in sorted(deps):
            if dep not in declared or declared[dep][0] == place:
                continue
            why = upward(place, declared[dep][0])
            if why:
                findings.append(f"target {name} ({place}) depends on {dep} ({declared[dep][0]}): {why}")
    return findings


def archive_symbols(nm: str, archive: pathlib.Path) -> tuple[set[str], set[str]]:
    """The external symbols an archive defines, and those it leaves undefined
    (referenced by one of its objects and defined by none)."""
    listing = subprocess.run([nm, "-g", "-P", str(archive)], capture_output=True, text=True, check=True).stdout
    defined: set[str] = set()
    referenced: set[str] = set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) < 2 or len(fields[1]) != 1 or line.endswith(":"):
            continue
        (referenced if fields[1] in "Uvw" else defined).add(fields[0])
    return defined, referenced - defined


def demangled(symbols: list[str]) -> list[str]:
    try:
        out = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True, check=True)
        return out.stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return symbols


def check_link(build: pathlib.Path, nm: str) -> list[str]:
    """Rule 5 over the static libraries of the build folder."""
    findings = []
    ranks: dict[pathlib.Path, int] = {}
    for top in LOWER_LAYERS + UPPER_LAYERS:
        for archive in sorted((build / top).rglob("*.a")):
            rank = rank_of(pathlib.PurePosixPath(archive.parent.relative_to(build).as_posix()))
            if rank is None:
                findings.append(f"{archive.relative_to(build)}: the library of a part PART_ORDER does not place")
            else:
                ranks[archive] = rank
    if not any(BENEATH_PARTS < rank < ABOVE_PARTS for rank in ranks.values()):
        return [f"{build}: no library of a part; build first, or name the build folder with --build"]
    with concurrent.futures.ThreadPoolExecutor() as pool:
        symbols = dict(zip(ranks, pool.map(lambda archive: archive_symbols(nm, archive), ranks)))
    # The lowest rank that defines each symbol.
    lowest: dict[str, tuple[int, pathlib.Path]] = {}
    for archive, (defined, _) in symbols.items():
        for symbol in defined:
            if symbol not in lowest or ranks[archive] < lowest[symbol][0]:
                lowest[symbol] = (ranks[archive], archive)
    found = []
    for archive, (_, undefined) in symbols.items():
        if ranks[archive] == ABOVE_PARTS:
            continue
        for symbol in sorted(undefined):
            if symbol in lowest and lowest[symbol][0] > ranks[archive]:
                found.append((archive, symbol, lowest[symbol][1]))
    names = demangled([symbol for _, symbol, _ in found])
    return findings + [
        f"{archive.relative_to(build)}: uses {name}, which only {definer.relative_to(build)} above it defines"
        for (archive, _, definer), name in zip(found, names)]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", nargs="?", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--build", type=pathlib.Path, help="the build folder (default: SOURCE_ROOT/build)")
    parser.add_argument("--nm", default=os.environ.get("NM", "nm"), help="the symbol lister (default: $NM or nm)")
    args = parser.parse_args()
    findings = check_includes(args.root) + check_target_deps(args.root)
    findings += check_link(args.build or args.root / "build", args.nm)
    for finding in findings:
        print(finding, file=sys.stderr)
    if findings:
        print(f"layering check: {len(findings)} finding(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
