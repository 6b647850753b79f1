"""The layout check of a page: a text's box must not meet another text's box nor a drawn line
or mark, except where the page says that it belongs there.

A page collects its texts as boxes (x0, y0, x1, y1, what) and its strokes as segments
(p, q, half width, what) and discs (centre, radius, what); find() returns what meets what."""

import html
import math
import re

CLEAR = 1.0  # pixels every text keeps clear of every other text and block, on every side
GAP = 2.0  # the least gap between two texts side by side, so that they do not read as one word


def _shrink(box, d):
    x0, y0, x1, y1 = box[:4]
    return (x0 + d, y0 + d, x1 - d, y1 - d)


def boxes_meet(a, b, clear=CLEAR):
    """Two boxes meet when less than clear pixels lie between them, on any side."""
    return (a[0] < b[2] + clear and b[0] < a[2] + clear and
            a[1] < b[3] + clear and b[1] < a[3] + clear)


def ink(x, y, text, size, width, family="serif", italic=False, bold=False):
    """The box of one run of text from x on the baseline y: its advance across, its glyphs'
    outlines up and down (an italic letter leans a little beyond its advance)."""
    import ttf_metrics
    lean = 0.12 * size if italic else 0.0
    return (x, y - ttf_metrics.top(text, size, family, italic, bold), x + width + lean,
            y + ttf_metrics.bottom(text, size, family, italic, bold))


def element_boxes(element, texts=True):
    """The ink boxes of one SVG element as the page generators write them: a line, polyline or
    dot (bars, rules, radicals), and with texts a <text> run."""
    def nums(names):
        return [float(re.search(r'\b%s="([-\d.]+)"' % n, element).group(1)) for n in names]
    if element.startswith("<line"):
        x1, y1, x2, y2, w = nums(("x1", "y1", "x2", "y2", "stroke-width"))
        return [(min(x1, x2) - w / 2, min(y1, y2) - w / 2, max(x1, x2) + w / 2,
                 max(y1, y2) + w / 2)]
    if element.startswith("<polyline"):
        w, = nums(("stroke-width",))
        pts = [float(v) for v in re.search(r'points="([^"]*)"', element).group(1)
               .replace(",", " ").split()]
        xs, ys = pts[0::2], pts[1::2]
        return [(min(xs) - w / 2, min(ys) - w / 2, max(xs) + w / 2, max(ys) + w / 2)]
    if element.startswith("<circle"):
        cx, cy, r = nums(("cx", "cy", "r"))
        return [(cx - r, cy - r, cx + r, cy + r)]
    if texts and element.startswith("<text"):
        import ttf_metrics
        x, y, size = nums(("x", "y", "font-size"))
        family = re.search(r'font-family="([^"]*)"', element).group(1)
        italic = 'font-style="italic"' in element
        bold = 'font-weight="bold"' in element
        body = html.unescape(re.sub(r"<[^>]*>", "", element))
        w = ttf_metrics.width(body, size, family, italic, bold)
        if 'text-anchor="end"' in element:
            x -= w
        elif 'text-anchor="middle"' in element:
            x -= w / 2
        return [ink(x, y, body, size, w, family, italic, bold)]
    return []


def _apart(a, b):
    side = a[0] - GAP < b[2] and b[0] - GAP < a[2]
    rows = a[1] < b[3] + CLEAR and b[1] < a[3] + CLEAR
    return not (side and rows)


def texts_meet(a, b):
    """Two texts meet when less than a pixel lies between them, or less than GAP side by side
    (where their rows overlap). A text (x0, y0, x1, y1, what, runs) that gives the ink boxes of
    its runs is tested by those: a descender at one end of a line and a superscript at the
    other end of the next do not meet."""
    if _apart(a, b):
        return False
    parts_a = a[5] if len(a) > 5 else (a[:4],)
    parts_b = b[5] if len(b) > 5 else (b[:4],)
    return any(not _apart(p, q) for p in parts_a for q in parts_b)


def clip(p, q, box):
    """The part (a, b, whole) of the segment pq inside box (x0, y0, x1, y1), whole when q itself
    is inside, or None (Liang-Barsky)."""
    x0, y0, x1, y1 = box
    dx, dy = q[0] - p[0], q[1] - p[1]
    t0, t1 = 0.0, 1.0
    for den, num in ((-dx, p[0] - x0), (dx, x1 - p[0]), (-dy, p[1] - y0), (dy, y1 - p[1])):
        if den == 0:
            if num < 0:
                return None
            continue
        t = num / den
        if den < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return (p[0] + t0 * dx, p[1] + t0 * dy), (p[0] + t1 * dx, p[1] + t1 * dy), t1 == 1.0


