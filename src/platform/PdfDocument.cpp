#include "platform/PdfDocument.h"

#include "platform/SafeFile.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace printing {
namespace {

// Positions are written to a thousandth of a twip, far below a device dot.
void appendNumber(QByteArray& out, double v)
{
    long long m = std::llround(v * 1000.0);
    if (m < 0) {
        out += '-';
        m = -m;
    }
    char buf[24];
    char* end = buf + sizeof buf;
    char* p = end;
    long long whole = m / 1000;
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    out.append(p, end - p);
    int frac = int(m % 1000);
    if (frac) {
        char f[4] = {'.', char('0' + frac / 100), char('0' + frac / 10 % 10), char('0' + frac % 10)};
        int n = 4;
        while (f[n - 1] == '0')
            --n;
        out.append(f, n);
    }
}

QByteArray number(double v)
{
    QByteArray out;
    appendNumber(out, v);
    return out;
}

// Operands, each followed by a space, then the operator.
void appendOp(QByteArray& out, std::initializer_list<double> operands, const char* op)
{
    for (const double v : operands) {
        appendNumber(out, v);
        out += ' ';
    }
    out += op;
    out += '\n';
}

void appendColor(QByteArray& out, const QColor& c, const char* op)
{
    appendOp(out, {c.redF(), c.greenF(), c.blueF()}, op);
}

void appendRect(QByteArray& out, const QRectF& r)
{
    appendOp(out, {r.x(), r.y(), r.width(), r.height()}, "re");
}

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex16(QByteArray& out, quint32 v)
{
    const char h[4] = {kHex[(v >> 12) & 15], kHex[(v >> 8) & 15], kHex[(v >> 4) & 15], kHex[v & 15]};
    out.append(h, 4);
}

// A text string of the document information, in UTF-16 so any title reads back.
QByteArray textString(const QString& s)
{
    QByteArray out = "<FEFF";
    for (QChar c : s)
        appendHex16(out, c.unicode());
    return out + '>';
}

QByteArray pdfDate(const QDateTime& t)
{
    const int offset = t.offsetFromUtc() / 60;
    QString zone = QStringLiteral("Z");
    if (offset != 0)
        zone = QString::asprintf("%c%02d'%02d'", offset > 0 ? '+' : '-', std::abs(offset) / 60, std::abs(offset) % 60);
    return "(D:" + (t.toString(QStringLiteral("yyyyMMddHHmmss")) + zone).toLatin1() + ')';
}

QByteArray deflate(const QByteArray& data)
{
    // qCompress gives a zlib stream behind four bytes of length; the fast level
    // keeps long reports quick and still shrinks their text many times over.
    return qCompress(data, 1).mid(4);
}

quint16 u16(const QByteArray& b, qsizetype at)
{
    return at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}
qint16 s16(const QByteArray& b, qsizetype at) { return qint16(u16(b, at)); }
quint32 u32(const QByteArray& b, qsizetype at)
{
    return at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}
void put16(QByteArray& b, qsizetype at, quint16 v) { qToBigEndian<quint16>(v, b.data() + at); }
void put32(QByteArray& b, qsizetype at, quint32 v) { qToBigEndian<quint32>(v, b.data() + at); }

quint32 tableChecksum(const QByteArray& t)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | (i + k < t.size() ? quint8(t[i + k]) : 0);
        sum += v;
    }
    return sum;
}

// A TrueType font put together again from its tables.
QByteArray assembleFont(const std::map<QByteArray, QByteArray>& tables)
{
    const quint16 n = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray out(12 + 16 * n, '\0');
    put32(out, 0, 0x00010000);
    put16(out, 4, n);
    put16(out, 6, power * 16);
    put16(out, 8, log2);
    put16(out, 10, n * 16 - power * 16);
    int i = 0;
    for (const auto& [tag, data] : tables) {   // the map keeps the tags sorted, as the directory must be
        const qsizetype entry = 12 + 16 * i++;
        memcpy(out.data() + entry, tag.constData(), 4);
        put32(out, entry + 4, tableChecksum(data));
        put32(out, entry + 8, quint32(out.size()));
        put32(out, entry + 12, quint32(data.size()));
        out += data;
        out.append((4 - data.size() % 4) % 4, '\0');
    }
    return out;
}

} // namespace

