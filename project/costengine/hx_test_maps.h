// Map files of the exchanger-design tests: a sizing map with an application
// of the design program "XDES" and one of another program, and a material
// map. Comments and blank text sit where readers count children.
#pragma once

namespace pl::costengine::testing {

// The first application differs from "XDES" within its first four characters, so a lookup for that
// program has to pass over it. Under "Length" there are two unit groups, and the one for "M" holds
// a comment and an entry without a unit between "cm" and "mm", so a reader cannot count on
// position alone. "Area" stands twice, first without an SI unit. In the geometry lists 2 occurs
// twice, level with B and with D, and "Baffle" has no second list.
inline constexpr const char* kSizingMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<dataroot>
  <application name="OTHER rating">
    <HxMapQXR><UnitOpField>Other</UnitOpField><QXRField>o</QXRField><UOMField>None</UOMField><Type>Text</Type></HxMapQXR>
  </application>
  <application name="XDES shell and tube">
    <HxMapQXR>
      <UnitOpField>Tube Length</UnitOpField><QXRField>tube length</QXRField>
      <UOMField>Length</UOMField><Type>Numeric</Type>
    </HxMapQXR>
    <HxMapQXR><UnitOpField>Shell Diameter</UnitOpField><QXRField>ShellID</QXRField><UOMField>Length</UOMField><Type>Numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Baffle Cut</UnitOpField><QXRField>BaffleCut</QXRField><UOMField>None</UOMField><Type>Numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Fouling</UnitOpField><QXRField>Fouling</QXRField><UOMField>Resistance</UOMField><Type>Numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Remarks</UnitOpField><QXRField>Remarks</QXRField><UOMField>Length</UOMField><Type>Numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Not Reported</UnitOpField><QXRField>NotThere</QXRField><UOMField>None</UOMField><Type>Text</Type></HxMapQXR>
    <!-- a row without a type -->
    <HxMapQXR><UnitOpField>Front Head</UnitOpField><QXRField>FrontHead</QXRField><UOMField>Miscellaneous</UOMField></HxMapQXR>
    <HxMapQXR><UnitOpField>Shell Material</UnitOpField><QXRField>ShlCylMtl</QXRField><UOMField>None</UOMField><Type>Text</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Tube Material</UnitOpField><QXRField>TubeMtl</QXRField><UOMField>None</UOMField><Type>Text</Type></HxMapQXR>
  </application>
  <unitmapping>
    <Field name="Length" siunit="m">
      <PlUnit unit="FT"><u unit="in" conversion="12"/></PlUnit>
      <PlUnit unit="M"><u unit="cm" conversion="100"/><!-- c --><u conversion="5"/><u unit="mm" conversion="1000"/><u unit="m" conversion="1"/></PlUnit>
    </Field>
    <Field name="Area"/>
    <Field name="Area" siunit="m2"/>
  </unitmapping>
  <GeometryMap>
    <FrontHead><NorvValue values="1,2,3,2"/><PlValue values="A,B,C,D"/></FrontHead>
    <Baffle><NorvValue values="1"/></Baffle>
  </GeometryMap>
</dataroot>
)";

// Designator 7 names "Carbon Steel" and "Admiralty", which the plate and tube maps spell "carbon
// steel" and "ADMIRALTY", so the two sides match only without regard to letter case. The
// description 1200 is in both maps with different codes, SS316 for plate and TI for tube, which
// shows which map was read. The gaps are there on purpose: "?" has no plate entry, "Unlisted" has
// an empty code and designator 8 has an empty tube name.
inline constexpr const char* kMaterialMap = R"(<QXRMaterialMap>
  <DefaultMatID>
    <DesignatorMap><n>5</n><p>?</p><t>Copper</t></DesignatorMap>
    <DesignatorMap>
      <!-- designator, plate, tube -->
      <n>7</n>
      <p>Carbon Steel</p>
      <t>Admiralty</t>
    </DesignatorMap>
    <DesignatorMap><n>8</n><p>Unlisted</p><t/></DesignatorMap>
  </DefaultMatID>
  <PlateMap>
    <PlateMaterial><d>carbon steel</d><c>CS</c></PlateMaterial>
    <PlateMaterial><d>1200</d><c>SS316</c></PlateMaterial>
    <PlateMaterial><d>Unlisted</d><c></c></PlateMaterial>
  </PlateMap>
  <TubeMap>
    <TubeMaterial><d>ADMIRALTY</d><c>ADM</c></TubeMaterial>
    <TubeMaterial><d>Copper</d><c>CU</c></TubeMaterial>
    <TubeMaterial><d>1200</d><c>TI</c></TubeMaterial>
  </TubeMap>
</QXRMaterialMap>
)";

}  // namespace pl::costengine::testing
