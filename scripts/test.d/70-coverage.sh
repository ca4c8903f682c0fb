# SPDX-License-Identifier: MIT
# Line and branch coverage of src/ by the unit tests and the corpus replays, per family, from a
# gcov build of its own: printed as a report, never judged.
"$ROOT"/scripts/coverage