// One embedded face: its metrics read once, the glyphs printed in it, and
// what each of them reads as.
struct PdfDocument::Font {
    int number = 0;       // resource name /F<number>
    int object = 0;       // the Type0 font
    QRawFont raw;
    bool trueType = true; // glyf outlines (else CFF, embedded whole)
    double unitsPerEm = 1000;
    std::vector<quint16> advances;   // font units, by glyph
    std::vector<bool> used;
    std::vector<QString> unicode;

    double advance(quint32 g) const
    {
        if (advances.empty())
            return 0;
        return advances[std::min<size_t>(g, advances.size() - 1)];
    }
    void note(const QList<quint32>& glyphs, const QString& text)
    {
        bool known = true;
        for (quint32 g : glyphs) {
            if (g >= used.size())
                continue;
            used[g] = true;
            known = known && !unicode[g].isEmpty();
        }
        if (known)
            return;
        if (glyphs.size() == text.size()) {
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                if (glyphs[i] < unicode.size() && unicode[glyphs[i]].isEmpty())
                    unicode[glyphs[i]] = text.at(i);
            return;
        }
        // A line laid out in more than one font, or with joined characters:
        // each character is looked up in this face.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString ch = text.mid(i, len);
            i += len;
            const QList<quint32> g = raw.glyphIndexesForString(ch);
            if (g.size() == 1 && g[0] != 0 && g[0] < unicode.size() && unicode[g[0]].isEmpty())
                unicode[g[0]] = ch;
        }
    }
};

PdfDocument::PdfDocument(const QString& path, Info info) : m_path(path), m_info(std::move(info)) {}

PdfDocument::~PdfDocument() = default;

QString PdfDocument::error() const { return m_error; }

bool PdfDocument::open()
{
    m_file = std::make_unique<platform::PendingFile>(m_path);
    if (!m_file->open()) {
        m_ok = false;
        m_error = m_file->error();
        return false;
    }
    // The catalogue, the page tree, the shared resources and the information
    // are numbered first and written last.
    for (int i = 0; i < 4; ++i)
        newObject();
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return true;
}

int PdfDocument::newObject()
{
    m_offsets.push_back(0);
    return int(m_offsets.size());
}

void PdfDocument::startObject(int id)
{
    m_offsets[size_t(id - 1)] = m_written + m_out.size();
    m_out += QByteArray::number(id) + " 0 obj\n";
}

void PdfDocument::write(const QByteArray& bytes)
{
    m_out += bytes;
    if (m_out.size() >= (1 << 20) && m_ok) {
        if (!m_file->write(m_out)) {
            m_ok = false;
            m_error = m_file->error();
        }
        m_written += m_out.size();
        m_out.clear();
    }
}

void PdfDocument::writeStream(int id, const QByteArray& dict, const QByteArray& data, bool compress)
{
    startObject(id);
    const QByteArray body = compress ? deflate(data) : data;
    QByteArray head = "<<" + dict + " /Length " + QByteArray::number(body.size());
    if (compress)
        head += " /Filter /FlateDecode";
    m_out += head + ">>\nstream\n";
    m_out += body;
    write("\nendstream\nendobj\n");
}

void PdfDocument::beginPage(QSizeF sheetTwips, QPointF originTwips)
{
    endPage();
    m_inPage = true;
    m_sheet = sheetTwips;
    m_content.clear();
    m_fill.reset();
    m_stroke.reset();
    m_lineWidth = -1;
    m_cap = -1;
    m_fontShown = -1;
    // From here on a unit is a twip and y runs down the page.
    appendOp(m_content, {0.05, 0, 0, -0.05, originTwips.x() / 20.0, (sheetTwips.height() - originTwips.y()) / 20.0}, "cm");
}

void PdfDocument::endPage()
{
    if (!m_inPage)
        return;
    m_inPage = false;
    const int contents = newObject();
    writeStream(contents, {}, m_content, true);
    m_content.clear();
    const int page = newObject();
    startObject(page);
    write("<</Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 " + number(m_sheet.width() / 20.0) + ' '
          + number(m_sheet.height() / 20.0) + "] /Contents " + QByteArray::number(contents) + " 0 R>>\nendobj\n");
    m_pages.push_back(page);
}

