T 1   NEW PROJECT                                                    128          5000
PD01  0  UNIT
EVS                 ONE DECK
NB7                                ABC
BC                  CONCRETE
1                                                 90
A1       00      MYCOA.DAT
A1       01      PROCESS
X2       INDEX
