#!/usr/bin/env python3
"""Checks the include edges between the source folders.

Three rules, each failing with the file, the include and the rule:

1. platform/, runtime/ and records/ sit beneath the project layer: nothing
   under them includes a header of project/ or simimport/.
2. A folder's private headers are its own. A header is private when it lies
   under an `internal/` subfolder: project/decks/internal/x.h may be included
   only from files under project/decks/.
3. Between the parts of the project layer and of the simulator import (the
   subfolders of project/ and simimport/, and simimport/ itself) only the
   include edges in ALLOWED_EDGES exist. A new edge is a change of layering:
   add it here on purpose, in the same change that needs it.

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

# (from, to): parts named by their folder below the source root.
ALLOWED_EDGES = {
    ("project/bulks", "project/core"),
    ("project/bulks", "project/facade"),
    ("project/bulks", "project/objecttree"),
    ("project/config", "project/core"),
    ("project/config", "project/decks"),
    ("project/config", "project/facade"),
    ("project/config", "project/flatfiles"),
    ("project/config", "project/libraries"),
    ("project/config", "project/objecttree"),
    ("project/config", "project/session"),
    ("project/config", "project/templates"),
    ("project/config", "project/testing"),
    ("project/decks", "project/core"),
    ("project/decks", "project/facade"),
    ("project/decks", "project/flatfiles"),
    ("project/facade", "project/bulks"),
    ("project/facade", "project/config"),
    ("project/facade", "project/core"),
    ("project/facade", "project/costengine"),
    ("project/facade", "project/decks"),
    ("project/facade", "project/flatfiles"),
    ("project/facade", "project/objecttree"),
    ("project/facade", "project/session"),
    ("project/facade", "project/templates"),
    ("project/facade", "project/testing"),
    ("project/facade", "project/units"),
    ("project/facade", "project/upgrade"),
    ("project/flatfiles", "project/config"),
    ("project/flatfiles", "project/core"),
    ("project/flatfiles", "project/templates"),
    ("project/flatfiles", "project/testing"),
    ("project/libraries", "project/objecttree"),
    ("project/objecttree", "project/config"),
    ("project/objecttree", "project/core"),
    ("project/objecttree", "project/decks"),
    ("project/objecttree", "project/facade"),
    ("project/objecttree", "project/libraries"),
    ("project/objecttree", "project/session"),
    ("project/objecttree", "project/templates"),
    ("project/objecttree", "project/testing"),
    ("project/objecttree", "simimport/case"),
    ("project/session", "project/api"),
    ("project/session", "project/config"),
    ("project/session", "project/core"),
    ("project/session", "project/decks"),
    ("project/session", "project/facade"),
    ("project/session", "project/flatfiles"),
    ("project/session", "project/objecttree"),
    ("project/session", "project/templates"),
    ("project/session", "project/testing"),
    ("project/startpage", "project/facade"),
    ("project/templates", "project/facade"),
    ("project/templates", "project/objecttree"),
    ("project/units", "project/config"),
    ("project/units", "project/core"),
    ("project/units", "project/facade"),
    ("project/units", "project/flatfiles"),
    ("project/units", "project/session"),
    ("project/units", "project/templates"),
    ("project/upgrade", "project/core"),
    ("project/upgrade", "project/facade"),
}


def part_of(path: pathlib.PurePosixPath) -> str | None:
    """The part a file belongs to: project/<sub> or simimport[/<sub>]."""
    parts = path.parts
    if not parts or parts[0] not in UPPER_LAYERS:
        return None
    if parts[0] == "project":
        return "/".join(parts[:2]) if len(parts) > 2 else "project"
    return "/".join(parts[:2]) if len(parts) > 2 else "simimport"


def private_owner(header: pathlib.PurePosixPath) -> pathlib.PurePosixPath | None:
    """The folder that owns a private header, or None for a public one."""
    parts = header.parts
    if PRIVATE_DIR in parts[:-1]:
        return pathlib.PurePosixPath(*parts[: parts.index(PRIVATE_DIR)])
    return None


def check(root: pathlib.Path) -> list[str]:
    findings = []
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
                if source is None or dest is None or source == dest:
                    continue
                if (source, dest) not in ALLOWED_EDGES:
                    findings.append(
                        f"{where}: the edge {source} -> {dest} is not allowed "
                        f"(ALLOWED_EDGES in tools/check-layering.py)")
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