void PdfDocument::setFill(const QColor& c)
{
    if (m_fill != c) {
        appendColor(m_content, c, "rg");
        m_fill = c;
    }
}

void PdfDocument::setStroke(const QColor& c, double width, bool flatCaps)
{
    if (m_stroke != c) {
        appendColor(m_content, c, "RG");
        m_stroke = c;
    }
    if (m_lineWidth != width) {
        appendOp(m_content, {width}, "w");
        m_lineWidth = width;
    }
    const int cap = flatCaps ? 0 : 2;
    if (m_cap != cap) {
        m_content += QByteArray::number(cap) + " J 0 j\n";
        m_cap = cap;
    }
}

void PdfDocument::fillRect(const QRectF& r, const QColor& color)
{
    setFill(color);
    appendRect(m_content, r.normalized());
    m_content += "f\n";
}

void PdfDocument::strokeLine(QPointF a, QPointF b, const QColor& color, double width, bool flatCaps)
{
    setStroke(color, width, flatCaps);
    appendOp(m_content, {a.x(), a.y()}, "m");
    appendOp(m_content, {b.x(), b.y()}, "l S");
}

void PdfDocument::drawRect(const QRectF& r, const QColor& color, double width, bool filled)
{
    setStroke(color, width, false);
    if (filled)
        setFill(color);
    appendRect(m_content, r.normalized());
    m_content += filled ? "B\n" : "S\n";
}

void PdfDocument::clip(const QRectF& r)
{
    m_content += "q ";
    appendRect(m_content, r.normalized());
    m_content += "W n\n";
}

void PdfDocument::unclip()
{
    m_content += "Q\n";
    // What was set inside is undone; set it again when next needed.
    m_fill.reset();
    m_stroke.reset();
    m_lineWidth = -1;
    m_cap = -1;
    m_fontShown = -1;
}

void PdfDocument::drawImage(const QRectF& r, const QImage& image)
{
    int& id = m_images[image.cacheKey()];
    if (!id) {
        // A picture recurs on every page of a run (a logo on each bill): it is
        // written once.
        const bool alpha = image.hasAlphaChannel();
        const bool gray = !alpha && image.isGrayscale();
        const QImage pixels = image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        const qsizetype row = qsizetype(pixels.width()) * (gray ? 1 : 3);
        QByteArray data;
        data.reserve(row * pixels.height());
        for (int y = 0; y < pixels.height(); ++y)
            data.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), row);
        QByteArray dict = " /Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) + " /Height "
                          + QByteArray::number(image.height()) + " /BitsPerComponent 8 /Interpolate true /ColorSpace "
                          + (gray ? "/DeviceGray" : "/DeviceRGB");
        if (alpha) {
            const QImage a = image.convertToFormat(QImage::Format_Alpha8);
            QByteArray mask;
            mask.reserve(qsizetype(a.width()) * a.height());
            for (int y = 0; y < a.height(); ++y)
                mask.append(reinterpret_cast<const char*>(a.constScanLine(y)), a.width());
            const int maskId = newObject();
            writeStream(maskId,
                        " /Type /XObject /Subtype /Image /Width " + QByteArray::number(a.width()) + " /Height "
                            + QByteArray::number(a.height()) + " /BitsPerComponent 8 /ColorSpace /DeviceGray",
                        mask, true);
            dict += " /SMask " + QByteArray::number(maskId) + " 0 R";
        }
        id = newObject();
        writeStream(id, dict, data, true);
    }
    const QRectF n = r.normalized();
    m_content += "q ";
    appendOp(m_content, {n.width(), 0, 0, -n.height(), n.x(), n.bottom()}, "cm");
    m_content += "/Im" + QByteArray::number(id) + " Do Q\n";
}

