#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs them side by side for a while.
#   scripts/fuzz.sh [seconds per target, default 600] [target ...]
# FUZZ_CORES (default 6) is how many processors the run may use: every target runs at once,
# all of them pinned to that many processors. Inputs are up to 100 KB. New inputs go to
# build/fuzz/work/<name>/corpus, findings to build/fuzz/work/<name>/, one log per target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-600}
shift || true
cores=${FUZZ_CORES:-6}
bash scripts/setup.sh
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DZEMU_FUZZ=ON -DZEMU_TESTS=OFF -DZEMU_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$cores"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi
# The last processors of the machine, so that the first ones stay free for interactive work.
total=$(nproc)
[ "$cores" -gt "$total" ] && cores=$total
cpus="$((total - cores))-$((total - 1))"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
work="$build/work"
pids=()
for name in "${targets[@]}"; do
  mkdir -p "$work/$name/corpus"
  seeds=("fuzz/corpus/$name")
  [ -d "fuzz/regressions/$name" ] && seeds+=("fuzz/regressions/$name")
  taskset -c "$cpus" "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=102400 \
    -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$work/$name/" \
    "$work/$name/corpus" "${seeds[@]}" > "$work/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

printf '%-12s %12s %8s %8s %8s %s\n' target executions cov ft corpus findings
for name in "${targets[@]}"; do
  log="$work/$name.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' <<< "$last" | grep -o '[0-9]*' || echo "?")
  ft=$(grep -o 'ft: [0-9]*' <<< "$last" | grep -o '[0-9]*' || echo "?")
  corpus=$(grep -o 'corp: [0-9]*' <<< "$last" | grep -o '[0-9]*' || echo "?")
  findings=$(find "$work/$name" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-12s %12s %8s %8s %8s %s\n' "$name" "$execs" "$cov" "$ft" "$corpus" "$findings"
done
exit $failed
