#!/usr/bin/env bash
# Installs what is missing, checks the format, builds the normal and the sanitizer configurations, runs every test in both.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
echo "== format"
if ! bash scripts/format.sh --check; then
  echo "These files differ from the house format; bash scripts/format.sh formats them." >&2
  exit 1
fi
jobs=$(nproc)
mkdir -p build
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for cfg in release asan; do
  dir="build/$cfg"
  flags=(-DZEMU_WERROR=ON)
  [ "$cfg" = asan ] && flags+=(-DZEMU_SANITIZE=ON -DZEMU_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  echo "== $cfg: configure and build"
  cmake -S . -B "$dir" "${flags[@]}" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
  echo "== $cfg: test"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs"
done
