#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
# The font packages are free substitutes for the faces songs are written in
# (宋体, 楷体, 黑体, Arial, Times New Roman, Courier New); qt6-translations-l10n
# makes Qt's own dialogs and buttons speak Chinese like the rest of the program;
# python3-mido reads the exported MIDI files in the tests. libfluidsynth3 is the
# synthesizer the program loads when it first plays (-dev brings the headers).
packages=(cmake g++ make pkg-config qt6-base-dev libfluidsynth-dev libfluidsynth3 timgm6mb-soundfont
          libgif-dev libpng-dev fonts-arphic-uming fonts-arphic-ukai fonts-liberation2 fonts-wqy-zenhei
          fonts-dejavu-core python3 python3-fonttools python3-mido libgtest-dev libgmock-dev
          googletest libbenchmark-dev clang qt6-translations-l10n "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
