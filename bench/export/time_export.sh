#!/usr/bin/env bash
# Times as whole processes, on a generated four-page song with lyrics and on
# the 200-page songbook: sorvela-export writing the pictures of every page,
# then the MIDI file, and sorvela-start starting the editor with the song until
# its first page is painted. Gives the median wall time and the median peak
# resident memory of several runs, each into a new folder.
#   bench/export/time_export.sh <build dir> [runs] [format]
set -euo pipefail
build=${1:?usage: time_export.sh <build dir> [runs] [format]}
runs=${2:-11}
format=${3:-png}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The editor keeps its settings here, not in the user's own.
export SORVELA_HOME=$work/home

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# measure <what> <program> <its arguments, OUT standing for a new folder>
measure() {
  local what=$1 program=$2
  shift 2
  local walls=() rss=()
  for ((k = 0; k < runs; k++)); do
    local out=$work/out-$k
    mkdir -p "$out"
    local args=("${@//OUT/$out}")
    # time(1) reports wall time in hundredths of a second only: the clock is read around it.
    local start end
    start=$(date +%s%N)
    /usr/bin/time -v -o "$work/time" "$bin/$program" "${args[@]}"
    end=$(date +%s%N)
    walls+=("$(( (end - start) / 100000 ))")
    rss+=("$(awk -F': ' '/Maximum resident/ {print $2}' "$work/time")")
    rm -rf "$out"
  done
  local wall
  wall=$(printf '%s\n' "${walls[@]}" | median)
  echo "$what: median $((wall / 10)).$((wall % 10)) ms," \
       "peak RSS $(( $(printf '%s\n' "${rss[@]}" | median) / 1024 )) MiB over $runs runs"
}

for pages in 4 200; do
  song=$work/song$pages.JpRtf
  laid=$("$bin/sorvela-make-song" "$pages" "$song")
  measure "$pages-page song ($laid, $format)" sorvela-export "$song" "OUT/song.$format"
  measure "$pages-page song ($laid, MIDI)" sorvela-export --midi "OUT/song.mid" "$song"
  measure "$pages-page song ($laid, start-up)" sorvela-start "$song"
done
