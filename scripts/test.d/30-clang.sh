# SPDX-License-Identifier: MIT
# The library and its tests must build warning-free with clang too.
test_preset clang
