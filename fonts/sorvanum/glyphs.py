"""The glyphs of sorvanum: which picture each notation code shows.

A code u below 0x100 lives at U+F000 + u, a double-byte code at U+u (the
mapping every text path of the editor uses for the notation font).  The
ASCII positions carry plain duplicates: digits, blank, "-", "=", "#", ".",
"|", brackets and the key letters A-G and X.

Codes with two roles.  The font cannot tell from a one-character string which
role is meant, so each such code shows the picture that serves the song best:
  48       the digit 0: a rest in nearly every song; the figure-repeat sign
           loses.
  40, 41   the octave dots below a note, which every low note needs; brackets
           typed as "(" and ")" show them too.  The full-width "（" "）" and
           the closing bracket 0xE009 draw real brackets.
  65       the quarter note of a tempo "♩=": a tempo heads most songs; the
           key letter A is at U+0041.
  68       the augmentation dot, used many times in most songs; the key
           letter D is at U+0044.
  67, 69, 70, 71  the key letters C, E, F, G: a key heads every song.  The
           signs sharing these codes have glyphs of their own, which the
           editor draws by the word's mark type: the free-rhythm rest
           0xF0C3 (67), the free-meter sign 0xF0C2 (69), the slide-up sign
           0xF0C1 (71) and the sliding-vibrato mark 0xF0C0 (70).
  88       a bold X, which reads both as the rhythm note X and as the
           start-position mark.
"""

import math

import shapes as S
from metrics import (
    ARPEGGIO_LINE,
    ASCENT,
    BAR_BOTTOM,
    BAR_TOP,
    BRACKET_BOTTOM,
    BRACKET_TOP,
    BRACE_ADVANCE,
    BRACE_BAND,
    CELL,
    DESCENT,
    DIGIT_ADVANCE,
    DIGIT_TOP,
    DOT,
    DOTS_ABOVE,
    DOTS_BELOW,
    DURATION_LINE,
    DURATION_LINES,
    JUMP_WORD_BASE,
    MARK_BASE,
    OCTAVE_BASE,
    PRESS_BASE,
    RAISED_MARK_BASE,
    SLUR_LINE,
    STRING_LINE,
    THICK,
    THIN,
    VOLTA_LINE,
)

DIGIT_MID = DIGIT_TOP / 2
KEY_LETTER_ADVANCE = DIGIT_ADVANCE * 1.1
TEXT_SIZE = 1150  # units per source em of the text marks
DYNAMIC_SIZE = 1300
SLANT = 0.21


def codepoint(code):
    return 0xF000 + code if code < 0x100 else code


