#!/usr/bin/env bash
# Runs each test program given once whole, in one process, all at once, each
# logged to LOG_DIR/<name>.log. A program that fails, or that has not finished
# after SORVELA_WHOLE_SECONDS (1200: a program runs hundreds of tests, each
# of which ctest allows 600), fails the run with its name, so a hang cannot
# stall the command.
# Usage: scripts/run_whole.sh LOG_DIR PROGRAM...
set -uo pipefail
log_dir=$1
shift
bound=${SORVELA_WHOLE_SECONDS:-1200}
mkdir -p "$log_dir"
pids=()
for program in "$@"; do
  timeout --kill-after=10 "$bound" "$program" --gtest_brief=1 >"$log_dir/$(basename "$program").log" 2>&1 &
  pids+=($!)
done
failed=0
i=0
for program in "$@"; do
  wait "${pids[$i]}"
  status=$?
  i=$((i + 1))
  [ "$status" = 0 ] && continue
  failed=1
  tail -50 "$log_dir/$(basename "$program").log"
  # timeout answers 124, or 137 when the program had to be killed.
  if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "$(basename "$program") did not finish within $bound s."
  else
    echo "$(basename "$program") failed (exit status $status)."
  fi
done
if [ "$failed" != 0 ]; then
  echo "A test program failed when run whole."
  exit 1
fi
