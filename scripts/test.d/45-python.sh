# SPDX-License-Identifier: MIT
# The Python package against the freshly built release library: its generated prototypes are
# current, it type-checks under mypy --strict, its tests pass, and it installs offline with pip and
# with cmake --install (library beside it). Debian's packages serve /usr/bin/python3 only, so that
# interpreter runs everything, whatever python3 comes first on PATH.
# The library is all the package needs: build just it (10-release builds the rest).
cmake --preset release >/dev/null
cmake --build --preset release --target decod -j "$JOBS" >/dev/null
py=/usr/bin/python3
py_work="$ROOT/build/python"
rm -rf "$py_work"
mkdir -p "$py_work"
"$py" "$ROOT/python/tools/gen_raw.py" --check "$ROOT/include/decod.h" "$ROOT/python/decod/raw.py"
# The records' field views (decod/_layouts.py) are made from the layout catalogue.
"$py" "$ROOT/layouts/generate.py" --check >/dev/null
"$py" -m mypy --strict --cache-dir "$py_work/mypy-cache" "$ROOT/python/decod"

py_rc=0
DECOD_LIBRARY="$ROOT/build/release/libdecod.so.1" PYTHONDONTWRITEBYTECODE=1 \
  "$py" -m pytest -q -p no:cacheprovider "$ROOT/python/tests" || py_rc=$?
if [ "$py_rc" -eq 5 ]; then
  echo "pytest collected no tests from python/tests" >&2
  exit 1
elif [ "$py_rc" -ne 0 ]; then
  exit "$py_rc"
fi

# Installed both ways, the package finds the library beside it (no DECOD_LIBRARY).
"$py" -m pip install -q --no-build-isolation --no-index --no-deps --target "$py_work/pip" \
  "$ROOT/python" 2>&1 | grep -v "Running pip as the 'root' user" || true
cp "$ROOT/build/release/libdecod.so.1" "$py_work/pip/decod/"
cmake --install "$ROOT/build/release" --component python --prefix "$py_work/cmake" >/dev/null
# Both installs carry the distribution metadata, with the project's version.
project_version=$(sed -n 's/^project(decod VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
for site in "$py_work/pip" "$py_work/cmake/lib/python3/dist-packages"; do
  (cd "$py_work" && env -u DECOD_LIBRARY PYTHONPATH="$site" "$py" -c \
    'import decod, importlib.metadata as m, sys; assert decod.library_path().startswith(sys.argv[1]); assert m.version("decod") == sys.argv[2], m.version("decod"); print("import from", sys.argv[1], "ok, version", sys.argv[2] + ",", decod.size_text(107374182400))' \
    "$site" "$project_version")
done
rm -rf "$ROOT/python/build" "$ROOT/python/decod.egg-info"
