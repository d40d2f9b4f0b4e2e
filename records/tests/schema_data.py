"""Loads the schema files once for the data tests."""

import functools
import os
import pathlib
import sys

RECORDS_DIR = pathlib.Path(os.environ.get("PL_RECORDS_DIR", pathlib.Path(__file__).resolve().parents[1]))
sys.path.insert(0, os.environ.get("PL_RECORDGEN_DIR", str(RECORDS_DIR.parent / "tools" / "recordgen")))

import schema  # noqa: E402


@functools.cache
def all_classes():
    return schema.load(RECORDS_DIR)


def family(name):
    """The classes read from records/<name>/."""
    return {n: c for n, c in all_classes().items() if schema.family_of(c, RECORDS_DIR) == name}
