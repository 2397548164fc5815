#include "platform/PageSurface.h"

#include "platform/Barcodes.h"
#include "core/Rounding.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace printing {
namespace {

// Windows faces the layouts name, and the Liberation faces with their metrics.
// The narrow face is drawn at its own (condensed) width; where it is not
// installed the text prints in the plain face, wider than the layout planned.
struct FaceMap { const char* windows; const char* liberation; int stretch = QFont::Unstretched; bool optional = false; };
constexpr FaceMap kFaces[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow", QFont::Condensed, true},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};
constexpr const char* kFallbackFace = "Arial";

const FaceMap* windowsFace(const QString& name)
{
    const QString n = name.trimmed();
    for (const FaceMap& f : kFaces)
        if (n.compare(QLatin1String(f.windows), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool installedFamily(const QString& name)
{
    return !name.trimmed().isEmpty() && QFontDatabase::hasFamily(name.trimmed());
}

// The width the family is drawn at: its own, so no face is stretched.
int stretchOf(const QString& family)
{
    for (const FaceMap& f : kFaces)
        if (family == QLatin1String(f.liberation))
            return f.stretch;
    return QFont::Unstretched;
}

int lineCount(const QString& text)
{
    return int(text.count(QLatin1Char('\n'))) + 1;
}

} // namespace

QSizeF paperTwips(PaperSize paper, Orientation orientation)
{
    const QSizeF portrait = paper == PaperSize::Legal ? QSizeF(12240, 20160) : QSizeF(12240, 15840);
    return orientation == Orientation::Landscape ? portrait.transposed() : portrait;
}

QString mappedFamily(const QString& faceName)
{
    if (const FaceMap* f = windowsFace(faceName)) {
        if (!f->optional || installedFamily(QString::fromLatin1(f->liberation)))
            return QString::fromLatin1(f->liberation);
        return QString::fromLatin1(windowsFace(QString::fromLatin1(kFallbackFace))->liberation);
    }
    if (installedFamily(faceName))
        return faceName.trimmed();
    return QString::fromLatin1(windowsFace(QString::fromLatin1(kFallbackFace))->liberation);
}

QFont qtFont(const PrintFont& pf)
{
    const QString family = mappedFamily(pf.name);
    QFont f(family);
    // One pixel of every painter is a twip: a point is 20 twips.
    f.setPixelSize(std::max(1, int(std::lround(pf.size * 20.0))));
    f.setBold(pf.bold);
    f.setItalic(pf.italic);
    f.setUnderline(pf.underline);
    f.setStrikeOut(pf.strikethru);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // Whatever this font leaves unset, a painter fills in from the screen face
    // of the windows, which is tightened; measuring knows nothing of that, so
    // every spacing is set here and paper is measured and drawn alike.
    f.setLetterSpacing(QFont::PercentageSpacing, 100);
    f.setWordSpacing(0);
    f.setStretch(stretchOf(family));
    f.setCapitalization(QFont::MixedCase);
    return f;
}

namespace {
// Text that needs no shaping: printable ASCII. The faces drawn have no
// ligatures, kerning is off, and none of these characters combines, so each
// character is its glyph and the line advances by the glyphs' own advances,
// exactly as the full layout would place them.
bool plainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}
} // namespace

bool FontFace::laysOut(const QString& line) const
{
    return m_plain && plainAscii(line);
}

const FontFace::Line* FontFace::laidOut(const QString& line) const
{
    if (!laysOut(line))
        return nullptr;
    // Most texts of a report recur (titles, labels, the same amounts): each
    // is laid out once. The memory stays bounded on a long run.
    if (const auto it = m_lines.constFind(line); it != m_lines.constEnd())
        return &*it;
    if (m_lines.size() >= 20000)
        m_lines.clear();
    Line l;
    l.glyphs.reserve(line.size());
    l.positions.reserve(line.size());
    // Positions add up in the 1/64 units the layout counts in.
    qint64 x = 0;
    for (QChar c : line) {
        const size_t i = c.unicode() - 0x20;
        l.glyphs.append(m_glyph[i]);
        l.positions.append(QPointF(x / 64.0, 0));
        x += m_advance[i];
    }
    l.width = x / 64.0;
    return &*m_lines.insert(line, std::move(l));
}

double FontFace::width(const QString& line) const
{
    if (const double plain = plainWidth(line); plain >= 0)
        return plain;
    return QFontMetricsF(font).horizontalAdvance(line);
}

const FontFace& FontFaces::of(const PrintFont& pf)
{
    if (m_last < m_faces.size() && m_faces[m_last].first == pf)
        return *m_faces[m_last].second;
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].first == pf) {
            m_last = i;
            return *m_faces[i].second;
        }
    auto f = std::make_unique<FontFace>();
    f->barcode = barcode::fontOf(pf.name) != barcode::Font::None;
    f->font = qtFont(pf);
    const QFontMetricsF fm(f->font);
    f->ascent = fm.ascent();
    f->height = fm.height();
    // Underlined and struck-out text keeps the full layout, which draws the rules.
    if (!f->barcode && !pf.underline && !pf.strikethru) {
        f->m_raw = QRawFont::fromFont(f->font);
        // No kerning and no shaping: each character's glyph and advance are
        // its own wherever it stands, as the full layout would give them.
        QString ascii;
        for (char16_t c = 0x20; c <= 0x7e; ++c)
            ascii += QChar(c);
        const QList<quint32> glyphs = f->m_raw.glyphIndexesForString(ascii);
        const QList<QPointF> advances = f->m_raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
        if (glyphs.size() == qsizetype(f->m_glyph.size()) && advances.size() == glyphs.size()) {
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                f->m_glyph[size_t(i)] = glyphs[i];
                f->m_advance[size_t(i)] = std::llround(advances[i].x() * 64);
            }
            f->m_plain = true;
        } else {
            f->m_raw = QRawFont();
        }
    }
    m_faces.emplace_back(pf, std::move(f));
    m_last = m_faces.size() - 1;
    return *m_faces.back().second;
}