PdfDocument::Font& PdfDocument::fontOf(const QRawFont& raw)
{
    for (const auto& [r, f] : m_rawFonts)
        if (r == raw)
            return *f;
    // The same face at another size is the same font in the file.
    Font* found = nullptr;
    for (const auto& f : m_fonts)
        if (f->raw.familyName() == raw.familyName() && f->raw.styleName() == raw.styleName()
            && f->raw.weight() == raw.weight() && f->raw.style() == raw.style())
            found = f.get();
    if (!found) {
        auto f = std::make_unique<Font>();
        f->number = int(m_fonts.size()) + 1;
        f->object = newObject();
        f->raw = raw;
        const QByteArray head = raw.fontTable("head");
        const QByteArray hhea = raw.fontTable("hhea");
        const QByteArray hmtx = raw.fontTable("hmtx");
        const int glyphs = u16(raw.fontTable("maxp"), 4);
        f->trueType = !raw.fontTable("glyf").isEmpty();
        f->unitsPerEm = u16(head, 18) ? u16(head, 18) : 1000;
        const int metrics = u16(hhea, 34);
        f->advances.resize(size_t(glyphs));
        for (int g = 0; g < glyphs; ++g)
            f->advances[size_t(g)] = u16(hmtx, 4 * std::min(g, std::max(metrics - 1, 0)));
        f->used.assign(size_t(glyphs), false);
        f->unicode.resize(size_t(glyphs));
        found = f.get();
        m_fonts.push_back(std::move(f));
    }
    if (m_rawFonts.size() < 64)   // the faces of one surface; a layout's own copies are matched by name
        m_rawFonts.emplace_back(raw, found);
    return *found;
}

void PdfDocument::drawGlyphs(const QRawFont& raw, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                             QPointF origin, const QColor& color, const QString& text)
{
    if (glyphs.isEmpty() || glyphs.size() != positions.size())
        return;
    Font& f = fontOf(raw);
    f.note(glyphs, text);
    setFill(color);
    const double size = raw.pixelSize();
    if (m_fontShown != f.number || m_sizeShown != size) {
        m_content += "/F" + QByteArray::number(f.number) + ' ';
        appendNumber(m_content, size);
        m_content += " Tf\n";
        m_fontShown = f.number;
        m_sizeShown = size;
    }
    const double perUnit = size / f.unitsPerEm;
    m_content += "BT\n";
    double pen = 0, line = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF& p = positions[i];
        if (i == 0 || std::abs(p.y() - line) > 0.0005) {
            // A glyph off the line (never in the faces printed) starts a new one.
            if (i > 0)
                m_content += ">] TJ\n";
            appendOp(m_content, {1, 0, 0, -1, origin.x() + p.x(), origin.y() + p.y()}, "Tm");
            m_content += "[<";
            pen = p.x();
            line = p.y();
        } else if (std::abs(p.x() - pen) > 0.02) {
            // The glyph stands apart from where its neighbour's advance leaves
            // the pen: the gap is written in thousandths of the size.
            m_content += '>';
            appendNumber(m_content, (pen - p.x()) * 1000.0 / size);
            m_content += '<';
            pen = p.x();
        }
        appendHex16(m_content, glyphs[i]);
        pen += f.advance(glyphs[i]) * perUnit;
    }
    m_content += ">] TJ\nET\n";
}

