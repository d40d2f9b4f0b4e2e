#!/usr/bin/env python3
"""Tests of check-layering.py on a small tree of three parts (core below
bulks below accounts), two parts of one row (blocks and streams of the
simulator import) and a platform library, built into static libraries with
the compiler, archiver and symbol lister named by $CXX, $AR and $NM."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check-layering.py"
CXX = os.environ.get("CXX", "c++")
AR = os.environ.get("AR", "ar")
NM = os.environ.get("NM", "nm")

# Each part includes and calls only the parts below it; the platform library
# calls nothing of the project layer.
FIXTURE = {
    "platform/fs/CMakeLists.txt": "pl_add_part(pl_fs SOURCES fs.cpp)\n",
    "platform/fs/fs.cpp": "int FsValue() { return 1; }\n",
    "project/core/CMakeLists.txt": "pl_add_part(pl_core SOURCES core.cpp)\n",
    "project/core/core.h": "int CoreValue();\n",
    "project/core/core.cpp": '#include "project/core/core.h"\nint FsValue();\nint CoreValue() { return FsValue(); }\n',
    "project/bulks/CMakeLists.txt": "pl_add_part(pl_bulks SOURCES bulks.cpp DEPS pl_core)\n",
    "project/bulks/bulks.cpp": '#include "project/core/core.h"\nint BulksValue() { return CoreValue(); }\n',
    "project/accounts/CMakeLists.txt": "pl_add_part(pl_accounts SOURCES accounts.cpp DEPS pl_core)\n",
    "project/accounts/accounts.h": "int AccountsValue();\n",
    "project/accounts/accounts.cpp": '#include "project/core/core.h"\nint AccountsValue() { return CoreValue(); }\n',
    "simimport/blocks/CMakeLists.txt": "pl_add_part(pl_blocks SOURCES blocks.cpp DEPS pl_core)\n",
    "simimport/streams/CMakeLists.txt": "pl_add_part(pl_streams SOURCES streams.cpp DEPS pl_core)\n",
}
LIBRARIES = {
    "platform/fs/libpl_fs.a": "platform/fs/fs.cpp",
    "project/core/libpl_core.a": "project/core/core.cpp",
    "project/bulks/libpl_bulks.a": "project/bulks/bulks.cpp",
    "project/accounts/libpl_accounts.a": "project/accounts/accounts.cpp",
}


def build_library(root: pathlib.Path, build: pathlib.Path, library: str):
    archive = build / library
    archive.parent.mkdir(parents=True, exist_ok=True)
    archive.unlink(missing_ok=True)
    objects = archive.with_suffix(".o")
    subprocess.run([CXX, "-c", "-w", "-I", str(root), "-o", str(objects), str(root / LIBRARIES[library])], check=True)
    subprocess.run([AR, "rcs", str(archive), str(objects)], check=True)


def run_check(root: pathlib.Path, build: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(CHECK), str(root), "--build", str(build), "--nm", NM],
                          capture_output=True, text=True)


class LayeringCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.dir.name) / "src"
        cls.build = pathlib.Path(cls.dir.name) / "build"
        for name, text in FIXTURE.items():
            (cls.root / name).parent.mkdir(parents=True, exist_ok=True)
            (cls.root / name).write_text(text)
        for library in LIBRARIES:
            build_library(cls.root, cls.build, library)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_a_tree_that_leads_down_passes(self):
        result = run_check(self.root, self.build)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_upward_dependency_is_refused(self):
        bulks = FIXTURE["project/bulks/bulks.cpp"]
        upward_include = "the edge project/bulks -> project/accounts is not allowed"
        upward_target = "target pl_bulks (project/bulks) depends on pl_accounts (project/accounts)"
        cases = [
            ("an upward include", "project/bulks/bulks.cpp", bulks + '#include "project/accounts/accounts.h"\n',
             upward_include),
            ("an upward include in angle brackets", "project/bulks/bulks.cpp",
             bulks + "#include <project/accounts/accounts.h>\n", upward_include),
            ("an upward include relative to the file", "project/bulks/bulks.cpp",
             bulks + '#include "../accounts/accounts.h"\n', upward_include),
            ("a platform file's include of the project layer relative to it", "platform/fs/fs.cpp",
             '#include "../../project/core/core.h"\n' + FIXTURE["platform/fs/fs.cpp"],
             'platform/fs/fs.cpp: includes "../../project/core/core.h": platform/ may not include'),
            # pl_accounts does not depend on pl_bulks: the edge closes no cycle.
            ("an upward build dependency", "project/bulks/CMakeLists.txt",
             "pl_add_part(pl_bulks SOURCES bulks.cpp DEPS pl_core pl_accounts)\n", upward_target),
            ("an upward public build dependency", "project/bulks/CMakeLists.txt",
             "pl_add_part(pl_bulks SOURCES bulks.cpp DEPS pl_core PUBLIC_DEPS pl_accounts)\n", upward_target),
            ("an upward build dependency linked after the part", "project/bulks/CMakeLists.txt",
             FIXTURE["project/bulks/CMakeLists.txt"] + "target_link_libraries(pl_bulks PRIVATE pl_accounts)\n",
             upward_target),
            ("a build dependency within a row", "simimport/blocks/CMakeLists.txt",
             "pl_add_part(pl_blocks SOURCES blocks.cpp DEPS pl_core pl_streams)\n",
             "target pl_blocks (simimport/blocks) depends on pl_streams (simimport/streams): simimport/streams does "
             "not stand below simimport/blocks"),
            ("a platform target depending on a part", "platform/fs/CMakeLists.txt",
             "pl_add_part(pl_fs SOURCES fs.cpp DEPS pl_core)\n",
             "target pl_fs (platform/fs) depends on pl_core (project/core): platform/fs stands beneath every part"),
            ("an upward link-level reference", "project/bulks/bulks.cpp",
             bulks + "int AccountsValue();\nint BulksTotal() { return AccountsValue(); }\n",
             "project/bulks/libpl_bulks.a: uses AccountsValue(), which only project/accounts/libpl_accounts.a"),
            ("a platform library calling the project layer", "platform/fs/fs.cpp",
             FIXTURE["platform/fs/fs.cpp"] + "int CoreValue();\nint FsTotal() { return CoreValue(); }\n",
             "platform/fs/libpl_fs.a: uses CoreValue(), which only project/core/libpl_core.a"),
        ]
        for what, name, text, finding in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as planted:
                root = shutil.copytree(self.root, pathlib.Path(planted) / "src", symlinks=True)
                build = shutil.copytree(self.build, pathlib.Path(planted) / "build", symlinks=True)
                (root / name).write_text(text)
                for library, source in LIBRARIES.items():
                    if source == name:
                        build_library(root, build, library)
                result = run_check(root, build)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(finding, result.stderr)

    def test_a_build_folder_without_libraries_is_refused(self):
        with tempfile.TemporaryDirectory() as empty:
            result = run_check(self.root, pathlib.Path(empty))
        self.assertEqual(result.returncode, 1)
        self.assertIn("no library of a part", result.stderr)


if __name__ == "__main__":
    unittest.main()