void paintOp(QPainter& p, const DrawOp& op, double dotTwips, QPointF offset)
{
    p.save();
    const QPointF a = QPointF(op.x, op.y) + offset;
    const QPointF b = QPointF(op.x2, op.y2) + offset;
    const double penWidth = std::max(1, op.drawWidth) * dotTwips;
    switch (op.kind) {
    case DrawOp::Kind::Text: {
        const QFont f = qtFont(op.font);
        if (op.opaque)
            p.fillRect(QRectF(a, b).normalized(), Qt::white);
        p.setFont(f);
        p.setPen(op.color);
        p.drawText(QPointF(a.x(), a.y() + QFontMetricsF(f).ascent()), op.text);
        break;
    }
    case DrawOp::Kind::Barcode: {
        const barcode::Symbol s = barcode::layout(barcode::fontOf(op.font.name), op.text, op.font.size, dotTwips);
        barcode::paint(p, s, a, op.color);
        break;
    }
    case DrawOp::Kind::Line:
        p.setPen(QPen(op.color, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLine(a, b);
        break;
    case DrawOp::Kind::Box:
        p.setPen(QPen(op.color, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(a, b).normalized());
        break;
    case DrawOp::Kind::FilledBox:
        p.setPen(QPen(op.color, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(op.color);
        p.drawRect(QRectF(a, b).normalized());
        break;
    case DrawOp::Kind::Picture:
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(a, b).normalized(), op.image);
        break;
    }
    p.restore();
}

PageSurface::PageSurface() : m_faces(std::make_unique<FontFaces>()) {}
PageSurface::~PageSurface() = default;

QString PageSurface::fontName() const
{
    const barcode::Font bf = barcode::fontOf(m_font.name);
    if (bf != barcode::Font::None)
        return barcode::faceName(bf);
    if (windowsFace(m_font.name) || installedFamily(m_font.name))
        return m_font.name;
    return QString::fromLatin1(kFallbackFace);
}

void PageSurface::setPlainFont()
{
    m_font.bold = m_font.italic = m_font.underline = m_font.strikethru = false;
    fontChanged();
}

const FontFace& PageSurface::currentFace() const
{
    if (!m_face)
        m_face = &m_faces->of(m_font);
    return *m_face;
}

// One line of text: no line break in it.
double PageSurface::lineWidth(const FontFace& f, const QString& line) const
{
    return f.barcode ? barcode::layout(barcode::fontOf(m_font.name), line, m_font.size, dotTwips()).width : f.width(line);
}

double PageSurface::lineHeight(const FontFace& f) const
{
    return f.barcode ? barcode::layout(barcode::fontOf(m_font.name), QString(), m_font.size, dotTwips()).lineHeight : f.height;
}

double PageSurface::textWidth(const QString& text) const
{
    const FontFace& f = currentFace();
    if (f.barcode || !text.contains(QLatin1Char('\n')))
        return lineWidth(f, text);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, f.width(line));
    return widest;
}

double PageSurface::textHeight(const QString& text) const
{
    const double one = lineHeight(currentFace());
    return text.isEmpty() ? one : one * lineCount(text);
}

DrawOp PageSurface::makeOp(DrawOp::Kind kind) const
{
    DrawOp op;
    op.kind = kind;
    op.page = m_page;
    op.font = m_font;
    op.color = m_foreColor;
    op.drawWidth = m_drawWidth;
    op.opaque = !m_fontTransparent;
    return op;
}

void PageSurface::setOrigin(double left, double top)
{
    m_originX = double(ToWholeNumber(left));
    m_originY = double(ToWholeNumber(top));
}

void PageSurface::startPage()
{
    if (!m_pageStarted) {
        beginPage(m_page);
        m_pageStarted = true;
        m_docStarted = true;
    }
}

void PageSurface::emitOp(DrawOp& op)
{
    // Everything a layout draws lies in the moved coordinates.
    op.x += m_originX;
    op.x2 += m_originX;
    op.y += m_originY;
    op.y2 += m_originY;
    startPage();
    op.page = m_page;
    draw(op);
}

void PageSurface::printText(const QString& text, bool endLine)
{
    // Nearly every line is printable ASCII in a face that lays it out: one
    // pass over it tells so and measures it, and such a line has no break.
    const FontFace& f = currentFace();
    if (const double width = f.plainWidth(text); width >= 0) {
        printMeasured(f, text, width, true, endLine);
        return;
    }
    // Both breaks are control characters: a line without any (nearly every
    // line) is told by one pass that needs no branch a character.
    char16_t lowest = 0xffff;
    for (const QChar c : text)
        lowest = std::min(lowest, c.unicode());
    if (lowest >= 0x20 || (!text.contains(u'\n') && !text.contains(u'\r'))) {
        printOneLine(text, endLine);
        return;
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            m_x = 0;
            m_y += textHeight();
        }
        printOneLine(lines.at(i), endLine && i + 1 == lines.size(), i > 0);
    }
}

void PageSurface::printOneLine(const QString& text, bool endLine, bool afterBreak)
{
    const FontFace& f = currentFace();
    printMeasured(f, text, lineWidth(f, text), false, endLine, afterBreak);
}

void PageSurface::printMeasured(const FontFace& f, const QString& text, double width, bool plain, bool endLine, bool afterBreak)
{
    const double height = lineHeight(f);
    if (!text.isEmpty()) {
        DrawOp& op = m_textOp;
        op.kind = f.barcode ? DrawOp::Kind::Barcode : DrawOp::Kind::Text;
        op.plain = plain;
        if (!m_textOpFont) {
            op.font = m_font;
            m_textOpFont = true;
        }
        op.color = m_foreColor;
        op.drawWidth = m_drawWidth;
        op.opaque = !m_fontTransparent;
        op.x = m_x;
        op.y = m_y;
        op.x2 = m_x + width;
        op.y2 = m_y + height;
        op.text = text;
        op.endsLine = endLine;
        op.afterBreak = afterBreak;
        emitOp(op);
    }
    if (endLine) {
        m_x = 0;
        m_y += height;
    } else {
        m_x += width;
    }
}

void PageSurface::print(const QString& text) { printText(text, false); }
void PageSurface::printLine(const QString& text) { printText(text, true); }

void PageSurface::line(double x1, double y1, double x2, double y2, std::optional<QColor> color)
{
    DrawOp op = makeOp(DrawOp::Kind::Line);
    op.x = x1; op.y = y1; op.x2 = x2; op.y2 = y2;
    if (color)
        op.color = *color;
    emitOp(op);
    m_x = x2;
    m_y = y2;
}

void PageSurface::lineStep(double dx, double dy, std::optional<QColor> color)
{
    line(m_x, m_y, m_x + dx, m_y + dy, color);
}

void PageSurface::box(double x1, double y1, double x2, double y2, std::optional<QColor> color)
{
    DrawOp op = makeOp(DrawOp::Kind::Box);
    op.x = x1; op.y = y1; op.x2 = x2; op.y2 = y2;
    if (color)
        op.color = *color;
    emitOp(op);
    m_x = x2;
    m_y = y2;
}

void PageSurface::filledBox(double x1, double y1, double x2, double y2, std::optional<QColor> color)
{
    DrawOp op = makeOp(DrawOp::Kind::FilledBox);
    op.x = x1; op.y = y1; op.x2 = x2; op.y2 = y2;
    if (color)
        op.color = *color;
    emitOp(op);
    m_x = x2;
    m_y = y2;
}

void PageSurface::boxStep(double dx, double dy, bool filled, std::optional<QColor> color)
{
    if (filled)
        filledBox(m_x, m_y, m_x + dx, m_y + dy, color);
    else
        box(m_x, m_y, m_x + dx, m_y + dy, color);
}

void PageSurface::picture(const QImage& image, double x, double y, double width, double height)
{
    if (image.isNull())
        return;
    DrawOp op = makeOp(DrawOp::Kind::Picture);
    op.x = x; op.y = y; op.x2 = x + width; op.y2 = y + height;
    op.image = image;
    emitOp(op);
}

void PageSurface::newPage()
{
    if (m_pageStarted) {
        ++m_page;
        m_pageStarted = false;
    }
    m_x = 0;
    m_y = 0;
}

void PageSurface::endDoc()
{
    if (m_docStarted)
        finishDocument();
    resetDocument();
}

void PageSurface::abandonDoc()
{
    if (m_docStarted)
        discardDocument();
    resetDocument();
}

void PageSurface::resetDocument()
{
    m_docStarted = false;
    m_pageStarted = false;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

QString PageSurface::fittedText(QString text, double width) const
{
    while (!text.isEmpty() && textWidth(text) > width)
        text.chop(1);
    return text;
}

void PageSurface::setOrientation(Orientation o)
{
    m_orientation = o;
    pageSetupChanged();
}

void PageSurface::setPaperSize(PaperSize p)
{
    m_paperSize = p;
    pageSetupChanged();
}

} // namespace printing
