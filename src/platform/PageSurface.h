#pragma once
// The one drawing interface of every printed page. It keeps the model of the
// old printer object, because every layout is written in it: a current
// position in twips from the top-left corner of the printable area, a current
// font, text printed at the current position that either keeps the line open
// or ends it, lines and boxes whose width is counted in device dots, and
// pages that start lazily.
//
// A page break only takes effect when something is drawn after it, so a
// document that ends right after a break leaves no blank sheet, and two
// breaks with nothing between them give one.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace printing {

// The font as a layout sets it: a Windows face name, a size in points.
struct PrintFont {
    QString name = QStringLiteral("Arial");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    bool operator==(const PrintFont&) const = default;
};

// Codes as the old printer object numbered them.
enum class Orientation { Portrait = 1, Landscape = 2 };
enum class PaperSize { Letter = 1, Legal = 5 };
enum class Duplex { Simplex = 1, LongEdge = 2, ShortEdge = 3 };

// One drawing operation as a surface hands it to its back end. Positions are
// twips in page coordinates; a box runs from (x, y) to (x2, y2).
struct DrawOp {
    enum class Kind { Text, Barcode, Line, Box, FilledBox, Picture };
    Kind kind = Kind::Text;
    int page = 1;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    QString text;            // Text and Barcode: the text as the layout printed it
    PrintFont font;
    QColor color = Qt::black;
    int drawWidth = 1;       // device dots
    bool opaque = false;     // Text: the background behind it is painted white
    bool endsLine = false;   // Text and Barcode: the print ended the line
    // Text: a line after a line break inside the text printed, put at the
    // start of the next line (see PageSurface::print).
    bool afterBreak = false;
    // Text: known to be printable ASCII in a face that lays it out glyph by
    // glyph (FontFace::plainWidth), so a back end need not look again.
    bool plain = false;
    QImage image;            // Picture
};

// Size of a sheet in twips, turned for the orientation.
QSizeF paperTwips(PaperSize paper, Orientation orientation);

// The Qt font that draws a print font, sized in twips (one pixel of the
// painter is one twip): Windows faces map to the Liberation fonts that share
// their metrics.
QFont qtFont(const PrintFont& font);
// The family that draws a face name ("Arial" -> "Liberation Sans").
QString mappedFamily(const QString& faceName);

// Draws one operation on a painter whose unit is the twip; dotTwips is the
// size of one device dot in twips, offset moves the operation on the painter.
void paintOp(QPainter& painter, const DrawOp& op, double dotTwips, QPointF offset = {});

// A print font made ready once: the Qt font that draws it, its height and
// ascent, and the texts measured in it so far. A report prints the same few
// fonts on thousands of lines; setting a font up and laying a text out again
// for each of them costs more than the drawing itself.
struct FontFace {
    QFont font;
    bool barcode = false;      // a barcode face: measured by the symbol it draws
    double ascent = 0;
    double height = 0;         // one line

    // A line of text as it is drawn: its glyphs, where each stands from the
    // start of the line, and how far the line advances (twips).
    struct Line {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        double width = 0;
    };
    // The width of one line of text, in twips.
    double width(const QString& line) const;
    // The width of a line the face lays out itself (see laysOut), told and
    // measured in one pass; below zero for any other line.
    double plainWidth(const QString& line) const
    {
        if (!m_plain)
            return -1;
        qint64 x = 0;
        for (const QChar c : line) {
            const unsigned k = unsigned(c.unicode()) - 0x20;
            if (k >= m_advance.size())
                return -1;
            x += m_advance[k];
        }
        return double(x) / 64.0;
    }
    // Whether the line is laid out by the face itself: each character its
    // glyph and advance (asciiGlyph, asciiAdvance) wherever it stands.
    bool laysOut(const QString& line) const;
    // The line laid out once for a painter, or nullptr when it must go
    // through the full text layout (see FontFaces::of).
    const Line* laidOut(const QString& line) const;
    const QRawFont& rawFont() const { return m_raw; }
    // By printable ASCII character less 0x20; advances in 1/64 twip.
    const std::array<quint32, 95>& asciiGlyphs() const { return m_glyph; }
    const std::array<qint64, 95>& asciiAdvances() const { return m_advance; }

private:
    friend class FontFaces;
    QRawFont m_raw;            // valid when plain lines may be laid out here
    bool m_plain = false;      // m_raw is valid
    // The glyph and advance (1/64 twip) of each printable ASCII character,
    // read from m_raw once: a plain line is laid out by adding them up.
    std::array<quint32, 95> m_glyph{};
    std::array<qint64, 95> m_advance{};
    mutable QHash<QString, Line> m_lines;
};

