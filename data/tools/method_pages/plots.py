"""Graphs of functions of the crank angle for the method pages: axes, ticks, curves."""

from page import GREY, num


class Graph:
    """A graph area: x from x0 to x0 + w pixels for the argument range, y axis through x0.
    y range [ymin, ymax] maps onto [y0 + h, y0]."""

    def __init__(self, page, x0, y0, w, h, xrange, yrange):
        self.p, self.x0, self.y0, self.w, self.h = page, x0, y0, w, h
        self.xmin, self.xmax = xrange
        self.ymin, self.ymax = yrange

    def px(self, x, y):
        return (self.x0 + (x - self.xmin) / (self.xmax - self.xmin) * self.w,
                self.y0 + (self.ymax - y) / (self.ymax - self.ymin) * self.h)

    def axes(self, xlabel, ylabel, ycolor="#000000", xticks=(90, 180, 270, 360), yticks=(),
             ytick_digits=2, xtick_labels=True, deg=True, ylabel_dx=6):
        p = self.p
        zero = min(max(0.0, self.ymin), self.ymax)
        ya = self.px(self.xmin, zero)[1]
        p.axes_arrow((self.x0, ya), (self.x0 + self.w + 12, ya))
        p.axes_arrow((self.x0, self.y0 + self.h + 2), (self.x0, self.y0 - 12))
        for t in xticks:
            x, _ = self.px(t, zero)
            p.seg((x, ya - 3), (x, ya + 3), width=1, cap="butt")
            p.seg((x, self.y0), (x, self.y0 + self.h), color="#C0C0C0", width=0.7, cap="butt",
                  dash="2,3", what="grid")
            if xtick_labels:
                text = ("%g" % t).replace(".", ",").replace("-", "\u2212")
                # below the frame, where no curve can cross them
                p.rich(x, max(ya, self.y0 + self.h) + 15, text + ("°" if deg else ""), size=12,
                       anchor="middle", family="sans", fill=GREY)
        for t in yticks:
            _, y = self.px(self.xmin, t)
            p.seg((self.x0 - 3, y), (self.x0 + 3, y), width=1, cap="butt")
            p.seg((self.x0, y), (self.x0 + self.w, y), color="#C0C0C0", width=0.7, cap="butt",
                  dash="2,3", what="grid")
            p.rich(self.x0 - 5, y + 4, num(t, ytick_digits), size=12, anchor="end",
                   family="sans", fill=GREY)
        p.label(self.x0 + self.w + 9, ya - 10, xlabel, size=15)
        p.label(self.x0 + ylabel_dx, self.y0 - 4, ylabel, fill=ycolor, size=15)

    def curve(self, xs, ys, color, width=2, dash=None):
        self.p.poly([self.px(x, y) for x, y in zip(xs, ys)], color=color, width=width, dash=dash)

    def mark(self, x, y, color, r=3):
        self.p.dot(self.px(x, y), r=r, color=color)
