#!/usr/bin/env bash
# Builds Sorvela and starts it, with the document named on the command line if any.
set -euo pipefail
checkout="$(cd "$(dirname "$0")/.." && pwd)"
# The build runs in the checkout; the editor starts where the user is, so a
# song named by a relative path is the one in the user's own folder.
(
  cd "$checkout"
  scripts/deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
)
exec "$checkout/build/bin/sorvela" "$@"