// The faces of the print fonts one surface uses, each made on first use.
class FontFaces {
public:
    const FontFace& of(const PrintFont& font);

private:
    std::vector<std::pair<PrintFont, std::unique_ptr<FontFace>>> m_faces;
    size_t m_last = 0;
};

class PageSurface {
public:
    PageSurface();
    virtual ~PageSurface();
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    // Current position, twips from the top-left corner of the printable area.
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }
    void moveTo(double x, double y) { m_x = x; m_y = y; }

    // Current font.
    const PrintFont& font() const { return m_font; }
    void setFont(const PrintFont& font) { m_font = font; fontChanged(); }
    void setFontName(const QString& name) { m_font.name = name; fontChanged(); }
    void setFontSize(double points) { m_font.size = points; fontChanged(); }
    void setFontBold(bool on) { m_font.bold = on; fontChanged(); }
    void setFontItalic(bool on) { m_font.italic = on; fontChanged(); }
    void setFontUnderline(bool on) { m_font.underline = on; fontChanged(); }
    void setFontStrikethru(bool on) { m_font.strikethru = on; fontChanged(); }
    double fontSize() const { return m_font.size; }
    bool fontBold() const { return m_font.bold; }
    bool fontItalic() const { return m_font.italic; }
    bool fontUnderline() const { return m_font.underline; }
    // The face name as the surface reads it back: a face it cannot draw reads
    // back as the face it draws instead, which is how a layout tells that a
    // font is not installed.
    QString fontName() const;
    // Turns italic, strikethrough, underline and bold off.
    void setPlainFont();

    // Text drawn with a transparent background (the default) or on white.
    bool fontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool on) { m_fontTransparent = on; }
    // Colour of text, lines and boxes drawn without a colour of their own.
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& c) { m_foreColor = c; }
    // Line width of the following lines and boxes, in device dots.
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int dots) { m_drawWidth = dots < 1 ? 1 : dots; }

    // Prints a text at the current position and keeps the line open: X moves
    // on by the text's width.
    void print(const QString& text);
    // Prints a text (or nothing) and ends the line: X returns to 0 and Y moves
    // down by the height of the font in force now.
    void printLine(const QString& text = {});
    // A text holding line breaks (CR LF, LF or CR) prints line by line: each
    // break returns X to 0, the origin's X, and moves Y down one line, as the
    // old printer did; print() leaves X after the last line's text.

    // The origin: where the position (0, 0) lies on the page, in whole twips
    // from the corner of the printable area (right and down positive), as the
    // old printer's ScaleLeft and ScaleTop placed it with their signs turned.
    // Everything drawn afterwards moves with it, rules and boxes included; the
    // current position stays in the moved coordinates. Each value is rounded
    // to a whole twip, halves to the even one.
    void setOrigin(double left, double top);
    double originX() const { return m_originX; }
    double originY() const { return m_originY; }

    // Width and height of a text in the current font, in twips, measured with
    // this surface's metrics. A barcode font measures the symbol it draws.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = {}) const;
    // The text cut from its end, a character at a time, until it is no wider
    // than width in the current font: a name fitted to its column.
    QString fittedText(QString text, double width) const;

    // A line between two points; afterwards the current position is the end.
    void line(double x1, double y1, double x2, double y2, std::optional<QColor> color = {});
    // A line from the current position by an offset.
    void lineStep(double dx, double dy, std::optional<QColor> color = {});
    // A box outline between two opposite corners; afterwards the current
    // position is the second corner.
    void box(double x1, double y1, double x2, double y2, std::optional<QColor> color = {});
    // A box filled (and outlined) in one colour.
    void filledBox(double x1, double y1, double x2, double y2, std::optional<QColor> color = {});
    // A box from the current position to the current position plus an offset.
    void boxStep(double dx, double dy, bool filled, std::optional<QColor> color = {});
    // A picture stretched into a rectangle.
    void picture(const QImage& image, double x, double y, double width, double height);

    // Ends the page: the next drawing starts a new one at (0, 0).
    void newPage();
    // Starts the current page now, drawn on or not, so a sheet left blank on
    // purpose (label positions skipped) still comes out.
    void startPage();
    // Ends the document; a page break right before it leaves no blank page.
    void endDoc();
    // Throws the document drawn so far away (the old printer's KillDoc): on
    // paper no job goes out and no PDF file is written. For an action that
    // stops mid-page, so that no half a bill comes out.
    void abandonDoc();
    // Number of the page being drawn, from 1.
    int page() const { return m_page; }
    // True once something has been drawn in the current document.
    bool hasOutput() const { return m_docStarted; }

    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation o);
    PaperSize paperSize() const { return m_paperSize; }
    void setPaperSize(PaperSize p);
    // Double-sided printing; a device that cannot do it ignores the request.
    virtual void setDuplex(Duplex) {}

    // Printable width and height (twips), and the size of the sheet.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // Size of one device dot in twips.
    virtual double dotTwips() const = 0;

