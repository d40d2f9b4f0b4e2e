"""Checks the economic item schema data (records/econ/) against the counts the item classes are known to have."""

import collections
import unittest

from schema_data import family

ITEM_KINDS = ("VcpReal", "VcpString", "VcpInteger")

# Items that stand apart from the key ranges of the other subsystems.
APART_KEYS = {"DF  FILTER    ", "DHE PLATE FIN ", "DHT DESALTER  ", "DVT LNG TANK  ", "EDC VENTURI SC"}
# Categories of subsystem 23 that are published with the D items of subsystem 22.
FIRST_E_CATEGORIES = {"EAC", "EAD", "EAG", "EAT", "EBL", "ECE", "ECO", "ECP", "ECRY", "ECR", "ECTW"}


def category(key):
    return key[:4].rstrip(" ")


def subsystem(key):
    cat = category(key)
    if key in APART_KEYS:
        return 20
    if cat < "DGC":
        return 21
    if cat.startswith("D"):
        return 22
    if cat == "EF" or cat >= "EG":
        return 24
    return 23


def name_from_key(key):
    return "VcpEcon_" + key.rstrip(" ").lower().replace(" ", "_")


def kinds(classes):
    counts = collections.Counter(m.type for c in classes for m in c.members)
    return sum(counts.values()), counts["VcpReal"], counts["VcpString"], counts["VcpInteger"]


class EconFamilyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.family = family("econ")
        cls.items = {n: c for n, c in cls.family.items() if n != "VcpProjectEquipment"}

    def test_equipment_base_record(self):
        base = self.family["VcpProjectEquipment"]
        self.assertEqual((base.base, base.guid, base.key), ("VcpBlock", "E3E5C036-7437-477C-AB0E-00D06FF2E37C", None))
        shape = ["VcpString"] + ["VcpReal"] * 5 + ["VcpArray<VString, double>", "VcpReal", "VcpString", "VcpInteger"] \
            + ["VcpString"] * 7 + ["VcpInteger"] + ["VcpString"] * 3
        self.assertEqual([m.type for m in base.members], shape)
        self.assertEqual([(m.name, m.guid, m.arguments, m.result) for m in base.methods],
                         [("AddUtility", "2d6d0d24-3953-4a16-8231-9c2d9f5ba68d", ["VString", "double"], "void")])

    def test_every_item_class_follows_the_pattern(self):
        self.assertEqual(len(self.items), 344)
        for c in self.items.values():
            with self.subTest(c.name):
                self.assertEqual(c.base, "VcpProjectEquipment")
                self.assertIsNotNone(c.key)
                self.assertEqual(c.methods, [])
                self.assertTrue(c.members)
                self.assertTrue(all(m.type in ITEM_KINDS for m in c.members))
                self.assertEqual(c.guid, c.guid.upper())
                self.assertTrue(all(m.guid == m.guid.lower() for m in c.members))

    def test_member_totals_and_extremes(self):
        self.assertEqual(kinds(self.items.values()), (2708, 1743, 770, 195))
        by_size = sorted(self.items.values(), key=lambda c: -c.member_count)
        self.assertEqual([(c.name, c.member_count) for c in by_size[:4]],
                         [("VcpEcon_bpippipe", 68), ("VcpEcon_dhe_plate_fin", 65),
                          ("VcpEcon_dtw_tower", 63), ("VcpEcon_em__roller", 56)])
        self.assertEqual([(c.name, c.member_count) for c in by_size if c.member_count == 1],
                         [("VcpEcon_df__metal_trap", 1)])
        self.assertEqual(sum(1 for c in self.items.values() if c.member_count <= 5), 197)
        without_real = [c for c in self.items.values() if all(m.type != "VcpReal" for m in c.members)]
        self.assertEqual([c.name for c in without_real], ["VcpEcon_dfe_sack_dump"])
        self.assertEqual(collections.Counter(m.type for m in without_real[0].members),
                         {"VcpInteger": 1, "VcpString": 3})

    def test_keys_and_categories(self):
        keys = [c.key for c in self.items.values()]
        self.assertEqual(len(set(keys)), 344)
        for key in keys:
            self.assertRegex(key, r"^[A-Z][A-Z0-9 ]{13}$")
            self.assertRegex(key[:4], r"^[A-Z]+ *$")
        categories = {category(k) for k in keys}
        self.assertEqual(len(categories), 80)
        self.assertEqual(sum(1 for c in categories if c.startswith("D")), 26)
        self.assertEqual(sum(1 for c in categories if c.startswith("E")), 52)
        self.assertEqual(categories - {c for c in categories if c[0] in "DE"}, {"BPIP", "C"})
        self.assertEqual(sum(1 for k in keys if k.startswith("D")), 118)
        self.assertEqual(sum(1 for k in keys if k.startswith("E")), 224)

    def test_class_names_follow_the_keys_with_one_exception(self):
        exceptions = {c.key: c.name for c in self.items.values() if c.name != name_from_key(c.key)}
        self.assertEqual(exceptions, {"DHT DESALTER  ": "VcpEcon_dht_salter"})
        for c in self.items.values():
            if c.name != "VcpEcon_dht_salter":
                self.assertEqual(c.name[len("VcpEcon_"):].upper().replace("_", " ").ljust(14), c.key)
        self.assertEqual(self.items["VcpEcon_c"].key, "C" + " " * 13)

    def test_split_by_subsystem(self):
        per = collections.Counter(subsystem(c.key) for c in self.items.values())
        self.assertEqual(per, {20: 5, 21: 57, 22: 59, 23: 117, 24: 106})

    def test_published_shares(self):
        def share(pred):
            return [c for c in self.items.values() if pred(c.key)]

        d_to_ectw = share(lambda k: subsystem(k) == 22 or (subsystem(k) == 23 and category(k) in FIRST_E_CATEGORIES))
        ect_to_ewts = share(lambda k: subsystem(k) == 24 or (subsystem(k) == 23 and category(k) not in FIRST_E_CATEGORIES))
        self.assertEqual((len(d_to_ectw), kinds(d_to_ectw)), (113, (1154, 740, 343, 71)))
        self.assertEqual((min(c.member_count for c in d_to_ectw), max(c.member_count for c in d_to_ectw)), (2, 63))
        self.assertEqual((len(ect_to_ewts), kinds(ect_to_ewts)), (169, (716, 469, 204, 43)))
        self.assertEqual({c.name for c in ect_to_ewts if not 2 <= c.member_count <= 6}, {"VcpEcon_em__roller"})
        dgc_dhe = share(lambda k: subsystem(k) == 22 and category(k) in ("DGC", "DHE"))
        self.assertEqual((len(dgc_dhe), kinds(dgc_dhe)), (14, (225, 129, 64, 32)))
        ect_ec = share(lambda k: category(k) in ("ECT", "EC"))
        self.assertEqual((len(ect_ec), kinds(ect_ec)), (15, (64, 49, 15, 0)))

    def test_bindings_of_sampled_members(self):
        cases = [  # class, position, type, property GUID
            ("VcpEcon_dhe_stm_he_mod", 3, "VcpReal", "94d798da-85b5-435b-a39c-324331c0df25"),
            ("VcpEcon_dhe_float_head", 1, "VcpReal", "0c5dee27-4842-4fdc-977f-dae8caf5621d"),
            ("VcpEcon_dhe_fixed_t_s", 1, "VcpReal", "93e85760-ba2b-40d2-9cf2-c1a63f826758"),
            ("VcpEcon_dhe_u_tube", 20, "VcpString", "0d35ab04-319a-45a1-8b42-bc4d98e880b1"),
            ("VcpEcon_dtw_tower", 38, "VcpString", "115786eb-1f3c-4eaa-8f0a-2150b28843b1"),
            ("VcpEcon_dtw_tower", 63, "VcpString", "cb0e9226-9724-4241-a983-4f87de07c48b"),
            ("VcpEcon_eco_s_vibratry", 7, "VcpInteger", "ea8c2fbb-a652-42e9-a141-6e4fda9f65e0"),
            ("VcpEcon_em__roller", 51, "VcpReal", "504c792e-dc0a-40b9-b755-19c54046ece5"),
            ("VcpEcon_em__roller", 56, "VcpReal", "ccb1f05e-5210-48b3-95f2-8533b701cf87"),
            ("VcpEcon_ect_vibratory", 5, "VcpReal", "1cb11033-4a52-443f-80af-0c11ed28cb0a"),
        ]
        for name, position, type_text, guid in cases:
            member = self.items[name].members[position - 1]
            self.assertEqual((member.type, member.guid), (type_text, guid), name)
        self.assertEqual(self.items["VcpEcon_dht_salter"].guid, "E240B535-291A-4F6B-A355-BC3A012C54AA")
        self.assertEqual(self.items["VcpEcon_ec__barometric"].guid, "B0DCC3F6-1544-4205-A704-D353C034758E")


if __name__ == "__main__":
    unittest.main()
