#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Every JSON document decod-dump writes fits its kind's schema in schemas/: the golden documents,
# and each sample dumped with --hex. A document that breaks a schema is reported with its path.
#   schemas_check.py TOOL ROOT
import json
import subprocess
import sys
from pathlib import Path

import jsonschema

tool, root = sys.argv[1], Path(sys.argv[2])
failures = 0
checked = 0


def check(kind, doc, what):
    global failures, checked
    schema = json.loads((root / "schemas" / f"{kind}.schema.json").read_text())
    validator = jsonschema.Draft202012Validator(schema)
    for error in validator.iter_errors(doc):
        failures += 1
        where = "".join(f"[{p}]" if isinstance(p, int) else f".{p}" for p in error.absolute_path)
        print(f"FAIL: {what}: {where or '(document)'}: {error.message}")
    checked += 1


for line in (root / "samples" / "MANIFEST").read_text().splitlines():
    if not line or line.startswith("#"):
        continue
    kind, _, options = line.partition("\t")
    jsonschema.Draft202012Validator.check_schema(
        json.loads((root / "schemas" / f"{kind}.schema.json").read_text()))
    check(kind, json.loads((root / "tests/inspector/golden" / f"{kind}.json").read_text()),
          f"golden/{kind}.json")
    out = subprocess.run([tool, "--kind", kind, *options.split(), "--json", "--hex",
                          str(root / "samples" / f"{kind}.bin")], capture_output=True, check=True)
    check(kind, json.loads(out.stdout), f"{kind} --json --hex")

# The schemas are not empty words: a wrong type, an unknown member and a bad kind are refused.
schema = json.loads((root / "schemas" / "da-config.schema.json").read_text())
doc = json.loads((root / "tests/inspector/golden/da-config.json").read_text())
for broken in ({"disk_arrays": [{"drives": [{"id": "zero"}]}]}, {"surprise": 1}, {"kind": "spares"}):
    if jsonschema.Draft202012Validator(schema).is_valid({**doc, **broken}):
        print(f"FAIL: the da-config schema takes {broken}")
        failures += 1

if failures:
    sys.exit(f"{failures} schema checks failed")
print(f"{checked} documents fit their schemas")
