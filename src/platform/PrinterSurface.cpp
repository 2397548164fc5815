/*
 * Puts drawing operations on paper through a QPainter, or into a PDF file when the surface was
 * made with a folder and so has no m_printer. beginPage opens the job or the file for the first
 * page and prepares each later one; draw then sends an operation to whichever output is open and
 * drops it when none is. finishDocument closes the output and discardDocument throws it away. Both
 * clear m_failed, which until then keeps beginPage from trying again.
 */
#include "platform/PrinterSurface.h"

#include "core/Clock.h"
#include "platform/Barcodes.h"
#include "platform/Messages.h"
#include "platform/PdfDocument.h"
#include "platform/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

namespace printing {
namespace {

// The built-in PDF printer behaves like a 600-dot laser printer, so pages
// come out where they would on paper.
constexpr int kPdfResolution = 600;

QPageSize::PageSizeId qtPaper(PaperSize p)
{
    return p == PaperSize::Legal ? QPageSize::Legal : QPageSize::Letter;
}

// Makes a title usable in a file name. Forbidden and control characters become underscores, then
// runs of spaces shrink to one: "A/B:  C" gives "A_B_ C". An empty result is replaced by
// "Document".
QString safeFileTitle(const QString& title)
{
    QString t = title;
    t.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    t = t.simplified();
    return t.isEmpty() ? QStringLiteral("Document") : t;
}

} // namespace

PrinterSurface::PrinterSurface(const QPrinterInfo& info, const QString& documentTitle)
    : m_printer(std::make_unique<QPrinter>(info, QPrinter::HighResolution)),
      m_deviceName(info.printerName()),
      m_title(documentTitle)
{
    // The rectangles must be ready before any page is begun, since a caller may ask for the page
    // size without drawing.
    applyPageLayout();
}

PrinterSurface::PrinterSurface(const QString& pdfFolder, const QString& deviceName, const QString& documentTitle)
    : m_deviceName(deviceName),
      m_title(documentTitle),
      m_pdfFolder(pdfFolder)
{
    applyPageLayout();
}

// endDoc has to run in the destructor's body, while the painter, the printer and the PDF still
// exist; the members are destroyed after it.
PrinterSurface::~PrinterSurface()
{
    // A document left open is printed, as the old printer did at the end of the run.
    if (m_painter.isActive() || m_pdf)
        endDoc();
}

// Works out the sheet and its printable part for the current paper and orientation. Both
// rectangles are held in points, and the four size methods multiply by 20 to give twips.
void PrinterSurface::applyPageLayout()
{
    // Without a printer the rectangles are computed: a sheet of 12240 by 15840 twips becomes 612
    // by 792 points, and the margin of 360 twips takes 18 points from each side.
    if (!m_printer) {
        const QSizeF sheet = paperTwips(paperSize(), orientation()) / 20.0;
        m_fullRect = QRectF(QPointF(0, 0), sheet);
        const double margin = kPdfMarginTwips / 20.0;
        m_paintRect = m_fullRect.adjusted(margin, margin, -margin, -margin);
        return;
    }
    m_printer->setPageSize(QPageSize(qtPaper(paperSize())));
    m_printer->setPageOrientation(orientation() == Orientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    // The layout is read back only after size and orientation are set, because both change the
    // rectangles.
    const QPageLayout layout = m_printer->pageLayout();
    m_paintRect = layout.paintRect(QPageLayout::Point);
    m_fullRect = layout.fullRect(QPageLayout::Point);
}

void PrinterSurface::pageSetupChanged()
{
    // Takes effect on the next page when a document is open.
    applyPageLayout();
}

void PrinterSurface::setDuplex(Duplex duplex)
{
    // On the PDF route the setting is ignored, as there is no printer to pass it to.
    if (!m_printer)
        return;
    switch (duplex) {
    case Duplex::Simplex: m_printer->setDuplex(QPrinter::DuplexNone); break;
    case Duplex::LongEdge: m_printer->setDuplex(QPrinter::DuplexLongSide); break;
    case Duplex::ShortEdge: m_printer->setDuplex(QPrinter::DuplexShortSide); break;
    }
}

double PrinterSurface::scaleWidth() const { return m_paintRect.width() * 20.0; }
double PrinterSurface::scaleHeight() const { return m_paintRect.height() * 20.0; }
double PrinterSurface::pageWidth() const { return m_fullRect.width() * 20.0; }
double PrinterSurface::pageHeight() const { return m_fullRect.height() * 20.0; }

// The size of one device dot: at 600 dots to the inch, 1440 / 600 = 2.4 twips. A resolution of
// zero or less counts as 600, which also avoids a division by zero.
double PrinterSurface::dotTwips() const
{
    const int dpi = m_printer ? m_printer->resolution() : kPdfResolution;
    return 1440.0 / (dpi > 0 ? dpi : kPdfResolution);
}

QString PrinterSurface::nextPdfFile() const
{
    const QString base = Clock::now().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + QLatin1Char(' ') + safeFileTitle(m_title);
    const QDir dir(m_pdfFolder);
    QString name = dir.filePath(base + QStringLiteral(".pdf"));
    // A taken name gets " (2)", then " (3)" and so on until one is free, so two documents with the
    // same second and title get different files. arg works on the suffix alone, so a percent sign
    // in the title stays as it is.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return name;
}

// Sets m_failed, so the further pages of the same document neither try again nor repeat the
// message.
void PrinterSurface::reportFailure(const QString& why)
{
    m_failed = true;
    ui::error(QStringLiteral("The document could not be sent to the printer ") + m_deviceName +
                  (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + QLatin1Char('.'),
              QStringLiteral("Printer Error"));
}

void PrinterSurface::beginPage(int)
{
    if (m_failed)
        return;
    if (!m_printer) {
        if (!m_pdf) {
            // The folder is checked before it is made, so the message can say what stands in the
            // way. After a failure m_pdf is empty and draw drops the page's operations.
            if (const QString why = printing::pdfFolderRefusal(m_pdfFolder); !why.isEmpty()) {
                reportFailure(why);
                return;
            }
            QDir().mkpath(m_pdfFolder);
            m_pdfFile = nextPdfFile();
            m_pdf = std::make_unique<PdfDocument>(m_pdfFile, PdfDocument::Info{m_title, QStringLiteral("Tax Collector"), Clock::now()});
            if (!m_pdf->open()) {
                // The reason is copied first, because reset destroys the object that holds it.
                const QString why = m_pdf->error();
                m_pdf.reset();
                reportFailure(why);
                return;
            }
        }
        // Paper and orientation are read again for each page, so the sheets of one file may
        // differ.
        m_pdf->beginPage(paperTwips(paperSize(), orientation()), QPointF(kPdfMarginTwips, kPdfMarginTwips));
        return;
    }
    // Beginning the painter already opens the first page. newPage is therefore called only from
    // the second page on; on the first it would put out a blank sheet.
    if (!m_painter.isActive()) {
        m_printer->setDocName(m_title);
        m_printer->setCreator(QStringLiteral("Tax Collector"));
        if (!m_painter.begin(m_printer.get())) {
            reportFailure();
            return;
        }
    } else {
        m_printer->newPage();
    }
    // One unit of the painter is a twip from the corner of the printable area.
    m_painter.resetTransform();
    // At 600 dots to the inch the scale is 600 / 1440, so 1440 twips cover 600 dots.
    const double scale = m_printer->resolution() / 1440.0;
    m_painter.scale(scale, scale);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A painter that has just begun holds neither the remembered font nor the colour, so both are
    // forgotten and the next text sets them again.
    m_painterFont.reset();
    m_painterColor.reset();
}

void PrinterSurface::draw(const DrawOp& op)
{
    if (m_pdf)
        drawOnPdf(op);
    else if (!m_painter.isActive())
        return;
    else if (op.kind == DrawOp::Kind::Text)
        drawText(op);
    else
        paintOp(m_painter, op, dotTwips());   // restores the painter's font and pen when done
}

// Text is most of every page: it is drawn without saving and restoring the
// painter, and with the face made once for its font.
void PrinterSurface::drawText(const DrawOp& op)
{
    const FontFace& f = face(op.font);
    if (op.opaque)
        m_painter.fillRect(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized(), Qt::white);
    // The remembered font and colour are right only while nothing else leaves a different font or
    // pen on the painter. That is why paintOp has to restore both.
    if (!m_painterFont || !(*m_painterFont == op.font)) {
        m_painter.setFont(f.font);
        m_painterFont = op.font;
    }
    if (m_painterColor != op.color) {
        m_painter.setPen(op.color);
        m_painterColor = op.color;
    }
    // An operation's y is the top of its text, but Qt draws from the baseline, so the ascent is
    // added: y 1000 with an ascent of 180 gives 1180.
    const QPointF baseline(op.x, op.y + f.ascent);
    if (const FontFace::Line* line = f.laidOut(op.text)) {
        QGlyphRun run;
        run.setRawFont(f.rawFont());
        run.setGlyphIndexes(line->glyphs);
        run.setPositions(line->positions);
        m_painter.drawGlyphRun(baseline, run);
    } else {
        m_painter.drawText(baseline, op.text);
    }
}

// The same drawing as paintOp's on a printer, written straight into the file.
void PrinterSurface::drawOnPdf(const DrawOp& op)
{
    const QPointF a(op.x, op.y), b(op.x2, op.y2);
    // A line is at least one dot wide: with dots of 2.4 twips, a drawWidth of 0 gives 2.4 and one
    // of 3 gives 7.2.
    const double pen = std::max(1, op.drawWidth) * dotTwips();
    switch (op.kind) {
    case DrawOp::Kind::Text: {
        const QRectF box(a, b);
        pdfText(face(op.font), op.text, a, op.color, op.plain, op.opaque ? &box : nullptr);
        break;
    }
    case DrawOp::Kind::Barcode: {
        // The symbol is laid out from its own corner, so its bars and its caption rectangle are
        // moved to the operation's position.
        const barcode::Symbol s = barcode::layout(barcode::fontOf(op.font.name), op.text, op.font.size, dotTwips());
        for (const QRectF& bar : s.bars)
            m_pdf->fillRect(bar.translated(a), op.color);
        if (!s.caption.isEmpty() && s.captionPoints > 0) {
            PrintFont captionFont;
            captionFont.size = s.captionPoints;
            const FontFace& f = face(captionFont);
            // Centred at the top of its rectangle and cut to it, as a painter
            // draws text into a rectangle.
            const QRectF r = s.captionRect.translated(a);
            const double width = f.width(s.caption);
            // A caption wider than its rectangle sticks out equally on both sides: 1200 twips in
            // 1000 start 100 to the left, and the clip cuts both ends. The clip must be lifted
            // again, or later drawing would be cut too.
            const bool cut = width > r.width() || f.height > r.height();
            if (cut)
                m_pdf->clip(r);
            pdfText(f, s.caption, QPointF(r.x() + (r.width() - width) / 2, r.y()), op.color);
            if (cut)
                m_pdf->unclip();
        }
        break;
    }
    case DrawOp::Kind::Line:
        m_pdf->strokeLine(a, b, op.color, pen);
        break;
    case DrawOp::Kind::Box:
    case DrawOp::Kind::FilledBox:
        m_pdf->drawRect(QRectF(a, b), op.color, pen, op.kind == DrawOp::Kind::FilledBox);
        break;
    case DrawOp::Kind::Picture:
        m_pdf->drawImage(QRectF(a, b), op.image);
        break;
    }
}

void PrinterSurface::pdfText(const FontFace& f, const QString& text, QPointF topLeft, const QColor& color, bool plain,
                             const QRectF* opaqueBox)
{
    const QPointF baseline(topLeft.x(), topLeft.y() + f.ascent);
    // The short route uses the glyphs and advances the face already holds and passes the white box
    // along with the text. The full layout further down has to paint the box itself, before any
    // glyph.
    if (plain || f.laysOut(text)) {
        m_pdf->drawAscii(f.rawFont(), text, f.asciiGlyphs(), f.asciiAdvances(), baseline, color, opaqueBox);
        return;
    }
    if (opaqueBox)
        m_pdf->fillRect(*opaqueBox, Qt::white);
    // Text the face's own glyphs do not cover, or with rules through it, goes
    // through the full layout; its runs may come from fallback faces.
    QTextLayout layout(text, f.font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Glyph positions count from the top of the laid-out line, so that line's own ascent is taken
    // off. It can differ from f.ascent when a fallback face takes part.
    const QPointF origin(baseline.x(), baseline.y() - line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns())
        m_pdf->drawGlyphs(run.rawFont(), run.glyphIndexes(), run.positions(), origin, color, text);
    if (!f.font.underline() && !f.font.strikeOut())
        return;
    // The rules where a painter draws them: from whole twips, the underline
    // kept clear of the text above it and inside the descent.
    const QFontMetricsF fm(f.font);
    const double x1 = std::floor(baseline.x());
    const double x2 = std::floor(baseline.x() + f.width(text));
    if (f.font.underline()) {
        // With an underline position of 10.2 and a descent of 11, the first offset is 11.5 and the
        // limit 10.5, so the rule goes 10.5 below the baseline. A font that places its underline
        // below the descent keeps the first offset.
        const double position = fm.underlinePos();
        double offset = std::ceil(position) + 0.5;
        if (position <= fm.descent())
            offset = std::min(offset, fm.descent() - 0.5);
        m_pdf->strokeLine({x1, baseline.y() + offset}, {x2, baseline.y() + offset}, color, fm.lineWidth(), true);
    }
    if (f.font.strikeOut()) {
        const double y = baseline.y() - fm.ascent() / 3.0;
        m_pdf->strokeLine({x1, y}, {x2, y}, color, fm.lineWidth(), true);
    }
}

void PrinterSurface::finishDocument()
{
    if (m_pdf) {
        // m_lastFile changes only on success; after a failure it still names the document finished
        // before.
        if (m_pdf->finish())
            m_lastFile = m_pdfFile;
        else
            reportFailure(m_pdf->error());
        m_pdf.reset();
    } else if (m_painter.isActive()) {
        m_painter.end();
    }
    // The flag covers one document, so the next one on this surface may try again.
    m_failed = false;
}

void PrinterSurface::discardDocument()
{
    // The PDF's pending file is never published; a print job is cancelled
    // before the spooler takes it.
    m_pdf.reset();
    if (m_painter.isActive()) {
        // abort must come before end, because ending the painter would complete the job.
        m_printer->abort();
        m_painter.end();
    }
    m_failed = false;
}

} // namespace printing
