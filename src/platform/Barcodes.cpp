#include "platform/Barcodes.h"

#include "platform/PageSurface.h"

#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <zint.h>

namespace barcode {
namespace {

// The old Code 39 font at 14 points took a line of 1013 twips: bars above a
// human-readable line. Its narrow bar is about 1.5 twips per point (21 twips,
// some 15 mils, at the 14 points of a receipt), which keeps the receipt code
// inside its column and well above what a hand scanner needs.
constexpr double kCode39LinePerPoint = 1013.0 / 14.0;
constexpr double kCode39NarrowPerPoint = 1.5;
constexpr double kCode39BarTop = 0.04;     // of the line height
constexpr double kCode39BarBottom = 0.70;
constexpr double kCode39CaptionPerPoint = 0.6;

// USPS proportions: 22 bars to the inch, bars 0.020 in wide. POSTNET at the
// 12 points of its old font: full bars 0.125 in, half bars 0.050 in. The
// Intelligent Mail font at 16 points: full bars 0.145 in, the tracker 0.050 in.
constexpr double kBarPitch = 1440.0 / 22.0;
constexpr double kBarWidth = 0.020 * 1440.0;
constexpr double kPostnetFull = 0.125 * 1440.0;
constexpr double kPostnetHalf = 0.050 * 1440.0;
constexpr double kImbFull = 0.145 * 1440.0;
constexpr double kImbTracker = 0.050 * 1440.0;

struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using ZintPtr = std::unique_ptr<zint_symbol, ZintDeleter>;

// Encodes data with zint; the bars come back as (x, width, height) in
// modules, left to right, and the symbol's width in modules.
struct ZintBars {
    struct Bar { double x, width, top, height; };
    std::vector<Bar> bars;
    double modules = 0;
    double rowHeight = 0;
    bool ok = false;
};

ZintBars encode(int symbology, const QByteArray& data)
{
    ZintBars out;
    if (data.isEmpty())
        return out;
    ZintPtr s(ZBarcode_Create());
    if (!s)
        return out;
    s->symbology = symbology;
    s->show_hrt = 0;
    s->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                     int(data.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector || s->width <= 0)
        return out;
    const double unit = s->vector->width / s->width; // vector units per module
    double maxBottom = 0;
    for (zint_vector_rect* r = s->vector->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7) // only foreground bars
            continue;
        out.bars.push_back({r->x / unit, r->width / unit, r->y / unit, r->height / unit});
        maxBottom = std::max(maxBottom, double(r->y + r->height) / unit);
    }
    std::sort(out.bars.begin(), out.bars.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    out.modules = s->width;
    out.rowHeight = maxBottom;
    out.ok = !out.bars.empty();
    return out;
}

Symbol layoutCode39(const QString& text, double points, double dotTwips)
{
    Symbol sym;
    sym.lineHeight = points * kCode39LinePerPoint;
    const QString data = code39Data(text);
    const ZintBars z = encode(BARCODE_CODE39, data.toLatin1());
    if (!z.ok)
        return sym;
    double narrow = points * kCode39NarrowPerPoint;
    if (dotTwips > 0)
        narrow = std::max(1.0, std::round(narrow / dotTwips)) * dotTwips;
    const double top = sym.lineHeight * kCode39BarTop;
    const double height = sym.lineHeight * (kCode39BarBottom - kCode39BarTop);
    for (const auto& b : z.bars)
        sym.bars.emplace_back(b.x * narrow, top, b.width * narrow, height);
    sym.width = z.modules * narrow;
    sym.caption = QLatin1Char('*') + data.toUpper() + QLatin1Char('*');
    sym.captionPoints = points * kCode39CaptionPerPoint;
    const double captionTop = sym.lineHeight * (kCode39BarBottom + 0.02);
    sym.captionRect = QRectF(0, captionTop, sym.width, sym.lineHeight - captionTop);
    return sym;
}

Symbol layoutPostnet(const QString& text, double points)
{
    Symbol sym;
    const double k = points / 12.0;
    sym.lineHeight = points * 20.0;
    const QString digits = postnetDigits(text);
    if (digits.isEmpty())
        return sym;
    const ZintBars z = encode(BARCODE_POSTNET, digits.toLatin1());
    if (!z.ok)
        return sym;
    // zint always closes the symbol with its own correction digit; the text
    // already carries one, so those five bars are left out and the symbol
    // encodes exactly the digits printed.
    std::vector<bool> full;
    for (const auto& b : z.bars)
        full.push_back(b.height > z.rowHeight * 0.75);
    const qsizetype n = digits.size();
    if (qsizetype(full.size()) == 5 * n + 7)
        full.erase(full.begin() + 5 * n + 1, full.begin() + 5 * n + 6);
    const double bottom = sym.lineHeight * 0.875;
    for (size_t i = 0; i < full.size(); ++i) {
        const double h = (full[i] ? kPostnetFull : kPostnetHalf) * k;
        sym.bars.emplace_back(i * kBarPitch * k, bottom - h, kBarWidth * k, h);
    }
    sym.width = full.size() * kBarPitch * k;
    return sym;
}

Symbol layoutIntelligentMail(const QString& text, double points)
{
    Symbol sym;
    const double k = points / 16.0;
    sym.lineHeight = points * 20.0;
    const double centre = sym.lineHeight / 2;
    const double halfFull = kImbFull * k / 2;
    const double halfTracker = kImbTracker * k / 2;
    for (qsizetype i = 0; i < text.size(); ++i) {
        double top = 0, bottom = 0;
        switch (text.at(i).toUpper().unicode()) {
        case 'F': top = centre - halfFull; bottom = centre + halfFull; break;
        case 'A': top = centre - halfFull; bottom = centre + halfTracker; break;
        case 'D': top = centre - halfTracker; bottom = centre + halfFull; break;
        case 'T': top = centre - halfTracker; bottom = centre + halfTracker; break;
        default: continue; // not a bar state: leaves its place empty
        }
        sym.bars.emplace_back(i * kBarPitch * k, top, kBarWidth * k, bottom - top);
    }
    sym.width = text.size() * kBarPitch * k;
    return sym;
}

} // namespace

Font fontOf(const QString& name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("IDAutomationHC39M"), Qt::CaseInsensitive) == 0)
        return Font::Code39;
    if (n.compare(QLatin1String("BARS12"), Qt::CaseInsensitive) == 0)
        return Font::Postnet;
    if (n.compare(QLatin1String("USPSIMBStandard"), Qt::CaseInsensitive) == 0)
        return Font::IntelligentMail;
    return Font::None;
}

