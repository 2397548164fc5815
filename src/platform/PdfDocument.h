#pragma once
// A PDF file written directly, for the built-in PDF printer. Pages take the
// drawing of a page surface as it comes: glyph runs already laid out, rules,
// boxes and pictures, in twips from the corner of the printable area. Each
// line of text is one text operator with its font's own glyph indexes, and
// each face is embedded once a document, cut down to the glyphs it printed.
// The file takes its name only when the document is complete.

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
#include <memory>
#include <optional>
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
    // Drawing after clip() stays inside the rectangle until unclip().
    void clip(const QRectF& r);
    void unclip();

    // Writes the fonts and the index and gives the file its name; false (with
    // error()) when the file could not be written.
    bool finish();
    QString error() const;

private:
    struct Font;
    int newObject();
    void startObject(int id);
    void write(const QByteArray& bytes);
    void writeStream(int id, const QByteArray& dict, const QByteArray& data, bool compress);
    void endPage();
    void setFill(const QColor& c);
    void setStroke(const QColor& c, double width, bool flatCaps);
    Font& fontOf(const QRawFont& raw);
    void writeFont(Font& font);

    QString m_path;
    Info m_info;
    std::unique_ptr<platform::PendingFile> m_file;
    QByteArray m_out;            // bytes not yet written to the file
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // of each object, by number - 1
    bool m_ok = true;
    QString m_error;

    std::vector<int> m_pages;    // page objects
    bool m_inPage = false;
    QByteArray m_content;        // the open page's drawing
    QSizeF m_sheet;
    std::optional<QColor> m_fill, m_stroke;
    double m_lineWidth = -1;
    int m_cap = -1;
    int m_fontShown = -1;
    double m_sizeShown = 0;

    std::vector<std::unique_ptr<Font>> m_fonts;
    std::vector<std::pair<QRawFont, Font*>> m_rawFonts;
    QHash<qint64, int> m_images; // image cache key -> XObject number
};

} // namespace printing
