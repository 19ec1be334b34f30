#!/bin/sh
# Makes the page texture 纹理.jpg: a faint, seamlessly tiling paper grain on
# cream, light enough that black and coloured notes stay crisp on it.
# Needs ImageMagick.
set -e
cd "$(dirname "$0")"
convert -size 192x192 xc:gray50 -seed 11 -attenuate 1.0 +noise Random -colorspace Gray \
    -virtual-pixel tile -blur 0x0.8 -motion-blur 0x5+25 -auto-level +level 95%,100% -colorspace sRGB -type TrueColor \
    \( -size 192x192 xc:'#fbf5e6' \) -compose Multiply -composite \
    -strip -quality 82 纹理.jpg
