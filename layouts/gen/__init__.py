# SPDX-License-Identifier: MIT
"""The output backends of layouts/generate.py. Each is a module of this package with one
function, ``generate(catalogue) -> {path relative to the tree: text}``; a new backend is its
module plus its name in BACKENDS."""

BACKENDS = [
    "c_header",
    "docs",
    "cpp",
    "python",
    "schemas",
    "codec",
]
