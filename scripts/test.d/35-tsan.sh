# SPDX-License-Identifier: MIT
# The whole suite under ThreadSanitizer, with the 16-thread test over shared API buffers among
# it: the library keeps no state, so any report is a defect.
test_preset tsan