void PdfDocument::writeFont(Font& f)
{
    const QRawFont& raw = f.raw;
    QString psName = raw.familyName();
    if (!raw.styleName().isEmpty() && raw.styleName().compare(QLatin1String("Regular"), Qt::CaseInsensitive) != 0)
        psName += QLatin1Char('-') + raw.styleName();
    QByteArray name;
    for (QChar c : psName)
        if ((c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('-'))
            name += char(c.unicode());
    QByteArray fontFile;
    int glyphCount = int(f.used.size());
    const QByteArray head = raw.fontTable("head");
    if (f.trueType) {
        // The glyphs keep their numbers; those never printed are left empty.
        const QByteArray glyf = raw.fontTable("glyf");
        const QByteArray loca = raw.fontTable("loca");
        const bool longLoca = s16(head, 50) == 1;
        auto offset = [&](int g) { return longLoca ? qsizetype(u32(loca, 4 * g)) : qsizetype(u16(loca, 2 * g)) * 2; };
        std::vector<bool> keep = f.used;
        if (!keep.empty())
            keep[0] = true;
        // Composite glyphs bring their parts along.
        std::vector<int> todo;
        for (int g = 0; g < glyphCount; ++g)
            if (keep[size_t(g)])
                todo.push_back(g);
        while (!todo.empty()) {
            const int g = todo.back();
            todo.pop_back();
            qsizetype at = offset(g);
            if (offset(g + 1) - at < 10 || s16(glyf, at) >= 0)
                continue;
            at += 10;
            for (;;) {
                const quint16 flags = u16(glyf, at);
                const int part = u16(glyf, at + 2);
                if (part < glyphCount && !keep[size_t(part)]) {
                    keep[size_t(part)] = true;
                    todo.push_back(part);
                }
                at += 4 + ((flags & 0x1) ? 4 : 2);
                at += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
                if (!(flags & 0x20) || at >= glyf.size())
                    break;
            }
        }
        QByteArray newGlyf;
        QByteArray newLoca(4 * (glyphCount + 1), '\0');
        for (int g = 0; g < glyphCount; ++g) {
            put32(newLoca, 4 * g, quint32(newGlyf.size()));
            if (keep[size_t(g)]) {
                const qsizetype from = offset(g), to = offset(g + 1);
                if (to > from && to <= glyf.size())
                    newGlyf += glyf.mid(from, to - from);
                newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
            }
        }
        put32(newLoca, 4 * glyphCount, quint32(newGlyf.size()));
        QByteArray newHead = head;
        if (newHead.size() >= 54) {
            put32(newHead, 8, 0);     // the checksum of a whole font no longer applies
            put16(newHead, 50, 1);    // long offsets
        }
        // Metrics of glyphs left out are zeroed too: they would only take room.
        QByteArray hmtx = raw.fontTable("hmtx");
        const int metrics = u16(raw.fontTable("hhea"), 34);
        for (int g = 0; g < glyphCount; ++g) {
            const qsizetype at = g < metrics ? 4 * g : 4 * metrics + 2 * (g - metrics);
            const qsizetype size = g < metrics ? 4 : 2;
            if (!keep[size_t(g)] && at + size <= hmtx.size())
                memset(hmtx.data() + at, 0, size_t(size));
        }
        std::map<QByteArray, QByteArray> tables{{"head", newHead}, {"glyf", newGlyf}, {"loca", newLoca}, {"hmtx", hmtx}};
        for (const char* tag : {"hhea", "maxp", "cvt ", "fpgm", "prep"}) {
            const QByteArray t = raw.fontTable(tag);
            if (!t.isEmpty())
                tables.emplace(QByteArray(tag), t);
        }
        fontFile = assembleFont(tables);
    } else {
        std::map<QByteArray, QByteArray> tables;
        for (const char* tag : {"CFF ", "head", "hhea", "hmtx", "maxp", "OS/2", "name", "post", "cmap"}) {
            const QByteArray t = raw.fontTable(tag);
            if (!t.isEmpty())
                tables.emplace(QByteArray(tag), t);
        }
        fontFile = assembleFont(tables);
        put32(fontFile, 0, 0x4F54544F);   // 'OTTO'
    }

    // The subset's tag is taken from the glyphs it holds, as a reader expects.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(name);
    for (int g = 0; g < glyphCount; ++g)
        if (f.used[size_t(g)])
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&g), sizeof g));
    const QByteArray digest = hash.result();
    QByteArray baseFont;
    for (int i = 0; i < 6; ++i)
        baseFont += char('A' + quint8(digest[i]) % 26);
    baseFont += '+' + name;

    const double k = 1000.0 / f.unitsPerEm;
    const QByteArray hhea = raw.fontTable("hhea");
    const int fileId = newObject();
    writeStream(fileId,
                f.trueType ? " /Length1 " + QByteArray::number(fontFile.size()) : QByteArray(" /Subtype /OpenType"),
                fontFile, true);
    const int descriptor = newObject();
    startObject(descriptor);
    const bool italic = raw.style() != QFont::StyleNormal;
    write("<</Type /FontDescriptor /FontName /" + baseFont + " /Flags " + QByteArray::number(italic ? 68 : 4)
          + " /FontBBox [" + number(s16(head, 36) * k) + ' ' + number(s16(head, 38) * k) + ' '
          + number(s16(head, 40) * k) + ' ' + number(s16(head, 42) * k) + "] /ItalicAngle "
          + QByteArray(italic ? "-12" : "0") + " /Ascent " + number(s16(hhea, 4) * k) + " /Descent "
          + number(s16(hhea, 6) * k) + " /CapHeight " + number(s16(hhea, 4) * k) + " /StemV 80 "
          + (f.trueType ? "/FontFile2 " : "/FontFile3 ") + QByteArray::number(fileId) + " 0 R>>\nendobj\n");

    QByteArray widths;
    QByteArray cmap;
    int mapped = 0;
    QByteArray chunk;
    auto flushChunk = [&] {
        if (mapped)
            cmap += QByteArray::number(mapped) + " beginbfchar\n" + chunk + "endbfchar\n";
        chunk.clear();
        mapped = 0;
    };
    for (int g = 0; g < glyphCount; ++g) {
        if (!f.used[size_t(g)])
            continue;
        if (g == 0 || !f.used[size_t(g - 1)])
            widths += (widths.isEmpty() ? "" : "] ") + QByteArray::number(g) + " [";
        else
            widths += ' ';
        widths += number(f.advance(quint32(g)) * k);
        if (!f.unicode[size_t(g)].isEmpty()) {
            chunk += '<';
            appendHex16(chunk, quint32(g));
            chunk += "> <";
            for (QChar c : f.unicode[size_t(g)])
                appendHex16(chunk, c.unicode());
            chunk += ">\n";
            if (++mapped == 100)
                flushChunk();
        }
    }
    flushChunk();
    if (!widths.isEmpty())
        widths += ']';
    const int cid = newObject();
    startObject(cid);
    write("<</Type /Font /Subtype /" + QByteArray(f.trueType ? "CIDFontType2" : "CIDFontType0") + " /BaseFont /"
          + baseFont + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor "
          + QByteArray::number(descriptor) + " 0 R" + (f.trueType ? " /CIDToGIDMap /Identity" : "") + " /W ["
          + widths + "]>>\nendobj\n");
    const int toUnicode = newObject();
    writeStream(toUnicode, {},
                "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                    + cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n",
                true);
    startObject(f.object);
    write("<</Type /Font /Subtype /Type0 /BaseFont /" + baseFont + " /Encoding /Identity-H /DescendantFonts ["
          + QByteArray::number(cid) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>\nendobj\n");
}

