#!/usr/bin/env bash
# Builds Sorvela and starts it, with the document named on the command line if any.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/bin/sorvela "$@"
