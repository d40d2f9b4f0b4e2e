T 2   US                                                                  I-P
PD01  0  UNIT
PD02  5  MAIN      X
PS 2  0102030405                                      ZZ
NB7                                ABC                DEF                GHI
Q1001    PUMP                                                         WXYZ
G INSUL                   H
U08INSUL         L
CONTRACT                                    12345
NB1                                                                                          Y
CONTR2                                      67890
W1  WIND
EVS                 SIFTER 2
DVT                 STORAGE
4VT              100                                                  BARRELS
BPIP                PIPE
2PIP                                          ABC
BELC                     TRAY                     C
NB4                                                                   12
A1       01      PROCESS
X2       INDEX
G PIPECSPEC0002                                                50
K1     ABCD        KEEP
U01      AREA
X2       AREA INDEX
