Q1001    FIRST
ZP1     METRIC PROJECT                                              EU MET
Q1002    SECOND
A1       01      ALL