#include "platform/PrinterSurface.h"

#include "core/Clock.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace printing {
namespace {

// The built-in PDF printer behaves like a 600-dot laser printer with a
// quarter-inch margin all round, so pages come out where they would on paper.
constexpr int kPdfResolution = 600;
constexpr double kPdfMarginInch = 0.25;

QPageSize::PageSizeId qtPaper(PaperSize p)
{
    return p == PaperSize::Legal ? QPageSize::Legal : QPageSize::Letter;
}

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
    applyPageLayout();
}

PrinterSurface::PrinterSurface(const QString& pdfFolder, const QString& deviceName, const QString& documentTitle)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_deviceName(deviceName),
      m_title(documentTitle),
      m_pdfFolder(pdfFolder)
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setResolution(kPdfResolution);
    applyPageLayout();
}

PrinterSurface::~PrinterSurface()
{
    // A document left open is printed, as the old printer did at the end of the run.
    if (m_painter.isActive())
        endDoc();
}

void PrinterSurface::applyPageLayout()
{
    const QPageLayout::Orientation o =
        orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!m_pdfFolder.isEmpty()) {
        m_printer->setPageLayout(QPageLayout(QPageSize(qtPaper(paperSize())), o,
                                             QMarginsF(kPdfMarginInch, kPdfMarginInch, kPdfMarginInch, kPdfMarginInch),
                                             QPageLayout::Inch));
    } else {
        m_printer->setPageSize(QPageSize(qtPaper(paperSize())));
        m_printer->setPageOrientation(o);
    }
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

double PrinterSurface::dotTwips() const
{
    const int dpi = m_printer->resolution();
    return 1440.0 / (dpi > 0 ? dpi : kPdfResolution);
}

QString PrinterSurface::nextPdfFile() const
{
    const QString base = Clock::now().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + QLatin1Char(' ') + safeFileTitle(m_title);
    const QDir dir(m_pdfFolder);
    QString name = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return name;
}

void PrinterSurface::beginPage(int)
{
    if (m_failed)
        return;
    if (!m_painter.isActive()) {
        m_printer->setDocName(m_title);
        m_printer->setCreator(QStringLiteral("Tax Collector"));
        if (!m_pdfFolder.isEmpty()) {
            QDir().mkpath(m_pdfFolder);
            m_printer->setOutputFileName(nextPdfFile());
        }
        if (!m_painter.begin(m_printer.get())) {
            m_failed = true;
            ui::error(QStringLiteral("The document could not be sent to the printer ") + m_deviceName + QLatin1Char('.'),
                      QStringLiteral("Printer Error"));
            return;
        }
    } else {
        m_printer->newPage();
    }
    // One unit of the painter is a twip from the corner of the printable area.
    m_painter.resetTransform();
    const double scale = m_printer->resolution() / 1440.0;
    m_painter.scale(scale, scale);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painterFont.reset();
    m_painterColor.reset();
}

void PrinterSurface::draw(const DrawOp& op)
{
    if (!m_painter.isActive())
        return;
    if (op.kind == DrawOp::Kind::Text)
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
    if (!m_painterFont || !(*m_painterFont == op.font)) {
        m_painter.setFont(f.font);
        m_painterFont = op.font;
    }
    if (m_painterColor != op.color) {
        m_painter.setPen(op.color);
        m_painterColor = op.color;
    }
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

void PrinterSurface::finishDocument()
{
    if (m_painter.isActive()) {
        m_painter.end();
        if (!m_pdfFolder.isEmpty())
            m_lastFile = m_printer->outputFileName();
    }
    m_failed = false;
}

} // namespace printing
