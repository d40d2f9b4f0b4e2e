"""Checks the relief (records/relief/) and depressuring (records/depress/) schema data against their known counts."""

import collections
import re
import unittest

from schema_data import family

PV = "VcpReference<VcpSeProcess{}>"


def record_classes_named(type_text):
    """The record classes a member type names (references, array keys and values)."""
    arguments = re.fullmatch(r"Vcp(?:Reference|Array)<(.*)>", type_text)
    if arguments is None:
        return []
    return [t for t in re.findall(r"\w+", arguments.group(1)) if t.startswith("Vcp") and t != "VcpNoId"]


def own_kinds(record_class):
    return collections.Counter(m.type for m in record_class.members)


class ReliefFamilyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.relief = family("relief")

    def test_totals_and_process_variable_references(self):
        self.assertEqual(len(self.relief), 63)
        members = [m.type for c in self.relief.values() for m in c.members]
        self.assertEqual(len(members), 900)
        references = collections.Counter(t for t in members if t.startswith("VcpReference<VcpSeProcess"))
        self.assertEqual(references, {
            PV.format("Quantity"): 325, PV.format("Int"): 177, PV.format("Double"): 91, PV.format("Bool"): 78,
            PV.format("Pressure"): 49, PV.format("String"): 37, PV.format("DoubleArray"): 2,
            PV.format("StringArray"): 2, PV.format("DoubleRepresentation"): 1})
        self.assertFalse(any(c.methods for c in self.relief.values()))

    def test_default_value_definer(self):
        definer = self.relief["VcpSeDefaultValueDefiner"]
        self.assertEqual((definer.base, definer.guid), ("VcpBase", "DEADFF25-7028-43CA-9CBB-3B02A8849D1A"))
        self.assertEqual(definer.members[0].type, "VcpInteger")
        self.assertEqual(collections.Counter(m.type for m in definer.members[1:]), {
            PV.format("Int"): 81, PV.format("Quantity"): 80, PV.format("Double"): 37, PV.format("Bool"): 34,
            PV.format("Pressure"): 14, PV.format("String"): 3})
        changes = sum(1 for a, b in zip(definer.members, definer.members[1:]) if a.type != b.type)
        self.assertEqual(changes, 143)

    def test_own_member_kinds_by_class(self):
        # class: (own members, Integer, Quantity, Double, Int, Bool, String, Pressure)
        table = {
            "VcpSeFanFailure": (3, 1, 2, 0, 0, 0, 0, 0),
            "VcpSeRefluxFailure": (3, 1, 2, 0, 0, 0, 0, 0),
            "VcpSeThermalExpansion": (13, 1, 7, 1, 4, 0, 0, 0),
            "VcpSeTubeRupture": (22, 1, 9, 4, 5, 1, 0, 2),
            "VcpSeControlValveFailure": (34, 1, 5, 10, 7, 8, 1, 0),
            "VcpSeTrivialCalculation": (2, 1, 0, 0, 0, 1, 0, 0),
            "VcpSeFire": (41, 1, 21, 4, 5, 6, 1, 0),
            "VcpSeVesselExposedToFire": (21, 1, 13, 1, 4, 2, 0, 0),
            "VcpSeFireFlashManager": (10, 1, 4, 0, 2, 1, 0, 0),
            "VcpSeFireCalculationIteration": (22, 1, 15, 3, 0, 2, 0, 0),
            "VcpSeDirectIntegrationStep": (8, 1, 6, 0, 0, 0, 0, 1),
            "VcpSeFluid": (28, 1, 18, 2, 1, 0, 0, 4),
            "VcpSeStorageTank": (70, 2, 40, 1, 8, 4, 7, 8),
        }
        for name, expected in table.items():
            kinds = own_kinds(self.relief[name])
            got = (self.relief[name].member_count, kinds["VcpInteger"]) + tuple(
                kinds[PV.format(k)] for k in ("Quantity", "Double", "Int", "Bool", "String", "Pressure"))
            self.assertEqual(got, expected, name)
        self.assertEqual([m.type for m in self.relief["VcpSeFluid"].members[-2:]],
                         [PV.format("StringArray"), PV.format("DoubleArray")])
        self.assertEqual([m.type for m in self.relief["VcpSeFire"].members[-3:]],
                         ["VcpReference<VcpSeFireFlashManager>", "VcpReference<VcpSeFluid>",
                          "VcpArray<VcpNoId, VcpSeVesselExposedToFire>"])

    def test_model_base_and_the_only_record_keyed_array(self):
        outside_model = {"VcpSafetyAnalysisCase", "VcpSeModelRegistry", "VcpSeDefaultValueDefiner", "VcpSeBaseModel"}
        for name, c in self.relief.items():
            chain = [name]
            while chain[-1] in self.relief:
                chain.append(self.relief[chain[-1]].base)
            self.assertEqual(chain[-1], "VcpBase", name)
            in_model = "VcpSeBaseModel" in chain[1:]
            expected = (name not in outside_model and not name.startswith("VcpSeProcess")) \
                or name == "VcpSeProcessDoubleRepresentation"
            self.assertEqual(in_model, expected, name)
        record_keyed = [(n, m.position, m.type) for n, c in self.relief.items() for m in c.members
                        if m.type.startswith("VcpArray<Vcp") and not m.type.startswith("VcpArray<VcpNoId")]
        self.assertEqual(record_keyed, [("VcpSeReliefDescription", 11,
                                         "VcpArray<VcpSeReliefDeviceConfiguration, VcpSeReliefLoad>")])


class DepressFamilyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.depress = family("depress")

    def test_totals(self):
        self.assertEqual(len(self.depress), 47)
        self.assertEqual(sum(c.member_count for c in self.depress.values()), 235)

    def test_methods(self):
        methods = sorted((c.name, m.name, m.guid, tuple(m.arguments), m.result)
                         for c in self.depress.values() for m in c.methods)
        self.assertEqual(methods, [
            ("VcpBlowdownBlock", "BlowdownCleanup", "88d2c462-80ad-4ffb-afc5-96569c6c3abb", (), "void"),
            ("VcpBlowdownPropertyFlashResults", "CleanMe", "a9e085ff-9d18-462a-9219-fdc6331cb740", (), "void"),
            ("VcpBlowdownPropertyPropertySpecs", "CleanMe", "1344522c-7e8c-44a0-b0f2-6fb61179399b", (), "void"),
            ("VcpBlowdownUtility", "ClearPropertyResults", "355ce824-6e8b-4a52-8707-68a69cd1b46a", ("VString",),
             "void"),
        ])

    def test_unit_operation_blocks(self):
        blocks = {n for n, c in self.depress.items() if c.base == "VcpUoBlock"}
        self.assertEqual(blocks, {"VcpBlowdownBlock", "VcpBlowdownUtility"})
        kinds = {n: c.base for n, c in self.depress.items() if c.base in ("VcpBlowdownBlock", "VcpBlowdownVessel")}
        self.assertEqual(kinds, {"VcpBlowdownVessel": "VcpBlowdownBlock", "VcpBlowdownPipe": "VcpBlowdownBlock",
                                 "VcpBlowdownOrifice": "VcpBlowdownBlock", "VcpBlowdownNozzle": "VcpBlowdownBlock",
                                 "VcpBlowdownHeatExchanger": "VcpBlowdownVessel"})


class BothFamiliesTest(unittest.TestCase):
    def test_member_types_name_classes_of_their_own_family_and_guid_case(self):
        for name in ("relief", "depress"):
            classes = family(name)
            for c in classes.values():
                self.assertEqual(c.guid, c.guid.upper(), c.name)
                for m in c.members:
                    self.assertEqual(m.guid, m.guid.lower(), c.name)
                    for target in record_classes_named(m.type):
                        self.assertTrue(target in classes, f"{c.name} member {m.position} names {target}")


if __name__ == "__main__":
    unittest.main()
