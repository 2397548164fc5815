#include "platform/PdfDocument.h"

#include "platform/SafeFile.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <zlib.h>

namespace printing {
namespace {

using Bytes = PdfDocument::Bytes;

// Positions are written to a thousandth of a twip, far below a device dot.
// Writes at most 24 bytes.
char* putNumber(char* p, double v)
{
    const double t = v * 1000.0;
    long long m;
    if (std::abs(t) < 1e15) {
        // llround's halves away from zero without the call, for every value
        // a page holds: the truncated part and what is left are exact here.
        m = static_cast<long long>(t);
        const double rest = t - double(m);
        if (rest >= 0.5)
            ++m;
        else if (rest <= -0.5)
            --m;
    } else {
        m = std::llround(t);
    }
    if (m < 0) {
        *p++ = '-';
        m = -m;
    }
    unsigned long long whole = static_cast<unsigned long long>(m) / 1000;
    int digits = 1;
    for (unsigned long long w = whole; w >= 10; w /= 10)
        ++digits;
    char* d = p + digits;
    p = d;
    do {
        *--d = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (const int frac = int(m % 1000)) {
        *p++ = '.';
        *p++ = char('0' + frac / 100);
        if (frac % 100) {
            *p++ = char('0' + frac / 10 % 10);
            if (frac % 10)
                *p++ = char('0' + frac % 10);
        }
    }
    return p;
}

void appendNumber(Bytes& out, double v) { out.done(putNumber(out.room(24), v)); }

QByteArray number(double v)
{
    char buf[24];
    return QByteArray(buf, putNumber(buf, v) - buf);
}

// Operands, each followed by a space, then the operator.
template <size_t N>
void appendOp(Bytes& out, std::initializer_list<double> operands, const char (&op)[N])
{
    constexpr size_t opLength = N - 1;
    char* p = out.room(25 * operands.size() + opLength + 1);
    for (const double v : operands) {
        p = putNumber(p, v);
        *p++ = ' ';
    }
    std::memcpy(p, op, opLength);
    p += opLength;
    *p++ = '\n';
    out.done(p);
}

// The fill (rg) or stroke (RG) colour. A page sets the same two or three
// colours over and over (text on white boxes): each is written out once a
// worker.
void appendColor(Bytes& out, const QColor& c, bool stroke)
{
    struct Written {
        QColor color;
        Bytes text;
    };
    static thread_local std::array<std::array<Written, 4>, 2> cache;
    static thread_local std::array<size_t, 2> next{};
    std::array<Written, 4>& written = cache[stroke];
    for (const Written& w : written)
        if (w.text.size && w.color == c) {
            out.add(w.text.data.get(), w.text.size);
            return;
        }
    Written& w = written[next[stroke]++ % written.size()];
    w.color = c;
    w.text.size = 0;
    if (stroke)
        appendOp(w.text, {c.redF(), c.greenF(), c.blueF()}, "RG");
    else
        appendOp(w.text, {c.redF(), c.greenF(), c.blueF()}, "rg");
    out.add(w.text.data.get(), w.text.size);
}

void appendRect(Bytes& out, const QRectF& r)
{
    appendOp(out, {r.x(), r.y(), r.width(), r.height()}, "re");
}

constexpr char kHex[] = "0123456789ABCDEF";

char* putHex16(char* p, quint32 v)
{
    p[0] = kHex[(v >> 12) & 15];
    p[1] = kHex[(v >> 8) & 15];
    p[2] = kHex[(v >> 4) & 15];
    p[3] = kHex[v & 15];
    return p + 4;
}

void appendHex16(QByteArray& out, quint32 v)
{
    char h[4];
    putHex16(h, v);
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
    // Each ASCII character's glyph noted once: a report prints the same
    // few dozen in every line.
    std::array<bool, 95> asciiNoted{};
    void noteAscii(size_t k, const std::array<quint32, 95>& glyphs)
    {
        asciiNoted[k] = true;
        const quint32 g = glyphs[k];
        if (g < used.size()) {
            used[g] = true;
            if (unicode[g].isEmpty())
                unicode[g] = QChar(char16_t(k + 0x20));
        }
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

PdfDocument::PdfDocument(const QString& path, Info info)
    : m_path(path), m_info(std::move(info)), m_page(std::make_unique<Page>())
{
}

PdfDocument::~PdfDocument()
{
    stopWriting(true);
}

QString PdfDocument::error() const { return m_error; }

bool PdfDocument::open()
{
    m_file = std::make_unique<platform::PendingFile>(m_path);
    if (!m_file->open()) {
        m_ok = false;
        m_error = m_file->error();
        return false;
    }
    m_writer = std::thread([this] { writeFile(); });
    // The catalogue, the page tree, the shared resources and the information
    // are numbered first and written last.
    for (int i = 0; i < 4; ++i)
        newObject();
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return true;
}

void PdfDocument::Bytes::add(const char* bytes, size_t n)
{
    std::memcpy(room(n), bytes, n);
    size += n;
}

void PdfDocument::Bytes::grow(size_t n)
{
    capacity = std::max({capacity * 2, size + n, size_t(4096)});
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size)
        std::memcpy(bigger.get(), data.get(), size);
    data = std::move(bigger);
}

int PdfDocument::newObject()
{
    m_offsets.push_back(0);
    return int(m_offsets.size());
}

void PdfDocument::startObject(int id)
{
    sendPages();   // pages ended before this object come before it
    m_open.objects.emplace_back(id, m_open.bytes.size());
    m_open.bytes += QByteArray::number(id) + " 0 obj\n";
}

void PdfDocument::write(const QByteArray& bytes)
{
    m_open.bytes += bytes;
}

void PdfDocument::writeStream(int id, const QByteArray& dict, const QByteArray& data, bool compress)
{
    if (compress) {
        sendPages();
        queueWork([id, dict, data](Piece& piece) { piece.addStream(id, dict, data.constData(), size_t(data.size())); });
        return;
    }
    startObject(id);
    write("<<" + dict + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
}

void PdfDocument::Piece::addStream(int id, const QByteArray& dict, const char* data, size_t size)
{
    // A zlib stream at the fastest level keeps long reports quick and still
    // shrinks their text many times over. Each worker keeps its compressor
    // and resets it for the next stream: the same bytes as a new one, without
    // its tables being allocated again.
    struct Deflater {
        z_stream z{};
        bool ready = false;
        ~Deflater()
        {
            if (ready)
                deflateEnd(&z);
        }
    };
    static thread_local Deflater deflater;
    z_stream& z = deflater.z;
    if (deflater.ready)
        deflateReset(&z);
    else
        deflater.ready = deflateInit(&z, 1) == Z_OK;
    const uLong length = compressBound(uLong(size));
    QByteArray body(qsizetype(length), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(body.data());
    z.avail_out = uInt(length);
    if (!deflater.ready || deflate(&z, Z_FINISH) != Z_STREAM_END)
        failed = true;
    body.truncate(qsizetype(length - z.avail_out));
    objects.emplace_back(id, bytes.size());
    bytes += QByteArray::number(id) + " 0 obj\n<<" + dict + " /Length " + QByteArray::number(body.size())
             + " /Filter /FlateDecode>>\nstream\n" + body + "\nendstream\nendobj\n";
}

void PdfDocument::queueOpenPiece()
{
    if (m_open.bytes.isEmpty())
        return;
    std::promise<Piece> done;
    done.set_value(std::move(m_open));
    m_queue.push_back(done.get_future());
    m_open = Piece();
}

// The piece is made on a worker; the bytes before it and after it wait in
// the queue until it is done, so the file keeps the order of writing.
void PdfDocument::queueWork(std::function<void(Piece&)> work)
{
    queueOpenPiece();
    auto promise = std::make_shared<std::promise<Piece>>();
    m_queue.push_back(promise->get_future());
    m_workers.start([promise, work = std::move(work)] {
        Piece piece;
        try {
            work(piece);
        } catch (const std::bad_alloc&) {
            // The document fails at finish() rather than the drawing thread
            // waiting for a piece that never comes.
            piece = Piece();
            piece.failed = true;
        }
        promise->set_value(std::move(piece));
    });
    // A few pieces a worker are under way at most: the drawing does not run
    // ahead of the compression with the whole document in memory.
    drain(size_t(std::max(1, m_workers.maxThreadCount())) * 4);
}

// Pieces go to the file as they are done, in their order, and those beyond
// the last pending ones are waited for.
void PdfDocument::drain(size_t pending)
{
    while (!m_queue.empty()
           && (m_queue.size() > pending
               || m_queue.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        Piece piece = m_queue.front().get();
        m_queue.pop_front();
        if (piece.failed && m_ok) {
            m_ok = false;
            m_error = QStringLiteral("The document could not be compressed.");
        }
        for (const auto& [id, at] : piece.objects)
            m_offsets[size_t(id - 1)] = m_written + at;
        m_written += piece.bytes.size();
        if (!piece.bytes.isEmpty())
            writeOut(std::move(piece.bytes));
    }
}

void PdfDocument::writeOut(QByteArray bytes)
{
    std::unique_lock lock(m_writeMutex);
    // A slow disk holds the drawing back rather than the document piling up.
    m_writeChanged.wait(lock, [&] { return m_toWrite.size() < 64; });
    m_toWrite.push_back(std::move(bytes));
    lock.unlock();
    m_writeChanged.notify_all();
}

// The writer: what is handed over, in turn, until told to stop with nothing left.
void PdfDocument::writeFile()
{
    std::unique_lock lock(m_writeMutex);
    for (;;) {
        m_writeChanged.wait(lock, [&] { return !m_toWrite.empty() || m_stopWriting; });
        if (m_toWrite.empty())
            return;
        const QByteArray bytes = std::move(m_toWrite.front());
        m_toWrite.pop_front();
        const bool failed = m_writeFailed;
        lock.unlock();
        m_writeChanged.notify_all();
        // After a failure the rest is dropped: the document fails at finish().
        const bool ok = failed || m_file->write(bytes);
        lock.lock();
        m_writeFailed = !ok;
    }
}

// Waits for the writer to write what it holds, or to drop it when discard.
void PdfDocument::stopWriting(bool discard)
{
    if (!m_writer.joinable())
        return;
    {
        const std::lock_guard lock(m_writeMutex);
        if (discard)
            m_toWrite.clear();
        m_stopWriting = true;
    }
    m_writeChanged.notify_all();
    m_writer.join();
    if (m_writeFailed && m_ok) {
        m_ok = false;
        m_error = m_file->error();
    }
}

enum class PdfDocument::MarkKind : quint8 { Ascii, Glyphs, Fill, Line, Box, Clip, Unclip, Image };

// One drawing of a page as it came, kept until the page is written.
struct PdfDocument::Mark {
    using Kind = MarkKind;
    Kind kind = Kind::Fill;
    bool flag = false;           // Line: flat caps; Box: filled; Ascii: on white in rect
    const Font* font = nullptr;  // Ascii, Glyphs
    double size = 0;             // Ascii, Glyphs: the font's size; Line, Box: the pen's width
    QRectF rect;                 // Fill, Box, Clip, Image (normalized); Ascii on white
    QPointF a, b;                // Line: the ends; Ascii, Glyphs: the origin (a)
    QColor color;
    int image = 0;               // Image: the XObject; Glyphs: the run in the page's runs
    size_t from = 0, length = 0; // Ascii: the characters in the page's text
    const std::array<quint32, 95>* asciiGlyphs = nullptr;
    const std::array<qint64, 95>* asciiAdvances = nullptr;
};

// A page's drawing as it came, with the object numbers it is written under.
// Pages go round: one written on a worker comes back emptied for a page to
// come, its memory already the program's.
struct PdfDocument::Page {
    int contents = 0;
    int object = 0;
    QSizeF sheet;
    QPointF origin;
    std::vector<Mark> marks;
    std::string text;            // the characters of every ASCII mark, one after another
    std::vector<std::pair<QList<quint32>, QList<QPointF>>> runs;   // glyphs and positions of Glyphs marks

    void clear()
    {
        marks.clear();
        text.clear();
        runs.clear();
    }
};

// Writes a page's drawing, on a worker: it keeps the state the page's
// operators leave (colours, pen, font) and reads of a Font only what is
// fixed when the Font is made.
struct PdfDocument::Painter {
    Bytes& content;
    std::optional<QColor> fill{}, stroke{};   // nothing set on the page yet
    double lineWidth = -1;
    int cap = -1;
    int fontShown = -1;
    double sizeShown = 0;

    void setFill(const QColor& c)
    {
        if (fill != c) {
            appendColor(content, c, false);
            fill = c;
        }
    }
    void setStroke(const QColor& c, double width, bool flatCaps)
    {
        if (stroke != c) {
            appendColor(content, c, true);
            stroke = c;
        }
        if (lineWidth != width) {
            appendOp(content, {width}, "w");
            lineWidth = width;
        }
        const int wanted = flatCaps ? 0 : 2;
        if (cap != wanted) {
            content.add(wanted ? "2 J 0 j\n" : "0 J 0 j\n");
            cap = wanted;
        }
    }
    // One line of glyphs of a face: next(glyph, x, y) gives each glyph and
    // where it stands from the origin, in turn.
    template <typename Next>
    void showGlyphs(const Font& f, double size, qsizetype count, Next next, QPointF origin)
    {
        if (fontShown != f.number || sizeShown != size) {
            content.add("/F" + QByteArray::number(f.number) + ' ');
            appendNumber(content, size);
            content.add(" Tf\n");
            fontShown = f.number;
            sizeShown = size;
        }
        const double perUnit = size / f.unitsPerEm;
        content.add("BT\n");
        double pen = 0, line = 0;
        for (qsizetype i = 0; i < count; ++i) {
            quint32 glyph;
            double x, y;
            next(glyph, x, y);
            if (i == 0 || std::abs(y - line) > 0.0005) {
                // A glyph off the line (never in the faces printed) starts a new one.
                if (i > 0)
                    content.add(">] TJ\n");
                appendOp(content, {1, 0, 0, -1, origin.x() + x, origin.y() + y}, "Tm");
                content.add("[<");
                pen = x;
                line = y;
            } else if (std::abs(x - pen) > 0.02) {
                // The glyph stands apart from where its neighbour's advance
                // leaves the pen: the gap is written in thousandths of the size.
                char* p = content.room(26);
                *p++ = '>';
                p = putNumber(p, (pen - x) * 1000.0 / size);
                *p++ = '<';
                content.done(p);
                pen = x;
            }
            content.done(putHex16(content.room(4), glyph));
            pen += f.advance(glyph) * perUnit;
        }
        content.add(">] TJ\nET\n");
    }
    // The page's whole content stream.
    void paint(const Page& page)
    {
        // From here on a unit is a twip and y runs down the page.
        appendOp(content, {0.05, 0, 0, -0.05, page.origin.x() / 20.0, (page.sheet.height() - page.origin.y()) / 20.0}, "cm");
        for (const Mark& m : page.marks)
            draw(m, page);
    }
    void draw(const Mark& m, const Page& page)
    {
        switch (m.kind) {
        case Mark::Kind::Ascii: {
            if (m.flag) {
                setFill(Qt::white);
                appendRect(content, m.rect.normalized());
                content.add("f\n");
            }
            setFill(m.color);
            // Positions add up in the 1/64 units the layout counts in.
            const char* c = page.text.data() + m.from;
            qint64 at = 0;
            showGlyphs(*m.font, m.size, qsizetype(m.length), [&](quint32& glyph, double& x, double& y) {
                const size_t k = size_t(*c++ - 0x20);
                glyph = (*m.asciiGlyphs)[k];
                x = double(at) / 64.0;
                y = 0;
                at += (*m.asciiAdvances)[k];
            }, m.a);
            break;
        }
        case Mark::Kind::Glyphs: {
            setFill(m.color);
            const auto& [glyphs, positions] = page.runs[size_t(m.image)];
            qsizetype i = 0;
            showGlyphs(*m.font, m.size, glyphs.size(), [&](quint32& glyph, double& x, double& y) {
                glyph = glyphs[i];
                x = positions[i].x();
                y = positions[i].y();
                ++i;
            }, m.a);
            break;
        }
        case Mark::Kind::Fill:
            setFill(m.color);
            appendRect(content, m.rect);
            content.add("f\n");
            break;
        case Mark::Kind::Line:
            setStroke(m.color, m.size, m.flag);
            appendOp(content, {m.a.x(), m.a.y()}, "m");
            appendOp(content, {m.b.x(), m.b.y()}, "l S");
            break;
        case Mark::Kind::Box:
            setStroke(m.color, m.size, false);
            if (m.flag)
                setFill(m.color);
            appendRect(content, m.rect);
            content.add(m.flag ? "B\n" : "S\n");
            break;
        case Mark::Kind::Clip:
            content.add("q ");
            appendRect(content, m.rect);
            content.add("W n\n");
            break;
        case Mark::Kind::Unclip:
            content.add("Q\n");
            // What was set inside is undone; set it again when next needed.
            fill.reset();
            stroke.reset();
            lineWidth = -1;
            cap = -1;
            fontShown = -1;
            break;
        case Mark::Kind::Image:
            content.add("q ");
            appendOp(content, {m.rect.width(), 0, 0, -m.rect.height(), m.rect.x(), m.rect.bottom()}, "cm");
            content.add("/Im" + QByteArray::number(m.image) + " Do Q\n");
            break;
        }
    }
};

PdfDocument::Mark& PdfDocument::mark(MarkKind kind)
{
    Mark& m = m_page->marks.emplace_back();
    m.kind = kind;
    return m;
}

PdfDocument::Mark& PdfDocument::textMark(MarkKind kind, const Font& f, double size, QPointF origin, const QColor& color)
{
    Mark& m = mark(kind);
    m.font = &f;
    m.size = size;
    m.a = origin;
    m.color = color;
    return m;
}

void PdfDocument::beginPage(QSizeF sheetTwips, QPointF originTwips)
{
    endPage();
    m_inPage = true;
    m_page->clear();
    m_page->sheet = sheetTwips;
    m_page->origin = originTwips;
}

void PdfDocument::endPage()
{
    if (!m_inPage)
        return;
    m_inPage = false;
    m_page->contents = newObject();
    m_page->object = newObject();
    m_pages.push_back(m_page->object);
    m_ended.push_back(std::move(m_page));
    {
        const std::lock_guard lock(m_sparesMutex);
        if (!m_spares.empty()) {
            m_page = std::move(m_spares.back());
            m_spares.pop_back();
        }
    }
    if (!m_page)
        m_page = std::make_unique<Page>();
    // Pages go to a worker a few at a time: each hand-over wakes a thread.
    if (m_ended.size() == 4)
        sendPages();
}

void PdfDocument::sendPages()
{
    if (m_ended.empty())
        return;
    auto pages = std::make_shared<std::vector<std::unique_ptr<Page>>>(std::move(m_ended));
    m_ended.clear();
    queueWork([this, pages](Piece& piece) {
        static thread_local Bytes content;   // a worker's buffer, grown once for the pages it writes
        for (const auto& page : *pages) {
            content.size = 0;
            Painter painter{content};
            painter.paint(*page);
            piece.addStream(page->contents, {}, content.data.get(), content.size);
            piece.objects.emplace_back(page->object, piece.bytes.size());
            piece.bytes += QByteArray::number(page->object) + " 0 obj\n<</Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 "
                           + number(page->sheet.width() / 20.0) + ' ' + number(page->sheet.height() / 20.0)
                           + "] /Contents " + QByteArray::number(page->contents) + " 0 R>>\nendobj\n";
            page->clear();
        }
        const std::lock_guard lock(m_sparesMutex);
        for (auto& page : *pages)
            m_spares.push_back(std::move(page));
    });
}

void PdfDocument::fillRect(const QRectF& r, const QColor& color)
{
    Mark& m = mark(Mark::Kind::Fill);
    m.rect = r.normalized();
    m.color = color;
}

void PdfDocument::strokeLine(QPointF a, QPointF b, const QColor& color, double width, bool flatCaps)
{
    Mark& m = mark(Mark::Kind::Line);
    m.a = a;
    m.b = b;
    m.color = color;
    m.size = width;
    m.flag = flatCaps;
}

void PdfDocument::drawRect(const QRectF& r, const QColor& color, double width, bool filled)
{
    Mark& m = mark(Mark::Kind::Box);
    m.rect = r.normalized();
    m.color = color;
    m.size = width;
    m.flag = filled;
}

void PdfDocument::clip(const QRectF& r)
{
    mark(Mark::Kind::Clip).rect = r.normalized();
}

void PdfDocument::unclip()
{
    mark(Mark::Kind::Unclip);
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
    Mark& m = mark(Mark::Kind::Image);
    m.rect = r.normalized();
    m.image = id;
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
    Mark& m = textMark(Mark::Kind::Glyphs, f, raw.pixelSize(), origin, color);
    m.image = int(m_page->runs.size());
    m_page->runs.emplace_back(glyphs, positions);
}

void PdfDocument::drawAscii(const QRawFont& raw, const QString& text, const std::array<quint32, 95>& glyphs,
                            const std::array<qint64, 95>& advances, QPointF origin, const QColor& color,
                            const QRectF* opaqueBox)
{
    if (text.isEmpty()) {
        if (opaqueBox)
            fillRect(*opaqueBox, Qt::white);
        return;
    }
    if (&raw != m_asciiRaw) {
        m_asciiFont = &fontOf(raw);
        m_asciiRaw = &raw;
        m_asciiSize = raw.pixelSize();
    }
    Font& f = *m_asciiFont;
    Mark& m = textMark(Mark::Kind::Ascii, f, m_asciiSize, origin, color);
    // The characters are copied, not shared: a shared text would have its
    // count kept by this thread and the worker at once.
    std::string& chars = m_page->text;
    m.from = chars.size();
    m.length = size_t(text.size());
    chars.resize(m.from + m.length);
    char* to = chars.data() + m.from;
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    const size_t length = m.length;   // not read again through what the characters are written to
    for (size_t i = 0; i < length; ++i)
        to[i] = char(from[i]);
    for (size_t i = 0; i < length; ++i)
        if (const size_t k = size_t(quint8(to[i]) - 0x20); !f.asciiNoted[k])
            f.noteAscii(k, glyphs);
    // The white box goes with the text rather than as a mark of its own.
    if (opaqueBox) {
        m.flag = true;
        m.rect = *opaqueBox;
    }
    m.asciiGlyphs = &glyphs;
    m.asciiAdvances = &advances;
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
    sendPages();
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

    queueOpenPiece();
    drain(0);
    stopWriting(false);
    const qint64 xref = m_written;
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (const qint64 at : m_offsets)
        table += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    const QByteArray id = QCryptographicHash::hash(m_path.toUtf8() + pdfDate(m_info.created), QCryptographicHash::Md5).toHex();
    table += "trailer\n<</Size " + QByteArray::number(qsizetype(m_offsets.size() + 1))
             + " /Root 1 0 R /Info 4 0 R /ID [<" + id + "> <" + id + ">]>>\nstartxref\n" + QByteArray::number(xref)
             + "\n%%EOF\n";
    if (m_ok && !m_file->write(table)) {
        m_ok = false;
        m_error = m_file->error();
    }
    if (m_ok && !m_file->publish()) {
        m_ok = false;
        m_error = m_file->error();
    }
    m_file.reset();
    return m_ok;
}

} // namespace printing
