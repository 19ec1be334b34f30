#!/usr/bin/python3
"""Build the notation glyph font sorvanum.ttf.

    build_sorvanum.py OUT.ttf SANS_BOLD.ttf SERIF_BOLD.ttf SERIF.ttf

The three source fonts are DejaVu Sans Bold, DejaVu Serif Bold and DejaVu
Serif (Debian's fonts-dejavu-core); the digits, key letters and text marks
start from their outlines (see LICENSE-DejaVu).  The metrics are documented
in metrics.py, the pictures in glyphs.py.

The output depends only on the inputs: the head table's dates are fixed
(SOURCE_DATE_EPOCH when set, else a constant), so the same sources give the
same file byte for byte.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.misc.timeTools import epoch_diff  # noqa: E402
from fontTools.pens.cu2quPen import Cu2QuPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402

import metrics as M  # noqa: E402
from glyphs import Design  # noqa: E402
from sourcefont import SourceFont  # noqa: E402

FAMILY = "sorvanum"
VERSION = "Version 1.000"
# 2026-01-01 00:00:00 UTC, used when no SOURCE_DATE_EPOCH is given.
DEFAULT_EPOCH = 1767225600
COPYRIGHT = (
    "Copyright (c) 2026 the Sorvela developers. Digit and letter outlines derived from "
    "DejaVu fonts (c) Bitstream, Inc. and DejaVu changes; see LICENSE-DejaVu."
)


def compile_glyph(draw):
    pen = TTGlyphPen(None)
    draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=False))
    return pen.glyph()


def build(out, sans, serif_bold, serif):
    design = Design(SourceFont(sans), SourceFont(serif_bold), SourceFont(serif)).build()
    order = [".notdef"] + sorted(design.glyphs)
    glyf = {".notdef": compile_glyph(lambda pen: None)}
    advances = {".notdef": M.DIGIT_ADVANCE}
    for name in order[1:]:
        advance, draw = design.glyphs[name]
        glyf[name] = compile_glyph(draw)
        advances[name] = advance

    fb = FontBuilder(M.UPM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(design.cmap)
    fb.setupGlyf(glyf)
    glyf_table = fb.font["glyf"]
    fb.setupHorizontalMetrics(
        {name: (advances[name], getattr(glyf_table[name], "xMin", 0)) for name in order}
    )
    fb.setupHorizontalHeader(ascent=M.ASCENT, descent=-M.DESCENT, lineGap=0)
    fb.setupNameTable(
        {
            "copyright": COPYRIGHT,
            "familyName": FAMILY,
            "styleName": "Regular",
            "uniqueFontIdentifier": FAMILY + " 1.000",
            "fullName": FAMILY,
            "psName": FAMILY,
            "version": VERSION,
            "licenseDescription": "Free to use, change and redistribute; see LICENSE-DejaVu.",
        }
    )
    fb.setupOS2(
        version=4,
        xAvgCharWidth=M.DIGIT_ADVANCE,
        usWeightClass=400,
        sTypoAscender=M.ASCENT,
        sTypoDescender=-M.DESCENT,
        sTypoLineGap=0,
        usWinAscent=M.ASCENT,
        usWinDescent=M.DESCENT,
        sxHeight=M.DIGIT_TOP // 2,
        sCapHeight=M.DIGIT_TOP,
        fsSelection=0x40 | 0x80,  # regular, use the typo metrics
        achVendID="SRVL",
    )
    fb.setupPost(keepGlyphNames=True)
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", DEFAULT_EPOCH)) - epoch_diff
    fb.setupHead(unitsPerEm=M.UPM, created=epoch, modified=epoch, fontRevision=1.0)
    fb.font["head"].created = epoch
    fb.font["head"].modified = epoch

    tmp = out + ".part"
    fb.save(tmp)
    os.replace(tmp, out)


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    build(*argv[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