class Design:
    """Collects glyphs (name -> advance, drawing) and the character map."""

    def __init__(self, sans, serif_bold, serif):
        self.sans, self.serif_bold, self.serif = sans, serif_bold, serif
        self.glyphs = {}
        self.cmap = {}
        # Digit outlines are scaled so that "1" (flat top) is DIGIT_TOP high.
        flat = sans.ink("1")[3]
        self.digit_size = sans.upm * DIGIT_TOP / flat
        self.digit_condense = 0.86

    # -- registering --------------------------------------------------------

    def add(self, code, advance, *parts):
        """A glyph for a notation code; returns its name for duplicates."""
        return self._add(codepoint(code), advance, parts)

    def add_unicode(self, cp, advance, *parts):
        return self._add(cp, advance, parts)

    def _add(self, cp, advance, parts):
        name = "uni%04X" % cp
        self.glyphs[name] = (round(advance), S.group(list(parts)))
        self.cmap[cp] = name
        return name

    def alias(self, cp, name):
        self.cmap[cp] = name

    # -- shared pictures ----------------------------------------------------

    def letter(self, ch):
        return self.sans.centred(ch, DIGIT_ADVANCE / 2, 0, self.digit_size, self.digit_condense)

    def words(self, text, font, size=TEXT_SIZE, base=MARK_BASE, margin=60):
        draw, width = font.text(text, margin, base, size, slant=SLANT, tracking=-10)
        return draw, width + 2 * margin + size * SLANT * 0.4

    def text_mark(self, code, text, font=None, size=TEXT_SIZE, base=MARK_BASE):
        draw, advance = self.words(text, font or self.serif_bold, size, base)
        self.add(code, advance, draw)

    def x_height(self, font, size):
        return font.ink("x")[3] * size / font.upm

    # -- the families -------------------------------------------------------

    def build(self):
        for family in (
            self.notes,
            self.dots_and_lines,
            self.bar_lines,
            self.accidentals,
            self.line_symbols,
            self.key_letters,
            self.articulations,
            self.ornaments,
            self.words_and_dynamics,
            self.repeats_and_jumps,
            self.string_signs,
            self.glyph_strings,
            self.spans,
            self.grace_pieces,
            self.braces,
        ):
            family()
        return self

    def notes(self):
        for d in range(10):
            name = self.add(48 + d, DIGIT_ADVANCE, self.letter(str(d)))
            self.alias(0x30 + d, name)
        self.alias(0x20, self.add(32, DIGIT_ADVANCE))
        dash = S.rect(110, DIGIT_MID - 80, DIGIT_ADVANCE - 110, DIGIT_MID + 80)
        self.alias(ord("-"), self.add(45, DIGIT_ADVANCE, dash))
        bar = lambda y: S.rect(190, y - 60, DIGIT_ADVANCE - 190, y + 60)
        self.alias(ord("="), self.add(61, DIGIT_ADVANCE, bar(DIGIT_MID - 140), bar(DIGIT_MID + 140)))
        self.alias(ord("."), self.add(68, 520, S.dot(260, DIGIT_MID, DOT)))
        # The quarter note of "♩=": head on the baseline, stem up to the digit's height.
        head = S.rotated(S.ellipse(400, 250, 265, 185), 22, 400, 250)
        self.add(65, 900, head, S.rect(580, 260, 660, DIGIT_TOP + 80))

    def dots_and_lines(self):
        mid = DIGIT_ADVANCE / 2
        for n in (1, 2, 3):
            self.add(35 + n, DIGIT_ADVANCE, *[S.dot(mid, y, DOT) for y in DOTS_ABOVE[:n]])
            self.add(38 + n, DIGIT_ADVANCE, *[S.dot(mid, y, DOT) for y in DOTS_BELOW[:n]])
            # Lines overrun the advance a little so that repeated copies leave no seam.
            lines = [
                S.rect(-12, y - DURATION_LINE / 2, DIGIT_ADVANCE + 12, y + DURATION_LINE / 2)
                for y in DURATION_LINES[:n]
            ]
            self.add(32 + n, DIGIT_ADVANCE, *lines)

    def bar_lines(self):
        # Strokes heavier than a duration line, from over the digits to under
        # two duration lines; the strokes of a double bar keep their gaps.
        thin = lambda x: S.rect(x - THIN / 2, BAR_BOTTOM, x + THIN / 2, BAR_TOP)
        thick = lambda x: S.rect(x - THICK / 2, BAR_BOTTOM, x + THICK / 2, BAR_TOP)
        dots = lambda x: [S.dot(x, DIGIT_MID - 260, 200), S.dot(x, DIGIT_MID + 260, 200)]
        name = self.add(91, 500, thin(250))
        self.alias(0xF000 + ord("|"), name)
        self.alias(ord("|"), name)
        dashes = [S.rect(250 - THIN / 2, y, 250 + THIN / 2, min(y + 200, BAR_TOP))
                  for y in range(BAR_BOTTOM, BAR_TOP, 330)]
        self.add(90, 500, *dashes)
        self.add(89, 640, thin(200), thin(440))
        self.add(94, 760, thin(180), thick(480))
        self.add(92, 900, thick(230), thin(490), *dots(720))
        self.add(93, 900, *dots(180), thin(410), thick(670))
        self.add(95, 1300, *dots(180), thin(400), thick(650), thin(900), *dots(1120))
        self.add(87, 560, thick(280))
        # The bar rest: a heavy bar between two upright strokes.
        self.add(96, 2400, S.rect(250, DIGIT_MID - 130, 2150, DIGIT_MID + 130),
                 S.rect(200, DIGIT_MID - 420, 290, DIGIT_MID + 420),
                 S.rect(2110, DIGIT_MID - 420, 2200, DIGIT_MID + 420))

    def accidentals(self):
        # Accidentals stand small and raised before the note they alter.
        sharp = [
            S.rect(235, 640, 305, 1640), S.rect(405, 700, 475, 1700),
            S.polygon([(120, 920), (590, 1030), (590, 1150), (120, 1040)]),
            S.polygon([(120, 1230), (590, 1340), (590, 1460), (120, 1350)]),
        ]
        name = self.add(97, 700, *sharp)
        self.alias(ord("#"), name)
        flat = lambda x: S.group([
            S.rect(x, 660, x + 75, 1760),
            S.ribbon(S.bezier((x + 40, 1060), (x + 200, 1290), (x + 470, 1190), (x + 50, 680)),
                     S.swell(33, 55, 150)),
        ])
        self.add(98, 640, flat(150))
        self.add(100, 1000, flat(150), flat(500))
        natural = [
            S.rect(210, 900, 280, 1760), S.rect(430, 600, 500, 1460),
            S.polygon([(210, 990), (500, 1060), (500, 1180), (210, 1110)]),
            S.polygon([(210, 1270), (500, 1340), (500, 1460), (210, 1390)]),
        ]
        self.add(101, 700, *natural)
        cx, cy, r = 340, 1170, 210
        cross = [S.line(cx - r, cy - r, cx + r, cy + r, 90), S.line(cx - r, cy + r, cx + r, cy - r, 90)]
        corners = [S.rect(cx + sx * r - 75, cy + sy * r - 75, cx + sx * r + 75, cy + sy * r + 75)
                   for sx in (-1, 1) for sy in (-1, 1)]
        self.add(99, 680, *cross, *corners)

    def line_symbols(self):
        """Symbols that stand in the line of notes, at the digits' height."""
        slash = lambda x, y: S.polygon([(x, y), (x + 520, y + 230), (x + 520, y + 360), (x, y + 130)])
        for n in (1, 2, 3):
            y0 = DIGIT_MID - 180 - 130 * (n - 1)
            self.add(41 + n, 800, *[slash(140, y0 + 260 * k) for k in range(n)])
        # Bar repeats: one or two slashes between two dots.
        stroke = lambda x: S.polygon([(x, 250), (x + 170, 250), (x + 560, 1200), (x + 390, 1200)])
        self.add(46, 1000, stroke(180), S.dot(250, 1000, 190), S.dot(770, 450, 190))
        self.add(47, 1300, stroke(180), stroke(480), S.dot(250, 1000, 190), S.dot(1070, 450, 190))
        # The repeat point: a cross with four dots.
        c, r = (450, DIGIT_MID), 330
        self.add(122, 900,
                 S.line(c[0] - r, c[1] - r, c[0] + r, c[1] + r, 110),
                 S.line(c[0] - r, c[1] + r, c[0] + r, c[1] - r, 110),
                 *[S.dot(c[0] + dx, c[1] + dy, 150) for dx, dy in ((-260, 0), (260, 0), (0, 260), (0, -260))])
        self.add(88, DIGIT_ADVANCE, self.letter("X"))
        self.alias(ord("X"), "uniF058")
        # Slide down after a note, and the big slides as long swells.
        self.add(72, 760, S.ribbon(S.bezier((90, 1350), (380, 1330), (600, 1050), (660, 520)),
                                  S.swell(33, 40, 120)))
        rise = S.ribbon(S.bezier((120, 100), (500, 200), (1000, 700), (1280, 1650)), S.swell(33, 40, 140))
        self.add(0xF0AF, 1400, rise)
        self.add(0xF0AE, 1400, S.mirrored_y(rise, (100 + 1650) / 2))
        # Brackets for notes written in brackets.
        close = S.ribbon(S.bezier((150, BRACKET_TOP), (520, 1200), (520, 200), (150, BRACKET_BOTTOM)),
                         S.swell(33, 40, 140))
        name = self.add(0xE009, 620, close)
        self.alias(0xA3A9, name)
        self.alias(ord(")"), name)
        opening = self.add_unicode(0xA3A8, 620, S.mirrored_x(close, 310))
        self.alias(ord("("), opening)

    def key_letters(self):
        """Key letters: at the ASCII positions always, and at the codes they win."""
        for ch in "ABCDEFG":
            name = self.add_unicode(ord(ch), KEY_LETTER_ADVANCE, self.letter(ch))
            if ch in "BCEFG":
                self.alias(codepoint(ord(ch)), name)
        self.shared_code_signs()

    def shared_code_signs(self):
        """The signs drawn in place of the key letters whose codes they share.

        Each is as wide as its letter, so a word measured by its code keeps its
        room and its sign stands centred in it."""
        mid = KEY_LETTER_ADVANCE / 2
        # Slide up: a stroke rising from low on the left into the note.
        rise = S.bezier((mid - 420, 300), (mid - 60, 330), (mid + 300, 650), (mid + 380, 1420))
        self.add(0xF0C1, KEY_LETTER_ADVANCE, S.ribbon(rise, S.swell(33, 50, 160)))
        # Free meter: the sign read as "san", a bar crossed by two strokes, the
        # right one sweeping down to the left.
        right = S.bezier((mid + 210, 1450), (mid + 210, 800), (mid + 150, 350), (mid - 260, 60))
        self.add(0xF0C2, KEY_LETTER_ADVANCE, S.rect(mid - 480, 940, mid + 480, 1090),
                 S.rect(mid - 290, 540, mid - 150, 1450), S.ribbon(right, S.swell(33, 140, 80)))
        # Free-rhythm rest: a rest held at will, the 0 under a fermata.
        arch = S.sampled(lambda t: (mid + 400 * math.cos(t), DIGIT_TOP + 180 + 420 * math.sin(t)), math.pi, 0)
        self.add(0xF0C3, KEY_LETTER_ADVANCE, self.sans.centred("0", mid, 0, self.digit_size, self.digit_condense),
                 S.ribbon(arch, S.swell(len(arch), 40, 120)), S.dot(mid, DIGIT_TOP + 290, 170))

    def articulations(self):
        base = MARK_BASE
        self.add(76, 600, S.dot(300, base + 100, 200))
        self.add(77, 600, S.polygon([(210, base + 400), (390, base + 400), (300, base)]))
        self.add(78, 900, S.polyline([(180, base + 330), (760, base + 165), (180, base)], 90))
        self.add(79, 820, S.polyline([(160, base), (410, base + 420), (660, base)], 105))
        self.add(80, 1000, S.rect(170, base + 50, 830, base + 140))
        # Fermata: an arch with a dot under it.
        arch = S.sampled(lambda t: (640 + 520 * math.cos(t), base + 60 + 560 * math.sin(t)), math.pi, 0)
        self.add(59, 1280, S.ribbon(arch, S.swell(len(arch), 50, 170)), S.dot(640, base + 170, 200))
        # Breath: a small tick.
        self.add(102, 700, S.ribbon([(150, base + 560), (350, base), (550, base + 560)], [70, 110, 130]))

    def ornaments(self):
        base = MARK_BASE
        # Turn: a lying S with swelling strokes and ball ends.
        b, cx = base, 520
        turn_path = S.chain((cx - 300, b + 110),
                            ((cx - 440, b + 160), (cx - 420, b + 380), (cx - 230, b + 380)),
                            ((cx - 90, b + 380), (cx + 90, b + 60), (cx + 230, b + 60)),
                            ((cx + 420, b + 60), (cx + 440, b + 280), (cx + 300, b + 330)))
        n = len(turn_path)
        widths = [45 + 95 * math.sin(math.pi * i / (n - 1)) ** 2 for i in range(n)]
        turn = S.group([S.ribbon(turn_path, widths),
                        S.dot(*turn_path[0], 130), S.dot(*turn_path[-1], 130)])
        self.add(81, 1040, turn)
        self.add(82, 1040, S.mirrored_x(turn, cx), S.rect(cx - 30, base - 60, cx + 30, base + 580))
        # Mordents: a short zigzag, crossed by a stroke for the lower ones.
        def zigzag(peaks):
            pts = [(130, base + 120)]
            for k in range(peaks):
                pts += [(130 + 160 * (2 * k + 1), base + 360), (130 + 160 * (2 * k + 2), base + 120)]
            return S.polyline(pts, 95)

        for code, peaks, crossed in ((64, 2, False), (73, 2, True), (74, 3, False), (75, 3, True)):
            width = 130 * 2 + 320 * peaks
            parts = [zigzag(peaks)]
            if crossed:
                parts.append(S.rect(width / 2 - 35, base - 60, width / 2 + 35, base + 540))
            self.add(code, width, *parts)
        # Return slides: an arch (upward) or a cup (downward) ending in a tail.
        high = RAISED_MARK_BASE
        arch = S.ribbon(S.bezier((120, high), (220, high + 520), (620, high + 520), (720, high + 120)),
                        S.swell(33, 40, 120))
        self.add(0xF0AD, 840, arch)
        self.add(0xF0AC, 840, S.mirrored_y(arch, high + 230))

    def words_and_dynamics(self):
        for code, text in zip(range(103, 112), ("pp", "p", "mp", "mf", "f", "ff", "fff", "fp", "sfp")):
            draw, advance = self.words(text, self.serif_bold, DYNAMIC_SIZE, base=MARK_BASE + 250)
            self.add(code, advance, draw)
        self.text_mark(114, "a tempo", self.serif, base=RAISED_MARK_BASE)
        for code, text in ((0xF0E1, "pizz."), (0xF0E2, "arco")):
            self.text_mark(code, text, self.serif)
        for code, text in ((0xF087, "Fine"), (0xF088, "D.C."), (0xF089, "D.S."),
                           (0xF08D, "D.C. al Fine"), (0xF08E, "D.C. al Coda")):
            self.text_mark(code, text, base=JUMP_WORD_BASE)

    def repeats_and_jumps(self):
        cx, cy = 520, RAISED_MARK_BASE + 420
        coda = [S.group([S.ellipse(cx, cy, 250, 330), S.ellipse(cx, cy, 180, 280, hole=True)]),
                S.rect(cx - 35, cy - 470, cx + 35, cy + 470), S.rect(cx - 400, cy - 35, cx + 400, cy + 35)]
        self.add(0xF085, 1040, *coda)
        # Segno: a slanted S crossed by a stroke, a dot either side.
        s_path = S.chain((cx + 170, cy + 240),
                         ((cx + 80, cy + 390), (cx - 250, cy + 360), (cx - 200, cy + 170)),
                         ((cx - 150, cy - 10), (cx + 150, cy + 10), (cx + 200, cy - 170)),
                         ((cx + 250, cy - 360), (cx - 80, cy - 390), (cx - 170, cy - 240)), steps=32)
        n = len(s_path)
        segno = [S.ribbon(s_path, [45 + 95 * math.sin(math.pi * i / (n - 1)) for i in range(n)]),
                 S.dot(*s_path[0], 110), S.dot(*s_path[-1], 110),
                 S.line(cx - 260, cy - 380, cx + 260, cy + 380, 60),
                 S.dot(cx - 230, cy - 90, 120), S.dot(cx + 230, cy + 90, 120)]
        self.add(0xF086, 1040, *segno)

    def string_signs(self):
        base = MARK_BASE
        # Bowing: down bow (pull) and up bow (push), thrown and flicked bow.
        self.add(0xF0B0, 900, S.rect(160, base + 270, 740, base + 400), S.rect(160, base, 240, base + 400),
                 S.rect(660, base, 740, base + 400))
        self.add(0xF0B1, 820, S.ribbon([(200, base + 480), (410, base), (620, base + 480)], [60, 90, 120]))
        arc = S.sampled(lambda t: (450 + 300 * math.cos(t), base + 170 + 260 * math.sin(t)), math.pi, 0)
        self.add(0xF0B2, 900, S.ribbon(arc, S.swell(len(arc), 40, 110)),
                 *[S.dot(250 + 200 * k, base + 60, 110) for k in range(3)])
        flick = S.bezier((150, base), (250, base + 400), (550, base + 450), (700, base + 500))
        self.add(0xF0B3, 900, S.ribbon(flick, S.swell(33, 40, 110)),
                 S.polygon([(600, base + 380), (780, base + 530), (560, base + 590)]))
        # Fingering: the Chinese numerals one to four, small and plain.
        bar = lambda x0, x1, y: S.rect(x0, y - 38, x1, y + 38)
        self.add(0xF0B4, 700, bar(130, 570, base + 200))
        self.add(0xF0B5, 700, bar(180, 520, base + 360), bar(130, 570, base + 60))
        self.add(0xF0B6, 700, bar(170, 530, base + 420), bar(200, 500, base + 230), bar(130, 570, base + 40))
        self.add(0xF0B7, 720, S.rect(130, base, 590, base + 70), S.rect(130, base + 400, 590, base + 470),
                 S.rect(130, base, 195, base + 470), S.rect(525, base, 590, base + 470),
                 S.rect(290, base + 150, 340, base + 430), S.rect(390, base + 150, 440, base + 430))
        self.add(0xF0B8, 620, S.ring(310, base + 190, 170, 60))
        # Plucking: the outward stroke and the hooked inward stroke.
        self.add(0xF0B9, 600, S.ribbon([(180, base + 440), (420, base + 40)], [60, 130]))
        self.add(0xF0BA, 700, S.polyline([(230, base + 480), (230, base + 60), (540, base + 60)], 85))
        # Inner and outer string: a circle half filled on the side of the string.
        half = lambda side: S.polygon([
            (310 + side * 170 * math.sin(t), base + 180 + 170 * math.cos(t))
            for t in [math.pi * i / 16 for i in range(17)]])
        self.add(0xF0BB, 620, S.ring(310, base + 180, 170, 55), half(-1))
        self.add(0xF0BC, 620, S.ring(310, base + 180, 170, 55), half(1))
        # Pressed string: a pointed press under a bar, on the line of its sibling signs.
        # The glide drawer raises its cell so that it sits 1980 units above the
        # pad-finger sign.
        press = PRESS_BASE
        self.add(0xF0BD, 600, S.rect(150, press + 320, 450, press + 390),
                 S.polygon([(170, press + 260), (430, press + 260), (300, press)]))
        # Sliding vibrato: a wave that climbs as it shakes.
        climb = S.sampled(lambda t: (100 + 720 * t, base + 160 + 300 * t + 130 * math.sin(3 * math.pi * t)), 0, 1)
        self.add(0xF0C0, 1000, S.ribbon(climb, S.swell(len(climb), 60, 110)),
                 S.polygon([(780, base + 360), (960, base + 560), (720, base + 560)]))
        self.add(0xF0BF, 900, self.wave(100, 700, base + 200, 700, ramp=False),
                 S.line(280, base - 20, 620, base + 440, 70))
        self.add(0xF0DD, 580, S.ring(290, base + 170, 160, 65))
        c = base + 210
        diamond = lambda r, hole: S.polygon([(310, c - r), (310 + r, c), (310, c + r), (310 - r, c)], hole=hole)
        self.add(0xF0DE, 620, diamond(210, False), diamond(135, True))

    def wave(self, x0, x1, y, period, ramp):
        """A vibrato wave from x0 to x1 around height y; ramp grows it from a flat start."""
        amp = 150

        def at(t):
            x = x0 + (x1 - x0) * t
            env = (3 * t * t - 2 * t ** 3) if ramp else 1.0
            return (x, y + amp * env * math.sin(2 * math.pi * (x - x0) / period))

        path = S.sampled(at, 0, 1, 48)
        widths = [70 + 60 * abs(math.cos(2 * math.pi * (p[0] - x0) / period)) for p in path]
        return S.ribbon(path, widths, extend=8)

    def glyph_strings(self):
        # Trill and vibrato: the wave tiles, the heads begin it.
        trill_y = MARK_BASE + 280
        period = 640
        self.add(63, period, self.wave(0, period, trill_y, period, ramp=False))
        tr, width = self.serif_bold.text("tr", 40, MARK_BASE, TEXT_SIZE, slant=SLANT, tracking=-20)
        self.add(62, width + 140, tr)
        self.add(0xF0BE, period, self.wave(0, period, trill_y, period, ramp=True))
        self.add(0xF0DF, 500, self.wave(0, 500, ARPEGGIO_LINE, 500, ramp=False))
        self.add(0xF0E0, 700, self.wave(0, 250, ARPEGGIO_LINE, 500, ramp=False),
                 S.polygon([(250, ARPEGGIO_LINE - 190), (640, ARPEGGIO_LINE), (250, ARPEGGIO_LINE + 190),
                            (320, ARPEGGIO_LINE)]))
        # rit. and accel. run on in dashes at the middle of their small letters.
        dash_y = RAISED_MARK_BASE + self.x_height(self.serif, TEXT_SIZE) / 2
        self.text_mark(112, "rit.", self.serif, base=RAISED_MARK_BASE)
        self.text_mark(113, "accel.", self.serif, base=RAISED_MARK_BASE)
        self.add(86, 500, S.rect(120, dash_y - 35, 380, dash_y + 35))
        # Octave lines: the figure, dashes, and a hook that turns towards the notes.
        eight_size = 1000
        eight_top = self.serif_bold.ink("8")[3] * eight_size / self.serif_bold.upm
        line_y = OCTAVE_BASE + eight_top / 2
        eight, w8 = self.serif_bold.text("8", 60, OCTAVE_BASE, eight_size, slant=SLANT)
        self.add(0xF0A4, w8 + 160, eight)
        bracketed, wb = self.serif.text("(8)", 40, OCTAVE_BASE, eight_size, slant=SLANT, tracking=-30)
        self.add(0xF0A3, wb + 120, bracketed)
        dash = S.rect(0, line_y - 30, 180, line_y + 30)
        self.add(0xF0A6, 300, dash)
        self.add(0xF0A7, 240, dash, S.rect(150, line_y - 380, 210, line_y + 30))
        self.add(0xF0A5, 240, dash, S.rect(150, line_y - 30, 210, line_y + 380))
        # Free-repeat brackets and the double slide share the plain line 0xF0A1.
        y = STRING_LINE
        line = lambda x0, x1: S.rect(x0, y - 40, x1, y + 40)
        self.add(0xF09F, 400, S.rect(40, y - 330, 120, y + 40), line(40, 412))
        self.add(0xF0A1, 400, line(-12, 412))
        self.add(0xF0A0, 200, line(-12, 212))
        self.add(0xF0A2, 400, line(-12, 360), S.rect(280, y - 330, 360, y + 40))
        self.add(0xF0A8, 500, line(-12, 300), S.polygon([(260, y - 170), (480, y), (260, y + 170)]))
        # Volta brackets at the height of their number.
        v = VOLTA_LINE
        self.add(0xF0A9, 1100, S.rect(150, -260, 230, v + 40), S.rect(150, v - 40, 1112, v + 40))
        self.add(0xF0AA, 500, S.rect(-12, v - 40, 512, v + 40))
        self.add(0xF0AB, 1100, S.rect(0, v - 40, 950, v + 40), S.rect(870, -260, 950, v + 40))

    def spans(self):
        y = SLUR_LINE
        rising = S.bezier((330, y - 290), (430, y - 80), (620, y), (900, y))
        start = S.ribbon(rising, [35 + 55 * min(1, i / 20) for i in range(33)], extend=10)
        self.add(0xF09C, 900, start)
        # The body is as wide as the font's average character, so that one piece
        # stretched to an average width equal to a gap spans the gap exactly.
        self.add(0xF09D, DIGIT_ADVANCE, S.rect(-12, y - 45, DIGIT_ADVANCE + 12, y + 45))
        end = S.mirrored_x(start, 450)
        self.add(0xF09E, 900, end)
        # The glide end: the slur's end with an arrow head along its fall.
        self.add(0xF09B, 900, end, S.rotated(S.polygon([(470, y - 420), (700, y - 420), (585, y - 150)]),
                                             35, 585, y - 300))
        # The whole slur, stretched by the drawer to the span: ends and crown sit at
        # fixed fractions of the cell, so they stay clear of the notes at any span.
        lo = -DESCENT + 0.10 * CELL
        hi = -DESCENT + 0.27 * CELL
        arc = S.sampled(lambda t: (40 + 1960 * t, lo + (hi - lo) * math.sin(math.pi * t)), 0, 1, 48)
        self.add(0xF0C9, 2040, S.ribbon(arc, S.swell(len(arc), 22, 95)))
        # Arrow head of the glide arc: 581 wide, 932 long, tip at the top of the cell.
        self.add(0xF0CD, 581, S.polygon([(0, ASCENT - 932), (290, ASCENT), (581, ASCENT - 932),
                                         (290, ASCENT - 760)]))
        # Pad-finger sign, resting on the slur line of a glyph-built glide, whose drawer
        # sets its cell 1243 units below the pieces' cell.
        self.add(0xF0CE, 600, S.ring(300, SLUR_LINE + 1243 + 185, 170, 60))

    def grace_pieces(self):
        # Beam segment: four are centred under a grace group and clipped to it.
        self.add(83, 500, S.rect(-12, 1240, 512, 1360))
        smile = S.ribbon(S.bezier((80, 1300), (300, 1060), (1000, 1050), (1330, 1380)), S.swell(33, 30, 100))
        self.add(85, 1400, smile)
        self.add(84, 1400, S.mirrored_x(smile, 700))

    def braces(self):
        lo, hi = BRACE_BAND
        length = BRACE_ADVANCE
        mid = length / 2
        # Drawn lying down, point up; the drawer turns them a quarter turn.  The curly
        # brace runs from a thin end along a heavy spine to a sharp point in the middle.
        spine = (lo + hi) / 2 - 60
        half = S.chain((0, lo),
                       ((0, spine), (0.08 * length, spine), (0.2 * length, spine)),
                       ((0.3 * length, spine), (0.34 * length, spine), (0.4 * length, spine + 40)),
                       ((0.46 * length, spine + 90), (0.49 * length, hi - 250), (mid, hi)))
        n = len(half)
        widths = [30 + 200 * math.sin(math.pi * min(1.0, i / (n - 1) * 1.15)) ** 0.7 for i in range(n)]
        left = S.ribbon(half, widths)
        self.add(ord("x"), length, left, S.mirrored_x(left, mid))
        bar_y = hi - 130
        hook_path = lambda x, side: S.bezier((x, bar_y), (x, bar_y - 250), (x + side * 150, lo + 120),
                                             (x + side * 330, lo))
        hook = lambda x: S.ribbon(hook_path(x, 1 if x < mid else -1), S.swell(33, 50, 90))
        self.add(ord("w"), length, S.rect(0, bar_y - 120, length, bar_y + 120), hook(20), hook(length - 20))
        self.add(ord("y"), length, S.rect(0, hi - 110, length, hi), S.rect(0, lo, 90, hi),
                 S.rect(length - 90, lo, length, hi))
        self.add(ord("v"), length, S.rect(0, (lo + hi) / 2 - 110, length, (lo + hi) / 2 + 110))
        self.add(ord("u"), length, S.rect(0, (lo + hi) / 2 - 35, length, (lo + hi) / 2 + 35))
