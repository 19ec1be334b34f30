"""Letter and digit outlines taken from an installed, freely licensed font.

The notation marks are drawn by hand in glyphs.py; only the digits, the key
letters and the words of the text marks (dynamics, D.C., rit. ...) start from
the outlines of a source font, scaled and slanted to our design.
"""

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont


class SourceFont:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upm = self.font["head"].unitsPerEm

    def _glyph(self, ch):
        return self.glyphs[self.cmap[ord(ch)]]

    def ink(self, ch):
        """Ink box (xmin, ymin, xmax, ymax) of one character in source units."""
        pen = BoundsPen(self.glyphs)
        self._glyph(ch).draw(pen)
        return pen.bounds

    def text(self, s, x, y, size, slant=0.0, condense=1.0, tracking=0.0):
        """Draw s with its origin at (x, y), size = our units per source em.

        Returns the drawing and the advance it takes.  slant shears to the
        right (0.2 is a usual italic), condense narrows the letters, tracking
        adds (or, negative, removes) space between letters in our units.
        """
        k = size / self.upm
        placed = []
        pen_x = 0.0
        for i, ch in enumerate(s):
            placed.append((self._glyph(ch), pen_x))
            pen_x += self._glyph(ch).width * k * condense
            if i < len(s) - 1:
                pen_x += tracking

        def draw(pen):
            for glyph, gx in placed:
                glyph.draw(TransformPen(pen, (k * condense, 0, k * slant, k, x + gx, y)))

        return draw, pen_x

    def centred(self, ch, centre_x, y, size, condense=1.0):
        """One character with its ink centred on centre_x."""
        x0, _, x1, _ = self.ink(ch)
        k = size / self.upm * condense
        draw, _ = self.text(ch, centre_x - (x0 + x1) / 2 * k, y, size, condense=condense)
        return draw
