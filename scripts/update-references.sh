#!/usr/bin/env bash
# Makes the stored songs' references (tests/stored-songs/references) again
# from a build, for a change that is meant to move what songs draw, print or
# play; the commit names the songs whose references change, and why.
# The build folder is the test command's (build-test) unless one is given; it
# is configured as the test command configures it, as the references must
# come from the build CI checks them with.
#   scripts/update-references.sh [build folder] [song file name…]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
shift $(($# > 0 ? 1 : 0))
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSORVELA_TESTS=ON -DSORVELA_SANITIZE=ON \
        -DSORVELA_BENCH=ON >/dev/null
fi
cmake --build "$build" -j"${SORVELA_JOBS:-$(nproc)}" --target test_stored_songs
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
filter='Corpus/StoredSong.*'
if [ $# -gt 0 ]; then
  filter=
  for song in "$@"; do filter+="Corpus/StoredSong.*/${song//[^[:alnum:]]/_}:"; done
fi
# The program makes several songs' outputs side by side.
SORVELA_UPDATE_REFERENCES=1 "$build/bin/test_stored_songs" --gtest_brief=1 --gtest_filter="$filter"
git status --short tests/stored-songs/references
