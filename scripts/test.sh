#!/usr/bin/env bash
# Builds Sorvela with sanitizers and runs the whole test suite, the benchmarks'
# build and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh xvfb xauth openbox poppler-utils
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSORVELA_TESTS=ON -DSORVELA_SANITIZE=ON \
      -DSORVELA_BENCH=ON >/dev/null
cmake --build build-test -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test -j"$jobs" --output-on-failure --timeout 600
# Each program once more whole, in one process: a test that passes only when
# ctest starts it alone depends on what another leaves behind.
scripts/run_whole.sh build-test/whole build-test/bin/test_*

if command -v clang++ >/dev/null && ls fuzz/*.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSORVELA_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzz_all
  # Full stacks let the leak suppressions name the library function that
  # allocates, rather than hide a whole library.
  export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
  for target in build-fuzz/bin/fuzz_*; do
    name=$(basename "$target"); name=${name#fuzz_}
    corpus=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
    echo "fuzzing $name for ${SORVELA_FUZZ_SECONDS:-30} s"
    "$target" -max_total_time="${SORVELA_FUZZ_SECONDS:-30}" -print_final_stats=0 "$corpus" 2>&1 | tail -2
    rm -rf "$corpus"
  done
fi
echo "All tests passed."
