Report template PROJSUM.PLS of the default installation: a placeholder that is only copied.
