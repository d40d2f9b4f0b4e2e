T 1   OLD PROJECT                                                    119          3000
T 2   EU                                                                  MET
PD01  0  UNIT
Q1001                                                                 WXYZ
G INSUL                   H
CONTRACT                                    12345
CD1    KEEP
BPIP                PIPE
2PIP                                          ABC
BELC                     TRAY          1000       B
BINS                     TRAY                     C
NB7                                ABC
NB4                                                                   12
BC                  CONCRETE
1                                                 90
BE                  AREA LIGHT                                        BURIED
1                                                                     BURIED
NB2 1234
YARD
XAFTER Y
1      5678
SD                              PAVING                               1111  2222
A1       00      MISSING.DAT
A1       01      PROCESS
A2       01
G CI                               EXYZ
G CI                               AXYZ
G ST      TXY
G PIPE   LAST
