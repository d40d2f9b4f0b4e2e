Report template CASHFLOW.PLS of the default installation: a placeholder that is only copied.
