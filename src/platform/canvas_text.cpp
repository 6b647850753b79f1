// Text on the canvas: the classic faces mapped to the Liberation fonts loaded from their files,
// the Symbol face's Greek letters, advances from the faces' own widths, and TextOut drawn by
// QPainter straight into the bitmap.
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/qt_start.h"
#include "platform/raster_ops.h"

// -96/72 of the point size, rounded half away from zero.
int TFont::Height() const {
    return -int(std::lround(Size * 96.0 / 72.0));
}

// A positive height (a cell height) is kept as a negative size, as the class library does.
void TFont::SetHeight(int height) {
    Size = -int(std::lround(height * 72.0 / 96.0));
}

namespace {

// The Symbol face's code table for the Latin letters; "j" (and "f") is the open-loop φ
// (U+03C6), the form of Liberation Serif that looks like the handwritten letter.
QString SymbolText(const QString& text) {
    static const char16_t lower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                       u'φ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                       u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    static const char16_t upper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                       u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                       u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') c = QChar(lower[u - u'a']);
        if (u >= u'A' && u <= u'Z') c = QChar(upper[u - u'A']);
    }
    return out;
}

QFont BaseFont(const TFont& f, int pixelSize) {
    QFont q(FamilyOf(FaceOfName(f.Name)));
    q.setPixelSize(std::max(pixelSize, 1));
    q.setBold(f.Style.Contains(fsBold));
    q.setItalic(f.Style.Contains(fsItalic));
    q.setUnderline(f.Style.Contains(fsUnderline));
    q.setStrikeOut(f.Style.Contains(fsStrikeOut));
    q.setKerning(false);
    // Fixed rendering, whatever the user's font configuration says: full hinting of the glyph
    // shapes and greyscale antialiasing (the advances come from the face's widths, see Layout).
    q.setHintingPreference(QFont::PreferFullHinting);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return q;
}

// The em size in pixels: −Height for the usual negative heights; a positive height is the cell
// height, scaled by the face's em-to-cell ratio.
int EmPixels(const TFont& f) {
    const int h = f.Height();
    if (h < 0) return -h;
    if (h == 0) return 11;
    const QFontMetricsF m(BaseFont(f, 1000));
    return int(std::lround(h * 1000.0 / (m.ascent() + m.descent())));
}

// A face's advance widths in font units, read from its own tables ('head', 'hhea', 'hmtx').
struct DesignAdvances {
    int unitsPerEm = 0;
    std::vector<int> advance;  // by glyph index; glyphs past the table take the last one
    int Of(quint32 glyph) const {
        if (advance.empty()) return 0;
        return advance[std::min<std::size_t>(glyph, advance.size() - 1)];
    }
};

int BigEndian16(const QByteArray& table, int offset) {
    if (offset + 2 > table.size()) return 0;
    return (std::uint8_t(table[offset]) << 8) | std::uint8_t(table[offset + 1]);
}

const DesignAdvances& AdvancesOf(const QRawFont& raw) {
    static std::map<QString, DesignAdvances> cache;
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    DesignAdvances a;
    const QByteArray head = raw.fontTable("head"), hhea = raw.fontTable("hhea"),
                     hmtx = raw.fontTable("hmtx");
    a.unitsPerEm = BigEndian16(head, 18);
    const int metrics = BigEndian16(hhea, 34);
    for (int i = 0; i < metrics && 4 * i + 2 <= hmtx.size(); ++i)
        a.advance.push_back(BigEndian16(hmtx, 4 * i));
    return cache.emplace(key, std::move(a)).first->second;
}

// Text laid out as the classic canvas does: each glyph's advance is its design advance scaled to
// the em size and rounded to whole pixels, with no hinting of the widths; a character the face
// has no glyph for takes its fallback font's width.
struct TextLayout {
    QFont font;
    QString shown;
    int advance = 0;
    int ascent = 0;
    int cellHeight = 0;
    QRawFont raw;
    QVector<quint32> glyphs;   // glyphs of the face, by character (0: none)
    std::vector<int> offsets;  // x of each character from the start
};

