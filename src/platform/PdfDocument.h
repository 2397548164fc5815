#pragma once
// A PDF file written directly, for the built-in PDF printer. Pages take the
// drawing of a page surface as it comes: glyph runs already laid out, rules,
// boxes and pictures, in twips from the corner of the printable area. Each
// line of text is one text operator with its font's own glyph indexes, and
// each face is embedded once a document, cut down to the glyphs it printed.
// Pages are written out and compressed on other threads, a few at a time,
// while the next ones are drawn; the objects still go into the file in their
// order. The file takes its name
// only when the document is complete.

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QThreadPool>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform { class PendingFile; }

namespace printing {

class PdfDocument {
public:
    struct Info {
        QString title;
        QString creator;
        QDateTime created;
    };
    PdfDocument(const QString& path, Info info);
    ~PdfDocument();   // a document not finished leaves no file
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Starts the file; false (with error()) when it cannot be created.
    bool open();
    // Starts a page of a sheet size in twips; drawing is placed in twips from
    // origin, the corner of the printable area, downwards.
    void beginPage(QSizeF sheetTwips, QPointF originTwips);

    void fillRect(const QRectF& r, const QColor& color);
    // A rule or an outline; square caps and mitred corners as the printer's pen
    // draws them unless flatCaps.
    void strokeLine(QPointF a, QPointF b, const QColor& color, double width, bool flatCaps = false);
    // A box outline, filled in the same colour when filled.
    void drawRect(const QRectF& r, const QColor& color, double width, bool filled);
    void drawImage(const QRectF& r, const QImage& image);
    // Glyphs of one font placed from a baseline origin; text is what they
    // read as, for search and copy.
    void drawGlyphs(const QRawFont& font, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                    QPointF origin, const QColor& color, const QString& text);
    // A line of printable ASCII in a face where each character is one glyph
    // standing where the advances of those before it leave it: glyphs and
    // advances (1/64 twip) by the character less 0x20. Written as drawGlyphs
    // writes that layout, without the layout being made. The tables are read
    // when the page is written, and the font is known by where it lies, so
    // they stay as they are until the document is finished. An opaque box is
    // filled white first, as fillRect would fill it.
    void drawAscii(const QRawFont& font, const QString& text, const std::array<quint32, 95>& glyphs,
                   const std::array<qint64, 95>& advances, QPointF origin, const QColor& color,
                   const QRectF* opaqueBox = nullptr);
    // Drawing after clip() stays inside the rectangle until unclip().
    void clip(const QRectF& r);
    void unclip();

    // Writes the fonts and the index and gives the file its name; false (with
    // error()) when the file could not be written.
    bool finish();
    QString error() const;

    // A run of bytes written through a pointer into room made beforehand: a
    // page's drawing is tens of thousands of small pieces.
    struct Bytes {
        std::unique_ptr<char[]> data;
        size_t size = 0;
        size_t capacity = 0;
        // At least n bytes to write at; done() takes the end of what was written.
        char* room(size_t n)
        {
            if (capacity - size < n)
                grow(n);
            return data.get() + size;
        }
        void done(char* end) { size = size_t(end - data.get()); }
        void add(const char* bytes, size_t n);
        template <size_t N> void add(const char (&literal)[N]) { add(literal, N - 1); }
        void add(char c) { *room(1) = c; ++size; }
        void add(const QByteArray& bytes) { add(bytes.constData(), size_t(bytes.size())); }
        void grow(size_t n);
    };

private:
    struct Font;
    enum class MarkKind : quint8;
    struct Mark;
    struct Page;
    struct Painter;
    // Bytes of the file in their order, with the objects that start in them.
    struct Piece {
        QByteArray bytes;
        std::vector<std::pair<int, qsizetype>> objects;   // number, offset in bytes
        bool failed = false;
        // A stream object, its bytes deflated.
        void addStream(int id, const QByteArray& dict, const char* data, size_t size);
    };
    int newObject();
    void startObject(int id);
    void write(const QByteArray& bytes);
    void writeStream(int id, const QByteArray& dict, const QByteArray& data, bool compress);
    void queueWork(std::function<void(Piece&)> work);
    void queueOpenPiece();
    void drain(size_t pending);
    void writeOut(QByteArray bytes);
    void writeFile();
    void stopWriting(bool discard);
    void endPage();
    void sendPages();
    Mark& mark(MarkKind kind);
    Mark& textMark(MarkKind kind, const Font& f, double size, QPointF origin, const QColor& color);
    Font& fontOf(const QRawFont& raw);
    void writeFont(Font& font);

    QString m_path;
    Info m_info;
    std::unique_ptr<platform::PendingFile> m_file;
    Piece m_open;                // bytes after the last stream handed to a worker
    std::deque<std::future<Piece>> m_queue;   // pieces not yet in the file, in order
    qint64 m_written = 0;         // bytes handed to the writer so far
    // The bytes go to the file on a thread of their own, in their order: the
    // drawing does not wait for the disk.
    std::thread m_writer;
    std::mutex m_writeMutex;
    std::condition_variable m_writeChanged;
    std::deque<QByteArray> m_toWrite;
    bool m_stopWriting = false;
    bool m_writeFailed = false;
    std::vector<qint64> m_offsets; // of each object, by number - 1
    bool m_ok = true;
    QString m_error;

    std::vector<int> m_pages;    // page objects
    bool m_inPage = false;
    // The open page's drawing, and pages ended and not yet handed to a
    // worker, who writes them out.
    std::unique_ptr<Page> m_page;
    std::vector<std::unique_ptr<Page>> m_ended;
    std::mutex m_sparesMutex;
    std::vector<std::unique_ptr<Page>> m_spares;   // pages written, to be drawn on again

    std::vector<std::unique_ptr<Font>> m_fonts;
    std::vector<std::pair<QRawFont, Font*>> m_rawFonts;
    // The font of the last ASCII line, by where its raw font lies: a report
    // prints thousands of lines in one face.
    const QRawFont* m_asciiRaw = nullptr;
    Font* m_asciiFont = nullptr;
    double m_asciiSize = 0;
    QHash<qint64, int> m_images; // image cache key -> XObject number
    QThreadPool m_workers;       // last, so it waits for its work before anything goes
};

} // namespace printing
