# SPDX-License-Identifier: MIT
# The whole suite under AddressSanitizer + UndefinedBehaviorSanitizer: exactly sized buffers make
# any read past a payload fail here.
test_preset asan
