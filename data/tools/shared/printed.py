"""Printed numbers: the text a page prints, the value a reader reads back from it, and the check
that a printed result is what the printed (rounded) inputs give in its last printed digit."""

from decimal import ROUND_HALF_UP, Decimal


def text(value, digits):
    """value with digits decimals, rounded half up as by hand, decimal comma, true minus."""
    # to twelve significant digits first, so that 0.15624999999999997 is the 0.15625 it stands for
    d = Decimal("%.12g" % float(value))
    d = d.quantize(Decimal(1).scaleb(-digits), rounding=ROUND_HALF_UP)
    s = "%.*f" % (digits, d)
    if Decimal(s) == 0:
        s = s.lstrip("-")
    return s.replace("-", "\u2212").replace(".", ",")


def read(s):
    """The value a reader takes from a printed number."""
    return Decimal(s.strip().replace("\u2212", "-").replace(",", "."))


def decimals(s):
    s = s.strip()
    return len(s) - s.index(",") - 1 if "," in s else 0


class Mismatch(ValueError):
    pass


def check(what, printed, formula, *inputs):
    """Raises Mismatch unless printed equals formula(*inputs read back from their printed texts)
    rounded to the decimals printed; inputs are printed texts (or exact numbers given by the
    definition, such as 10 rad/s). Returns printed."""
    vals = [read(v) if isinstance(v, str) else Decimal(repr(v)) for v in inputs]
    want = text(formula(*vals), decimals(printed))
    if want != printed:
        raise Mismatch("%s: printed %s, the printed inputs %s give %s" % (
            what, printed, ", ".join(str(v) for v in inputs), want))
    return printed


def derive(formula, digits, *inputs):
    """The text of a derived value: formula(*inputs read back from their printed texts), rounded
    half up to digits decimals. Every value a page computes from other printed values is printed
    this way, so that a reader who redoes the sum from the page gets the same last digit."""
    vals = [read(v) if isinstance(v, str) else Decimal(repr(v)) for v in inputs]
    return text(formula(*vals), digits)