protected:
    // A page starts: the first of a document, or the next after a break.
    virtual void beginPage(int page) = 0;
    virtual void draw(const DrawOp& op) = 0;
    // The document ends (only called when a page was begun).
    virtual void finishDocument() = 0;
    // The document is thrown away (only called when a page was begun); a
    // surface with nothing to send anywhere just ends it.
    virtual void discardDocument() { finishDocument(); }
    virtual void pageSetupChanged() {}

    DrawOp makeOp(DrawOp::Kind kind) const;
    // The face of a print font, made once for this surface. The font of the
    // text operation just handed over is known to be the current font.
    const FontFace& face(const PrintFont& font) const
    {
        if (&font == &m_textOp.font && m_textOpFont && m_face)
            return *m_face;
        return m_faces->of(font);
    }

private:
    void resetDocument();
    void emitOp(DrawOp& op);
    void printText(const QString& text, bool endLine);
    void printOneLine(const QString& text, bool endLine, bool afterBreak = false);
    void printMeasured(const FontFace& f, const QString& text, double width, bool plain, bool endLine, bool afterBreak = false);
    // The face of the current font, looked up once after each font change:
    // a report measures and prints thousands of lines between two changes.
    const FontFace& currentFace() const;
    double lineWidth(const FontFace& f, const QString& line) const;
    double lineHeight(const FontFace& f) const;
    void fontChanged()
    {
        m_face = nullptr;
        m_textOpFont = false;
    }

    double m_x = 0, m_y = 0;
    double m_originX = 0, m_originY = 0;
    PrintFont m_font;
    bool m_fontTransparent = true;
    QColor m_foreColor = Qt::black;
    int m_drawWidth = 1;
    int m_page = 1;
    bool m_pageStarted = false;
    bool m_docStarted = false;
    Orientation m_orientation = Orientation::Portrait;
    PaperSize m_paperSize = PaperSize::Letter;
    std::unique_ptr<FontFaces> m_faces;
    mutable const FontFace* m_face = nullptr;   // of m_font; null after a change
    // The operation every printed text is handed over in, filled in place;
    // its font is copied only after the current font has changed.
    DrawOp m_textOp;
    bool m_textOpFont = false;
};

} // namespace printing
