"""Outline primitives for the notation glyphs.

Every primitive is a callable that draws closed contours into a segment pen
(moveTo/lineTo/curveTo/closePath) in font units, y up.  Filled contours run
clockwise and holes anticlockwise, as TrueType expects, so overlapping parts
of one glyph simply merge under the non-zero fill rule.
"""

import math

from fontTools.pens.transformPen import TransformPen

# A quarter circle as one cubic: control points at this fraction of the radius.
KAPPA = 0.5522847498


def _signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def _contour(pen, points):
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def polygon(points, hole=False):
    """A closed polygon, oriented as a filled area (or as a hole)."""
    pts = [(round(x), round(y)) for x, y in points]
    clockwise = _signed_area(pts) < 0
    if clockwise == hole:
        pts.reverse()

    def draw(pen):
        _contour(pen, pts)

    return draw


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


def ellipse(cx, cy, rx, ry, hole=False):
    """An ellipse from four cubic arcs, clockwise from the top (anticlockwise for a hole)."""
    kx, ky = rx * KAPPA, ry * KAPPA
    quarters = [
        ((cx, cy + ry), (cx + kx, cy + ry), (cx + rx, cy + ky), (cx + rx, cy)),
        ((cx + rx, cy), (cx + rx, cy - ky), (cx + kx, cy - ry), (cx, cy - ry)),
        ((cx, cy - ry), (cx - kx, cy - ry), (cx - rx, cy - ky), (cx - rx, cy)),
        ((cx - rx, cy), (cx - rx, cy + ky), (cx - kx, cy + ry), (cx, cy + ry)),
    ]
    if hole:
        quarters = [(q[3], q[2], q[1], q[0]) for q in reversed(quarters)]

    def draw(pen):
        pen.moveTo(quarters[0][0])
        for _, c1, c2, end in quarters:
            pen.curveTo(c1, c2, end)
        pen.closePath()

    return draw


def dot(cx, cy, d):
    return ellipse(cx, cy, d / 2, d / 2)


def ring(cx, cy, r, width):
    outer, inner = ellipse(cx, cy, r, r), ellipse(cx, cy, r - width, r - width, hole=True)

    def draw(pen):
        outer(pen)
        inner(pen)

    return draw


def ribbon(path, widths, extend=0):
    """A stroke of varying width along a sampled path.

    widths is one width per path point (or one number for all). The ends are
    cut square to the path; extend lengthens both ends along their tangents so
    that pieces meant to join overlap a little instead of leaving a hairline.
    """
    if not isinstance(widths, (list, tuple)):
        widths = [widths] * len(path)
    path = list(path)
    if extend:
        path = [_push(path[0], path[1], extend)] + path + [_push(path[-1], path[-2], extend)]
        widths = [widths[0]] + list(widths) + [widths[-1]]
    left, right = [], []
    for i, (x, y) in enumerate(path):
        ax, ay = path[max(i - 1, 0)]
        bx, by = path[min(i + 1, len(path) - 1)]
        tx, ty = bx - ax, by - ay
        n = math.hypot(tx, ty) or 1.0
        nx, ny = -ty / n, tx / n
        h = widths[i] / 2
        left.append((x + nx * h, y + ny * h))
        right.append((x - nx * h, y - ny * h))
    return polygon(left + right[::-1])


def _push(p, towards, by):
    dx, dy = p[0] - towards[0], p[1] - towards[1]
    n = math.hypot(dx, dy) or 1.0
    return (p[0] + dx / n * by, p[1] + dy / n * by)


def line(x0, y0, x1, y1, width):
    return ribbon([(x0, y0), (x1, y1)], width)


def polyline(points, width):
    """Straight strokes through the points, with round joins so corners stay solid."""
    parts = [ribbon([a, b], width) for a, b in zip(points, points[1:])]
    parts += [dot(x, y, width) for x, y in points[1:-1]]
    return group(parts)


def bezier(p0, p1, p2, p3, steps=32):
    """Points along a cubic Bezier curve."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append(
            (
                u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
                u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1],
            )
        )
    return pts


def chain(start, *segments, steps=16):
    """Points along joined cubics: each segment is (control, control, end) from the previous end."""
    pts = [start]
    for c1, c2, end in segments:
        pts += bezier(pts[-1], c1, c2, end, steps)[1:]
    return pts


def sampled(fn, t0, t1, steps=40):
    """Points (x, y) = fn(t) for t from t0 to t1."""
    return [fn(t0 + (t1 - t0) * i / steps) for i in range(steps + 1)]


def swell(n, thin, thick):
    """Widths for n points that grow from thin at the ends to thick in the middle."""
    return [thin + (thick - thin) * math.sin(math.pi * i / (n - 1)) for i in range(n)]


def group(parts):
    def draw(pen):
        for p in parts:
            p(pen)

    return draw


def transformed(part, transform):
    """Draw a part through an affine transform (xx, xy, yx, yy, dx, dy)."""

    def draw(pen):
        part(TransformPen(pen, transform))

    return draw


def rotated(part, degrees, cx, cy):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return transformed(part, (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy))


def mirrored_x(part, axis):
    """Mirror left-right about x = axis; the flip reverses contours, so they are reversed back."""

    def draw(pen):
        part(_ReversingPen(TransformPen(pen, (-1, 0, 0, 1, 2 * axis, 0))))

    return draw


def mirrored_y(part, axis):
    """Mirror top-bottom about y = axis."""

    def draw(pen):
        part(_ReversingPen(TransformPen(pen, (1, 0, 0, -1, 0, 2 * axis))))

    return draw


class _ReversingPen:
    """Collects each contour and replays it backwards, to undo a mirror's flip of direction.

    Our own shapes are made of lines and cubics only, so those are all it handles.
    """

    def __init__(self, out):
        self.out = out
        self.ops = []

    def moveTo(self, p):
        self.ops = [("move", (p,))]

    def lineTo(self, p):
        self.ops.append(("line", (p,)))

    def curveTo(self, *pts):
        self.ops.append(("curve", pts))

    def closePath(self):
        # Walk the segments backwards: each segment ends where the next one starts.
        start = self.ops[0][1][0]
        segs = self.ops[1:]
        ends = [start] + [s[1][-1] for s in segs]
        if ends[-1] != start:
            segs.append(("line", (start,)))
            ends.append(start)
        self.out.moveTo(ends[-1])
        for i in range(len(segs) - 1, -1, -1):
            kind, pts = segs[i]
            target = ends[i]
            if kind == "line":
                self.out.lineTo(target)
            else:
                self.out.curveTo(*reversed(pts[:-1]), target)
        self.out.closePath()
        self.ops = []
