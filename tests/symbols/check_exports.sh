#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the dynamic symbol table of the shared library: it must define exactly the functions
# listed in the *.txt files of this folder (one name a line, one file per subsystem) and import
# no allocator, since the library never allocates.
set -euo pipefail
lib=$1
dir=$2
want=$(cat "$dir"/*.txt | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort)
dups=$(echo "$want" | uniq -d)
if [ -n "$dups" ]; then echo "listed twice: $dups"; exit 1; fi
have=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TWDBRVi]$/ {print $3}' | sed 's/@.*//' | sort -u)
status=0
missing=$(comm -23 <(echo "$want") <(echo "$have"))
extra=$(comm -13 <(echo "$want") <(echo "$have"))
if [ -n "$missing" ]; then echo "listed but not exported:"; echo "$missing"; status=1; fi
if [ -n "$extra" ]; then echo "exported but not listed:"; echo "$extra"; status=1; fi
imports=$(nm -D --undefined-only "$lib" | awk '{print $NF}' | sed 's/@.*//')
alloc=$(echo "$imports" | grep -E '^(malloc|calloc|realloc|free|aligned_alloc|posix_memalign|memalign|valloc|_Znwm|_Znam|_ZdlPv|_ZdaPv|_ZdlPvm|_ZdaPvm|_ZnwmRKSt9nothrow_t|_ZnamRKSt9nothrow_t|_ZnwmSt11align_val_t|_ZdlPvSt11align_val_t)$' || true)
if [ -n "$alloc" ]; then echo "imports an allocator:"; echo "$alloc"; status=1; fi
if [ $status -eq 0 ]; then echo "exports $(echo "$want" | wc -l) decod_ functions, no allocator imported"; fi
exit $status
