"""Checks the process (records/process/), simulator-B (records/simb/) and simulator-A (records/sima/)
schema data against the counts these record families are known to have."""

import collections
import pathlib
import unittest

from schema_data import family

# The process files by subsystem; blocks.schema holds the runtime block bases.
SUBSYSTEM_FILES = {
    14: {"top", "flowsheet", "cases", "variables", "property_holder", "streams", "utilities", "reactions",
         "general_blocks"},
    15: {"column", "separators", "pipes", "exchangers", "compressors", "reactors", "solids", "plain_unitops",
         "links_fittings", "sulphur_recovery"},
    16: {"column_internals", "column_analysis", "tray_panels"},
}

# Unit operations whose assignment, deletion and creation form the first group of subsystem 15.
FIRST_UNIT_OPERATION_GROUP = {
    "Vcp3PhaseSeparator", "VcpAdjust", "VcpAirCooler", "VcpBatchReactor", "VcpBend", "VcpCapeOpen",
    "VcpCatalyticReformer", "VcpCCD", "VcpClassifier", "VcpColumn", "VcpComplexPipe", "VcpCompressor",
    "VcpCompressorExpanderCurve", "VcpCompressorStage", "VcpCrusher", "VcpCrystallizer", "VcpCSTR",
    "VcpCSTReactor", "VcpDecanter", "VcpDelumper", "VcpDryer", "VcpEjectorEductor",
    "VcpElectrostaticPrecipitator", "VcpExtractor", "VcpFabricFilter", "VcpFCC", "VcpFilter", "VcpFiredHeater",
    "VcpFlash", "VcpFluidBed", "VcpGasPipe", "VcpGranulator", "VcpGravionController", "VcpHeatAndMaterial",
    "VcpHeatCurve", "VcpHeatCurvePoint", "VcpHeatExchanger", "VcpHeatExchangerSide", "VcpHierarchy",
    "VcpHydraulics", "VcpHydroCracker", "VcpKalbret", "VcpTromsel"}

SIMULATOR_A_SUB_RECORDS = {
    "VcpFmDurnaskController", "VcpFmDurnaskInternals", "VcpDurnaskChargeStream", "VcpDurnaskCondenser",
    "VcpDurnaskOpStep", "VcpDurnaskReceiver", "VcpFmOstruneResult", "VcpCrystalGrowthRate",
    "VcpCrystalGrowthRateInterval", "VcpAgglomerationRate", "VcpAgglomerationRateInterval"}

LOWER_CASE_SIMULATOR_A_GUIDS = {
    "VcpFmGaldric", "VcpFmGaldricPrices", "VcpFmLarvok", "VcpFmMavrenk", "VcpFmCalmireDeadTime",
    "VcpFmCalmireLag", "VcpFmCalmireMultiply", "VcpFmCalmireRatio", "VcpFmOstruneResult", "VcpFmArbolt",
    "VcpFmWexmoor"}


def file_stem(record_class):
    return pathlib.Path(record_class.source).stem


def members(classes):
    return sum(c.member_count for c in classes)


def memberless(classes):
    return [c for c in classes if not c.members]


def types(record_class):
    return collections.Counter(m.type for m in record_class.members)


class ProcessFamiliesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.process = family("process")
        cls.simb = family("simb")
        cls.sima = family("sima")
        cls.every = {**cls.process, **cls.simb, **cls.sima}
        cls.subsystem = {
            number: [c for c in cls.process.values() if file_stem(c) in stems]
            for number, stems in SUBSYSTEM_FILES.items()}

    def test_every_process_file_belongs_to_a_subsystem(self):
        stems = {file_stem(c) for c in self.process.values()}
        self.assertEqual(stems, set().union(*SUBSYSTEM_FILES.values()) | {"blocks"})
        self.assertEqual(sorted(c.name for c in self.process.values() if file_stem(c) == "blocks"),
                         ["VcpBlock", "VcpUoBlock"])

    def test_subsystem_14(self):
        classes = self.subsystem[14]
        self.assertEqual(len(classes), 68)
        self.assertEqual(members(classes), 566)
        top = self.process["VcpTopRecord"]
        self.assertEqual((top.base, top.guid), ("VcpBase", None))
        self.assertEqual([c.name for c in classes if c.guid is None], ["VcpTopRecord"])

    def test_subsystem_15(self):
        classes = self.subsystem[15]
        self.assertEqual(len(classes), 119)
        first = [c for c in classes if c.name in FIRST_UNIT_OPERATION_GROUP]
        self.assertEqual(len(first), 43)
        self.assertEqual(len(memberless(first)), 14)
        self.assertEqual(members(first), 771)
        self.assertEqual(sum(1 for c in first if c.base == "VcpUoBlock"), 29)

        second = [c for c in classes if c.name not in FIRST_UNIT_OPERATION_GROUP]
        self.assertEqual(len(second), 76)
        self.assertEqual(collections.Counter(c.base for c in second)["VcpUoBlock"], 59)
        self.assertEqual(collections.Counter(c.base for c in second)["VcpBase"], 8)
        self.assertEqual(len(memberless(second)), 50)

        plain = [c for c in classes if file_stem(c) == "plain_unitops"]
        self.assertEqual(len(plain), 25)
        self.assertEqual(memberless(plain), plain)
        tx_bases = collections.Counter(c.base for c in self.simb.values() if c.name.startswith("VcpTx"))
        self.assertEqual(sorted(c.name for c in plain if tx_bases[c.name] != 1), ["VcpJastrelFurnace"])

        links = [c for c in classes if file_stem(c) == "links_fittings"]
        self.assertEqual(len(links), 15)
        self.assertEqual([(c.name, c.member_count) for c in links if c.members], [("VcpPipeline", 8)])

    def test_subsystem_16(self):
        classes = self.subsystem[16]
        self.assertEqual(len(classes), 44)
        self.assertEqual(len(memberless(classes)), 6)

    def test_composite_members(self):
        composites = {(c.name, c.member_count, m.position)
                      for c in self.every.values() for m in c.members if m.type == "VcpCalcInputReal"}
        self.assertEqual(composites, {("VcpColumnStage", 103, 33), ("VcpTraySectionResultData", 109, 32),
                                      ("VcpEfficiencySection", 3, 3), ("VcpColumn", 102, 48)})
        guids = {(name, position): self.process[name].members[position - 1].guid
                 for name, _, position in composites}
        self.assertEqual(guids, {
            ("VcpColumnStage", 33): "d50c0a43-559f-4227-a6b8-04843eb24cf3",
            ("VcpTraySectionResultData", 32): "8a4b4761-8625-4301-b288-ec1858847b22",
            ("VcpEfficiencySection", 3): "e924d699-8b50-4efb-9e73-cc8ee250802e",
            ("VcpColumn", 48): "202eadbe-9eb1-4b49-9d33-c20425294308"})

    def test_own_members_of_the_second_unit_operation_group(self):
        expected = {
            "VcpVenturiScrubber": 41, "VcpParticleSizeDistribution": 16, "VcpSidePumparound": 16, "VcpReactor": 13,
            "VcpMultiPhaseFlow": 11, "VcpPSDMesh": 9, "VcpPlate": 9, "VcpSideDecanter": 9, "VcpPipeline": 8,
            "VcpSideHeater": 7, "VcpPFRProfilePoint": 6, "VcpScreen": 6, "VcpShortCutDistillation": 6,
            "VcpMultiStreamHeatExchanger": 5, "VcpPipe": 5, "VcpSolidsWasher": 5, "VcpMultiStageCompressor": 4,
            "VcpProfileKineticResults": 4, "VcpSplitter": 4, "VcpPumpCurvePoint": 3, "VcpScreenDeck": 3,
            "VcpShortCutFractionationSection": 3, "VcpPSDMeshInterval": 2, "VcpPumpCurve": 2, "VcpPFRProfile": 1,
            "VcpShortCutFractionator": 1}
        second = [c for c in self.subsystem[15] if c.name not in FIRST_UNIT_OPERATION_GROUP]
        self.assertEqual({c.name: c.member_count for c in second if c.members}, expected)

    def test_column_internals_bases(self):
        bases = {"VcpColumnStage": "VcpUoBlock", "VcpTraySection": "VcpUoBlock", "VcpTraySizing": "VcpAnalysis",
                 "VcpAcidGasSection": "VcpSection", "VcpCAWeirResultData": "VcpCAWeir"}
        bases.update(dict.fromkeys(["VcpCADownComerResultData", "VcpCenterDowncomer", "VcpOffCenterDowncomer",
                                    "VcpOffSideCenterDowncomer", "VcpSideDowncomer"], "VcpCADowncomer"))
        bases.update(dict.fromkeys(["VcpCADCCenterResultData", "VcpCADCOffCenterResultData", "VcpCADCSideResultData",
                                    "VcpCAMDDowncomerResultData"], "VcpCADownComerResultData"))
        bases.update(dict.fromkeys(["VcpBubbleCapTrayPanel", "VcpGlitschBallastValveTrayPanel",
                                    "VcpKochFlexitrayValveTrayPanel", "VcpNutterFloatValveTrayPanel",
                                    "VcpSieveTrayPanel"], "VcpPanel"))
        self.assertEqual({c.name: c.base for c in self.subsystem[16] if c.base != "VcpBase"}, bases)
        self.assertEqual(sorted(c.name for c in memberless(self.subsystem[16])), [
            "VcpAcidGasSection", "VcpCAWeirResultData", "VcpCenterDowncomer", "VcpOffSideCenterDowncomer",
            "VcpSideDowncomer", "VcpSieveTrayPanel"])

    def test_subsystem_17(self):
        generic = [c for c in self.simb.values() if not c.name.startswith("VcpTx")]
        self.assertEqual(len(generic), 27)
        self.assertEqual(sum(1 for c in generic if c.base == "VcpUoBlock"), 17)
        self.assertEqual(sorted((c.member_count for c in generic if c.members), reverse=True),
                         [74, 28, 26, 21, 20, 12, 11, 9, 4, 3, 1])
        self.assertEqual(members(generic), 209)

        tx = [c for c in self.simb.values() if c.name.startswith("VcpTx")]
        self.assertEqual(len(tx), 110)
        self.assertEqual(len(memberless(tx)), 105)
        self.assertEqual({c.name: c.member_count for c in tx if c.members},
                         {"VcpTxCase": 13, "VcpTxReactionManager": 3, "VcpTxOilManager": 1,
                          "VcpTxFluidPackage": 1, "VcpTxValve": 1})
        self.assertEqual(sorted(c.name for c in tx if c.base == "VcpBase"),
                         ["VcpTxFluidPackage", "VcpTxOilManager", "VcpTxReactionManager"])

        operations = [c for c in self.simb.values() if file_stem(c) == "separators_columns"]
        self.assertEqual(len(operations), 31)
        self.assertEqual(memberless(operations), operations)

    def test_subsystem_18(self):
        classes = list(self.sima.values())
        self.assertEqual(len(classes), 90)
        self.assertEqual(SIMULATOR_A_SUB_RECORDS - set(self.sima), set())
        self.assertTrue(all(self.sima[n].base == "VcpBase" for n in SIMULATOR_A_SUB_RECORDS))
        self.assertEqual(len([c for c in classes if c.members]), 23)
        self.assertEqual(members(classes), 577)
        self.assertEqual(len(memberless(classes)), 67)
        self.assertFalse(any(c.methods for c in classes))

    def test_simulator_a_class_guid_case(self):
        lower = {c.name for c in self.sima.values() if c.guid == c.guid.lower()}
        self.assertEqual(lower, LOWER_CASE_SIMULATOR_A_GUIDS)
        self.assertTrue(all(c.guid == c.guid.upper() for c in self.sima.values() if c.name not in lower))

    def test_simulator_a_blocks(self):
        kelmora = self.sima["VcpFmKelmora"]
        self.assertEqual(kelmora.member_count, 150)
        self.assertEqual(types(kelmora), {
            "VcpReal": 82, "VcpArray<VString, double>": 54, "VcpArray<VString, VcpSubHoldup>": 5,
            "VcpArray<VString, VcpStream>": 2, "VcpReference<VcpVarListTimeProfile>": 2,
            "VcpArray<VString, int>": 1, "VcpArray<VString, VcpCrystalGrowthRate>": 1,
            "VcpArray<VString, VcpAgglomerationRate>": 1, "VcpArray<VString, VcpParticleSizeDistribution>": 1,
            "VcpReference<VcpBalanceSheet>": 1})
        self.assertEqual([kelmora.members[p - 1].guid for p in (1, 126, 150)],
                         ["c590fdba-b463-4d51-b86c-c3bdad91e75f", "8dc7df31-0c04-4622-b646-a3886360872a",
                          "6480e3d2-dbbe-4722-9068-678c536af4d5"])

        durnask = self.sima["VcpFmDurnask"]
        self.assertEqual(durnask.member_count, 219)
        self.assertEqual((durnask.members[0].guid, durnask.members[-1].guid),
                         ("63d5553f-9d0d-41eb-965f-9c3569d73797", "aaefb593-6e9b-443b-a957-936b2133b6f9"))
        kinds = types(durnask)
        self.assertEqual((kinds["VcpReal"], kinds["VcpArray<VString, double>"], kinds["VcpBool"]), (144, 62, 3))
        self.assertEqual([m.type for m in durnask.members[215:]], [
            "VcpArray<int, VcpDurnaskReceiver>", "VcpArray<VString, VcpDurnaskReceiver>",
            "VcpArray<VString, VcpFmDurnaskController>", "VcpArray<VString, VcpDurnaskOpStep>"])

        self.assertEqual(self.sima["VcpFmQuarmel"].member_count, 75)

    def test_own_members_per_class(self):
        expected = {
            "VcpTopRecord": 50, "VcpFlowsheet": 13, "VcpSubstream": 84, "VcpStream": 20, "VcpSubHoldup": 58,
            "VcpPhase": 42, "VcpLNGPass": 35, "VcpUtility": 29, "VcpAirCooler": 126, "VcpColumn": 102,
            "VcpHeatExchanger": 85, "VcpBlock": 13, "VcpUoBlock": 26}
        self.assertEqual({n: self.process[n].member_count for n in expected}, expected)
        stream = self.process["VcpStream"]
        self.assertEqual(stream.member_count + self.process[stream.base].member_count, 104)
        self.assertEqual(types(self.process["VcpKineticValues"]), {"VcpString": 1, "VcpReal": 10, "VcpInteger": 4})

    def test_methods(self):
        expected = {
            "VcpPropertyHolder": 67, "VcpTopRecord": 18, "VcpFlowsheet": 19, "VcpTraySection": 20,
            "VcpColumnStage": 6, "VcpCompressor": 5, "VcpVarListTimeProfile": 5, "VcpBlock": 14}
        self.assertEqual({n: len(self.process[n].methods) for n in expected}, expected)
        self.assertEqual(sum(len(c.methods) for c in self.every.values()), 207)

    def test_methods_typed_by_hand(self):
        signatures = {
            (c.name, m.name): (m.guid, m.arguments, m.result) for c in self.every.values() for m in c.methods}
        self.assertEqual(signatures[("VcpTxCase", "AddAnalysis")],
                         ("0e1d4f29-5228-4459-b35e-a52a77465fa2", ["VcpAnalysis", "VString"], "void"))
        self.assertEqual(signatures[("VcpTxCase", "RenameAnalysis")],
                         ("1263dc64-adad-4895-9bd7-fc5c710bcd70", ["VString", "VString"], "void"))
        self.assertEqual(signatures[("VcpTxCase", "AddUnitConversion")],
                         ("baa132ab-fa1a-4e77-9516-852a17d7ad29", ["VcpUnitConversion", "int"], "void"))
        self.assertEqual(signatures[("VcpColumnAnalysisProfile", "AddHydraulicsResultStage")],
                         ("72a9a6c4-46f5-4c93-85e6-235f6d1a6e77", ["int", "VcpColumnAnalysisStage"], "void"))
        self.assertEqual(signatures[("VcpPropertyHolder", "GetXmlRepresentation")],
                         ("51a71aad-775a-421d-ab3f-f92ea3722ed4", [], "VString"))

    def test_argument_and_result_types_are_known(self):
        values = {"void", "VString", "int", "double", "bool", "VARIANT"}
        for c in self.every.values():
            for m in c.methods:
                with self.subTest(f"{c.name}::{m.name}"):
                    for kind in m.arguments + [m.result]:
                        self.assertTrue(kind in values or kind.startswith("Vcp"), kind)

    def test_names_as_written(self):
        self.assertIn("VcpTjunctionSplitter", self.process)
        self.assertIn("VcpTJunctionMixer", self.process)
        self.assertNotIn("VcpTJunctionSplitter", self.every)
        self.assertEqual(self.simb["VcpTxTjunctionSplitter"].base, "VcpTjunctionSplitter")
        self.assertEqual(self.simb["VcpTxTJunctionMixer"].base, "VcpTJunctionMixer")


if __name__ == "__main__":
    unittest.main()
