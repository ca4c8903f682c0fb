# SPDX-License-Identifier: MIT
# The README's first command must run: it builds release and decodes every sample.
"$ROOT"/scripts/demo > /dev/null
echo "scripts/demo decoded every sample"
