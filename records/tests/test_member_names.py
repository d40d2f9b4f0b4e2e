"""Checks the member names of the schema: the reader refuses a name that is no C++ identifier or
that names something else along a class's chain, and the data's names have the accessor form."""

import pathlib
import re
import tempfile
import unittest
import uuid

from schema_data import all_classes, schema

METHOD = "method Touch 0a6fe07d-09e4-4602-bfac-278da5fcf2d6 () -> void"


def member(type_text="VcpReal", name=None):
    line = f"member {uuid.uuid4()} {type_text}"
    return line if name is None else f"{line} = {name}"


def record_class(name, base, *lines):
    return "\n".join([f"class {name} base={base} guid={str(uuid.uuid4()).upper()}", *lines, "end", ""])


def load(*classes):
    with tempfile.TemporaryDirectory() as root:
        path = pathlib.Path(root) / "process" / "test.schema"
        path.parent.mkdir()
        path.write_text("".join(classes), encoding="utf-8")
        return schema.load(pathlib.Path(root))


class MemberNamesTest(unittest.TestCase):
    def test_names_that_are_refused(self):
        cases = [
            ("starts with a digit", [record_class("VcpA", "VcpBase", member(name="2Flag"))], "not a C++ identifier"),
            ("not a word", [record_class("VcpA", "VcpBase", member(name="Flag-On"))], "not a C++ identifier"),
            ("keyword", [record_class("VcpA", "VcpBase", member(name="delete"))], "not a C++ identifier"),
            ("reserved", [record_class("VcpA", "VcpBase", member(name="_Flag"))], "not a C++ identifier"),
            ("reserved inside", [record_class("VcpA", "VcpBase", member(name="Size__Flag"))],
             "not a C++ identifier"),
            ("twice in a class", [record_class("VcpA", "VcpBase", member(name="Flag"), member(name="Flag"))],
             "'Flag' is taken more than once: VcpA member 1; VcpA member 2"),
            ("again in a derived class", [record_class("VcpA", "VcpBase", member(name="Flag")),
                                          record_class("VcpB", "VcpA", member(name="Flag"))],
             "VcpB member 1; VcpA member 1"),
            ("own positional name", [record_class("VcpA", "VcpBase", member(), member(name="VcpA_1"))],
             "the positional name of VcpA member 1; VcpA member 2"),
            ("a base's positional name", [record_class("VcpA", "VcpBase", member()),
                                          record_class("VcpB", "VcpA", member(name="VcpA_1"))],
             "VcpB member 1; the positional name of VcpA member 1"),
            ("a derived class's positional name", [record_class("VcpA", "VcpBase", member(name="VcpB_1")),
                                                   record_class("VcpB", "VcpA", member())],
             "in VcpB, the member name 'VcpB_1'"),
            ("a method of the class", [record_class("VcpA", "VcpBase", member(name="Touch"), METHOD)],
             "VcpA member 1; method Touch of VcpA"),
            ("a method of a derived class", [record_class("VcpA", "VcpBase", member(name="Touch")),
                                             record_class("VcpB", "VcpA", METHOD)],
             "method Touch of VcpB; VcpA member 1"),
        ]
        for what, classes, message in cases:
            with self.subTest(what):
                with self.assertRaises(schema.SchemaError) as raised:
                    load(*classes)
                self.assertIn(message, str(raised.exception))

    def test_names_that_are_kept(self):
        classes = load(
            record_class("VcpA", "VcpBase", member("VcpArray<VString, double>", "Amounts"), member()),
            record_class("VcpB", "VcpA", member(name="Flag")),
            record_class("VcpC", "VcpA", member(name="Flag")),  # a sibling of VcpB may use the same name
        )
        self.assertEqual([(m.type, m.name) for m in classes["VcpA"].members],
                         [("VcpArray<VString, double>", "Amounts"), ("VcpReal", None)])
        self.assertEqual((classes["VcpB"].members[0].name, classes["VcpC"].members[0].name), ("Flag", "Flag"))

    def test_the_data_names_members_in_the_accessor_form(self):
        names = [m.name for c in all_classes().values() for m in c.members if m.name is not None]
        self.assertTrue(names)
        self.assertEqual([n for n in names if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", n)], [])
