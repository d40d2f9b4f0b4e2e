ZP1     CONVERSION TEST PROJECT                                     US I-P
ZP2 USD01JAN90 DOLLARS  SCHEDULE 000012 CLIENT NAME      0001 EST001
ZP5      UNUSED                      12345670010
ZP6 0100000000502000000006030000000070400000000805000000009
A1       01      PROCESS                    10EQUIPMENT SETS                XXXX
A1       02      PIPING
A2       100              20SITE WORK                       30BUILDINGS
A2       200              40EEGINEERING
M2 5             2.0
G PIPE   SPEC
G PIPECCS150A01CS150XASTM1A106SCH        0.06                 150
G CI     CIVIL                     ABCDKEEP
G ST      XYZKEEP
Q1001    PUMP
BE                  MCC       480
1        DETAIL
BC                  CONCRETE
1                                                 90
LIB        LB01PUMPLIB
R        REMARK
