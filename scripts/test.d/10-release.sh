# SPDX-License-Identifier: MIT
# The whole suite, release build with gcc.
test_preset release
