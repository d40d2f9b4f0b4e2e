"""Checks that hold over the schema data of all record families together."""

import collections
import re
import unittest

import test_process_families as process
from schema_data import all_classes, family

# Record classes written by hand in the runtime; the data may name them but never defines them.
RUNTIME_CLASSES = {"VcpBase", "VcpSynchronizer"}
ROOT = "VcpBase"
BLOCK_BASES = {"VcpBlock", "VcpUoBlock"}


def chain(classes, name):
    """The bases of `name`, nearest first, up to and including the root."""
    bases = []
    while name != ROOT:
        name = classes[name].base
        if name in bases:
            raise AssertionError(f"base cycle through {name}")
        bases.append(name)
    return bases


def classes_named(type_text):
    """The record classes a member type names (reference targets, array keys and values)."""
    arguments = re.fullmatch(r"Vcp(?:Reference|Array)<(.*)>", type_text)
    if arguments is None:
        return []
    return [t for t in re.findall(r"\w+", arguments.group(1)) if t.startswith("Vcp") and t != "VcpNoId"]


class AllFamiliesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.classes = all_classes()

    def test_class_guids_are_unique(self):
        guids = [c.guid for c in self.classes.values() if c.guid is not None]
        self.assertEqual([n for n, c in self.classes.items() if c.guid is None], ["VcpTopRecord"])
        self.assertEqual(len(set(g.lower() for g in guids)), len(guids))

    def test_property_guids_are_unique_and_apart_from_class_guids(self):
        owners = collections.defaultdict(list)
        for c in self.classes.values():
            for m in c.members:
                owners[m.guid.lower()].append(f"{c.name}#{m.position}")
        self.assertEqual({g: o for g, o in owners.items() if len(o) > 1}, {})
        class_guids = {c.guid.lower() for c in self.classes.values() if c.guid is not None}
        self.assertEqual(class_guids & set(owners), set())

    def test_base_chains_end_at_the_root(self):
        self.assertFalse(RUNTIME_CLASSES & set(self.classes))
        for name in self.classes:
            with self.subTest(name):
                bases = chain(self.classes, name)
                self.assertTrue(all(b in self.classes for b in bases[:-1]))

    def test_deepest_chain(self):
        depths = {name: len(chain(self.classes, name)) for name in self.classes}
        self.assertEqual(max(depths.values()), 7)
        self.assertEqual(sorted(n for n, d in depths.items() if d == 7), ["VcpFmNestral", "VcpTxShortCutDistillation"])
        self.assertEqual(chain(self.classes, "VcpTxShortCutDistillation"), [
            "VcpShortCutDistillation", "VcpKalbret", "VcpColumn", "VcpHierarchy", "VcpUoBlock", "VcpBlock", "VcpBase"])

    def test_named_record_classes_exist(self):
        known = set(self.classes) | RUNTIME_CLASSES
        for c in self.classes.values():
            named = [t for m in c.members for t in classes_named(m.type)]
            named += [t for m in c.methods for t in m.arguments + [m.result] if t.startswith("Vcp")]
            with self.subTest(c.name):
                self.assertEqual(set(named) - known, set())

    def test_totals(self):
        generated = [c for n, c in self.classes.items() if n not in BLOCK_BASES]
        self.assertEqual(len(generated), 913)
        self.assertEqual(sum(c.member_count for c in generated), 6835)
        self.assertEqual(sum(1 for c in generated if not c.members), 263)
        self.assertEqual(sum(len(c.methods) for c in generated), 198)

    def test_subsystem_14_with_the_equipment_base(self):
        subsystem = [c for c in family("process").values() if process.file_stem(c) in process.SUBSYSTEM_FILES[14]]
        subsystem.append(self.classes["VcpProjectEquipment"])
        self.assertEqual(len(subsystem), 69)
        self.assertEqual(sum(c.member_count for c in subsystem), 587)
        self.assertEqual(self.classes["VcpProjectEquipment"].member_count, 21)


if __name__ == "__main__":
    unittest.main()