QString faceName(Font font)
{
    switch (font) {
    case Font::Code39: return QStringLiteral("IDAutomationHC39M");
    case Font::Postnet: return QStringLiteral("BARS12");
    case Font::IntelligentMail: return QStringLiteral("USPSIMBStandard");
    case Font::None: break;
    }
    return {};
}

QString code39Data(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('*'));
    t.remove(QLatin1Char('('));
    return t;
}

QString postnetDigits(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

Symbol layout(Font font, const QString& text, double points, double dotTwips)
{
    switch (font) {
    case Font::Code39: return layoutCode39(text, points, dotTwips);
    case Font::Postnet: return layoutPostnet(text, points);
    case Font::IntelligentMail: return layoutIntelligentMail(text, points);
    case Font::None: break;
    }
    return {};
}

void paint(QPainter& painter, const Symbol& symbol, QPointF topLeft, const QColor& color)
{
    for (const QRectF& bar : symbol.bars)
        painter.fillRect(bar.translated(topLeft), color);
    if (!symbol.caption.isEmpty() && symbol.captionPoints > 0) {
        printing::PrintFont f;
        f.name = QStringLiteral("Arial");
        f.size = symbol.captionPoints;
        painter.save();
        painter.setFont(printing::qtFont(f));
        painter.setPen(color);
        painter.drawText(symbol.captionRect.translated(topLeft), Qt::AlignHCenter | Qt::AlignTop, symbol.caption);
        painter.restore();
    }
}

} // namespace barcode