def segment_meets_box(p, q, half, box, pad=-1.0):
    """Whether the segment pq, widened by half on each side, enters the box (the box grown by
    the half width)."""
    x0, y0, x1, y1 = _shrink(box, pad - half)
    if x0 >= x1 or y0 >= y1:
        return False
    return clip(p, q, (x0, y0, x1, y1)) is not None


def disc_meets_box(c, r, box, pad=-1.0):
    """A disc (a hinge or a dot) and a box meet closer than a pixel: a letter does not touch it."""
    x0, y0, x1, y1 = _shrink(box, pad)
    dx = max(x0 - c[0], 0, c[0] - x1)
    dy = max(y0 - c[1], 0, c[1] - y1)
    return math.hypot(dx, dy) < r


def _where(box):
    return "(%.1f,%.1f,%.1f,%.1f)" % tuple(box[:4])


def find(texts, segments=(), discs=(), belongs=lambda text, what: False, areas=()):
    """Messages for every text box that meets another text box, a segment, a disc or an area
    (the box of a filled shape such as a slider block), but for the pairs that
    belongs(text, what) allows; what is the other text or the stroke's name."""
    out, seen = [], set()

    def report(text, what, message):
        if (text, what) not in seen:
            seen.add((text, what))
            out.append(message)

    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            if texts_meet(a, b) and not belongs(a, b[4]) and not belongs(b, a[4]):
                report(a[4], b[4], "%r %s meets %r %s" % (a[4], _where(a), b[4], _where(b)))
        for p, q, half, what in segments:
            if segment_meets_box(p, q, half, a) and not belongs(a, what):
                report(a[4], what, "%r is crossed by %s (%.0f,%.0f)-(%.0f,%.0f)" % (
                    a[4], what, p[0], p[1], q[0], q[1]))
        for box in areas:
            if boxes_meet(a, box) and not belongs(a, box[4]):
                report(a[4], box[4], "%r lies on %s" % (a[4], box[4]))
        for c, r, what in discs:
            if disc_meets_box(c, r, a) and not belongs(a, what):
                report(a[4], what, "%r lies on %s at (%.0f,%.0f)" % (a[4], what, c[0], c[1]))
    return out


def is_free(box, texts, segments=(), discs=(), belongs=lambda text, what: False, areas=()):
    """Whether the box meets none of the texts, segments, discs and areas (but those it belongs
    on)."""
    return not (any(texts_meet(box, t) and not belongs(box, t[4]) for t in texts) or
                any(boxes_meet(box, a) and not belongs(box, a[4]) for a in areas) or
                any(segment_meets_box(p, q, h, box) and not belongs(box, w)
                    for p, q, h, w in segments) or
                any(disc_meets_box(c, r, box) and not belongs(box, w) for c, r, w in discs))


# letters that name a vector, an angle or a speed rather than a point
_NOT_POINTS = ("\\bar", "~", "φ", "ω", "ε", "β", "θ", "ψ", "γ", "λ")


def is_point_letter(markup):
    """A point's letter, not a vector's, an angle's or a link's number."""
    return not (markup.strip().isdigit() or any(m in markup for m in _NOT_POINTS))


def drawn_points(discs, letters, deferred):
    """Every drawn point of a page: its hinges and dots (discs), and the points that its letters
    name (letters: (box, anchor)) or will name (deferred: (anchor, markup, …))."""
    return ([c for c, _, _ in discs] + [a for _, a in letters] +
            [d[0] for d in deferred if is_point_letter(d[1])])


def stands_nearest(box, anchor, points):
    """Whether a letter's box stands nearer its own point than any other (or names no point)."""
    return not (is_point_letter(box[4]) and nearest_faults([(box, anchor)], points))


def nearest_faults(letters, points, margin=1.0):
    """Messages for every point letter (box, anchor) that stands nearer another point than its
    own: the reader takes a letter for the name of the point it stands nearest to. Distances
    are from the letter's centre; points within a pixel of the letter's own count as its own
    (a pole and the plan point at it). With a margin above 1 every other point must be that
    many times farther than the letter's own, so that the two do not look about as near."""
    out = []
    for box, anchor in letters:
        c = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        own = math.hypot(c[0] - anchor[0], c[1] - anchor[1])
        for q in points:
            if math.hypot(q[0] - anchor[0], q[1] - anchor[1]) > 1.0 and \
                    math.hypot(c[0] - q[0], c[1] - q[1]) <= own * margin:
                out.append("%r (%.0f,%.0f) stands nearer (%.0f,%.0f) than its point (%.0f,%.0f)"
                           % (box[4], c[0], c[1], q[0], q[1], anchor[0], anchor[1]))
                break
    return out