bool PdfDocument::finish()
{
    if (!m_file)
        return false;
    endPage();
    for (const auto& f : m_fonts)
        writeFont(*f);

    QByteArray resources = "<</ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (const auto& f : m_fonts)
        resources += "/F" + QByteArray::number(f->number) + ' ' + QByteArray::number(f->object) + " 0 R ";
    resources += ">> /XObject <<";
    for (const int id : std::as_const(m_images))
        resources += "/Im" + QByteArray::number(id) + ' ' + QByteArray::number(id) + " 0 R ";
    startObject(3);
    write(resources + ">>>>\nendobj\n");

    QByteArray kids;
    for (const int p : m_pages)
        kids += QByteArray::number(p) + " 0 R ";
    startObject(2);
    write("<</Type /Pages /Count " + QByteArray::number(qsizetype(m_pages.size())) + " /Kids [" + kids + "]>>\nendobj\n");
    startObject(1);
    write("<</Type /Catalog /Pages 2 0 R>>\nendobj\n");
    startObject(4);
    write("<</Title " + textString(m_info.title) + " /Creator " + textString(m_info.creator) + " /Producer "
          + textString(m_info.creator) + " /CreationDate " + pdfDate(m_info.created) + ">>\nendobj\n");

    const qint64 xref = m_written + m_out.size();
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (const qint64 at : m_offsets)
        table += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    const QByteArray id = QCryptographicHash::hash(m_path.toUtf8() + pdfDate(m_info.created), QCryptographicHash::Md5).toHex();
    table += "trailer\n<</Size " + QByteArray::number(qsizetype(m_offsets.size() + 1))
             + " /Root 1 0 R /Info 4 0 R /ID [<" + id + "> <" + id + ">]>>\nstartxref\n" + QByteArray::number(xref)
             + "\n%%EOF\n";
    m_out += table;
    if (m_ok && !m_file->write(m_out)) {
        m_ok = false;
        m_error = m_file->error();
    }
    m_out.clear();
    if (m_ok && !m_file->publish()) {
        m_ok = false;
        m_error = m_file->error();
    }
    m_file.reset();
    return m_ok;
}

} // namespace printing
