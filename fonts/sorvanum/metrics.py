"""The metrics of sorvanum, which layout and drawing rely on.

Design units
  UPM 2040, chosen so that one offset step of the editor (the font height
  divided by 20.4) is exactly 100 units.  Heights below are in units above
  the baseline.

Vertical metrics (hhea, OS/2 typo and win agree, line gap 0)
  ascent 2308, descent 680: a cell of 2988 units (1.465 em).  This is the
  height GDI and GDI+ report for every glyph, so 2988 is the denominator of
  the ornament ratios (1243/2988, 737/2988) of the glide spans.
  A glyph drawn bottom-aligned in a box has its baseline 680 units above the
  box bottom.

Notes
  Digits "0"-"9" (codes 48-57) stand on the baseline, 1450 high (14.5 steps),
  advance 1180.  The blank (32) has the same advance as "2".  Key letters
  are 1298 wide, and so are the slide-up, free-meter and free-rhythm-rest
  signs 0xF0C1-0xF0C3 drawn in their place, which stand in the digits' band
  (the rest's fermata reaches 2110).

Octave dots, drawn in the note's box moved by the font-table offsets
  Above (36, 37, 38: one, two, three dots), moved up by hYg steps:
    dot centres at 270, 610, 950, diameter 240.  With hYg 15 the first dot's
    bottom is 200 units (2 steps) above the digit's top; with hYg 14, 100.
  Below (39, 40, 41), moved down by hYc + 12, 14, 16, 18 steps for
    0, 1, 2, 3 duration lines: dot centres at 1230, 890, 550.  The first dot's
    top lands 150 units below the baseline with hYc 3 and no duration line,
    and 110 units under the lowest duration line otherwise.

Duration lines, moved down by hYc steps
  33, 34, 35 hold one, two, three lines, 120 thick, centred at 120, -80,
  -280 (2 steps apart, the spacing by which the low dots step down).  With
  hYc 3 the first line's top is 120 units under the baseline.  Each glyph
  runs over its whole advance (1180) and a little beyond, so ten copies
  clipped to a box draw one unbroken line.

Marks drawn bottom-aligned in the note's own box
  Each family stands where the offset the editor gives it by default brings
  it just clear of the note and a dot over it (ink from 2000 up), or below the
  low dots:
    MARK_BASE 800, raised 12 steps by default: ornaments, articulations,
    dynamics, the trill, bowing, fingering and string signs, the sliding
    vibrato 0xF0C0.  The trill and vibrato wave runs 280 above it.
    RAISED_MARK_BASE 200, raised 18 steps: return slides, a tempo, rit. and
    accel. with their dashes, segno and coda.
    JUMP_WORD_BASE 100, lowered 19 steps: D.C., D.S., Fine and the al Fine
    and al Coda words stand under a low dot and two duration lines.
    OCTAVE_BASE 600 and STRING_LINE 930, raised 14 steps: octave lines, and
    the free-repeat brackets (whose hooks reach down 330) and double slide.
  The press sign 0xF0BD, which is also the pressed-string mark, stands on
  MARK_BASE like the other string signs (PRESS_BASE); the glide drawers set
  its cell 1000 units higher than the mark does (below).
  Glyph-built slurs and tuplet brackets (0xF09B-0xF09E) run at 1980.  The
  body piece 0xF09D is 1180 wide, the average character width (xAvgCharWidth)
  by which a stretched font is scaled, so one piece stretched to a gap fills it
  without a second one overlapping it.  The
  pad-finger sign 0xF0CE (centre 3408) rests on that line when the glide drawer
  sets its cell 1243 units lower; the press sign 0xF0BD (centre about 1000)
  then stands, in its raised cell, about 750 units above the line.  The arc form of a glide sets
  both on the arc's crown in the same way, taking the crown for that line.
  Volta brackets (0xF0A9-0xF0AB) run at 760, level with the top of the volta
  number set in 0.7 of the note's size; the mark's own offset raises them.
  Bar lines (87-95) run from -640 to 1700: from over the digits to under a
  note's two duration lines at hYc 3 or 4 (the second line's bottom at -440
  or -540).  Their thin strokes are 150 wide, heavier than a duration line,
  the heavy ones 260.  Brackets keep the height -300 to 1700.

Stretched and grace glyphs
  The whole slur U+F0C9 is scaled onto its box: its ends sit 10% and its crown
  27% of the cell above the cell's bottom, so it clears the notes at any span.
  Grace pieces: the beam "S" (83) at 1240-1360 and the slurs "T", "U" (84, 85)
  at 1050-1380, so that the grace drawer's offsets put them under the digits.
  The glide arrow head 0xF0CD is 581 wide and 932 long, tip at the cell top.

Rotated glyphs
  Staff braces "u"-"y" are drawn lengthwise along the advance (2040) and turned
  a quarter turn; their thickness lies between y 316 and 1511, the band that
  the brace drawer maps onto the brace's width.
  The arpeggio wave 0xF0DF and its arrow 0xF0E0 run along y 2033, the line
  that both turned directions bring to the middle of the blank symbol word.
"""

UPM = 2040
ASCENT = 2308
DESCENT = 680
CELL = ASCENT + DESCENT  # 2988

DIGIT_ADVANCE = 1180
DIGIT_TOP = 1450

DOT = 240
DOTS_ABOVE = (270, 610, 950)
DOTS_BELOW = (1230, 890, 550)

DURATION_LINE = 120
DURATION_LINES = (120, -80, -280)

MARK_BASE = 800
RAISED_MARK_BASE = 200
JUMP_WORD_BASE = 100
OCTAVE_BASE = 600
STRING_LINE = 930
PRESS_BASE = MARK_BASE
SLUR_LINE = 1980
VOLTA_LINE = 760
BAR_BOTTOM, BAR_TOP = -640, 1700
BRACKET_BOTTOM, BRACKET_TOP = -300, 1700

BRACE_ADVANCE = 2040
BRACE_BAND = (316, 1511)
ARPEGGIO_LINE = 2033

THICK = 260  # heavy bar lines
THIN = 150  # thin bar lines