TextLayout Layout(const TFont& f, const String& text) {
    StartQt(QtWindows::None);
    TextLayout t;
    const int em = EmPixels(f);
    t.font = BaseFont(f, em);
    const QString utf = QString::fromUtf8(text);
    t.shown = IsSymbolFace(f.Name) ? SymbolText(utf) : utf;
    const QFontMetrics m(t.font);
    t.ascent = m.ascent();
    t.cellHeight = m.ascent() + m.descent();
    t.raw = QRawFont::fromFont(t.font);
    const DesignAdvances* design = t.raw.isValid() ? &AdvancesOf(t.raw) : nullptr;
    if (design && design->unitsPerEm > 0) t.glyphs = t.raw.glyphIndexesForString(t.shown);
    t.glyphs.resize(t.shown.size());
    int x = 0;
    for (qsizetype i = 0; i < t.shown.size(); ++i) {
        t.offsets.push_back(x);
        const quint32 g = t.glyphs[i];
        if (g != 0 && design && design->unitsPerEm > 0)
            x += int(std::floor(double(design->Of(g)) * em / design->unitsPerEm + 0.5));
        else
            x += m.horizontalAdvance(t.shown[i]);
    }
    t.advance = x;
    return t;
}

}  // namespace

int TCanvas::TextWidth(const String& text) {
    return Layout(*Font, text).advance;
}

int TCanvas::TextHeight(const String& text) {
    return Layout(*Font, text).cellHeight;
}

void TCanvas::TextOut(int x, int y, const String& text) {
    TBitmap* bm = Target();
    const TextLayout t = Layout(*Font, text);
    penPos_ = {int(std::clamp<std::int64_t>(std::int64_t(x) + t.advance, INT32_MIN, INT32_MAX)), y};
    if (!bm || bm->Empty() || t.shown.isEmpty()) return;

    // The text's reach: its cell and the ink around it (italic overhang, antialiased edges).
    const QFontMetrics m(t.font);
    const QRect ink = m.boundingRect(t.shown).adjusted(-2, -2, 2, 2);
    const std::int64_t left = std::int64_t(x) + std::min(0, ink.left());
    const std::int64_t right = std::int64_t(x) + std::max(t.advance, ink.right() + 1);
    const std::int64_t top = std::int64_t(y) + std::min(0, t.ascent + ink.top());
    const std::int64_t bottom =
        std::int64_t(y) + std::max(t.cellHeight, t.ascent + ink.bottom() + 1);
    // Far-away text is skipped here: the rasteriser's fixed-point glyph positions would overflow.
    if (right <= 0 || bottom <= 0 || left >= bm->Width() || top >= bm->Height()) return;

    QImage image(reinterpret_cast<uchar*>(bm->Bits()), bm->Width(), bm->Height(),
                 qsizetype(bm->Stride()) * 4, QImage::Format_RGB32);
    QPainter painter(&image);
    if (Brush->Style == bsSolid && !raster::IsSpecialColor(Brush->Color)) {
        const TColor b = Brush->Color;
        painter.fillRect(QRect(x, y, t.advance, t.cellHeight),
                         QColor(GetRValue(b), GetGValue(b), GetBValue(b)));
    }
    const TColor c = raster::DrawingColor(Font->Color);
    painter.setPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    painter.setFont(t.font);
    // The face's glyphs as one run at their own positions; any other character on its own.
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    for (qsizetype i = 0; i < t.shown.size(); ++i) {
        const QPoint at(x + t.offsets[std::size_t(i)], y + t.ascent);
        if (t.glyphs[i] != 0) {
            glyphs.push_back(t.glyphs[i]);
            positions.push_back(at);
        } else if (!t.shown[i].isSpace()) {
            painter.drawText(at, QString(t.shown[i]));
        }
    }
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(t.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    const qreal line = std::max<qreal>(1, m.lineWidth());
    if (t.font.underline())
        painter.fillRect(QRectF(x, y + t.ascent + m.underlinePos(), t.advance, line),
                         painter.pen().color());
    if (t.font.strikeOut())
        painter.fillRect(QRectF(x, y + t.ascent - m.strikeOutPos(), t.advance, line),
                         painter.pen().color());
    painter.end();
    bm->MarkDirty({int(std::max<std::int64_t>(left, 0)), int(std::max<std::int64_t>(top, 0)),
                   int(std::min<std::int64_t>(right, bm->Width())),
                   int(std::min<std::int64_t>(bottom, bm->Height()))});
}
